/*
 * Measures and draws text held as bytes of a font's code page, using bitmap glyphs of fixed width.
 * Select must succeed first, because it loads the charset, sizes and glyph data that the other
 * steps read; Convert then fills the shared buffer that callers can pass back in. Measuring and
 * drawing classify characters through the same At, and multi-line text is cut by TakeLine in both
 * Extent and DrawText, so a break means the same in each. Positions and widths stay in 64 bits
 * until a result is handed out.
 */
#include "textlayout.h"

#include <algorithm>
#include <limits>

#include "textconv.h"

namespace {

// The spacing goes before every glyph that follows a non-zero width.
int64_t AddGlyph(int64_t width, int glyph, int spacing) { return width != 0 ? width + spacing + glyph : glyph; }

LONG ClampLong(int64_t v) {
  return static_cast<LONG>(std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

}  // namespace

// A null font returns before anything is reset, so the previous font stays current.
bool BitmapTextRenderer::Select(IProjFont* font) {
  if (!font) return false;
  if (font == m_font.get()) return true;
  // A font that cannot be selected leaves none selected, so that selecting
  // the previous font again reads it afresh.
  m_font.Reset();
  m_charset.Reset();
  m_sbcData.Reset();
  m_mbcData.Reset();
  CVelObjPtr<IProjFontData> sbc;
  CVelObjPtr<IProjFontData> mbc;
  font->GetSbcData(&sbc);
  font->GetMbcData(&mbc);
  // One kind of glyph data is enough; Glyph returns null for the kind that is missing.
  if (!sbc && !mbc) return false;
  CVelObjPtr<IProjCharset> charset;
  if (FAILED(CreateCharsetObject(font->GetCharset(), &charset)) || !charset) return false;
  // The font is stored only after every check has passed, so the shortcut above never accepts a
  // half-loaded one.
  m_font.Reset(font);
  m_charset = charset;
  m_sbcData = sbc;
  m_mbcData = mbc;
  m_codePage = font->GetCodePage();
  m_height = font->GetHeight();
  m_sbcWidth = font->GetSbcWidth();
  m_sbcGlyphSize = font->GetSbcGlyphSize();
  m_mbcWidth = font->GetMbcWidth();
  m_mbcGlyphSize = font->GetMbcGlyphSize();
  return true;
}

// No terminating NUL is added, so the returned count must travel with Converted(). After a 0 the
// buffer may hold part of a result.
int BitmapTextRenderer::Convert(const QString& text, int length) {
  const qsizetype n = length < 0 || length > text.size() ? text.size() : length;
  return ConvertToCodePage(static_cast<UINT>(m_codePage), QStringView(text).first(n), m_convert, kConvertBytes);
}

// The lead-byte test comes before the break test, and a lead byte takes any non-zero successor as
// its second byte. Before a NUL or the end it is a LoneLead of one byte, so the NUL is still seen
// on its own.
BitmapTextRenderer::Char BitmapTextRenderer::At(const char* text, int64_t length, int64_t pos, bool breaks) const {
  if (pos >= length) return {Kind::End, 0};
  const BYTE b = static_cast<BYTE>(text[pos]);
  if (b == 0) return {Kind::Nul, 1};
  if (m_charset->IsLeadByte(b)) {
    if (pos + 1 < length && text[pos + 1] != 0) return {Kind::Glyph, 2};
    return {Kind::LoneLead, 1};
  }
  if (breaks && b == '\n') return {Kind::Break, 1};
  if (breaks && b == '\r') return {Kind::Break, pos + 1 < length && text[pos + 1] == '\n' ? 2 : 1};
  return {Kind::Glyph, 1};
}

// Spacing falls between glyphs only: three glyphs of 8 with spacing 1 give 8, 17, 26.
int64_t BitmapTextRenderer::LineWidth(const char* text, int64_t length) const {
  int64_t width = 0;
  for (int64_t pos = 0;;) {
    const Char c = At(text, length, pos, false);
    if (c.kind != Kind::Glyph) return width;
    width = AddGlyph(width, GlyphWidth(c), m_charSpacing);
    pos += c.bytes;
  }
}

bool BitmapTextRenderer::MoreLines(const char* text, int64_t length, int64_t pos, bool wrap) const {
  Char c = At(text, length, pos, true);
  // Only a NUL or the end can follow a lone lead byte, so one step past it is enough.
  if (c.kind == Kind::LoneLead) c = At(text, length, pos + 1, true);
  return c.kind == Kind::Nul ? wrap : c.kind != Kind::End;
}

BitmapTextRenderer::Line BitmapTextRenderer::TakeLine(const char* text, int64_t length, int64_t& pos, bool wrap,
                                                      int64_t maxWidth) const {
  Line line{pos, pos, 0};
  for (;;) {
    const Char c = At(text, length, pos, true);
    switch (c.kind) {
      case Kind::End: return line;
      case Kind::Nul:
        // Without wrapping a NUL ends the text, with wrapping only its line.
        pos = wrap ? pos + 1 : length;
        return line;
      case Kind::LoneLead: ++pos; continue;
      case Kind::Break: pos += c.bytes; return line;
      case Kind::Glyph: {
        const int64_t width = AddGlyph(line.width, GlyphWidth(c), m_charSpacing);
        // The glyph that does not fit stays at pos and opens the next line. With width 8, no
        // spacing and maxWidth 16, two glyphs fit and the third (24) does not.
        if (wrap && width > maxWidth) return line;
        line.width = width;
        pos += c.bytes;
        line.end = pos;
      }
    }
  }
}

SIZE BitmapTextRenderer::Extent(const char* text, int64_t length) const {
  int64_t cx = 0;
  int64_t lines = 0;
  int64_t pos = 0;
  do {
    cx = std::max(cx, TakeLine(text, length, pos, false, 0).width);
    ++lines;
  } while (MoreLines(text, length, pos, false));
  // Empty text counts as one line. Two lines of height 12 with spacing 2 give 2 * 12 + 1 * 2 = 26.
  return {ClampLong(cx), ClampLong(lines * m_height + (lines - 1) * m_lineSpacing)};
}

const BYTE* BitmapTextRenderer::Glyph(const char* c, int bytes, int rows) const {
  IProjFontData* data = bytes == 2 ? m_mbcData.get() : m_sbcData.get();
  const int64_t size = bytes == 2 ? m_mbcGlyphSize : m_sbcGlyphSize;
  const int64_t width = bytes == 2 ? m_mbcWidth : m_sbcWidth;
  if (!data || size <= 0) return nullptr;
  const BYTE lead = static_cast<BYTE>(c[0]);
  const int64_t index = bytes == 2 ? m_charset->GetGlyphIndex(lead, static_cast<BYTE>(c[1])) : lead;
  if (index < 0) return nullptr;
  // Ask for every byte the bitmap primitive will read, even when the font's
  // glyph size claims fewer.
  const int64_t need = std::max<int64_t>(size, std::max<int64_t>(rows, 0) * ((std::max<int64_t>(width, 0) + 7) / 8));
  // Glyphs are located by the font's own size, not by need. A 12-pixel glyph with 16 rows needs 2
  // * 16 = 32 bytes.
  const int64_t offset = index * size;
  constexpr int64_t kMax = std::numeric_limits<UINT>::max();
  if (offset > kMax || need > kMax) return nullptr;
  return data->GetData(static_cast<UINT>(offset), static_cast<UINT>(need));
}

void BitmapTextRenderer::DrawLine(const GraphSurface& s, const GraphPrimitiveTable& t, DWORD color, int64_t x,
                                  int64_t y, const char* text, int64_t length) const {
  if (x >= s.clip.right || y >= s.clip.bottom) return;
  // The return above keeps this at one row or more for a positive height, and rows below the clip
  // are never requested.
  const int rows = static_cast<int>(std::min<int64_t>(m_height, s.clip.bottom - y));
  for (int64_t pos = 0;;) {
    const Char c = At(text, length, pos, false);
    if (c.kind != Kind::Glyph) return;
    // A character without a glyph is skipped and takes no room.
    if (const BYTE* bits = Glyph(text + pos, c.bytes, rows)) {
      const int width = GlyphWidth(c);
      t.monoBitmap(s, color, x, y, width, rows, bits);
      x += static_cast<int64_t>(width) + m_charSpacing;
      if (x >= s.clip.right) return;
    }
    pos += c.bytes;
  }
}

void BitmapTextRenderer::DrawText(const GraphSurface& s, const GraphPrimitiveTable& t, UINT alignment, DWORD color,
                                  const DevRect& r, const char* text, int64_t length, bool wrap) const {
  const int64_t rectWidth = r.right - r.left;
  int64_t y = r.top;
  int64_t pos = 0;
  do {
    if (y + m_height > r.bottom) return;
    const int64_t begin = pos;
    const Line line = TakeLine(text, length, pos, wrap, rectWidth);
    int64_t x = r.left;
    // In a rectangle 100 wide, a line of 60 starts 20 from the left when centred and 40 when
    // right-aligned. An unwrapped line of 120 starts 10 left of the rectangle when centred.
    if (alignment == kGraphAlignTopCenter)
      x = r.left + (rectWidth - line.width) / 2;
    else if (alignment == kGraphAlignTopRight)
      x = r.right - line.width;
    DrawLine(s, t, color, x, y, text + line.begin, line.end - line.begin);
    y += static_cast<int64_t>(m_height) + m_lineSpacing;
    // A character wider than the rectangle is never placed: every line after
    // it would stay empty.
    if (pos == begin) return;
  } while (MoreLines(text, length, pos, wrap));
}
