#include "build/fontmgr.h"

#include <algorithm>
#include <iterator>

#include "build/builderext.h"
#include "build/fontpack.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgReadGlyphs = 2501;    // "读取字体文件“%s”失败。"
constexpr UINT kMsgNoGlyphs = 2502;      // "字体(ID=%lu)没有任何字模数据。"
constexpr UINT kMsgBadCharset = 2503;    // "字体(ID=%lu)的字符集不正确。"
constexpr UINT kMsgGlyphsNoRoom = 2504;  // the glyphs pass what the image can address

struct CPart {
  uint8_t* width;
  uint8_t* height;
  uint16_t* count;
  uint16_t* glyphSize;
  uint32_t* data;
};

// One part's glyphs into the pack; true when the part is usable. The glyph
// count is known only once the part's data is loaded.
bool EmitPart(CFontPack& pack, IProjFont* font, int id, bool mbc, const CPart& part) {
  CVelObjPtr<IProjFontData> data;
  const HRESULT hr = mbc ? font->GetMbcData(&data) : font->GetSbcData(&data);
  const QString file = mbc ? font->GetMbcFile() : font->GetSbcFile();
  if (hr != S_OK || !data) BuildFailFormat(kMsgReadGlyphs, file);
  const int n = mbc ? font->GetMbcGlyphCount() : font->GetSbcGlyphCount();
  const int s = mbc ? font->GetMbcGlyphSize() : font->GetSbcGlyphSize();
  if (n > 0 && s > 0) {
    // The count field has 16 bits: glyphs beyond it could never be addressed.
    const UINT count = std::min<UINT>(static_cast<UINT>(n), 0xFFFF);
    const UINT bytes = count * static_cast<UINT>(s);
    const BYTE* glyphs = data->GetData(0, bytes);
    if (!glyphs) BuildFailFormat(kMsgReadGlyphs, file);
    const auto at = pack.Data().AddAligned(glyphs, bytes);
    if (!at) BuildFailFormat(kMsgGlyphsNoRoom, static_cast<UINT>(id), pack.Data().Limit());
    *part.count = Narrow<uint16_t>(count);
    *part.data = *at;
    // The font library takes sizes of kProjFontMinSize..kProjFontMaxSize only:
    // each fits its byte, and a glyph of them its 16 bits.
    *part.glyphSize = Narrow<uint16_t>(s);
    *part.height = Narrow<uint8_t>(font->GetHeight());
    *part.width = Narrow<uint8_t>(mbc ? font->GetMbcWidth() : font->GetSbcWidth());
  }
  return *part.height != 0 && *part.width != 0 && *part.count != 0 && *part.data != kPrjNone32;
}

}  // namespace

uint16_t CFontMgr::CharsetCode(int charset) {
  static constexpr uint16_t kCodes[] = {PRJ_CHARSET_ASCII,    PRJ_CHARSET_GBK,    PRJ_CHARSET_GB2312,
                                        PRJ_CHARSET_SHIFTJIS, PRJ_CHARSET_KOREAN, PRJ_CHARSET_BIG5};
  return charset >= 0 && charset < static_cast<int>(std::size(kCodes)) ? kCodes[charset] : 0;
}

void CFontMgr::Emit(CFontPack& pack) {
  IProjFontLib* lib = GetInterface();
  if (!lib) BuildFailInternal();
  int first = 0, last = -1;
  lib->GetIdRange(&first, &last);
  for (int id = first; id <= last; ++id) {
    PRJ_FONT entry{};
    entry.id = kPrjFontNoId;
    entry.one = 1;
    entry.mbcData = kPrjNone32;
    entry.sbcData = kPrjNone32;
    CVelObjPtr<IProjFont> font;
    if (FAILED(lib->GetFont(id, &font, TRUE)) || !font) {
      pack.AddEntry(entry);
      continue;
    }
    entry.id = Narrow<uint8_t>(font->GetId());  // the library's range, 0..31
    entry.charset = CharsetCode(font->GetCharset());
    if (entry.charset == 0) BuildFailFormat(kMsgBadCharset, static_cast<UINT>(id));
    bool valid = false;
    if (font->HasMbc()) {
      valid |= EmitPart(pack, font.get(), id, true,
                        {&entry.mbcWidth, &entry.mbcHeight, &entry.mbcCount, &entry.mbcGlyphSize, &entry.mbcData});
    }
    if (font->HasSbc()) {
      valid |= EmitPart(pack, font.get(), id, false,
                        {&entry.sbcWidth, &entry.sbcHeight, &entry.sbcCount, &entry.sbcGlyphSize, &entry.sbcData});
    }
    if (!valid) BuildFailFormat(kMsgNoGlyphs, static_cast<UINT>(id));
    font->UnloadData();
    pack.AddEntry(entry);
  }
}

}  // namespace ProjBuild
