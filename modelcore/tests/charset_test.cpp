/*
 * Checks the charset objects that CreateCharsetObject hands out: which bytes they call lead bytes,
 * which glyph index they give a byte or byte pair, and how they step through a byte string. The
 * kCharsets table drives the identity and index tests. There CodePage::ToUnicode serves as an
 * independent reference, so the expected set of valid pairs is decoded at run time and not listed.
 * The index formulas and the stepping tests use hand-computed values instead.
 */
#include "modelcore/text/charset.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/codepage.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros only work in functions returning void. After a failed
// creation the caller therefore still gets the pointer, possibly null. Callers never release the
// result, which fits the static objects checked below.
IProjCharset* Charset(int type) {
  IProjCharset* cs = nullptr;
  EXPECT_EQ(CreateCharsetObject(type, &cs), S_OK);
  return cs;
}

struct CharsetCase {
  int type;
  UINT codePage;
  const char* name;
  int leadFirst, leadLast;  // leadFirst > leadLast: no lead bytes
  UINT decodeAs;            // iconv's encoding of the glyph table
  int tableSize;            // rows x row length
};

// The table sizes follow from the byte ranges. GBK has 126 leads (0x81 to 0xFE) and 190 trails,
// 0x40 to 0xFE without 0x7F. Big5 has 89 leads and 63 + 94 = 157 trails. The ASCII row's 1 and 0
// form an empty lead range, so no byte can satisfy both bounds.
const CharsetCase kCharsets[] = {
    {kCharsetAscii, 1252, "ascii(1252)", 1, 0, 1252, 256},
    {kCharsetGBK, 936, "gbk", 0x81, 0xFE, 936, 126 * 190},
    {kCharsetGB2312, 936, "gb2312", 0xA1, 0xF7, CodePage::kGB2312, 87 * 94},
    {kCharsetBIG5, 950, "big5", 0xA1, 0xF9, CodePage::kBig5, 89 * 157},
};

TEST(Charset, FactoryGivesStaticObjectsAndRefusesUnknownTypes) {
  EXPECT_EQ(CreateCharsetObject(1, nullptr), E_INVALIDARG);
  for (int type : {-1, 3, 4, 6}) {
    // Starts from a non-null junk pointer, so the null seen afterwards must have been written by
    // the refused call.
    IProjCharset* cs = reinterpret_cast<IProjCharset*>(0x1);
    EXPECT_EQ(CreateCharsetObject(type, &cs), E_NOTIMPL) << type;
    EXPECT_EQ(cs, nullptr);
  }
  IProjCharset* a = Charset(kCharsetGBK);
  IProjCharset* b = Charset(kCharsetGBK);
  EXPECT_EQ(a, b);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a->Release(), 1);
  EXPECT_EQ(a->AddRef(), 1);
  EXPECT_EQ(a->GetCodePage(), 936u);  // still answers after any number of releases
}

TEST(Charset, IdentityAndLeadRanges) {
  for (const CharsetCase& c : kCharsets) {
    SCOPED_TRACE(c.name);
    IProjCharset* cs = Charset(c.type);
    EXPECT_EQ(cs->GetType(), c.type);
    EXPECT_EQ(cs->GetCodePage(), c.codePage);
    EXPECT_EQ(cs->GetName(), QString::fromLatin1(c.name));
    for (int b = 0; b < 256; ++b)
      EXPECT_EQ(cs->IsLeadByte(static_cast<BYTE>(b)), (b >= c.leadFirst && b <= c.leadLast) ? 1 : 0) << b;
  }
  // 0xF9 tells the two ranges apart: it is the last Big5 lead, but lies beyond GB2312's 0xF7.
  EXPECT_EQ(Charset(kCharsetBIG5)->IsLeadByte(0xF9), 1);
  EXPECT_EQ(Charset(kCharsetGB2312)->IsLeadByte(0xF9), 0);
}

