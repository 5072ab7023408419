// The text controls and the register timer on loaded pages: register texts
// with their edit buffer and keys, static text, the scrolling text's path, the
// clock's items and the timer's firings.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "pageimage.h"
#include "simcore/drawkeyboard.h"
#include "simcore/drawtexts.h"
#include "simcore/pagemgr.h"
#include "simcore/pinyininput.h"
#include "simcore/pinyintable.h"
#include "simcore/regapi.h"
#include "simcore/regobj.h"

namespace {

// Adds builders for text records to the page fixture. A test describes its pages in an image,
// loads it and then reaches the controls by their position on the shown page.
class TextsTest : public PageRuntimeTest {
 protected:
  // White text that turns red when active, in 16-bit RGB565; margins and the other fields stay 0.
  static PRJ_TEXT_HEAD Style() {
    PRJ_TEXT_HEAD head{};
    head.color = 0xFFFF;
    head.activeColor = 0xF800;
    return head;
  }
  // A register text on register-table index `reg`.
  static uint32_t AddDyn(TestPageImage& image, uint16_t reg, uint16_t input, uint8_t password = 0, uint16_t flags = 0) {
    PRJ_TEXT_DYN d{};
    d.head = Style();
    d.reg = reg;
    d.input = input;
    // With 0xFF the number is shown plainly, so 3 appears as "3" without added zeros.
    d.precision = 0xFF;
    d.password = password;
    d.flags = flags;
    return image.Add(d);
  }
};

// ---- Register text --------------------------------------------------------------------------

TEST_F(TextsTest, RegisterTextEditsAndCommitsOrDiscards) {
  // The cases run on one control and one register, so each starts from the value the previous one
  // left: 3, then 31, 31, 42 and 42.
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_INPUT, 1, 0, 0, 100, 20, AddDyn(image, 3, kPrjInputHostAndKeys)),
                          image.Rect(2, 200, 0, 300, 20, 0x001F)};
  ASSERT_TRUE(Load(image));
  auto* text = static_cast<CDrawTextDyn*>(Control(0));
  EXPECT_EQ(text->GetKind(), DRAW_KIND_TEXT_DYN);
  EXPECT_EQ(text->ShownText(), "3");
  ASSERT_TRUE(text->CanFocus());

  struct Case {
    const char* what;
    std::vector<int> keys;
    // Read before the ending key, since Enter, Escape or a loss of focus ends the editing.
    const char* edit;  // the edit buffer before the ending key
    int end;           // 13 Enter, 27 Escape, 0 a touch on the rectangle
    // -1 stands for the value the register had before the case.
    int value;
  };
  // Key 12 clears the buffer and 8 removes the last character. 0x3639 puts in 0x39, which is '9',
  // and then 0x36, which is '6', giving "96".
  const Case cases[] = {
      {"appends after the shown value", {'1'}, "31", 13, 31},
      {"escape discards", {'7', '7'}, "3177", 27, 31},
      {"clear then type", {12, '4', '2'}, "42", 0, 42},
      {"backspace empties, then nothing is written", {8, 8}, "", 13, -1},
      {"a code appends its low byte first", {12, 0x3639}, "96", 13, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = Value(3);
    // The touch takes the focus and starts the edit buffer with the shown value, which is why '1'
    // makes "31" and not "1".
    text->OnTouchDown(1, 1);
    ASSERT_EQ(text->GetFocus(), text);
    for (int key : c.keys) EXPECT_TRUE(text->OnKey(key));
    EXPECT_STREQ(CDrawTextDyn::EditBuffer(), c.edit);
    if (c.end)
      text->OnKey(c.end);
    else
      Control(1)->OnTouchDown(201, 1);  // another control: the focus loss commits
    EXPECT_EQ(text->GetFocus(), nullptr);
    // An empty text does not parse as a number: the register keeps its value.
    EXPECT_EQ(Value(3), c.value == -1 ? before : c.value);
  }
}

// Stars count bytes while backspace counts characters. After B0 A1 and '5' there are three stars;
// the first backspace takes the '5', the second both bytes of the Chinese character.
TEST_F(TextsTest, PasswordShowsOneStarPerByteAndBackspaceRemovesACharacter) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_INPUT, 1, 0, 0, 100, 20, AddDyn(image, 3, kPrjInputHostAndKeys, 1))};
  ASSERT_TRUE(Load(image));
  auto* text = static_cast<CDrawTextDyn*>(Control(0));
  EXPECT_EQ(text->ShownText(), "*");
  text->OnKey(0);  // nothing to append
  text->OnTouchDown(0, 0);
  text->OnKey(12);
  text->OnKey(0xA1B0);  // GB2312 B0 A1, two bytes
  text->OnKey('5');
  EXPECT_EQ(text->ShownText(), "***");
  text->OnKey(8);
  text->OnKey(8);
  EXPECT_STREQ(CDrawTextDyn::EditBuffer(), "");  // the double-byte character went whole
  text->OnKey(20);                               // caps does nothing here
  EXPECT_STREQ(CDrawTextDyn::EditBuffer(), "");
}

