// Glyph files held to the compiled image's limits: a part never has more glyphs
// than a 16-bit count holds, whatever the file's size; what lies beyond is not
// read at all.
#include <gtest/gtest.h>

#include "fontfolder.h"
#include "fontinfo.h"
#include "fontobj.h"
#include "modelcore/text/charset.h"

namespace {

TEST(FontLimits, GlyphsBeyondASixteenBitCountAreNotRead) {
  FontFolder folder;
  constexpr int kGlyphSize = 6;  // height 6, 8 pixels wide
  QByteArray glyphs(65535 * kGlyphSize, 'g');
  glyphs += QByteArray(2 * kGlyphSize + 3, 'x');  // two glyphs too many and a partial one
  folder.Write("big.bin", glyphs);
  auto lib = folder.Lib();
  CVelObjPtr<IProjFont> f;
  ASSERT_EQ(lib->CreateFont(0, &f), S_OK);
  FontInfo& info = static_cast<CFontObj*>(f.get())->Info();
  ASSERT_TRUE(info.SetCharset(kCharsetAscii));
  info.SetHeight(6);
  info.SetSbcWidth(8);
  info.SetSbcFile(QStringLiteral("big.bin"));
  CVelObjPtr<IProjFontData> data;
  ASSERT_EQ(f->GetSbcData(&data), S_OK);
  EXPECT_EQ(f->GetSbcGlyphCount(), 65535);
  EXPECT_EQ(data->GetSize(), 65535u * kGlyphSize) << "the glyphs beyond are left in the file";
  ASSERT_NE(data->GetData(65534 * kGlyphSize, kGlyphSize), nullptr);
  EXPECT_EQ(data->GetData(65534 * kGlyphSize, kGlyphSize)[0], 'g');
}

}  // namespace