// Every byte pair that iconv decodes as one character of the charset's encoding
// starts with a lead byte and has its own index inside the glyph table.
TEST(Charset, IndexesOfAllDecodablePairsAreDistinctAndInRange) {
  for (const CharsetCase& c : kCharsets) {
    if (c.type == kCharsetAscii) continue;
    SCOPED_TRACE(c.name);
    IProjCharset* cs = Charset(c.type);
    std::set<int> seen;
    for (int lead = 0; lead < 256; ++lead) {
      for (int trail = 0; trail < 256; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        QString text;
        // Two single-byte characters, such as 0x41 0x42, also decode successfully but give a text
        // of length 2, so the size check is what limits the loop to real pairs.
        if (!CodePage::ToUnicode(c.decodeAs, QByteArray(pair, 2), text) || text.size() != 1) continue;
        ASSERT_EQ(cs->IsLeadByte(static_cast<BYTE>(lead)), 1) << lead << " " << trail;
        const int index = cs->GetGlyphIndex(static_cast<BYTE>(lead), static_cast<BYTE>(trail));
        ASSERT_GE(index, 0) << lead << " " << trail;
        ASSERT_LT(index, c.tableSize) << lead << " " << trail;
        // insert reports false in second when the index is already present, which would mean two
        // characters sharing one glyph cell.
        ASSERT_TRUE(seen.insert(index).second) << lead << " " << trail;
      }
    }
    EXPECT_GT(seen.size(), 7000u);  // the table is really exercised
  }
}

TEST(Charset, AsciiIndexIsTheByteForEveryDecodableByte) {
  IProjCharset* cs = Charset(kCharsetAscii);
  int decodable = 0;
  for (int b = 1; b < 256; ++b) {
    QString text;
    if (!CodePage::ToUnicode(1252, QByteArray(1, static_cast<char>(b)), text)) continue;
    ++decodable;
    for (int trail : {0, 0x41, 0xFF}) EXPECT_EQ(cs->GetGlyphIndex(static_cast<BYTE>(b), static_cast<BYTE>(trail)), b);
  }
  // 255 bytes are tried, so at most five may be undecodable in code page 1252.
  EXPECT_GE(decodable, 250);
}

TEST(Charset, HolesGiveMinusOneAndIconvAgrees) {
  IProjCharset* gbk = Charset(kCharsetGBK);
  IProjCharset* big5 = Charset(kCharsetBIG5);
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    EXPECT_EQ(gbk->GetGlyphIndex(static_cast<BYTE>(lead), 0x7F), -1);
    QString text;
    const char pair[2] = {static_cast<char>(lead), 0x7F};
    // Passes if decoding fails or if it gives something other than one character; either way the
    // pair is no character of the code page.
    EXPECT_FALSE(CodePage::ToUnicode(936, QByteArray(pair, 2), text) && text.size() == 1);
  }
  for (int lead = 0xA1; lead <= 0xF9; ++lead) {
    // These trails lie between Big5's two trail ranges, 0x40 to 0x7E and 0xA1 to 0xFE.
    for (int trail = 0x7F; trail <= 0xA0; ++trail) {
      EXPECT_EQ(big5->GetGlyphIndex(static_cast<BYTE>(lead), static_cast<BYTE>(trail)), -1);
      QString text;
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      EXPECT_FALSE(CodePage::ToUnicode(CodePage::kBig5, QByteArray(pair, 2), text) && text.size() == 1);
    }
  }
}

