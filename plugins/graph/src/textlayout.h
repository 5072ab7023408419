// Text with the module's bitmap fonts: every single-byte glyph has the font's
// SBC width, every double-byte glyph its MBC width; no kerning, and wrapping
// may break between any two characters.
#pragma once

#include <QString>

#include "modelcore/text/charset.h"
#include "modelcore/interfaces/font.h"
#include "modelcore/interfaces/graph.h"
#include "surface.h"

class BitmapTextRenderer {
 public:
  // Bytes of a wide text after conversion to the font's code page, at most.
  static constexpr int kConvertBytes = 8192;

  int GetLineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(int spacing) { m_lineSpacing = spacing; }
  int GetCharSpacing() const { return m_charSpacing; }
  void SetCharSpacing(int spacing) { m_charSpacing = spacing; }

  // Makes `font` current; false when nothing can be laid out with it. The font
  // already current is kept as it is, without reading it again.
  bool Select(IProjFont* font);
  // Converts the first `length` units of `text` (all of it for a negative
  // length) to the current font's code page; the byte count, or 0 for nothing.
  int Convert(const QString& text, int length);
  const char* Converted() const { return m_convert; }

  // Width of the text as one line; line breaks count as glyphs.
  int64_t LineWidth(const char* text, int64_t length) const;
  // Widest line and height over all lines.
  SIZE Extent(const char* text, int64_t length) const;
  // Draws the text as one line with its top-left corner at device (x, y).
  void DrawLine(const GraphSurface& s, const GraphPrimitiveTable& t, DWORD color, int64_t x, int64_t y,
                const char* text, int64_t length) const;
  // Draws lines from the top of a device rectangle while they fit whole.
  void DrawText(const GraphSurface& s, const GraphPrimitiveTable& t, UINT alignment, DWORD color, const DevRect& r,
                const char* text, int64_t length, bool wrap) const;

 private:
  enum class Kind { End, Nul, LoneLead, Break, Glyph };
  struct Char {
    Kind kind;
    int bytes;
  };
  struct Line {
    int64_t begin;
    int64_t end;
    int64_t width;
  };

  // The character at text[pos]; with `breaks`, LF, CR and CR LF are breaks.
  Char At(const char* text, int64_t length, int64_t pos, bool breaks) const;
  int GlyphWidth(const Char& c) const { return c.bytes == 2 ? m_mbcWidth : m_sbcWidth; }
  // Whether another line follows at pos.
  bool MoreLines(const char* text, int64_t length, int64_t pos, bool wrap) const;
  // The line at pos, which moves past it and its break. With `wrap` the line
  // ends before the first character that would make it wider than maxWidth.
  Line TakeLine(const char* text, int64_t length, int64_t& pos, bool wrap, int64_t maxWidth) const;
  // The glyph's bits with at least `rows` rows, or null when the font has none.
  const BYTE* Glyph(const char* c, int bytes, int rows) const;

  CVelObjPtr<IProjFont> m_font;
  CVelObjPtr<IProjCharset> m_charset;
  int m_codePage = 0;
  int m_height = 0;
  int m_sbcWidth = 0;
  int m_sbcGlyphSize = 0;
  int m_mbcWidth = 0;
  int m_mbcGlyphSize = 0;
  int m_lineSpacing = 0;
  int m_charSpacing = 0;
  CVelObjPtr<IProjFontData> m_sbcData;
  CVelObjPtr<IProjFontData> m_mbcData;
  char m_convert[kConvertBytes] = {};
};
