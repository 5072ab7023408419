/*
 * Holds what the text widgets share: text, font, alignment, gaps, and colours and background
 * images for a normal and an active state. A setter that takes a new value ends in Changed, which
 * repaints and marks the change, while the load methods fill the fields directly. Activate opens
 * an editor over the widget and on closing stores its text and pushes a pair of records.
 */
#include "widgets/drawtextbase.h"

#include "document/drawobjview.h"
#include "modelcore/project/textpersist.h"
#include "widgets/myinplaceedit.h"
#include "widgets/sudotextbaserd.h"
#include "widgets/widgetkinds.h"

CDrawTextBase::CDrawTextBase() = default;

// deleteLater destroys the editor only when the event loop gets to it, so it can outlive this
// object. Forget must come first, to cut its tie to the widget.
CDrawTextBase::~CDrawTextBase() {
  if (CMyInplaceEdit* edit = m_pEdit) {
    edit->Forget();
    edit->hide();
    edit->deleteLater();
  }
  ReleaseImages();
}

void CDrawTextBase::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

void CDrawTextBase::ReleaseImages() {
  m_bkImage = CVelObjPtr<IProjImage>();
  m_bkImageActive = CVelObjPtr<IProjImage>();
}

void CDrawTextBase::SetText(const QString& text) {
  if (text == m_strText) return;
  m_strText = text;
  Changed(TEXT_CHANGED_TEXT);
}

void CDrawTextBase::SetFont(int id) {
  if (id == m_nFont) return;
  m_nFont = id;
  Changed(TEXT_CHANGED_FONT);
}

void CDrawTextBase::SetAlign(int align) {
  // An alignment that is not offered is ignored, and the present one stays.
  if (align == m_nAlign || !IsOfferedAlign(align)) return;
  m_nAlign = align;
  Changed(TEXT_CHANGED_ALIGN);
}

void CDrawTextBase::SetBkMode(int mode) {
  if (mode == m_nBkMode || mode < kBkTransparent || mode > kBkImage) return;
  m_nBkMode = mode;
  // Leaving image mode drops both images, so a return to it starts without any. The colours are
  // kept.
  if (mode != kBkImage) ReleaseImages();
  Changed(TEXT_CHANGED_BKMODE);
}

// The value is compared before it is clamped, so a negative entry over 0 still
// marks the change.
void CDrawTextBase::SetGap(int& field, int pixels, UINT mask) {
  if (pixels == field) return;
  field = kGapRange.Clamp(pixels);
  Changed(mask);
}

void CDrawTextBase::SetMarginH(int pixels) { SetGap(m_nMarginH, pixels, TEXT_CHANGED_MARGINH); }
void CDrawTextBase::SetMarginV(int pixels) { SetGap(m_nMarginV, pixels, TEXT_CHANGED_MARGINV); }
void CDrawTextBase::SetLineGap(int pixels) { SetGap(m_nLineGap, pixels, TEXT_CHANGED_LINEGAP); }
void CDrawTextBase::SetCharGap(int pixels) { SetGap(m_nCharGap, pixels, TEXT_CHANGED_CHARGAP); }

// Zero is refused, so a colour field cannot be cleared this way. A colour that is taken also
// becomes the last used one.
void CDrawTextBase::SetAnyColor(DWORD& field, DWORD argb, UINT mask) {
  if (argb == 0 || argb == field) return;
  field = argb;
  SetLastColor(argb);
  Changed(mask);
}

void CDrawTextBase::SetColor(DWORD argb) { SetAnyColor(m_crText, argb, TEXT_CHANGED_COLOR); }
void CDrawTextBase::SetColorActive(DWORD argb) { SetAnyColor(m_crTextActive, argb, TEXT_CHANGED_COLOR_ACTIVE); }

void CDrawTextBase::SetBkColor(DWORD argb) {
  // Outside colour mode the call is ignored, and the stored colour stays.
  if (m_nBkMode == kBkColor) SetAnyColor(m_crBk, argb, TEXT_CHANGED_BK);
}

void CDrawTextBase::SetBkColorActive(DWORD argb) {
  if (m_nBkMode == kBkColor) SetAnyColor(m_crBkActive, argb, TEXT_CHANGED_BK_ACTIVE);
}

// An empty path removes the image, and removing one that is not there succeeds without marking a
// change. FALSE means that the file was not taken; nothing is marked then either.
BOOL CDrawTextBase::SetImage(CImageRef& image, const QString& path, UINT mask) {
  if (path.isEmpty()) {
    if (!image) return TRUE;
    image = CVelObjPtr<IProjImage>();
  } else if (!image.SetFile(path)) {
    return FALSE;
  }
  Changed(mask);
  return TRUE;
}

BOOL CDrawTextBase::SetBkImage(const QString& path) { return SetImage(m_bkImage, path, TEXT_CHANGED_BK); }
BOOL CDrawTextBase::SetBkImageActive(const QString& path) {
  return SetImage(m_bkImageActive, path, TEXT_CHANGED_BK_ACTIVE);
}

void CDrawTextBase::SetCrop(CImageRef& image, BOOL on, UINT mask) {
  // Any non-zero value counts as on, so the comparison is made with TRUE or FALSE.
  if (CropOn(image) == (on ? TRUE : FALSE) || !image.SetCrop(on)) return;
  Changed(mask);
}

void CDrawTextBase::SetBkImageCrop(BOOL on) { SetCrop(m_bkImage, on, TEXT_CHANGED_BKCROP); }
void CDrawTextBase::SetBkImageActiveCrop(BOOL on) { SetCrop(m_bkImageActive, on, TEXT_CHANGED_BKCROP_ACTIVE); }

