/*
 * Canvas object for a slider bound to one register, with a background, tick marks and a thumb
 * image. Load and Save move its state through CDrawSliderPersist. The setters drop values that
 * change nothing, some refuse those out of range, and a real change ends in Changed, which
 * repaints and marks the field. Some settings count only in a certain mode, so the background mode
 * must be set before its colour or image, and the tick type before tick colour or numbers.
 */
#include "widgets/drawslider.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/gaugepersist.h"
#include "widgets/drawsliderprop.h"
#include "widgets/widgetkinds.h"

CDrawSlider::CDrawSlider(int x, int y) {
  m_nType = DRAWOBJ_SLIDER;
  m_pPageClass = &CDrawSliderProp::staticMetaObject;
  m_reg.Set(kRegTypes, nullptr, &m_owner);
  InitRectAt(x, y);
}

CDrawSlider::~CDrawSlider() {
  // Images and register are let go here, while the object is still whole, instead of being left to
  // the destruction of the members.
  m_thumbImage = CVelObjPtr<IProjImage>();
  m_bkImage = CVelObjPtr<IProjImage>();
  m_reg.Clear();
}

void CDrawSlider::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

int CDrawSlider::GetRegAddress() const { return RegAddressOf(m_reg); }

int CDrawSlider::GetRegisterText(QString& text) {
  const int address = GetRegAddress();
  return FormatRegAddrs(text, &address, 1);
}

void CDrawSlider::Load(const CVelXmlNode& item) {
  CDrawSliderPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_bHorz = persist.m_bHorz ? TRUE : FALSE;
  m_nTouch = persist.m_nTouchCtrl;
  m_nNotification = persist.m_nNotification;
  // Clearing first keeps an earlier binding from surviving when the file names no register. A
  // negative position means none and must not reach the cast, which would turn -1 into 4294967295.
  m_reg.Clear();
  if (persist.m_nRegPos >= 0) m_reg.SetAddress(static_cast<UINT>(persist.m_nRegPos));
  m_nSteps = kStepsRange.Or(persist.m_nSteps, m_nSteps);
  m_nBkMode = persist.m_nBkMode;
  // The stored colour is taken only in colour mode; in the other modes the object keeps the one it
  // has.
  if (m_nBkMode == kBkColor) m_crBk = persist.m_crBk;
  // Outside image mode the pointer becomes empty, so an image left in the file does not come
  // along.
  m_bkImage = CVelObjPtr<IProjImage>(m_nBkMode == kBkImage ? persist.m_bkImage.GetImage() : nullptr);
  m_nTicksType = persist.m_nTickType;
  m_nTicksDistance = persist.m_nTickDistance;
  m_crTicks = persist.m_crTick;
  m_bTicksShowNum = persist.m_bTickShowNum;
  m_nTicksFont = persist.m_nTickFont;
  m_thumbImage = CVelObjPtr<IProjImage>(persist.m_thumbImage.GetImage());
  m_nThumbX = persist.m_nThumbX;
  m_nThumbY = persist.m_nThumbY;
  m_nThumbWidth = kThumbExtentRange.Or(persist.m_nThumbWidth, m_nThumbWidth);
  m_nThumbHeight = kThumbExtentRange.Or(persist.m_nThumbHeight, m_nThumbHeight);
}

void CDrawSlider::Save(CVelXmlNode& item) {
  CDrawSliderPersist persist;
  SaveCommon(persist);
  persist.m_bHorz = m_bHorz;
  persist.m_nTouchCtrl = m_nTouch;
  persist.m_nNotification = m_nNotification;
  persist.m_nRegPos = GetRegAddress();
  persist.m_nSteps = m_nSteps;
  persist.m_nBkMode = m_nBkMode;
  persist.m_crBk = m_crBk;
  // The image is written only while the mode uses it, matching Load; the colour above is written
  // in every mode.
  if (m_nBkMode == kBkImage) persist.m_bkImage = m_bkImage.get();
  persist.m_nTickType = m_nTicksType;
  persist.m_nTickDistance = m_nTicksDistance;
  persist.m_crTick = m_crTicks;
  persist.m_bTickShowNum = m_bTicksShowNum;
  persist.m_nTickFont = m_nTicksFont;
  persist.m_thumbImage = m_thumbImage.get();
  persist.m_nThumbX = m_nThumbX;
  persist.m_nThumbY = m_nThumbY;
  persist.m_nThumbWidth = m_nThumbWidth;
  persist.m_nThumbHeight = m_nThumbHeight;
  persist.Save(item);
}

// Shared tail of the integer setters: an equal value causes no repaint and no mark. It checks no
// range, so callers with limits must test them first.
void CDrawSlider::SetInt(int& field, int value, UINT mask) {
  if (value == field) return;
  field = value;
  Changed(mask);
}

void CDrawSlider::SetHorz(BOOL horz) {
  // Both sides are reduced to TRUE or FALSE before comparing, so passing 5 to a slider that is
  // already horizontal counts as no change.
  if ((horz ? TRUE : FALSE) == (m_bHorz ? TRUE : FALSE)) return;
  m_bHorz = horz ? TRUE : FALSE;
  Changed(SLIDER_CHANGED_HORZ);
}

BOOL CDrawSlider::SetTouch(int touch) {
  // These are the only two values accepted; anything else leaves the field alone and reports
  // FALSE.
  if (touch != 0 && touch != -1) return FALSE;
  SetInt(m_nTouch, touch, SLIDER_CHANGED_TOUCH);
  return TRUE;
}

BOOL CDrawSlider::SetNotification(int notification) {
  if (notification != 0 && notification != 1) return FALSE;
  SetInt(m_nNotification, notification, SLIDER_CHANGED_NOTIFICATION);
  return TRUE;
}