// The input field holds either a special code or the index of a keyboard page. Host-only refuses
// the focus, host-and-keys takes it without opening a keyboard, and an index opens that page if it
// is a keyboard.
TEST_F(TextsTest, InputModesDecideFocusAndTheKeyboard) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_INPUT, 1, 0, 0, 100, 20, AddDyn(image, 3, kPrjInputHostOnly)),
                          image.Ctrl(PRJ_CTRL_INPUT, 2, 0, 30, 100, 50, AddDyn(image, 3, kPrjInputHostAndKeys)),
                          image.Ctrl(PRJ_CTRL_INPUT, 3, 0, 60, 100, 80, AddDyn(image, 3, 0))};
  ASSERT_TRUE(Load(image));
  // Kept for comparison: an opened keyboard would become the screen's page.
  CPageObj* page = m_screen->GetPage();
  EXPECT_FALSE(Control(0)->CanFocus());
  Control(0)->OnTouchDown(1, 1);
  EXPECT_EQ(Control(0)->GetFocus(), nullptr);
  Control(1)->OnTouchDown(1, 31);
  EXPECT_EQ(Control(1)->GetFocus(), Control(1));
  EXPECT_EQ(m_screen->GetPage(), page);  // no keyboard
  // Index 0 names this normal page, not a keyboard: nothing opens.
  Control(2)->OnTouchDown(1, 61);
  EXPECT_EQ(m_screen->GetPage(), page);
  EXPECT_EQ(Control(2)->GetFocus(), Control(2));
}

// A write from outside during editing wins over what was typed. The '9' makes "39", then 55
// replaces it, and the next '1' is appended to 55.
TEST_F(TextsTest, AHostValueReplacesTheEditBufferWhenPaintedBeforeTheRefresh) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_INPUT, 1, 0, 0, 100, 20, AddDyn(image, 3, kPrjInputHostAndKeys))};
  ASSERT_TRUE(Load(image));
  auto* text = static_cast<CDrawTextDyn*>(Control(0));
  text->OnTouchDown(0, 0);
  text->OnKey('9');
  ASSERT_EQ(RegSetInt(3, 55, FALSE), REG_OK);
  EXPECT_TRUE(text->IsDirty());
  EXPECT_EQ(text->ShownText(), "55");
  // Were the old buffer still in use, the next key would give "391".
  text->ClearDirty();
  text->OnKey('1');
  EXPECT_EQ(text->ShownText(), "551");
}

TEST_F(TextsTest, LoadingFailsWithoutItsRegisterOrTextRecord) {
  struct Case {
    const char* what;
    uint8_t type;
    // Each row adds its record to the image it is given, as the offset returned is valid in that
    // image alone. Index 99 and offset 0xFFFFFF both lie outside what the image holds.
    std::function<uint32_t(TestPageImage&)> detail;
  };
  const Case cases[] = {
      {"register text without register", PRJ_CTRL_INPUT, [](TestPageImage& i) { return AddDyn(i, 99, 0xFFFF); }},
      {"static text without text record", PRJ_CTRL_TEXT,
       [](TestPageImage& i) {
         return i.Add(PRJ_TEXT_STC{Style(), 0xFFFFFF});
       }},
      {"timer without register", PRJ_CTRL_TIMER,
       [](TestPageImage& i) {
         return i.Add(PRJ_TIMER{100, 0, 1, 1, 99, PRJ_REG_TYPE_U16, 2});
       }},
      {"no detail", PRJ_CTRL_CLOCK, [](TestPageImage&) { return kPrjNone32; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}};
    image.pages[0].ctrls = {image.Ctrl(c.type, 1, 0, 0, 10, 10, c.detail(image))};
    // Drops the lines of the previous case, so the single text expected below belongs to this
    // load.
    m_log.lines.clear();
    // A control that cannot be made is logged with its page and control id and does not make the
    // whole load fail.
    ASSERT_TRUE(Load(image));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], QStringLiteral("Error loading control in page id(0), control id(1)\r\n"));
  }
}

// ---- Static text ----------------------------------------------------------------------------

TEST_F(TextsTest, StaticTextTakesItsTextUpToTheZeroInsideTheData) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  Bytes text;
  // The block starts with its length as 16 bits, here 6: five letters and the zero, which must not
  // become part of the text.
  Append(text, uint16_t{6});
  for (char ch : std::string("Hello")) text.push_back(static_cast<uint8_t>(ch));
  text.push_back(0);
  const uint32_t textAt = image.Raw(text);
  PRJ_TEXT_STC detail{Style(), textAt};
  detail.head.background = PRJ_TEXT_BK_COLOR;
  PrjSetTextBkColors(detail.head, 0x07E0, 0);
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_TEXT, 1, 0, 0, 100, 20, image.Add(detail))};
  ASSERT_TRUE(Load(image));
  auto* stc = static_cast<CDrawTextStc*>(Control(0));
  EXPECT_EQ(stc->GetKind(), DRAW_KIND_TEXT_STC);
  EXPECT_EQ(stc->GetText(), "Hello");
  const RECT& s = m_screen->GetScreenRect();
  QImage pixels;
  // Right and bottom are exclusive, so this is the single pixel (99, 19), the box's last corner.
  // "Hello" takes 5 x 8 = 40 pixels and does not reach it.
  ASSERT_TRUE(m_screen->Compose({s.left + 99, s.top + 19, s.left + 100, s.top + 20}, pixels));
  EXPECT_EQ(*reinterpret_cast<const uint16_t*>(pixels.constBits()), 0x07E0);  // the background
}