// The index is the row number times the row length plus the trail's column. GB2312 B0 A1 gives 15
// x 94 + 0 = 1410. GBK columns after the hole at 0x7F move down by one, so FE FE gives 125 x 190 +
// 189 = 23939. Big5 F9 FE gives 88 x 157 + 63 + 93 = 13972. For 41 42 the GBK formula gives -64 x
// 190 + 2 = -12158, so a caller cannot rely on -1 being the only negative result.
TEST(Charset, IndexFormulas) {
  struct {
    int type;
    BYTE lead, trail;
    int index;
  } const cases[] = {
      {kCharsetGB2312, 0xB0, 0xA1, 1410}, {kCharsetGB2312, 0xA1, 0xA1, 0},
      {kCharsetGB2312, 0xF7, 0xFE, 8177}, {kCharsetGBK, 0x81, 0x40, 0},
      {kCharsetGBK, 0x81, 0x7E, 62},      {kCharsetGBK, 0x81, 0x80, 63},
      {kCharsetGBK, 0x81, 0x7F, -1},      {kCharsetGBK, 0x82, 0x40, 190},
      {kCharsetGBK, 0xFE, 0xFE, 23939},   {kCharsetBIG5, 0xA4, 0x40, 471},
      {kCharsetBIG5, 0xA1, 0x7E, 62},     {kCharsetBIG5, 0xA1, 0xA1, 63},
      {kCharsetBIG5, 0xA1, 0x80, -1},     {kCharsetBIG5, 0xF9, 0xFE, 13972},
      {kCharsetGBK, 0x41, 0x42, -12158},  // not a pair of the charset: unbounded, negative
  };
  for (const auto& c : cases)
    EXPECT_EQ(Charset(c.type)->GetGlyphIndex(c.lead, c.trail), c.index)
        << c.type << " " << int(c.lead) << " " << int(c.trail);
}

TEST(Charset, NextSteppingStopsAtTheTerminator) {
  IProjCharset* gbk = Charset(kCharsetGBK);
  // The literal is split because a hex escape takes every hex digit that follows: "\xA1B" would be
  // read as one escape. The characters start at offsets 0, 1, 3 and 4, with the NUL at 5.
  const char text[] =
      "A\xB0\xA1"
      "B\x81";
  const char* p = text;
  p = gbk->Next(p);
  EXPECT_EQ(p, text + 1);
  p = gbk->Next(p);
  EXPECT_EQ(p, text + 3);
  p = gbk->Next(p);
  EXPECT_EQ(p, text + 4);
  p = gbk->Next(p);  // a lead byte before the NUL steps one byte
  EXPECT_EQ(p, text + 5);
  EXPECT_EQ(gbk->Next(p), text + 5);  // and then stays at the NUL

  IProjCharset* ascii = Charset(kCharsetAscii);
  EXPECT_EQ(ascii->Next(text + 1), text + 2);
}

TEST(Charset, PrevSteppingFindsCharacterStarts) {
  const char text[] = "\x41\xB0\xA1\x42";
  IProjCharset* gbk = Charset(kCharsetGBK);
  // Stepping back depends on the run of lead-range bytes before the last byte. Before 0x42 the run
  // is B0 A1, an even count, so 0x42 stands alone. Before A1 the run is just B0, an odd count, so
  // the two form a pair starting at offset 1.
  EXPECT_EQ(gbk->Prev(text, text + 4), text + 3);
  EXPECT_EQ(gbk->Prev(text, text + 3), text + 1);
  EXPECT_EQ(gbk->Prev(text, text + 1), text);
  EXPECT_EQ(gbk->Prev(text, text), text);
  // A run that starts at begin still counts (B0 A1 is one character).
  EXPECT_EQ(gbk->Prev(text + 1, text + 4), text + 3);
  // A trail byte outside the lead range closes a pair opened by an odd run.
  const char run[] = "\xB0\xB0\xB0\x40";
  EXPECT_EQ(gbk->Prev(run, run + 4), run + 2);
  // A lead-range byte right after begin cannot reach back before begin.
  EXPECT_EQ(gbk->Prev(text + 2, text + 3), text + 2);
  IProjCharset* ascii = Charset(kCharsetAscii);
  EXPECT_EQ(ascii->Prev(text, text + 3), text + 2);
}

}  // namespace
