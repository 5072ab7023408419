/*
 * Extends the register-selected image with a swipe distance and direction, which are saved next to
 * the register and base id. Its setters assign through AssignRecorded and then notify, so a page
 * only has to open a scope and call them. The register is the exception: it is already replaced
 * when RecordReg runs, so that pair is built from two given addresses.
 */
#include "widgets/drawimageswipe.h"

#include "document/drawobjkinds.h"
#include "document/sudopagerd.h"
#include "modelcore/project/shapepersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawimageselprop.h"
#include "widgets/sudodrawimageselrd.h"
#include "widgets/widgetkinds.h"

CDrawImageSwipe::CDrawImageSwipe(int x, int y) : CDrawImageSel(DRAWOBJ_IMAGE_SWIPE, x, y) {
  m_pPageClass = &CDrawImageSwipeProp::staticMetaObject;
}

void CDrawImageSwipe::Load(const CVelXmlNode& item) {
  CDrawImageSwipePersist persist;
  persist.Load(item);
  LoadCommon(persist);
  LoadSel(persist.m_nReg, persist.m_nIDBase);
  m_nDistance = persist.m_nDistance;
  m_nSwipeMode = persist.m_nSwipeMode;
}

void CDrawImageSwipe::Save(CVelXmlNode& item) {
  CDrawImageSwipePersist persist;
  SaveCommon(persist);
  persist.m_nReg = GetRegAddress();
  persist.m_nIDBase = m_nIDBase;
  persist.m_nDistance = m_nDistance;
  persist.m_nSwipeMode = m_nSwipeMode;
  persist.Save(item);
}

BOOL CDrawImageSwipe::SetIDBase(int id) {
  if (id == m_nIDBase) return FALSE;
  // The assignment is passed in as a lambda so that the old value is still in place when
  // AssignRecorded is entered.
  AssignRecorded<sudo::DrawImageSwipeRd>(this, IMAGESEL_CHANGED_IDBASE, [&] { m_nIDBase = id; });
  Changed(IMAGESEL_CHANGED_IDBASE);
  return TRUE;
}

BOOL CDrawImageSwipe::SetDistance(int percent) {
  if (percent == m_nDistance) return FALSE;
  AssignRecorded<sudo::DrawImageSwipeRd>(this, IMAGESEL_CHANGED_DISTANCE, [&] { m_nDistance = percent; });
  Changed(IMAGESEL_CHANGED_DISTANCE);
  return TRUE;
}

BOOL CDrawImageSwipe::SetSwipeMode(int mode) {
  // The check relies on kSwipeNone and kSwipeVert being the ends of the range. FALSE is returned
  // for an invalid mode only; repeating the current one gives TRUE, unlike the other two setters.
  if (mode < kSwipeNone || mode > kSwipeVert) return FALSE;
  if (mode == m_nSwipeMode) return TRUE;
  AssignRecorded<sudo::DrawImageSwipeRd>(this, IMAGESEL_CHANGED_SWIPEMODE, [&] { m_nSwipeMode = mode; });
  MarkChanged(IMAGESEL_CHANGED_SWIPEMODE);  // the picture does not change
  return TRUE;
}

void CDrawImageSwipe::RecordReg(int oldAddress, int newAddress) {
  sudo::PushPair(new sudo::DrawImageSwipeRd(this, IMAGESEL_CHANGED_REG, oldAddress),
                 new sudo::DrawImageSwipeRd(this, IMAGESEL_CHANGED_REG, newAddress));
}

UINT CDrawImageSwipe::NoRegHint() const { return kStrImageSwipeNoReg; }

UINT CDrawImageSwipe::NoImageHint() const { return kStrImageSwipeNoImage; }