// Every code's glyph has a pattern of its own, so that a pixel shows which glyph,
// which row and which column it comes from.
Bytes PatternGlyphs() {
  // 128 codes of 16 rows each, one byte for the 8 pixels of a row.
  Bytes glyphs(128 * 16);
  // For 'A', code 65, row 0 gives 65 * 7 + 0x35 = 508, cut to the byte 0xFC: six ink pixels, then
  // two empty. As 7 is odd, no two of the 128 codes share a byte in the same row.
  for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = static_cast<uint8_t>((i / 16) * 7 + (i % 16) * 29 + 0x35);
  return glyphs;
}

TEST_F(TextsTest, TextsDrawTheFontsGlyphsPixelForPixel) {
  TestPageImage image;
  // The glyphs are part of the image, so they must be in place before it is loaded.
  image.sbcGlyphs = PatternGlyphs();
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  Bytes text;
  Append(text, uint16_t{3});
  text.insert(text.end(), {'A', 'b', 0});
  PRJ_TEXT_STC stc{Style(), image.Raw(text)};
  // The margins move the text inside its box: the box at (10, 20) starts its text at (13, 22), the
  // one at (200, 100) at (203, 102).
  stc.head.marginH = 3;
  stc.head.marginV = 2;
  stc.head.background = PRJ_TEXT_BK_COLOR;
  PrjSetTextBkColors(stc.head, 0x001F, 0);
  image.regs[2].value = 42;
  PRJ_TEXT_DYN dyn{};
  dyn.head = stc.head;
  dyn.reg = 2;
  dyn.input = 0xFFFE;
  dyn.precision = 0xFF;
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_TEXT, 1, 10, 20, 110, 60, image.Add(stc)),
                          image.Ctrl(PRJ_CTRL_INPUT, 2, 200, 100, 300, 140, image.Add(dyn))};
  ASSERT_TRUE(Load(image));
  const RECT& s = m_screen->GetScreenRect();
  QImage pixels;
  // Composing the whole screen makes page coordinates usable directly as row and column in pixels.
  ASSERT_TRUE(m_screen->Compose(s, pixels));
  // The rows are read below as 16-bit values, which holds only for this format.
  ASSERT_EQ(pixels.format(), QImage::Format_RGB16);
  const Bytes glyphs = PatternGlyphs();
  // Each glyph at its place from the box's padding, white ink on the blue background.
  const auto expectText = [&](int x, int y, const std::string& shown) {
    for (size_t i = 0; i < shown.size(); ++i) {
      for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 8; ++col) {
          // The top bit of a row byte is its leftmost pixel, so column 0 tests 0x80 and column 7
          // tests 0x01.
          const bool ink = glyphs[static_cast<uint8_t>(shown[i]) * 16 + row] & (0x80 >> col);
          const int px = x + static_cast<int>(i) * 8 + col, py = y + row;
          ASSERT_EQ(reinterpret_cast<const uint16_t*>(pixels.constScanLine(py))[px], ink ? 0xFFFF : 0x001F)
              << shown << " glyph " << i << " at (" << col << ", " << row << ")";
        }
      }
    }
  };
  expectText(13, 22, "Ab");
  expectText(203, 102, "42");
  // Right of the text and below the line: background only.
  EXPECT_EQ(reinterpret_cast<const uint16_t*>(pixels.constScanLine(22))[13 + 16], 0x001F);
  // Glyphs are 16 rows high, so this is the first row below the line; above, column 13 + 16 is the
  // first one after two glyphs of 8 pixels.
  EXPECT_EQ(reinterpret_cast<const uint16_t*>(pixels.constScanLine(22 + 16))[13], 0x001F);
}

// ---- Scrolling text -------------------------------------------------------------------------

TEST_F(TextsTest, ScrollingTextReentersFromTheFarEdge) {
  struct Case {
    uint8_t direction;
    std::vector<int64_t> positions;  // for a 10-pixel text in the box [0, 100), step 40
  };
  // Moving right, 120 lies past the edge at 100, so the next round starts from -10 and one step
  // makes 30. Moving left, the text starts at 100 - 10 = 90; -30 lies wholly outside, so it starts
  // again from 100 and one step makes 60.
  const Case cases[] = {
      {0, {0, 40, 80, 120, 30, 70}},  // reset to -10 at 120, then one step,
      {1, {90, 50, 10, -30, 60, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}};
    // The step comes from register index 0, which distanceReg names.
    image.regs[0].value = 40;
    PRJ_TEXT_SCROLL detail{};
    detail.head = Style();
    detail.textReg = 1;
    detail.distanceReg = 0;
    detail.interval = 100;
    detail.direction = c.direction;
    image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_TEXTSCROLLING, 1, 0, 0, 100, 20, image.Add(detail))};
    ASSERT_TRUE(Load(image));
    auto* scroll = static_cast<CDrawTextScrolling*>(Control(0));
    EXPECT_EQ(scroll->GetKind(), DRAW_KIND_TEXT_SCROLLING);
    for (int64_t expected : c.positions) {
      // Place takes the text's width and the box's left and right edge. It returns the current
      // position first and only then resets one that has left the box, so the outside position is
      // seen once.
      EXPECT_EQ(scroll->Place(10, 0, 100), expected);
      scroll->OnTimer(1);
    }
  }
}

