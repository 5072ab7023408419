/*
 * Models a lamp widget with an on image, an off image, an integer register and a bit mask with an
 * all-bits flag. Load and Save copy these through a persist object, while the setters compare
 * first, then change the value and report it through Changed, which also repaints. The mask and
 * image setters make their own records; the crop setters leave that to their caller. TakeField
 * reads one setting into a record value, and ApplyField replays it through the setters.
 */
#include "widgets/drawbitlamp.h"

#include <QFileInfo>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "document/shellservices.h"
#include "document/sudopagerd.h"
#include "modelcore/project/gaugepersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawbitlampprop.h"
#include "widgets/widgetkinds.h"

namespace {

// The canonical form of a path (the path itself while the file is missing).
QString Canonical(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}

QString PathOf(const CImageRef& image) { return image ? image.get()->GetFilePath() : QString(); }

}  // namespace

CDrawBitLamp::CDrawBitLamp(int x, int y) {
  m_nType = DRAWOBJ_BIT_LAMP;
  m_pPageClass = &CDrawBitLampProp::staticMetaObject;
  m_reg.Set(kRegTypesInteger, nullptr, &m_regOwner);
  InitRectAt(x, y);
}

CDrawBitLamp::~CDrawBitLamp() {
  // Images and register are let go in the destructor body, while m_regOwner, whose address the
  // register was given, still exists.
  m_on = CVelObjPtr<IProjImage>();
  m_off = CVelObjPtr<IProjImage>();
  m_reg.Clear();
}

int CDrawBitLamp::GetRegisterText(QString& text) {
  const int address = RegAddressOf(m_reg);
  return FormatRegAddrs(text, &address, 1);
}

void CDrawBitLamp::Load(const CVelXmlNode& item) {
  CDrawBitLampPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  BindRegAddress(m_reg, static_cast<int>(persist.m_nReg));
  m_on = CVelObjPtr<IProjImage>(persist.m_imageOn.GetImage());
  m_off = CVelObjPtr<IProjImage>(persist.m_imageOff.GetImage());
  m_nBitMask = persist.m_nBitMask;
  m_bAllBits = persist.m_bAllBits;
}

void CDrawBitLamp::Save(CVelXmlNode& item) {
  CDrawBitLampPersist persist;
  SaveCommon(persist);
  persist.m_nReg = RegAddressOf(m_reg);
  persist.m_imageOn = m_on.get();
  persist.m_imageOff = m_off.get();
  persist.m_nBitMask = m_nBitMask;
  persist.m_bAllBits = m_bAllBits;
  persist.Save(item);
}

void CDrawBitLamp::Draw(CDrawCtx& ctx) {
  const RECT& rect = GetRect();
  // The designer shows the on image alone; the hint appears when there is no such image or when
  // drawing it fails.
  if (!m_on || !m_on.get()->Draw(ctx.Graphics(), &rect)) DrawPlaceholder(ctx, rect, kStrBitLampHint);
}

BOOL CDrawBitLamp::Activate(BOOL start) {
  if (start) EditBits();
  return 1;
}

void CDrawBitLamp::DetachView() {
  CDrawObj::DetachView();
  // The images are unloaded but the references stay, so the widget still knows its files
  // afterwards.
  if (m_on) m_on.get()->Unload();
  if (m_off) m_off.get()->Unload();
}

void CDrawBitLamp::EditBits() {
  UINT mask = m_nBitMask;
  BOOL allBits = m_bAllBits;
  if (ShellServicesOrDefault().RunBitLampDialog(mask, allBits) != IDOK) return;
  SetBitMask(mask, allBits);
}

void CDrawBitLamp::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

void CDrawBitLamp::SetReg(int address) {
  if (RegAddressOf(m_reg) == address) return;
  BindRegAddress(m_reg, address);
  Changed(LAMP_CHANGED_REG);
}

void CDrawBitLamp::SetBitMask(UINT mask, BOOL allBits) {
  // Negating both flags compares them as truth values, so 1 and 2 count as equal and cause no
  // record.
  if (mask == m_nBitMask && !allBits == !m_bAllBits) return;
  AssignRecorded<sudo::DrawBitLampRd>(this, LAMP_CHANGED_BITS, [&] {
    m_nBitMask = mask;
    m_bAllBits = allBits ? TRUE : FALSE;
  });
  Changed(LAMP_CHANGED_BITS);
}

BOOL CDrawBitLamp::SetImage(CImageRef& image, const QString& path, UINT mask) {
  const QString old = PathOf(image);
  // Nothing happens if both paths are empty, or if both name the same file. Comparing canonical
  // forms makes a relative and an absolute spelling of one existing file equal.
  if (path.isEmpty() ? old.isEmpty() : (!old.isEmpty() && Canonical(path) == Canonical(old))) return TRUE;
  // This record must be taken while the old image is still in place, because it reads its state
  // from the widget.
  auto before = std::make_unique<sudo::DrawBitLampRd>(this, mask);
  if (path.isEmpty()) {
    image = CVelObjPtr<IProjImage>();
  } else if (!image.SetFile(path)) {
    // Leaving here destroys the earlier record through the unique_ptr, so a file that can't be set
    // pushes nothing and marks no change.
    return FALSE;
  }
  Changed(mask);
  // The second record reads the widget after the change. release() hands the first one over; with
  // recording off, the unique_ptr frees it instead.
  if (IsRecording()) sudo::PushPair(before.release(), new sudo::DrawBitLampRd(this, mask));
  return TRUE;
}