void CDrawSlider::SetRegPos(int address) {
  if (address == GetRegAddress()) return;
  BindRegAddress(m_reg, address);
  Changed(SLIDER_CHANGED_REG);
}

BOOL CDrawSlider::SetSteps(int steps) {
  if (!kStepsRange.Holds(steps)) return FALSE;
  SetInt(m_nSteps, steps, SLIDER_CHANGED_STEPS);
  return TRUE;
}

void CDrawSlider::SetBkMode(int mode) {
  // The range test relies on the transparent mode being the lowest constant and the image mode the
  // highest.
  if (mode == m_nBkMode || mode < kBkTransparent || mode > kBkImage) return;
  m_nBkMode = mode;
  // Leaving image mode drops the image, so going back to it later starts without one and
  // SetBkImage has to be called again.
  if (mode != kBkImage) m_bkImage = CVelObjPtr<IProjImage>();
  Changed(SLIDER_CHANGED_BKMODE);
}

void CDrawSlider::SetBkColor(DWORD argb) {
  // Ignored outside colour mode. A zero colour is refused too, and an accepted one becomes the
  // last colour used.
  if (m_nBkMode != kBkColor || argb == 0 || argb == m_crBk) return;
  m_crBk = argb;
  SetLastColor(argb);
  Changed(SLIDER_CHANGED_BK);
}

// An empty path removes the image, and the path already loaded returns TRUE without reading the
// file again. FALSE means the wrong mode or a file that could not be set, and neither sends a
// change.
BOOL CDrawSlider::SetBkImage(const QString& path) {
  if (m_nBkMode != kBkImage) return FALSE;
  if (path.isEmpty()) {
    if (!m_bkImage) return TRUE;
    m_bkImage = CVelObjPtr<IProjImage>();
  } else if (m_bkImage && SameImagePath(path, m_bkImage.get()->GetFilePath())) {
    return TRUE;
  } else if (!m_bkImage.SetFile(path)) {
    return FALSE;
  }
  Changed(SLIDER_CHANGED_BK);
  return TRUE;
}

void CDrawSlider::SetBkImageCrop(BOOL on) {
  // SetCrop is tried only if the state would differ, and a failed attempt is not announced.
  if (CropOn(m_bkImage) == (on ? TRUE : FALSE) || !m_bkImage.SetCrop(on)) return;
  Changed(SLIDER_CHANGED_BKCROP);
}

void CDrawSlider::SetBkImageCropPos(int x, int y) {
  // The crop origin is read through the image pointer below, so this test must come first.
  if (!CropOn(m_bkImage)) return;
  const POINT origin = m_bkImage.get()->GetCropOrigin();
  if ((origin.x == x && origin.y == y) || !m_bkImage.SetCropPos(x, y)) return;
  Changed(SLIDER_CHANGED_BKCROP);
}

void CDrawSlider::SetTicksType(int type) { SetInt(m_nTicksType, type, SLIDER_CHANGED_TICKSTYPE); }

BOOL CDrawSlider::SetTicksDistance(int distance) {
  // The smallest distance is 1; zero or less would leave no step from one tick to the next.
  if (distance <= 0) return FALSE;
  SetInt(m_nTicksDistance, distance, SLIDER_CHANGED_TICKSDISTANCE);
  return TRUE;
}

void CDrawSlider::SetTicksColor(DWORD argb) {
  // Without ticks the colour is not editable, and the call is dropped without notice.
  if (m_nTicksType == kTicksNone || argb == m_crTicks) return;
  m_crTicks = argb;
  Changed(SLIDER_CHANGED_TICKSCOLOR);
}

void CDrawSlider::SetTicksShowNum(BOOL show) {
  if (m_nTicksType == kTicksNone || (show ? TRUE : FALSE) == (m_bTicksShowNum ? TRUE : FALSE)) return;
  m_bTicksShowNum = show ? TRUE : FALSE;
  Changed(SLIDER_CHANGED_TICKSSHOWNUM);
}

void CDrawSlider::SetTicksFont(int id) { SetInt(m_nTicksFont, id, SLIDER_CHANGED_TICKSFONT); }

// Follows the same steps as SetBkImage but depends on no mode: empty removes, the same path does
// nothing, and a file that cannot be set gives FALSE with no change sent.
BOOL CDrawSlider::SetThumbImage(const QString& path) {
  if (path.isEmpty()) {
    if (!m_thumbImage) return TRUE;
    m_thumbImage = CVelObjPtr<IProjImage>();
  } else if (m_thumbImage && SameImagePath(path, m_thumbImage.get()->GetFilePath())) {
    return TRUE;
  } else if (!m_thumbImage.SetFile(path)) {
    return FALSE;
  }
  Changed(SLIDER_CHANGED_THUMBIMAGE);
  return TRUE;
}

// The thumb offsets have no limits, so negative values are stored as given, unlike the width and
// height, which must lie in kThumbExtentRange.
void CDrawSlider::SetThumbX(int x) { SetInt(m_nThumbX, x, SLIDER_CHANGED_THUMBX); }
void CDrawSlider::SetThumbY(int y) { SetInt(m_nThumbY, y, SLIDER_CHANGED_THUMBY); }

BOOL CDrawSlider::SetThumbWidth(int width) {
  if (!kThumbExtentRange.Holds(width)) return FALSE;
  SetInt(m_nThumbWidth, width, SLIDER_CHANGED_THUMBWIDTH);
  return TRUE;
}

BOOL CDrawSlider::SetThumbHeight(int height) {
  if (!kThumbExtentRange.Holds(height)) return FALSE;
  SetInt(m_nThumbHeight, height, SLIDER_CHANGED_THUMBHEIGHT);
  return TRUE;
}
