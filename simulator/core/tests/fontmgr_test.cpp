// The image's fonts: which table entries become fonts, what each font reports,
// and the glyph bytes it hands to the graph plug-in.
#include <gtest/gtest.h>

#include "imagefile.h"
#include "simcore/fontmgr.h"

namespace {

// A font with a single-byte part of `count` 8 x 16 glyphs at sbcOffset and, when
// mbcOffset is not -1, a double-byte part of 16 x 24 glyphs.
PRJ_FONT Font(uint8_t id, uint16_t codePage, uint32_t sbcOffset, uint32_t mbcOffset = kPrjNone32, uint16_t count = 2) {
  // Starts from zeros, so a part that is absent keeps zero sizes and only its offset says that it
  // is missing.
  PRJ_FONT f{};
  f.id = id;
  f.one = 1;
  f.charset = codePage;
  if (sbcOffset != kPrjNone32) {
    f.sbcWidth = 8;
    f.sbcHeight = 16;
    f.sbcCount = count;
    // One bit per pixel: 8 x 16 / 8 is 16 bytes a glyph, and 16 x 24 / 8 is 48 for the double-byte
    // part.
    f.sbcGlyphSize = 16;
  }
  f.sbcData = sbcOffset;
  if (mbcOffset != kPrjNone32) {
    f.mbcWidth = 16;
    f.mbcHeight = 24;
    f.mbcCount = count;
    f.mbcGlyphSize = 48;
  }
  f.mbcData = mbcOffset;
  return f;
}

// Builds an image with a font table and a glyph section in which every byte holds its own offset,
// modulo 256, so a test can tell from the data where it was read.
FakeReader Reader(const std::vector<PRJ_FONT>& fonts, size_t glyphBytes = 256) {
  FakeReader r;
  r.sections[PRJ_RES_FONT_TABLE] = TableSection(fonts);
  Bytes glyphs(glyphBytes);
  for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = static_cast<BYTE>(i);
  r.sections[PRJ_RES_FONT_DATA] = glyphs;
  return r;
}

// Lists the ids in the manager's order, which shows both what was skipped and what was kept.
std::vector<int> Ids(const CFontMgr& fonts) {
  std::vector<int> ids;
  for (int i = 0; i < fonts.GetCount(); ++i) ids.push_back(fonts.GetAt(i)->GetId());
  return ids;
}

TEST(FontMgr, EntriesBecomeFontsByPosition) {
  // An entry counts only if its id equals its position in the table. Skipping leaves the later
  // ones alone, whereas code page 874 ends the loading: the valid entry behind it is not taken.
  struct Case {
    const char* what;
    std::vector<PRJ_FONT> entries;
    std::vector<int> ids;
  } cases[] = {
      {"all load", {Font(0, 1252, 0), Font(1, 936, 32, 64)}, {0, 1}},
      {"an id byte that is not its position is skipped",
       {Font(0, 1252, 0), Font(5, 1252, 0), Font(2, 1252, 0)},
       {0, 2}},
      {"code page 874 stops the table", {Font(0, 1252, 0), Font(1, 874, 0), Font(2, 1252, 0)}, {0}},
      {"glyphs beyond the glyph section are skipped",
       {Font(0, 1252, 250), Font(1, 1252, 0, 240), Font(2, 950, 0)},
       {2}},
      {"unused ids are skipped", {Font(0, 1252, 0), Font(0xFF, 0, kPrjNone32), Font(2, 1252, 0)}, {0, 2}},
  };
  // The section has 256 bytes. Two glyphs of 16 from offset 250 end at 282, and two of 48 from 240
  // end at 336, so both fonts go; the second is dropped whole although its single-byte part fits.
  for (const Case& c : cases) {
    FakeReader r = Reader(c.entries);
    CFontMgr fonts;
    fonts.Load(&r);
    EXPECT_EQ(Ids(fonts), c.ids) << c.what;
  }
}

TEST(FontMgr, CodePagesGiveCharsetTypes) {
  // The columns are the code page in the entry, the charset type and the code page reported. 10936
  // is the one that changes: it gives a type of its own but answers as 936.
  const int table[][3] = {{932, 3, 932}, {936, 1, 936}, {949, 4, 949}, {950, 5, 950}, {1252, 0, 1252}, {10936, 2, 936}};
  for (const auto& row : table) {
    FakeReader r = Reader({Font(0, static_cast<uint16_t>(row[0]), 0)});
    CFontMgr fonts;
    fonts.Load(&r);
    ASSERT_EQ(fonts.GetCount(), 1) << row[0];
    EXPECT_EQ(fonts.Find(0)->GetCharset(), row[1]) << row[0];
    EXPECT_EQ(fonts.Find(0)->GetCodePage(), row[2]) << row[0];
  }
}

TEST(FontMgr, PartsAndHeights) {
  // The four entries cover each combination of parts: single-byte, both, double-byte and none.
  FakeReader r =
      Reader({Font(0, 1252, 0), Font(1, 936, 32, 64), Font(2, 936, kPrjNone32, 64), Font(3, 1252, kPrjNone32)});
  CFontMgr fonts;
  fonts.Load(&r);
  ASSERT_EQ(fonts.GetCount(), 4);
  CFontObj* single = fonts.Find(0);
  EXPECT_EQ(single->GetHeight(), 16);
  EXPECT_TRUE(single->HasSbc());
  EXPECT_FALSE(single->HasMbc());
  EXPECT_EQ(single->GetSbcWidth(), 8);
  EXPECT_EQ(single->GetSbcGlyphSize(), 16);
  EXPECT_EQ(single->GetSbcGlyphCount(), 2);

  CFontObj* both = fonts.Find(1);
  EXPECT_EQ(both->GetHeight(), 24) << "the double-byte height wins";
  EXPECT_TRUE(both->HasSbc());
  EXPECT_TRUE(both->HasMbc());
  EXPECT_EQ(both->GetMbcGlyphCount(), 2);
  EXPECT_EQ(fonts.Find(2)->GetHeight(), 24);
  EXPECT_FALSE(fonts.Find(2)->HasSbc());
  EXPECT_EQ(fonts.Find(3)->GetHeight(), 1) << "no parts";
  // An id outside the table answers null, negative ones included.
  EXPECT_EQ(fonts.Find(4), nullptr);
  EXPECT_EQ(fonts.Find(-1), nullptr);
}

TEST(FontMgr, GlyphDataAndTheInterfaceAnswers) {
  FakeReader r = Reader({Font(0, 1252, 32)});
  CFontMgr fonts;
  fonts.Load(&r);
  IProjFont* font = fonts.Find(0);
  ASSERT_NE(font, nullptr);
  IProjFontData* data = nullptr;
  ASSERT_EQ(font->GetSbcData(&data), S_OK);
  ASSERT_NE(data, nullptr);
  // Two glyphs of 16 bytes; offsets given to GetData count from the start of this font's part, not
  // of the section.
  EXPECT_EQ(data->GetSize(), 32u);
  ASSERT_NE(data->GetData(0, 32), nullptr);
  EXPECT_EQ(data->GetData(0, 32)[0], 32) << "section 4 from the entry's offset";
  EXPECT_EQ(data->GetData(16, 16)[0], 48);
  // 16 + 17 is one byte past the end, and the whole request is refused rather than shortened.
  EXPECT_EQ(data->GetData(16, 17), nullptr);
  // In 32 bits the sum of offset and length wraps to 0x10, which would look valid if only the sum
  // were compared.
  EXPECT_EQ(data->GetData(0xFFFFFFF0u, 0x20), nullptr) << "overflow";
  // Both calls answer 1 whatever came before, so callers neither keep a font alive nor destroy it
  // by counting.
  EXPECT_EQ(data->Release(), 1);
  EXPECT_EQ(font->AddRef(), 1);

  // Starts from a non-null pointer to prove that the call clears it. S_FALSE is a success code, so
  // a caller must test the pointer as well as the result.
  IProjFontData* none = reinterpret_cast<IProjFontData*>(1);
  EXPECT_EQ(font->GetMbcData(&none), S_FALSE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(font->GetSbcData(nullptr), E_INVALIDARG);
  // Filled beforehand so that the empty result is known to come from the call.
  QString path = QStringLiteral("x");
  EXPECT_EQ(font->GetSbcFilePath(path), S_OK);
  EXPECT_TRUE(path.isEmpty());
  IProjFontLib* lib = nullptr;
  EXPECT_EQ(font->GetLib(&lib), E_FAIL);
  EXPECT_EQ(font->EditProperties(nullptr, nullptr), E_NOTIMPL);
  EXPECT_EQ(font->LoadData(), S_OK);
  EXPECT_TRUE(font->GetName().isNull());
}

TEST(FontMgr, UnusableTablesGiveNoFonts) {
  FakeReader noTable;
  FakeReader wrongSize = Reader({Font(0, 1252, 0)});
  // The table is damaged in place after it was built: here the entry size no longer matches the
  // structure.
  reinterpret_cast<PRJ_TABLE_HEAD*>(wrongSize.sections[PRJ_RES_FONT_TABLE].data())->entrySize = 20;
  FakeReader noCount = Reader({Font(0, 1252, 0)});
  reinterpret_cast<PRJ_TABLE_HEAD*>(noCount.sections[PRJ_RES_FONT_TABLE].data())->count = 0;
  FakeReader shortRead = Reader({Font(0, 1252, 0)});
  // The section exists, but the reader delivers less than its size.
  shortRead.shortSections = {PRJ_RES_FONT_TABLE};
  FakeReader countBeyond = Reader({Font(0, 1252, 0)});
  reinterpret_cast<PRJ_TABLE_HEAD*>(countBeyond.sections[PRJ_RES_FONT_TABLE].data())->count = 0x40000000;
  for (FakeReader* r : {&noTable, &wrongSize, &noCount, &shortRead}) {
    CFontMgr fonts;
    fonts.Load(r);
    EXPECT_EQ(fonts.GetCount(), 0);
  }
  CFontMgr fonts;
  fonts.Load(&countBeyond);
  // Unlike the four cases above, an excessive count is not fatal; loading is limited by the bytes
  // of the section.
  EXPECT_EQ(Ids(fonts), std::vector<int>{0}) << "a count beyond the table reads what is there";
}

TEST(ProjRes, ShortReadFailsAndLeavesNothing) {
  FakeReader r;
  r.sections[PRJ_RES_MAIN] = Bytes(64, 1);
  r.sections[PRJ_RES_INFO] = Bytes(8, 2);
  r.shortSections = {PRJ_RES_MAIN};
  CProjRes res;
  // A good load comes first, so that the failed one below has old contents to get rid of.
  EXPECT_EQ(res.Load(&r, PRJ_RES_INFO), S_OK);
  EXPECT_EQ(res.GetSize(), 8u);
  EXPECT_EQ(res.Load(&r, PRJ_RES_MAIN), E_FAIL);
  // After a failure the object is empty: it holds neither the earlier 8 bytes nor the part that
  // was read.
  EXPECT_EQ(res.GetSize(), 0u);
  EXPECT_EQ(res.GetData(), nullptr);
  EXPECT_EQ(res.Load(nullptr, PRJ_RES_MAIN), E_INVALIDARG);
  EXPECT_EQ(res.Load(&r, 99), E_FAIL) << "the reader's error";
  CMainDataRes main;
  // Reads the same short section, so no header may be handed out.
  EXPECT_FALSE(main.Load(&r));
  EXPECT_EQ(main.GetHeader(), nullptr);
}

}  // namespace