BOOL CDrawBitLamp::SetOnImage(const QString& path) { return SetImage(m_on, path, LAMP_CHANGED_ON); }
BOOL CDrawBitLamp::SetOffImage(const QString& path) { return SetImage(m_off, path, LAMP_CHANGED_OFF); }

void CDrawBitLamp::SetCrop(CImageRef& image, BOOL on, UINT mask) {
  // No record is made here. The property page takes one pair around the whole crop edit, which
  // also covers origin and size.
  if (!image || CropOn(image) == (on ? TRUE : FALSE) || !image.SetCrop(on)) return;
  Changed(mask);
}

void CDrawBitLamp::SetCropPos(CImageRef& image, int x, int y, UINT mask) {
  // A position is ignored while the crop is off, so callers have to switch the crop on before they
  // set its origin.
  if (!CropOn(image)) return;
  const POINT origin = image.get()->GetCropOrigin();
  if ((origin.x == x && origin.y == y) || !image.SetCropPos(x, y)) return;
  Changed(mask);
}

void CDrawBitLamp::SetOnImageCrop(BOOL on) { SetCrop(m_on, on, LAMP_CHANGED_ON_CROP); }
void CDrawBitLamp::SetOnImageCropPos(int x, int y) { SetCropPos(m_on, x, y, LAMP_CHANGED_ON_CROPPOS); }
void CDrawBitLamp::SetOffImageCrop(BOOL on) { SetCrop(m_off, on, LAMP_CHANGED_OFF_CROP); }
void CDrawBitLamp::SetOffImageCropPos(int x, int y) { SetCropPos(m_off, x, y, LAMP_CHANGED_OFF_CROPPOS); }

// Crop records hold the flag, the origin and the widget's size.
sudo::FieldValue CDrawBitLamp::TakeField(UINT mask) const {
  sudo::FieldValue value;
  const auto crop = [&](const CImageRef& image) {
    value.n[0] = CropOn(image);
    if (image) {
      const POINT origin = image.get()->GetCropOrigin();
      value.n[1] = origin.x;
      value.n[2] = origin.y;
    }
    const RECT& r = GetRect();
    // Width goes into the low 16 bits and height into the high 16, so 200 x 100 is stored as
    // 0x006400C8. Both must fit in 16 bits to come back unchanged.
    value.n[3] = static_cast<LONG>((r.right - r.left) & 0xFFFF) | static_cast<LONG>((r.bottom - r.top) << 16);
  };
  // Flags are matched one at a time. The crop position flags have no case, because the crop record
  // already contains the origin.
  switch (mask) {
    case LAMP_CHANGED_REG: value.n[0] = RegAddressOf(m_reg); break;
    case LAMP_CHANGED_BITS:
      value.n[0] = static_cast<LONG>(m_nBitMask);
      value.n[1] = m_bAllBits;
      break;
    case LAMP_CHANGED_ON: value.text = PathOf(m_on); break;
    case LAMP_CHANGED_OFF: value.text = PathOf(m_off); break;
    case LAMP_CHANGED_ON_CROP: crop(m_on); break;
    case LAMP_CHANGED_OFF_CROP: crop(m_off); break;
    default: break;
  }
  return value;
}

void CDrawBitLamp::ApplyField(UINT mask, const sudo::FieldValue& value) {
  const int x = static_cast<int>(value.n[1]), y = static_cast<int>(value.n[2]);
  // Masking after the shift removes sign bits that a negative packed value would bring in;
  // 0x006400C8 gives back cx = 200 and cy = 100.
  const int cx = static_cast<int>(value.n[3] & 0xFFFF), cy = static_cast<int>((value.n[3] >> 16) & 0xFFFF);
  switch (mask) {
    case LAMP_CHANGED_REG: SetReg(static_cast<int>(value.n[0])); break;
    case LAMP_CHANGED_BITS: SetBitMask(static_cast<UINT>(value.n[0]), value.n[1] ? TRUE : FALSE); break;
    case LAMP_CHANGED_ON: SetOnImage(value.text); break;
    case LAMP_CHANGED_OFF: SetOffImage(value.text); break;
    case LAMP_CHANGED_ON_CROP:
      // The flag has to come before the position, which is ignored while the crop is off. The size
      // is applied in either case, so undoing a crop also brings back the earlier size.
      SetOnImageCrop(value.n[0] ? TRUE : FALSE);
      SetOnImageCropPos(x, y);
      SetSize(cx, cy);
      break;
    case LAMP_CHANGED_OFF_CROP:
      SetOffImageCrop(value.n[0] ? TRUE : FALSE);
      SetOffImageCropPos(x, y);
      SetSize(cx, cy);
      break;
    default: break;
  }
}