// Two steps of 2147483647 make 4294967294, which no 32-bit int can hold, so the position has to be
// kept in 64 bits.
TEST_F(TextsTest, AHugeStepCannotOverflowTheScrollPosition) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.regs.push_back({4, static_cast<uint8_t>(PRJ_REG_TYPE_S32 | kPrjRegAlways | kPrjRegWritable), 0, kPrjNone32,
                        0x7FFFFFFF, 0x80000000, 0x7FFFFFFF});
  PRJ_TEXT_SCROLL detail{};
  detail.head = Style();
  detail.textReg = 1;
  // Controls name a register by its index in the table, not by its address 4, so the index is
  // taken from the record just added.
  detail.distanceReg = static_cast<uint16_t>(image.regs.size() - 1);
  detail.interval = 100;
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_TEXTSCROLLING, 1, 0, 0, 100, 20, image.Add(detail))};
  ASSERT_TRUE(Load(image));
  auto* scroll = static_cast<CDrawTextScrolling*>(Control(0));
  scroll->OnTimer(1);
  scroll->OnTimer(1);
  EXPECT_EQ(scroll->Place(10, 0, 100), int64_t{0x7FFFFFFF} * 2);
  EXPECT_EQ(scroll->Place(10, 0, 100), -10);  // reset by the previous placing
}

// ---- Clock ----------------------------------------------------------------------------------

TEST_F(TextsTest, ClockItemsComposeTheText) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // Names: index i is "n<i>".
  Bytes names(80);
  // The names block is a table of 40 offsets of two bytes, then the texts. Offsets count from the
  // end of that table: n0 is at 0, n1 at 3 and n10 at 30.
  std::string texts;
  for (int i = 0; i < 40; ++i) {
    const uint16_t at = static_cast<uint16_t>(texts.size());
    std::memcpy(names.data() + i * 2, &at, 2);
    texts += "n" + std::to_string(i);
    texts.push_back('\0');
  }
  names.insert(names.end(), texts.begin(), texts.end());
  const uint32_t namesAt = image.Raw(names);
  // The length is given because the zeros inside would end the string after "-".
  const std::string pool("-\0:\0", 4);
  Bytes literal;
  // 5 is the size of what follows: four bytes of pool and the 'x'.
  Append(literal, PRJ_BYTES{5, 5});
  literal.insert(literal.end(), pool.begin(), pool.end());
  literal.push_back('x');  // a text without its zero
  const uint32_t literalAt = image.Raw(literal);

  struct Case {
    std::vector<uint16_t> items;
    int year;
    const char* text;
  };
  // An item whose low byte is 1 adds the pool text at the offset in its high byte, so 1 gives "-"
  // and 0x0201 gives ":". Items 2 and 3 show the two-digit year without and with a leading zero,
  // "9" and "09" for 2009, and nothing for 2000. Hour 0 is "12" twice on the 12-hour clock, then
  // "0" and "00". The unended 'x', offset 0x20 and the unknown item 99 add nothing.
  const Case cases[] = {
      {{4, 1, 6, 0x0201, 10}, 2024, "2024-03:07"},
      {{2, 3, 5}, 2000, "3"},
      {{2, 3}, 2009, "909"},
      {{7, 8, 11, 12}, 2024, "n30n18n12n5"},
      {{13, 14, 15, 16, 21}, 2024, "1212000n0"},
      {{17, 18, 19, 20, 0x0401, 0x2001, 99}, 2024, "505909"},
  };
  for (const Case& c : cases) {
    PRJ_CLOCK clock{};
    clock.head = Style();
    clock.names = namesAt;
    clock.literal = literalAt;
    clock.count = static_cast<uint16_t>(c.items.size());
    std::copy(c.items.begin(), c.items.end(), clock.items);
    // All clocks share the page and the two blocks; the order of adding makes a control's position
    // equal to its case's index.
    image.pages[0].ctrls.push_back(image.Ctrl(PRJ_CTRL_CLOCK, 1, 0, 0, 100, 20, image.Add(clock)));
  }
  ASSERT_TRUE(Load(image));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    std::tm t{};
    // std::tm counts years from 1900 and months from 0.
    t.tm_year = cases[i].year - 1900;
    t.tm_mon = 2;  // March
    t.tm_mday = 7;
    t.tm_wday = 3;
    t.tm_hour = 0;
    t.tm_min = 5;
    t.tm_sec = 9;
    auto* clock = static_cast<CDrawClock*>(Control(static_cast<int>(i)));
    EXPECT_EQ(clock->GetKind(), DRAW_KIND_CLOCK);
    EXPECT_EQ(clock->Compose(t), cases[i].text);
  }
  std::tm afternoon{};
  afternoon.tm_year = 124;
  afternoon.tm_hour = 13;
  // Control 4 has the hour items. For 13 they give "1", "01", "13" and "13", then name n1 in place
  // of the n0 shown for the morning.
  EXPECT_EQ(static_cast<CDrawClock*>(Control(4))->Compose(afternoon), "1011313n1");
}

