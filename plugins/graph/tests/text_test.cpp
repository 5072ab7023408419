// Bitmap-font text: widths, extents, line breaks, wrapping, alignment,
// double-byte stepping, missing glyphs and the conversion limit.
#include <chrono>
#include <climits>

#include "canvas.h"
#include "testfont.h"

namespace {

using Font = CVelObjPtr<CTestFont>;

// Code points listed in `missing` have no glyph, while the table otherwise covers all 256 byte
// values. Adopt takes over the reference made by new, so the returned pointer is the only owner.
Font Ascii(int height = 16, int width = 8, std::set<UINT> missing = {}) {
  return Font::Adopt(new CTestFont(kCharsetAscii, height, {width, 256, std::move(missing)}));
}
// Single-byte glyphs are 8 pixels wide and double-byte ones 16. The double-byte table has 87 rows
// of 94 glyphs, so the pair B0 A1 falls at (0xB0 - 0xA1) * 94 = 1410.
Font Gb2312() { return Font::Adopt(new CTestFont(kCharsetGB2312, 16, {8, 256, {}}, {16, 94 * 87, {}})); }

// The columns of row y as '#' and '.'.
std::string Row(const Canvas& c, int y) { return c.Mask(0, y, c.Width(), y + 1); }
// How many rows carry any pixel.
int InkRows(const Canvas& c) {
  int n = 0;
  // The comparison gives a bool that adds 1 for a row with ink, so a row counts once however many
  // pixels it has.
  for (int y = 0; y < c.Height(); ++y) n += Row(c, y).find('#') != std::string::npos;
  return n;
}

TEST(TextWidth, GlyphsWithSpacingBetweenThem) {
  Canvas c(PixelFormat16bppRGB565, 8, 8);
  Font f = Ascii();
  c->SetCharSpacing(2);
  EXPECT_EQ(c->GetCharSpacing(), 2);
  // Spacing goes between glyphs and not after the last one: 3 * 8 + 2 * 2 = 28.
  EXPECT_EQ(c->GetTextWidthA(f.get(), "ABC", 3), 28);
  EXPECT_EQ(c->GetTextWidthW(f.get(), "ABC", 3), 28);
  // For the wide call a length of -1 means the whole string, and a length beyond the end is cut
  // back to it.
  EXPECT_EQ(c->GetTextWidthW(f.get(), "ABC", -1), 28);
  EXPECT_EQ(c->GetTextWidthW(f.get(), "ABC", 99), 28);
  EXPECT_EQ(c->GetTextWidthA(f.get(), "ABC", 2), 18);
  c->SetCharSpacing(3);
  EXPECT_EQ(c->GetTextWidthA(f.get(), "A\nC", 3), 30);  // the LF counts as a glyph
  // Negative spacing pulls glyphs together; at -8 they all share one cell, 24 - 2 * 8 = 8.
  c->SetCharSpacing(-8);
  EXPECT_EQ(c->GetTextWidthA(f.get(), "ABC", 3), 8);
}

TEST(TextWidth, NothingToMeasure) {
  Canvas c(PixelFormat16bppRGB565, 8, 8);
  Font f = Ascii();
  // A glyph count of zero makes the font unusable, so measuring with it gives 0 just as a null
  // font does.
  Font none = Font::Adopt(new CTestFont(kCharsetAscii, 16, {8, 0, {}}));
  EXPECT_EQ(c->GetTextWidthA(nullptr, "A", 1), 0);
  EXPECT_EQ(c->GetTextWidthA(f.get(), nullptr, 1), 0);
  EXPECT_EQ(c->GetTextWidthA(f.get(), "A", 0), 0);
  // Unlike the wide version, the byte version takes -1 as nothing to measure, not as the whole
  // string.
  EXPECT_EQ(c->GetTextWidthA(f.get(), "A", -1), 0);
  EXPECT_EQ(c->GetTextWidthA(none.get(), "A", 1), 0);
  EXPECT_EQ(c->GetTextWidthW(f.get(), QString(), 5), 0);
  EXPECT_EQ(c->GetTextExtentA(f.get(), "A", 0), SIZE{});
  EXPECT_EQ(c->GetTextExtentA(none.get(), "A", 1), SIZE{});
  // A NUL ends the text even when the given length reaches past it, so the A behind it adds no
  // width.
  EXPECT_EQ(c->GetTextWidthA(f.get(), "\0A", 2), 0);
}

TEST(TextExtent, LinesSplitAtLfCrAndCrLf) {
  Canvas c(PixelFormat16bppRGB565, 8, 8);
  Font f = Ascii();
  c->SetLineSpacing(4);
  EXPECT_EQ(c->GetLineSpacing(), 4);
  struct Case {
    const char* text;
    int length;
    SIZE extent;
  };
  // The width is that of the widest line. A break at the very end opens no further line, but an
  // empty line between breaks counts: "ab\n\ncd" is 3 * 16 + 2 * 4 = 56 high, while "ab\n" stays
  // at 16. CR LF is one break, CR CR is two.
  const Case cases[] = {
      {"ab\r\ncd\n", 7, {16, 36}}, {"ab\n\ncd", 6, {16, 56}},    {"ab\rcd", 5, {16, 36}},
      {"ab\n", 3, {16, 16}},       {"abc\n\0x\ny", 8, {24, 16}}, {"\0abc", 4, {0, 16}},
      {"\n", 1, {0, 16}},          {"\n\n", 2, {0, 36}},         {"a\r\rbcd", 6, {24, 56}},
  };
  for (const Case& k : cases) EXPECT_EQ(c->GetTextExtentA(f.get(), k.text, k.length), k.extent) << k.text;
  EXPECT_EQ(c->GetTextExtentW(f.get(), "ab\r\ncd\n", -1), (SIZE{16, 36}));
}

TEST(TextWidth, Gb2312PairsAndALoneLeadByte) {
  Canvas c(PixelFormat16bppRGB565, 8, 8);
  Font f = Gb2312();
  EXPECT_EQ(c->GetTextWidthA(f.get(), "A\xB0\xA1", 3), 24);
  // A lead byte with no trail byte adds no width, so just the 8 of the A remains.
  EXPECT_EQ(c->GetTextWidthA(f.get(), "A\xB0", 2), 8);
  // A NUL in the trail position ends the text, which is why the B is not counted either.
  EXPECT_EQ(c->GetTextWidthA(f.get(), "A\xB0\0B", 4), 8);
  EXPECT_EQ(c->GetTextWidthW(f.get(), QString::fromUtf8("啊A"), -1), 24);  // B0 A1 41
}

TEST(TextOut, MissingGlyphIsSkippedWithoutRoom) {
  Canvas c(PixelFormat16bppRGB565, 40, 16);
  Font f = Ascii(16, 8, {'B'});
  c->SetCharSpacing(2);
  c->TextOutA(f.get(), kWhite, 1, 0, "ABC", 3);
  // The A covers columns 1 to 8 and the C starts at 11, after one gap of 2. The missing B takes
  // neither its 8 columns nor a gap of its own.
  EXPECT_EQ(Row(c, 0), ".########..########.....................\n");
  EXPECT_EQ(InkRows(c), 16);
  EXPECT_EQ(c->GetTextWidthA(f.get(), "ABC", 3), 28);  // measuring counts every character
}

TEST(TextOut, LineBreaksAreDrawnAsGlyphsAndTheOriginApplies) {
  Canvas c(PixelFormat32bppARGB, 40, 20);
  Font f = Ascii(4, 6);
  c->SetOrigin(2, 3);
  c->TextOutA(f.get(), kWhite, 0, 0, "a\nb", 3);
  // Drawing on one line does not split at breaks: three glyphs of 6 pixels give 18 columns,
  // starting at origin column 2. The CR LF text below has four glyphs, hence 24.
  EXPECT_EQ(Row(c, 3), "..##################....................\n");
  EXPECT_EQ(InkRows(c), 4);
  c.Clear();
  c->TextOutW(f.get(), kWhite, 0, 0, QString::fromUtf8("a\r\nb"), 4);
  EXPECT_EQ(Row(c, 3), "..########################..............\n");
}

TEST(TextOut, GlyphsAreCutByTheClip) {
  Canvas c(PixelFormat16bppRGB565, 20, 20);
  Font f = Ascii();
  const RECT clip{0, 2, 20, 12};
  c->SetClipRect(&clip);
  // The glyph would cover rows -5 to 10. The clip starts at row 2, so rows 2 to 10 remain; row 11
  // is inside the clip but below the glyph.
  c->TextOutA(f.get(), kWhite, 0, -5, "A", 1);  // starts above the clip: drawn from its top
  EXPECT_EQ(c.Mask(0, 0, 8, 14),
            Rows({"........", "........", "########", "########", "########", "########", "########", "########",
                  "########", "########", "########", "........", "........", "........"}));
  c.Clear();
  // The right and bottom edges of the clip are exclusive, so a glyph starting exactly on one of
  // them draws nothing.
  c->TextOutA(f.get(), kWhite, 0, 12, "A", 1);  // starts at the clip bottom
  c->TextOutA(f.get(), kWhite, 20, 4, "A", 1);  // starts at the clip right
  EXPECT_TRUE(c.Points().empty());
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(TextOut, DoubleByteGlyphsAndInvalidIndexes) {
  Canvas c(PixelFormat16bppRGB565, 40, 16);
  Font f = Gb2312();
  c->TextOutA(f.get(), kWhite, 0, 0,
              "\xB0\xA1"
              "A",
              3);
  EXPECT_EQ(Row(c, 0), "########################................\n");
  c.Clear();
  // Lead 0xA1 with trail 0x40 gives a negative index: no glyph, no room.
  c->TextOutA(f.get(), kWhite, 0, 0,
              "\xA1\x40"
              "A",
              3);
  EXPECT_EQ(Row(c, 0), "########................................\n");
  c.Clear();
  // Beyond the glyph table (ten rows of 94): skipped too.
  Font small = Font::Adopt(new CTestFont(kCharsetGB2312, 16, {8, 256, {}}, {16, 940, {}}));
  // The pair has index 1410, past the 940 glyphs of this table, and the lone lead byte at the end
  // draws nothing. The A therefore lands at column 0.
  c->TextOutA(small.get(), kWhite, 0, 0,
              "\xB0\xA1"
              "A\xB0",
              4);
  EXPECT_EQ(Row(c, 0), "########................................\n");
}

TEST(TextOut, WideTextConvertsIntoAtMost8192Bytes) {
  Canvas c(PixelFormat16bppRGB565, 16, 16);
  Font f = Ascii();
  c->TextOutW(f.get(), kWhite, 0, 0, QString(8192, 'A'), -1);
  EXPECT_FALSE(c.Points().empty());
  c.Clear();
  // One byte over the limit drops the whole text; it is not cut down to the part that would fit.
  c->TextOutW(f.get(), kWhite, 0, 0, QString(8193, 'A'), -1);
  EXPECT_TRUE(c.Points().empty());
  EXPECT_EQ(c->GetTextWidthW(f.get(), QString(8193, 'A'), -1), 0);
  // The length is applied before the conversion, so a longer string still draws when the requested
  // part fits.
  c->TextOutW(f.get(), kWhite, 0, 0, QString(8193, 'A'), 8192);
  EXPECT_FALSE(c.Points().empty());
  Font g = Gb2312();
  // The limit counts converted bytes, not characters: 4096 double-byte characters fill all 8192
  // bytes, and one more ASCII letter makes the text too long.
  EXPECT_EQ(c->GetTextWidthW(g.get(), QString(4096, QChar(0x554A)), -1), 4096 * 16);
  EXPECT_EQ(c->GetTextWidthW(g.get(), QString(4096, QChar(0x554A)) + "A", -1), 0);
}

TEST(TextOut, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  Canvas c(PixelFormat16bppRGB565, 40, 16);
  Font f = Ascii(16, 8, {'?'});
  // The unmappable character turns into a single question mark, so three cells are measured. This
  // font has no glyph for it, so drawing leaves it out and A and B touch at 16 columns.
  EXPECT_EQ(c->GetTextWidthW(f.get(), QString::fromUtf8("A中B"), -1), 24);
  c->TextOutW(f.get(), kWhite, 0, 0, QString::fromUtf8("A中B"), -1);
  EXPECT_EQ(Row(c, 0), "################........................\n");
  QString lone = "A";
  // Half a surrogate pair is also replaced by one question mark, giving 2 * 8 = 16.
  lone += QChar(0xD800);
  EXPECT_EQ(c->GetTextWidthW(f.get(), lone, -1), 16);
}

TEST(TextOut, GlyphDataShorterThanItsRowsIsNeverReadPast) {
  // A font that claims 16-byte glyphs while its height of 32 needs 32 bytes.
  class CShortGlyphs : public CTestFont {
   public:
    CShortGlyphs() : CTestFont(kCharsetAscii, 32, {8, 33, {}}) {}
    int GetSbcGlyphSize() override { return 16; }
  };
  Canvas c(PixelFormat16bppRGB565, 16, 40);
  auto f = CVelObjPtr<CShortGlyphs>::Adopt(new CShortGlyphs);
  c->TextOutA(f.get(), kWhite, 0, 0, "A", 1);  // offset 65 x 16 + 32 rows > 33 x 32 bytes
  EXPECT_TRUE(c.Points().empty());
  // The space starts at 32 * 16 = 512 and needs 32 bytes, which ends at 544 of the 1056 available,
  // so all 32 rows are drawn.
  c->TextOutA(f.get(), kWhite, 0, 0, " ", 1);
  EXPECT_EQ(InkRows(c), 32);
}

TEST(TextFont, TheSelectedFontIsNotReadAgain) {
  Canvas c(PixelFormat16bppRGB565, 8, 8);
  Font f = Ascii();
  EXPECT_EQ(c->GetTextExtentA(f.get(), "A", 1), (SIZE{8, 16}));
  // The canvas keeps the metrics it took when the font was selected. These changes stay unseen
  // until another font has been selected in between and this one is chosen again.
  f->m_height = 24;
  f->m_sbcWidth = 12;
  EXPECT_EQ(c->GetTextExtentA(f.get(), "A", 1), (SIZE{8, 16}));
  Font other = Ascii(10, 6);
  EXPECT_EQ(c->GetTextExtentA(other.get(), "A", 1), (SIZE{6, 10}));
  EXPECT_EQ(c->GetTextExtentA(f.get(), "A", 1), (SIZE{12, 24}));
}

TEST(TextFont, AFailedSelectionLeavesNoStaleFont) {
  Canvas c(PixelFormat16bppRGB565, 8, 8);
  Font f = Ascii();
  Font empty = Font::Adopt(new CTestFont(kCharsetAscii, 16, {8, 0, {}}));
  Font badCharset = Font::Adopt(new CTestFont(3, 16, {8, 256, {}}));
  EXPECT_EQ(c->GetTextWidthA(f.get(), "AB", 2), 16);
  EXPECT_EQ(c->GetTextWidthA(empty.get(), "AB", 2), 0);
  // The failed selection must also forget the earlier font; otherwise going back to it could be
  // mistaken for no change and leave nothing usable selected.
  EXPECT_EQ(c->GetTextWidthA(f.get(), "AB", 2), 16);
  EXPECT_EQ(c->GetTextWidthA(badCharset.get(), "AB", 2), 0);
  c->TextOutA(f.get(), kWhite, 0, 0, "A", 1);
  // The glyph is 8 by 16, but the canvas has only 8 rows, so 8 * 8 = 64 pixels are set.
  EXPECT_EQ(c.Points().size(), 64u);
}

TEST(TextFont, TheObjectHoldsTheFontAndItsDataUntilReleased) {
  Font f = Ascii();
  {
    Canvas c(PixelFormat16bppRGB565, 8, 8);
    c->GetTextWidthA(f.get(), "A", 1);
    // AddRef returns the new count, which makes it a way to read the references; the Release after
    // it restores the balance.
    EXPECT_EQ(f->AddRef(), 3);  // ours, the canvas's, this one
    f->Release();
  }
  EXPECT_EQ(f->AddRef(), 2);
  f->Release();
  // With the canvas gone, the glyph data is held by the font and this extra reference alone.
  EXPECT_EQ(f->m_sbc->AddRef(), 2);
  f->m_sbc->Release();
}

class DrawTextTest : public ::testing::Test {
 protected:
  // Which of the 16-pixel line slots starting at `top` carry ink, as "1"/"0".
  std::string Lines(int top, int count, int step = 16) const {
    std::string s;
    // Only the first row of each slot is sampled, so ink that starts lower in a slot does not
    // show.
    for (int i = 0; i < count; ++i) s += Row(c, top + i * step).find('#') != std::string::npos ? '1' : '0';
    return s;
  }
  Canvas c{PixelFormat16bppRGB565, 64, 80};
  Font f = Ascii();
};

TEST_F(DrawTextTest, OnlyLinesThatFitWholeAreDrawn) {
  struct Case {
    int height, spacing;
    int lines;
  };
  // A line is drawn if its bottom stays within the rectangle. With height 32 and spacing -3 the
  // second line covers rows 13 to 28 and fits, but the third would end at 42. With spacing 1 the
  // second would end at 33.
  const Case cases[] = {{30, 0, 1}, {32, 0, 2}, {32, -3, 2}, {32, 1, 1}, {15, 0, 0}, {80, 0, 3}};
  for (const Case& k : cases) {
    c.Clear();
    c->SetLineSpacing(k.spacing);
    const RECT r{0, 0, 64, k.height};
    c->DrawTextA(f.get(), 9, kWhite, &r, "AB\nCD\nEF", 8, FALSE);
    // With negative spacing neighbouring lines overlap, and shared rows count once: 2 * 16 - 3 =
    // 29.
    EXPECT_EQ(InkRows(c), k.lines * 16 - (k.lines > 1 && k.spacing < 0 ? -k.spacing * (k.lines - 1) : 0))
        << k.height << " " << k.spacing;
  }
}

TEST_F(DrawTextTest, AlignmentPerLine) {
  struct Case {
    UINT align;
    RECT rect;
    const char* row0;
  };
  // The text is 16 wide. Value 10 centres it: (30 - 16) / 2 = 7 puts it at column 9, and the odd
  // slack of 15 rounds to 7 as well. In the last case the slack is -6, so the text starts 3
  // columns left of the rectangle and is not cut to it.
  const Case cases[] = {
      {9, {2, 0, 32, 16}, "..################..............................................\n"},
      {18, {2, 0, 32, 16}, "..################..............................................\n"},
      {36, {2, 0, 32, 16}, "..################..............................................\n"},
      {10, {2, 0, 32, 16}, ".........################.......................................\n"},
      {10, {2, 0, 33, 16}, ".........################.......................................\n"},
      {12, {2, 0, 32, 16}, "................################................................\n"},
      {10, {5, 0, 15, 16}, "..################..............................................\n"},
  };
  for (const Case& k : cases) {
    c.Clear();
    c->DrawTextA(f.get(), k.align, kWhite, &k.rect, "AB", 2, FALSE);
    EXPECT_EQ(Row(c, 0), k.row0) << k.align << " " << k.rect.left << ".." << k.rect.right;
  }
  c.Clear();
  const RECT r{0, 0, 40, 48};
  // Each line is centred by its own width: (40 - 8) / 2 = 16 for the first and (40 - 24) / 2 = 8
  // for the second.
  c->DrawTextA(f.get(), 10, kWhite, &r, "A\nABC", 5, FALSE);
  EXPECT_EQ(Row(c, 0), "................########........................................\n");
  EXPECT_EQ(Row(c, 16), "........########################................................\n");
}

TEST_F(DrawTextTest, WrappingBreaksBetweenAnyTwoCharacters) {
  const RECT r{0, 0, 30, 80};
  // Three glyphs take 24 of the 30 columns and a fourth would need 32, so the eight letters split
  // 3, 3, 2.
  c->DrawTextA(f.get(), 9, kWhite, &r, "ABCDEFGH", 8, TRUE);
  EXPECT_EQ(Row(c, 0), "########################........................................\n");
  EXPECT_EQ(Row(c, 16), "########################........................................\n");
  EXPECT_EQ(Row(c, 32), "################................................................\n");
  EXPECT_EQ(Lines(0, 5), "11100");
  c.Clear();
  c->SetCharSpacing(2);
  c->DrawTextW(f.get(), 9, kWhite, &r, "ABCDEFGH", -1, TRUE);  // 8 + 2 + 8 + 2 + 8 = 28
  EXPECT_EQ(Row(c, 0), "########..########..########....................................\n");
  EXPECT_EQ(Lines(0, 5), "11100");
}

TEST_F(DrawTextTest, BreaksAndNulWithAndWithoutWrapping) {
  const RECT r{0, 0, 64, 80};
  c->DrawTextA(f.get(), 9, kWhite, &r, "AB\0CD", 5, TRUE);
  // When wrapping, a NUL acts as a line break and CD goes on the second line; without wrapping it
  // ends the text.
  EXPECT_EQ(Lines(0, 3), "110");
  c.Clear();
  c->DrawTextA(f.get(), 9, kWhite, &r, "AB\0CD", 5, FALSE);
  EXPECT_EQ(Lines(0, 3), "100");
  c.Clear();
  c->DrawTextA(f.get(), 9, kWhite, &r, "AB\r\n\rCD\n", 8, TRUE);
  // CR LF is one break and the following CR another, which leaves slot 1 empty and puts CD in slot
  // 2.
  EXPECT_EQ(Lines(0, 4), "1010");
}

TEST_F(DrawTextTest, ACharacterWiderThanTheRectangleEndsTheText) {
  const RECT r{0, 0, 7, 80};
  c->DrawTextA(f.get(), 9, kWhite, &r, "ABC", 3, TRUE);
  EXPECT_TRUE(c.Points().empty());
  // Lines that never move down would repeat forever; they stop instead.
  c->SetLineSpacing(-16);
  c->DrawTextA(f.get(), 9, kWhite, &r, "ABC", 3, TRUE);
  // Each line now moves by 16 - 40 = -24 rows: AB covers rows 40 to 55 and CD rows 16 to 31. Slots
  // of 8 rows show both blocks and the gap at row 32.
  c->SetLineSpacing(-40);
  const RECT wide{0, 40, 20, 80};
  c->DrawTextA(f.get(), 9, kWhite, &wide, "AB\nCD", 5, TRUE);
  EXPECT_EQ(Lines(0, 8, 8), "00110110");  // "CD" lands above the rectangle
}

TEST_F(DrawTextTest, NothingForEmptyRectanglesOrText) {
  // A rectangle whose right is left of its left edge is not swapped round; it counts as empty,
  // like one without height.
  const RECT reversed{30, 0, 0, 40};
  const RECT flat{0, 10, 30, 10};
  const RECT ok{0, 0, 30, 40};
  c->DrawTextA(f.get(), 9, kWhite, &reversed, "A", 1, FALSE);
  c->DrawTextA(f.get(), 9, kWhite, &flat, "A", 1, FALSE);
  c->DrawTextA(f.get(), 9, kWhite, nullptr, "A", 1, FALSE);
  c->DrawTextA(f.get(), 9, kWhite, &ok, nullptr, 1, FALSE);
  c->DrawTextA(f.get(), 9, kWhite, &ok, "A", 0, FALSE);
  c->DrawTextA(nullptr, 9, kWhite, &ok, "A", 1, FALSE);
  c->DrawTextW(f.get(), 9, kWhite, &ok, QString(), -1, FALSE);
  EXPECT_TRUE(c.Points().empty());
  c->SetOrigin(5, 5);
  c->DrawTextW(f.get(), 9, kWhite, &ok, "A", -1, FALSE);
  // Rectangle coordinates are relative to the origin, so the corner at 0, 0 lands on pixel 5, 5.
  EXPECT_EQ(c.Points().front(), (std::pair<int, int>{5, 5}));
}

}  // namespace
