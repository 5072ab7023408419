/*
 * Measures, draws, stores and edits a text in one font and one colour. Measuring and drawing build
 * the same layout settings from the current members, so the measured size fits what is drawn.
 * Saving and loading handle the base part first, then the font, then the colour. Editing works on
 * a dialog's copies and takes them over only on OK, when the font also becomes the library's last
 * font, with which new texts start.
 */
#include "solidtext.h"

#include <QPainter>

#include "solidtextdlg.h"
#include "textalign.h"
#include "textpaint.h"

namespace {

// The XML keeps a COLORREF (red in the low byte) and no alpha.
COLORREF ArgbToColorRef(ULONG argb) { return (argb & 0x0000FF) << 16 | (argb & 0x00FF00) | (argb & 0xFF0000) >> 16; }
// Swaps red and blue and sets full opacity: 0x000000FF becomes 0xFFFF0000, opaque red. A
// translucent colour therefore comes back opaque after saving and loading.
ULONG ColorRefToArgb(COLORREF ref) {
  return 0xFF000000u | (ref & 0x0000FF) << 16 | (ref & 0x00FF00) | (ref & 0xFF0000) >> 16;
}

bool PainterUsable(CProjGraphics& graphics) {
  if (graphics.painter && graphics.painter->isActive()) return true;
  graphics.lastStatus = PROJ_GFX_INVALID_PARAMETER;
  return false;
}

}  // namespace

CSolidText::CSolidText(CTextLib* lib, const TextEffectClass* cls) : CTextBase(lib, cls) {
  if (lib) m_font = lib->LastFont();
}

CTextBase* CSolidText::Create(CTextLib* lib, const TextEffectClass* cls) { return new CSolidText(lib, cls); }

BOOL CSolidText::MeasureText(CProjGraphics& graphics, const QString& text, float size[2]) {
  if (!size || !PainterUsable(graphics)) return FALSE;
  QPainter& painter = *graphics.painter;
  // The matching restore undoes what the preparation changes on the caller's painter, so no return
  // may come between them.
  painter.save();
  PrepareTextPainter(painter);
  const QSizeF measured =
      MeasureTextLayout(painter, text, {m_font.ToQFont(), m_align, bool(m_vertical), bool(m_rightToLeft), {}});
  painter.restore();
  size[0] = float(measured.width());
  size[1] = float(measured.height());
  return TRUE;
}

BOOL CSolidText::DrawText(CProjGraphics& graphics, const QString& text, const RECT& rect) {
  if (text.isEmpty() || !PainterUsable(graphics)) return TRUE;
  QPainter& painter = *graphics.painter;
  painter.save();
  PrepareTextPainter(painter);
  const TextPaintStyle style{m_font.ToQFont(), m_align, bool(m_vertical), bool(m_rightToLeft),
                             QColor::fromRgba(m_color)};
  // The size is needed before the box, since centred, right and bottom alignment place the text by
  // its width and height.
  const QSizeF size = MeasureTextLayout(painter, text, style);
  const QRectF box = TextDrawBox(rect, float(size.width()), float(size.height()), m_align);
  PaintTextLayout(painter, box, text, style);
  painter.restore();
  return TRUE;
}

HRESULT CSolidText::SaveXml(CVelXmlNode& element) {
  if (element.IsNull()) return E_INVALIDARG;
  SaveBase(element);
  m_font.Save(element);
  element.WriteULongH("Color", ArgbToColorRef(m_color));
  return S_OK;
}

HRESULT CSolidText::LoadXml(CVelXmlNode& element) {
  if (element.IsNull()) return E_INVALIDARG;
  if (!LoadBase(element) || !m_font.Load(element)) return E_FAIL;
  uint32_t color = 0;
  if (!element.ReadULongH("Color", color)) return E_FAIL;
  m_color = ColorRefToArgb(color);
  return S_OK;
}

int CSolidText::EditProperties(QWidget* parent) {
  try {
    CSolidTextDlg dlg(parent, m_font, m_color, m_align, m_vertical, m_rightToLeft);
    // Returns 1 for a cancelled dialog as for the exceptions caught below, and 0 only once the
    // values are taken over.
    if (dlg.exec() != QDialog::Accepted) return 1;
    m_font = dlg.Font();
    m_color = dlg.Color();
    m_align = dlg.Align();
    m_vertical = dlg.Vertical();
    m_rightToLeft = dlg.RightToLeft();
    if (m_lib) m_lib->SetLastFont(m_font);
    return 0;
  } catch (const CException&) {
    return 1;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

HRESULT CSolidText::Clone(IProjTextEffect** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!m_lib) return E_FAIL;
  CTextBase* base = nullptr;
  const HRESULT hr = m_lib->CreateBase(GetClassName(), &base);
  if (FAILED(hr)) return hr;
  // The cast is valid only while the library creates a CSolidText for this class name.
  auto* copy = static_cast<CSolidText*>(base);
  copy->CopyBase(*this);
  copy->m_font = m_font;
  copy->m_color = m_color;
  *out = copy;
  return S_OK;
}