// ---- Timer ----------------------------------------------------------------------------------

TEST_F(TextsTest, TimerFiresItsCountAndStops) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.regs.push_back(
      {5, static_cast<uint8_t>(PRJ_REG_TYPE_STR | kPrjRegAlways | kPrjRegWritable), 0, kPrjNone32, 0, 0, 0});
  Bytes strValue;
  // Two bytes of capacity, 8, and then the 8 bytes it speaks of, 10 in all.
  Append(strValue, PRJ_STR_VALUE{8});
  strValue.resize(10, 0);
  image.regs.back().value = image.Raw(strValue);
  image.pages[0].ctrls = {
      image.Ctrl(PRJ_CTRL_TIMER, 1, 0, 0, 10, 10,
                 image.Add(PRJ_TIMER{100, 0, 3, 40, 3, PRJ_REG_TYPE_U16, kPrjTimerEnabled | kPrjTimerWrap})),
      image.Ctrl(PRJ_CTRL_TIMER, 2, 0, 0, 10, 10, image.Add(PRJ_TIMER{100, 0, 3, 1, 2, PRJ_REG_TYPE_U16, 0})),
      image.Ctrl(PRJ_CTRL_TIMER, 3, 0, 0, 10, 10,
                 image.Add(PRJ_TIMER{100, 0, 2, 1, static_cast<uint16_t>(image.regs.size() - 1), PRJ_REG_TYPE_STR,
                                     kPrjTimerEnabled}))};
  uint32_t now = 1000;
  // Time moves only when the test raises now, so the firings do not depend on how fast the test
  // runs.
  Pages().SetTickSource([&now] { return now; });
  ASSERT_TRUE(Load(image));
  ASSERT_EQ(m_screen->GetPage()->GetControlCount(), 3);
  auto* counting = static_cast<CDrawTimer1*>(Control(0));
  auto* idle = static_cast<CDrawTimer1*>(Control(1));
  auto* onText = static_cast<CDrawTimer1*>(Control(2));
  // Leaves the page and shows it again, so that the run starts from a fresh showing.
  m_screen->ShowPage(nullptr);
  m_screen->ShowPage(Pages().GetAll().GetAt(0));
  CPageObj* page = m_screen->GetPage();
  std::vector<int> values;
  // Twelve ticks of 60 make 720 ms, well above the 300 that three firings at an interval of 100
  // need. Ticks and interval do not line up, so some ticks fire nothing.
  for (int i = 0; i < 12; ++i) {
    now += 60;
    page->OnTimer(PAGE_TIMER_CONTROLS);
    values.push_back(Value(3));
  }
  EXPECT_EQ(counting->GetFiringsLeft(), 0);
  int changes = 0;
  for (size_t i = 1; i < values.size(); ++i) changes += values[i] != values[i - 1];
  // The loop compares neighbours only; a change on the very first tick shows as a difference from
  // the loaded 3.
  EXPECT_EQ(changes + (values[0] != 3), 3);
  EXPECT_EQ(values[values.size() - 1], values[values.size() - 4]);  // stopped
  // The register goes 3, 43, 83 and then 123, which wraps, so 83 must be among the values.
  EXPECT_NE(std::find(values.begin(), values.end(), 83), values.end());
  EXPECT_EQ(values.back(), 0);           // 123 is past the maximum 100: wrapped to the minimum
  // Its record lacks the enabled flag, so its count of 3 is untouched.
  EXPECT_EQ(idle->GetFiringsLeft(), 3);  // never started
  EXPECT_EQ(Value(2), 0);
  // Each firing is counted even though a number cannot be added to a text register.
  EXPECT_EQ(onText->GetFiringsLeft(), 0);
  // After its last firing the timer is no longer registered with the page.
  EXPECT_EQ(page->FindTimer(counting, 1), -1);
}

}  // namespace

