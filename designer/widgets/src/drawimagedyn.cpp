/*
 * Adds a file format, hint texts and change records to the shared register-selected image object.
 * Load and Save go through a temporary persist object. RecordReg serves the base class's
 * ChooseReg, while a new base id is recorded by the property page and not by SetIDBase.
 */
#include "widgets/drawimagedyn.h"

#include "document/drawobjkinds.h"
#include "document/sudopagerd.h"
#include "modelcore/project/shapepersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawimageselprop.h"
#include "widgets/sudodrawimageselrd.h"

CDrawImageDyn::CDrawImageDyn(int x, int y) : CDrawImageSel(DRAWOBJ_IMAGE_DYN, x, y) {
  m_pPageClass = &CDrawImageDynProp::staticMetaObject;
}

void CDrawImageDyn::Load(const CVelXmlNode& item) {
  CDrawImageDynPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  LoadSel(persist.m_nReg, persist.m_nIDBase);
}

void CDrawImageDyn::Save(CVelXmlNode& item) {
  CDrawImageDynPersist persist;
  SaveCommon(persist);
  persist.m_nReg = GetRegAddress();
  persist.m_nIDBase = m_nIDBase;
  persist.Save(item);
}

BOOL CDrawImageDyn::SetIDBase(int id) {
  // FALSE tells the page's ApplyIDBase that there is nothing to record.
  if (id == m_nIDBase) return FALSE;
  m_nIDBase = id;
  Changed(IMAGESEL_CHANGED_IDBASE);
  return TRUE;
}

void CDrawImageDyn::RecordReg(int oldAddress, int newAddress) {
  // Only the register differs between the two records; both carry the present base.
  sudo::PushPair(new sudo::DrawImageDynRd(this, IMAGESEL_CHANGED_REG, oldAddress, m_nIDBase),
                 new sudo::DrawImageDynRd(this, IMAGESEL_CHANGED_REG, newAddress, m_nIDBase));
}

UINT CDrawImageDyn::NoRegHint() const { return kStrImageDynNoReg; }

UINT CDrawImageDyn::NoImageHint() const { return kStrImageDynNoImage; }
