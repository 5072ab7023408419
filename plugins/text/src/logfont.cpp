/*
 * Holds a font as family, pixel size and style bits, and converts it to and from QFont and XML.
 * The chooser goes through both QFont conversions, so its result is subject to their rounding. XML
 * values are checked before they replace the current font.
 */
#include "logfont.h"

#include <QFontDialog>
#include <cmath>

namespace {

constexpr float kMaxPixelSize = 4096;

// The finite test turns away NaN and infinity, which a parsed number could hold.
bool ValidSize(float size) { return std::isfinite(size) && size > 0 && size <= kMaxPixelSize; }

}  // namespace

CWuxGdipLogFont::CWuxGdipLogFont() : CWuxGdipLogFont("WenQuanYi Micro Hei", 16, 0) {}

CWuxGdipLogFont::CWuxGdipLogFont(const QString& family, float pixelSize, int style)
    : m_family(family), m_size(pixelSize), m_style(style & WuxFontStyleMask) {}

QFont CWuxGdipLogFont::ToQFont() const {
  QFont font(m_family);
  font.setStyleHint(QFont::SansSerif);
  // Qt takes whole pixels above zero, so 0.4 rounds to 0 and is raised to 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(m_size))));
  font.setBold(m_style & WuxFontStyleBold);
  font.setItalic(m_style & WuxFontStyleItalic);
  font.setUnderline(m_style & WuxFontStyleUnderline);
  font.setStrikeOut(m_style & WuxFontStyleStrikeout);
  return font;
}

void CWuxGdipLogFont::FromQFont(const QFont& font) {
  m_family = font.family();
  // A QFont sized in points reports -1 pixels; its points are then converted at 96 dpi, so 12
  // points become 16 pixels.
  if (font.pixelSize() > 0) {
    m_size = static_cast<float>(font.pixelSize());
  } else if (font.pointSizeF() > 0) {
    m_size = static_cast<float>(font.pointSizeF() * 96.0 / 72.0);
  }
  m_style = (font.bold() ? WuxFontStyleBold : 0) | (font.italic() ? WuxFontStyleItalic : 0) |
            (font.underline() ? WuxFontStyleUnderline : 0) | (font.strikeOut() ? WuxFontStyleStrikeout : 0);
}

void CWuxGdipLogFont::Save(CVelXmlNode& parent) const {
  CVelXmlNode node = parent.AppendElement(kTag);
  node.WriteStr("Name", m_family);
  node.WriteFloat("Size", m_size);
  node.WriteInt("Style", m_style);
}

bool CWuxGdipLogFont::Load(const CVelXmlNode& parent) {
  const CVelXmlNode node = parent.FindChild(kTag);
  if (node.IsNull()) return false;
  QString family;
  float size = 0;
  int32_t style = 0;
  // Values go into locals first, so a failure keeps the old font. Style 16 is refused here, though
  // the constructor would mask it off.
  if (!node.ReadStr("Name", family) || family.trimmed().isEmpty() || !node.ReadFloat("Size", size) ||
      !ValidSize(size) || !node.ReadInt("Style", style) || (style & ~WuxFontStyleMask) != 0)
    return false;
  *this = CWuxGdipLogFont(family, size, style);
  return true;
}

bool WuxGdipChooseFont(QWidget* parent, CWuxGdipLogFont& font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font.ToQFont(), parent, QString(), QFontDialog::DontUseNativeDialog);
  if (ok) font.FromQFont(chosen);
  return ok;
}