namespace {

// ---- Keyboards ------------------------------------------------------------------------------

class KeyboardTest : public TextsTest {
 protected:
  // Page 0 holds a register text on `reg` opening keyboard page 1 (input box
  // and limits box) through a touch.
  // With `textReg` register 5 (table index 9) is a text register of 16 bytes.
  TestPageImage Image(uint16_t reg, uint16_t flags = 0, bool textReg = false) {
    TestPageImage image;
    if (textReg)
      image.regs.push_back(
          {5, static_cast<uint8_t>(PRJ_REG_TYPE_STR | kPrjRegAlways | kPrjRegWritable), 0, kPrjNone32, 0, 0, 0});
    // The second field is the page id, here equal to the index by which the register text names
    // its keyboard.
    image.pages = {{PRJ_PAGE_PAGE, 0}, {PRJ_PAGE_KEYBOARD, 1}};
    // The input box comes first and the limits box second; Input() and the tests rely on these
    // positions.
    const PRJ_KB_TEXT input{Style(), PRJ_KB_TEXT_INPUT}, limits{Style(), PRJ_KB_TEXT_LIMITS};
    image.pages[1].ctrls = {image.Ctrl(PRJ_CTRL_KBINPUT, 1, 0, 50, 400, 82, image.Add(input)),
                            image.Ctrl(PRJ_CTRL_KBINPUT, 2, 0, 0, 400, 32, image.Add(limits))};
    image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_INPUT, 1, 0, 0, 100, 20, AddDyn(image, reg, 1, 0, flags))};
    if (textReg) {
      Bytes strValue;
      // 17 bytes with the zero, after two bytes of capacity: 19 in all. The record's own maximum
      // is 0, so the limit of 16 shown later comes from this capacity.
      Append(strValue, PRJ_STR_VALUE{17});
      strValue.resize(19, 0);
      image.regs.back().value = image.Raw(strValue);
      // 9 must stay the index of the register added above; another register in the default table
      // would shift it.
      image.pages[0].ctrls.push_back(image.Ctrl(PRJ_CTRL_INPUT, 2, 0, 30, 100, 50, AddDyn(image, 9, 1)));
    }
    return image;
  }
  void Open() {
    // Control works on the shown page: before this touch position 0 is the register text, after it
    // the keyboard's input box.
    Control(0)->OnTouchDown(1, 1);
    ASSERT_EQ(m_screen->GetPage()->GetId(), 1);
  }
  CDrawKeyboardInput* Input() { return static_cast<CDrawKeyboardInput*>(Control(0)); }
};

// Without the append flag the first key drops the shown value, whether it types or deletes. With
// the flag it continues from it, so '3' after 12 gives 123.
TEST_F(KeyboardTest, TypingReplacesTheValueUnlessAppending) {
  struct Case {
    uint16_t flags;
    std::vector<int> keys;
    const char* shown;
    int value;
  };
  // In the last row '4' replaces 12, 0x39 is '9' and makes "49", backspace leaves "4", 12 clears,
  // and '5' is what Enter writes.
  const Case cases[] = {
      {0, {'3'}, "3", 3},
      {kPrjTextAppendMode, {'3'}, "123", 123},
      {0, {8}, "", 12},  // the first backspace drops the value; Enter then writes nothing
      {0, {'4', 0x39, 8, 12, '5'}, "5", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TestPageImage image = Image(2, c.flags);
    image.regs[2].value = 12;
    // Raised so that 123 is in range; the limits box has to show this maximum as well.
    image.regs[2].max = 200;
    ASSERT_TRUE(Load(image));
    Open();
    // The old value stays visible until the first key arrives.
    EXPECT_EQ(Input()->ShownText(), "12");
    EXPECT_STREQ(CDrawKeyboardLimits::GetRangeText(), "MIN 0, MAX 200");
    for (int key : c.keys) m_screen->GetPage()->OnKey(key);
    EXPECT_EQ(Input()->ShownText(), c.shown);
    m_screen->GetPage()->OnKey(13);
    EXPECT_EQ(m_screen->GetPage()->GetId(), 0);  // back to the opener
    EXPECT_EQ(Value(2), c.value);
    // The input text is static, so it must be emptied on closing or the next opening would start
    // with it.
    EXPECT_STREQ(CDrawKeyboardInput::GetText(), "");
  }
}

// Register 0 keeps its 0 although '7' was typed, because Escape closes the keyboard without a
// write. The second half opens the same keyboard for the text register.
TEST_F(KeyboardTest, EscapeClosesWithoutWritingAndATextRegisterShowsItsLength) {
  ASSERT_TRUE(Load(Image(0, 0, true)));
  ASSERT_EQ(m_screen->GetPage()->GetControlCount(), 2);
  Open();
  m_screen->GetPage()->OnKey('7');
  m_screen->GetPage()->OnKey(27);
  EXPECT_EQ(m_screen->GetPage()->GetId(), 0);
  EXPECT_EQ(Value(0), 0);
  Control(1)->OnTouchDown(1, 31);
  ASSERT_EQ(m_screen->GetPage()->GetId(), 1);
  EXPECT_STREQ(CDrawKeyboardLimits::GetRangeText(), "MAX 16");
  m_screen->GetPage()->OnKey(0xFFFF);  // the pinyin switch types nothing
  // The low byte goes in first, giving B0 A1. The code reaches the text although pinyin is on, as
  // no letters are waiting.
  m_screen->GetPage()->OnKey(0xA1B0);
  EXPECT_STREQ(CDrawKeyboardInput::GetText(), "\xB0\xA1");
  m_screen->GetPage()->OnKey(13);
  const char* text = nullptr;
  ASSERT_GE(RegGetString(5, &text), 0);
  EXPECT_STREQ(text, "\xB0\xA1");
}

}  // namespace

namespace {

// Register 0xFF0E takes the control's id, 7, not its position 0. The keys written to 0xFF0F then
// act as if typed: clear, '4', '2', and Enter, which writes 42 and gives up the focus.
TEST_F(TextsTest, TheHostFocusesARegisterTextAndTypesThroughTheKeyRegister) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_INPUT, 7, 0, 0, 100, 20, AddDyn(image, 2, kPrjInputHostAndKeys))};
  ASSERT_TRUE(Load(image));
  ASSERT_EQ(RegSetInt(0xFF0E, 7, FALSE), REG_OK);
  EXPECT_EQ(Control(0)->GetFocus(), Control(0));
  for (int key : {12, int{'4'}, int{'2'}, 13}) ASSERT_EQ(RegSetInt(0xFF0F, key, FALSE), REG_OK);
  EXPECT_EQ(Control(0)->GetFocus(), nullptr);
  EXPECT_EQ(Value(2), 42);
}

}  // namespace

