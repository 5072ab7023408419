/*
 * Keeps a font's derived fields in step with its inputs: the height and width setters recompute
 * both glyph sizes, and a file change drops that part's loaded data.
 */
#include "fontinfo.h"

#include "modelcore/text/charset.h"

namespace {

// Rows are padded to whole bytes: height 16 and width 12 give 16 * ((12 + 7) / 8) = 32. An unset
// height or width gives 0.
int GlyphSize(int height, int width) { return width > 0 && height > 0 ? height * ((width + 7) / 8) : 0; }

}  // namespace

void FontInfo::UpdateGlyphSizes() {
  sbc.glyphSize = GlyphSize(height, sbc.width);
  mbc.glyphSize = GlyphSize(height, mbc.width);
}

void FontInfo::SetHeight(int h) {
  height = h;
  UpdateGlyphSizes();
}

void FontInfo::SetSbcWidth(int w) {
  sbc.width = w;
  UpdateGlyphSizes();
}

void FontInfo::SetMbcWidth(int w) {
  mbc.width = w;
  UpdateGlyphSizes();
}

void FontInfo::SetFile(FontPart& part, const QString& file) {
  part.file = file;
  part.data.Reset();
  part.glyphCount = 0;
  // Both parts share this mark, so a new file for either one clears it.
  loadFailed = FALSE;
}

void FontInfo::SetSbcFile(const QString& file) { SetFile(sbc, file); }
void FontInfo::SetMbcFile(const QString& file) { SetFile(mbc, file); }

void FontInfo::ClearSbc() {
  SetFile(sbc, QString());
  SetSbcWidth(0);
}

void FontInfo::ClearMbc() {
  SetFile(mbc, QString());
  SetMbcWidth(0);
}

bool FontInfo::SetCharset(int type) {
  if (type < 0 || type > 5) return false;
  CVelObjPtr<IProjCharset> cs;
  if (FAILED(CreateCharsetObject(type, &cs))) return false;
  charset = cs->GetType();
  codePage = static_cast<int>(cs->GetCodePage());
  charsetName = cs->GetName();
  return true;
}

bool FontInfo::IsComplete(const FontPart& part) {
  // A glyph size above 0 also needs a height, so a part stays incomplete until the height is set.
  return !part.file.isEmpty() && part.glyphSize > 0 && InSizeRange(part.width);
}

bool FontInfo::IsValid() const {
  return id >= 0 && InSizeRange(height) && charset >= 0 && charset <= 5 && (IsSbcComplete() || IsMbcComplete());
}

bool IsPlainFontFileName(const QString& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
         !name.contains(QChar(0));
}
