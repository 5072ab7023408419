// CWuxGdipLogFont: a font by family name, pixel size and GDI+ style bits, its
// "Font" XML element and the font chooser.
#pragma once

#include <QFont>
#include <QString>
#include <functional>

#include "platform/velxml.h"
#include "platform/wintypes.h"

class QWidget;

enum WuxFontStyle : int {
  WuxFontStyleRegular = 0,
  WuxFontStyleBold = 1,
  WuxFontStyleItalic = 2,
  WuxFontStyleUnderline = 4,
  WuxFontStyleStrikeout = 8,
  WuxFontStyleMask = 15,
};

class CWuxGdipLogFont {
 public:
  // The default: the CJK font every machine of the system has, 16 pixels, regular.
  CWuxGdipLogFont();
  CWuxGdipLogFont(const QString& family, float pixelSize, int style);

  const QString& Family() const { return m_family; }
  float PixelSize() const { return m_size; }
  int Style() const { return m_style; }

  // The font to draw with; a family the system lacks falls back to sans-serif.
  QFont ToQFont() const;
  // Takes family, pixel size and style bits from a chosen QFont.
  void FromQFont(const QFont& font);

  static constexpr const char* kTag = "Font";
  // Appends a "Font" element holding "Name", "Size" and "Style".
  void Save(CVelXmlNode& parent) const;
  // Reads the "Font" child of `parent`; false (nothing changed) when it is
  // missing or any value is missing or invalid.
  bool Load(const CVelXmlNode& parent);

  friend bool operator==(const CWuxGdipLogFont&, const CWuxGdipLogFont&) = default;

 private:
  QString m_family;
  float m_size;
  int m_style;
};

// The font chooser: a modal dialog on `font`; true (and `font` changed) on OK.
using WuxFontChooser = std::function<bool(QWidget* parent, CWuxGdipLogFont& font)>;
bool WuxGdipChooseFont(QWidget* parent, CWuxGdipLogFont& font);