namespace {

// ---- Pinyin ---------------------------------------------------------------------------------

std::string Gb(const char* utf8) {
  // Turns UTF-8 into the two-byte codes that the table stores, so that expected characters can be
  // written readably.
  QByteArray out;
  const QString text = QString::fromUtf8(utf8);
  for (QChar ch : text) {
    // The test's few characters by their GB2312 codes.
    static const std::map<char16_t, uint16_t> codes = {{u'啊', 0xB0A1}, {u'爱', 0xB0AE}, {u'昂', 0xB0BA}};
    // at throws for a character not in the map, so a new one needs its code added there.
    const uint16_t c = codes.at(ch.unicode());
    // High byte first, as in the table; key codes such as 0xA1B0 carry the same pair the other way
    // round.
    out.append(static_cast<char>(c >> 8)).append(static_cast<char>(c & 0xFF));
  }
  return out.toStdString();
}

TEST(PinyinTable, RowsInOrderWithGb2312Candidates) {
  std::vector<std::string> order;
  std::set<char> initials;
  for (size_t i = 0; i < kPinyinSyllableCount; ++i) {
    const PinyinSyllable& row = kPinyinSyllables[i];
    order.push_back(std::string(1, row.initial) + row.rest);
    const auto* p = reinterpret_cast<const unsigned char*>(row.candidates);
    EXPECT_TRUE(*p) << order.back();
    initials.insert(row.initial);
    for (; *p; p += 2) {
      // The check must stop the test before the step of two: with an odd byte at the end, p would
      // jump over the ending zero.
      ASSERT_TRUE(p[0] >= 0xA1 && p[0] <= 0xF7 && p[1] >= 0xA1 && p[1] <= 0xFE) << order.back();
    }
  }
  EXPECT_EQ(order.size(), 396u);
  // The 26 letters without i, u and v, with which no syllable starts.
  EXPECT_EQ(initials.size(), 23u);
  // The lookup takes the first row that matches, so the order decides which syllable a partial
  // input such as "zh" finds.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_FALSE(initials.count('i') || initials.count('u') || initials.count('v'));
  // The rows begin a, ai, an, ang.
  EXPECT_EQ(order[3], "ang");
  EXPECT_EQ(order.back(), "zuo");
  EXPECT_EQ(std::string(kPinyinSyllables[0].candidates).substr(0, 2), Gb("啊"));
  EXPECT_EQ(std::strlen(kPinyinSyllables[0].candidates), 14u);  // 啊阿呵吖嗄腌锕
  EXPECT_EQ(std::string(kPinyinSyllables[1].candidates).substr(0, 2), Gb("爱"));
  EXPECT_EQ(std::strlen(kPinyinSyllables[1].candidates), 46u);  // 23 characters
  EXPECT_EQ(std::strlen(kPinyinSyllables[3].candidates), 8u);   // 昂肮盎仰
  EXPECT_EQ(std::string(kPinyinSyllables[3].candidates).substr(0, 2), Gb("昂"));
}

TEST(PinyinInput, LettersLookUpTheFirstMatchingSyllable) {
  CPinyinInput p;
  EXPECT_FALSE(p.HandleKey('1'));  // nothing typed: not taken
  EXPECT_FALSE(p.HandleKey(8));
  EXPECT_TRUE(p.HandleKey('Z'));
  EXPECT_TRUE(p.HandleKey('h'));
  // The letters keep the case they were typed in, but the lookup ignores it: "Zh" finds zha.
  EXPECT_STREQ(p.GetLetters(), "Zh");
  size_t zha = 0;
  while (std::string(1, kPinyinSyllables[zha].initial) + kPinyinSyllables[zha].rest != "zha") ++zha;
  // The candidates are two bytes each with nothing between them, so the byte length is twice the
  // count.
  EXPECT_EQ(p.GetCandidateCount() * 2, static_cast<int>(std::strlen(kPinyinSyllables[zha].candidates)));
  // Room for one two-byte character and its zero.
  char c[3];
  ASSERT_EQ(p.GetCandidate(0, c), 2);
  EXPECT_EQ(std::string(c), std::string(kPinyinSyllables[zha].candidates, 2));
  // The count itself is one past the last valid index and gives 0 bytes.
  EXPECT_EQ(p.GetCandidate(p.GetCandidateCount(), c), 0);
  // Once letters are waiting, a digit is taken as well, though the same key was refused at the
  // start.
  EXPECT_TRUE(p.HandleKey('1'));  // appended: nothing matches
  EXPECT_STREQ(p.GetLetters(), "Zh1");
  EXPECT_EQ(p.GetCandidateCount(), 0);
  EXPECT_TRUE(p.HandleKey(0x1234));  // swallowed
  EXPECT_STREQ(p.GetLetters(), "Zh1");
  // "Zh1" has room for three more, so 'd' is taken from the caller but not stored.
  for (int key : {int{'a'}, int{'b'}, int{'c'}, int{'d'}}) EXPECT_TRUE(p.HandleKey(key));
  EXPECT_STREQ(p.GetLetters(), "Zh1abc");  // a seventh letter is ignored
  EXPECT_TRUE(p.HandleKey(12));
  EXPECT_EQ(p.GetLetterCount(), 0);
  EXPECT_TRUE(p.HandleKey('i'));
  EXPECT_EQ(p.GetCandidateCount(), 0);  // no syllable starts with i
  EXPECT_TRUE(p.HandleKey(8));
  EXPECT_EQ(p.GetLetterCount(), 0);
}

// The limits box turns into the candidate row while pinyin is on. Its cells and arrows are worked
// out while drawing, so the test composes the screen before it reads the rectangles or touches
// them.
TEST_F(KeyboardTest, PinyinCandidatesAreTouchedIntoTheInput) {
  ASSERT_TRUE(Load(Image(2)));
  Open();
  CPageObj* keyboard = m_screen->GetPage();
  auto* limits = static_cast<CDrawKeyboardLimits*>(keyboard->GetControl(1));
  keyboard->OnKey(0xFFFF);
  ASSERT_TRUE(limits->IsPinyin());
  keyboard->OnKey('a');
  QImage pixels;
  ASSERT_TRUE(m_screen->Compose(m_screen->GetScreenRect(), pixels));
  // 6 letters of 8 pixels, then cells of 32: 11 fit, 9 after the arrows' two.
  EXPECT_EQ(limits->GetRow(), (RECT{48, 0, 400, 32}));  // "a" has 7 candidates: no arrows
  EXPECT_EQ(limits->GetRightArrow(), RECT{});
  // x is 81, and (81 - 48) / 32 is 1, the second cell.
  limits->OnTouchDown(48 + 32 + 1, 5);  // the second candidate
  // Choosing a candidate uses up the letters, so the next syllable starts empty.
  EXPECT_EQ(CPinyinInput::Shared().GetLetterCount(), 0);
  EXPECT_EQ(std::string(CDrawKeyboardInput::GetText()), std::string(kPinyinSyllables[0].candidates + 2, 2));

  keyboard->OnKey('z');
  keyboard->OnKey('h');
  ASSERT_TRUE(m_screen->Compose(m_screen->GetScreenRect(), pixels));
  // With arrows, nine cells fit: 48 + 9 * 32 = 336. The left arrow's place is 336 to 368 and the
  // right one's 368 to 400.
  EXPECT_EQ(limits->GetRow(), (RECT{48, 0, 336, 32}));
  EXPECT_EQ(limits->GetRightArrow(), (RECT{368, 0, 400, 32}));
  // The first candidates are showing, so there is nothing to go back to.
  EXPECT_EQ(limits->GetLeftArrow(), RECT{});
  limits->OnTouchDown(380, 5);
  // One touch moves on by a full row of nine, and the next drawing then offers the left arrow.
  EXPECT_EQ(limits->GetFirstVisible(), 9);
  ASSERT_TRUE(m_screen->Compose(m_screen->GetScreenRect(), pixels));
  EXPECT_EQ(limits->GetLeftArrow(), (RECT{336, 0, 368, 32}));
  keyboard->OnKey('1');  // a digit after letters empties the row
  ASSERT_TRUE(m_screen->Compose(m_screen->GetScreenRect(), pixels));
  EXPECT_EQ(CPinyinInput::Shared().GetCandidateCount(), 0);
  EXPECT_EQ(limits->GetRow(), RECT{});
  keyboard->OnKey(12);
  keyboard->OnKey(27);  // hidden: pinyin is off
  // The control outlives the closing of its page, so the pointer taken earlier is still good.
  EXPECT_FALSE(limits->IsPinyin());
}

TEST_F(KeyboardTest, ABoxTooNarrowForSixLettersDrawsOnlyTheLetters) {
  TestPageImage image = Image(2);
  // Six letters need 6 * 8 = 48 pixels, more than the 40 given here. The box has to be narrowed
  // before the image is loaded.
  image.pages[1].ctrls[1].rect = VRK_RECT{0, 0, 40, 32};
  ASSERT_TRUE(Load(image));
  Open();
  CPageObj* keyboard = m_screen->GetPage();
  auto* limits = static_cast<CDrawKeyboardLimits*>(keyboard->GetControl(1));
  keyboard->OnKey(0xFFFF);
  keyboard->OnKey('a');
  QImage pixels;
  ASSERT_TRUE(m_screen->Compose(m_screen->GetScreenRect(), pixels));
  EXPECT_EQ(limits->GetRow(), RECT{});
  // With an empty row the touch hits no candidate, and the typed letter stays.
  limits->OnTouchDown(1, 1);
  EXPECT_EQ(CPinyinInput::Shared().GetLetterCount(), 1);  // nothing to touch
  // Closing the keyboard ends pinyin mode, which matters because the pinyin input is shared
  // between keyboards and tests.
  keyboard->OnKey(27);
}

}  // namespace