void CDrawTextBase::SetCropPos(CImageRef& image, int x, int y, UINT mask) {
  // A position has a meaning only while cropping is on, so callers switch cropping on first.
  if (!CropOn(image)) return;
  const POINT origin = image.get()->GetCropOrigin();
  if ((origin.x == x && origin.y == y) || !image.SetCropPos(x, y)) return;
  Changed(mask);
}

void CDrawTextBase::SetBkImageCropPos(int x, int y) { SetCropPos(m_bkImage, x, y, TEXT_CHANGED_BKCROPPOS); }
void CDrawTextBase::SetBkImageActiveCropPos(int x, int y) {
  SetCropPos(m_bkImageActive, x, y, TEXT_CHANGED_BKCROPPOS_ACTIVE);
}

// Values from a file pass the same limits as in the setters for alignment and gaps: an alignment
// not offered leaves the present one, and a gap is clamped to kGapRange.
void CDrawTextBase::LoadTextBase(const CDrawTextBasePersist& persist) {
  m_nFont = persist.m_nFont;
  m_nAlign = IsOfferedAlign(persist.m_nAlign) ? persist.m_nAlign : m_nAlign;
  m_nBkMode = persist.m_nBkMode;
  m_nMarginH = kGapRange.Clamp(persist.m_nMarginH);
  m_nMarginV = kGapRange.Clamp(persist.m_nMarginV);
  m_nLineGap = kGapRange.Clamp(persist.m_nLineGap);
  m_nCharGap = kGapRange.Clamp(persist.m_nCharGap);
  m_crText = persist.m_crText;
  m_crTextActive = persist.m_crTextActive;
  // Only the data of the loaded mode are taken over; in transparent mode the colours and images
  // stay as they were.
  if (m_nBkMode == kBkColor) {
    m_crBk = persist.m_crBk;
    m_crBkActive = persist.m_crBkActive;
  } else if (m_nBkMode == kBkImage) {
    m_bkImage = CVelObjPtr<IProjImage>(persist.m_bkImage.GetImage());
    m_bkImageActive = CVelObjPtr<IProjImage>(persist.m_bkImageActive.GetImage());
  }
}

// Hands over colours and images whatever the mode is; LoadTextBase picks by mode when reading.
void CDrawTextBase::SaveTextBase(CDrawTextBasePersist& persist) const {
  persist.m_bActive = m_bActiveKind;
  persist.m_nFont = m_nFont;
  persist.m_nAlign = m_nAlign;
  persist.m_nBkMode = m_nBkMode;
  persist.m_nMarginH = m_nMarginH;
  persist.m_nMarginV = m_nMarginV;
  persist.m_nLineGap = m_nLineGap;
  persist.m_nCharGap = m_nCharGap;
  persist.m_crText = m_crText;
  persist.m_crTextActive = m_crTextActive;
  persist.m_crBk = m_crBk;
  persist.m_crBkActive = m_crBkActive;
  persist.m_bkImage = m_bkImage.get();
  persist.m_bkImageActive = m_bkImageActive.get();
}

void CDrawTextBase::LoadLabel(const CDrawTextLabelPersist& persist) {
  LoadCommon(persist);
  LoadTextBase(persist);
  // Longer text from a file is cut to kMaxTakenText characters.
  m_strText = persist.m_strText.left(kMaxTakenText);
}

void CDrawTextBase::SaveLabel(CDrawTextLabelPersist& persist) const {
  SaveCommon(persist);
  SaveTextBase(persist);
  persist.m_strText = m_strText;
}

// Keeps an open editor over the widget as it moves or grows, placing it by the new rectangle
// passed in. The change itself is always allowed.
BOOL CDrawTextBase::OnRectChanging(UINT mask, const RECT& newRect) {
  if (m_pEdit && (mask & (DRAWOBJ_CHANGED_POS | DRAWOBJ_CHANGED_SIZE))) PlaceChildWindow(m_pEdit, newRect);
  return 1;
}

// Opens or closes the editor. Starting twice, starting without a view and stopping with no editor
// open all do nothing and still return 1.
BOOL CDrawTextBase::Activate(BOOL start) {
  if (start) {
    if (m_pEdit || !GetView()) return 1;
    m_pEdit = new CMyInplaceEdit(this, GetView()->viewport());
    PlaceChildWindow(m_pEdit, GetRect());
    m_pEdit->Begin(m_strText);
    Invalidate();
    return 1;
  }
  if (!m_pEdit) return 1;
  CMyInplaceEdit* edit = m_pEdit;
  // Cleared before the editor is hidden, so a nested call to stop finds no editor and returns at
  // once.
  m_pEdit = nullptr;
  const bool modified = edit->IsModified();
  // Flag and text are read while the editor is still attached, before Forget and the deferred
  // deletion.
  const QString text = edit->TakenText();
  edit->Forget();
  edit->hide();
  edit->deleteLater();
  Invalidate();
  if (!modified) return 1;
  // Must be built before SetText, which overwrites the old text it keeps.
  auto before = sudo::TextBaseRd::ForText(this, m_strText);
  SetText(text);
  // An edit that ends in the same text, such as a letter typed and deleted again, pushes no
  // records.
  if (m_strText == before->GetText()) return 1;
  sudo::SudoScope scope;
  // release gives up ownership of the first record; the second one captures the text now stored.
  sudo::PushPair(before.release(), new sudo::TextBaseRd(this, TEXT_CHANGED_TEXT));
  return 1;
}
