// The text widgets: the checks of the common text fields, PRJ_TEXT_HEAD with its
// colours and pictures, and the records of static text, register text, the
// keyboard texts and scrolling text.
#include <QByteArray>

#include "modelcore/project/textpersist.h"
#include "widgets/texts.h"
#include "widgettest_util.h"

namespace {

constexpr int kAscii = 0;   // ASCII 8x16, code page 1252
constexpr int kGb2312 = 1;  // GB2312 16x16

// Sets what the common checks ask of every text widget: an existing font and a text colour. The
// colour is opaque black because 0 counts as no colour and is reported.
template <class T>
T TextWidget(int id, RECT rect = {10, 10, 210, 60}, int font = kAscii) {
  T p;
  p.m_nID = id;
  p.m_rect = rect;
  p.m_nFont = font;
  p.m_crText = 0xFF000000;
  return p;
}

// An empty text is itself a fault that the check reports, so tests of other settings pass some
// text.
CDrawTextStcPersist Static(int id, const QString& text, RECT rect = {10, 10, 210, 60}, int font = kAscii) {
  CDrawTextStcPersist p = TextWidget<CDrawTextStcPersist>(id, rect, font);
  p.m_strText = text;
  return p;
}

// The default keyboard 0xFFFE is accepted without any keyboard page, so a test that isn't about
// keyboards needs only a register.
CDrawTextDynPersist Input(int id, LONG reg, LONG keyboard = 0xFFFE) {
  CDrawTextDynPersist p = TextWidget<CDrawTextDynPersist>(id);
  p.m_bActive = TRUE;
  p.m_nReg = reg;
  p.m_nKeyboard = keyboard;
  return p;
}

class Texts : public WidgetBuild {};

TEST_F(Texts, AlignmentsOfTheTopRowAreStoredAndTheOthersRefused) {
  struct Case {
    LONG align;
    int stored;  // -1: refused with 5141
  };
  // The accepted values are 8 + 1, 8 + 2 and 8 + 4, stored as 0, 1 and 2. The same low parts with
  // 16 or 32 in place of 8 are refused.
  const Case cases[] = {{9, 0}, {10, 1}, {12, 2}, {17, -1}, {18, -1}, {20, -1}, {33, -1}, {34, -1}, {36, -1}};
  CVelXmlNode page = AddPage(0, 0);
  int id = 1;
  for (const Case& c : cases) {
    // Each widget gets a strip of its own: id 1 spans 20 to 38, id 2 spans 40 to 58, so none
    // overlaps another.
    CDrawTextStcPersist p = Static(id, QStringLiteral("A"), {10, id * 20, 100, id * 20 + 18});
    p.m_nAlign = c.align;
    AddItem(page, p);
    ++id;
  }
  LoadAndCheckAll();
  // Emission can follow a check with errors, because refused widgets have been taken off the page.
  EmitAll();
  QStringList expected;  // the page checks its widgets from the bottom up
  // Entries 3 to 8 are refused, so the messages run from IID 9 down to 4.
  for (int i = static_cast<int>(std::size(cases)); i > 0; --i)
    if (cases[i - 1].stored < 0) expected << QStringLiteral("(IID=%1)对齐设置无效。").arg(i);
  EXPECT_EQ(Errors(), expected);
  UINT index = 0;
  for (const Case& c : cases) {
    // A refused widget leaves no record and no gap, so index moves on only for accepted ones and
    // ends at 3. Records keep the order in which the widgets were added, unlike the check.
    if (c.stored < 0) continue;
    const PRJ_TEXT_STC t = DetailOf<PRJ_TEXT_STC>(0, index++, PRJ_CTRL_TEXT);
    EXPECT_EQ(t.head.align, c.stored) << c.align;
  }
  EXPECT_EQ(index, 3u);
}

TEST_F(Texts, CommonChecksReportInOrderAndBackgroundFaultsEndTheCheck) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawTextStcPersist all = Static(1, QString(), {0, 0, 40, 20}, 7);  // font 7 does not exist
  all.m_nLineGap = 256;
  all.m_nCharGap = -1;
  // The width is 40 and 2 * 20 takes all of it, leaving no room for text.
  all.m_nMarginH = 20;  // twice the margin fills the width
  all.m_nAlign = 18;
  all.m_crText = 0;
  // The colour mode without a background colour is the last fault reported for this widget. Its
  // empty text is not reported, because the background fault ends the check first.
  all.m_nBkMode = CDrawTextBasePersist::kBkColor;
  AddItem(page, all);
  CDrawTextStcPersist wide = Static(2, QStringLiteral("x"), {0, 100, 800, 400});
  wide.m_nMarginV = 256;  // fits the height but not the byte it is stored in
  wide.m_nCharGap = 1024;
  AddItem(page, wide);
  // The text is empty here too, yet the missing picture is the only message, for the same reason.
  CDrawTextStcPersist noImage = Static(3, QString(), {0, 0, 40, 20});
  noImage.m_nBkMode = CDrawTextBasePersist::kBkImage;
  AddItem(page, noImage);
  CDrawTextStcPersist empty = Static(4, QString(), {100, 0, 140, 20});
  AddItem(page, empty);
  LoadAndCheckAll();
  // Within a widget the order is fixed by the check, not by the order of assignment: for IID 2 the
  // character gap comes before the margin.
  EXPECT_EQ(Errors(), (QStringList{
                          "(IID=4)没有文本内容。",
                          "(IID=3)没有背景图像。",
                          "(IID=2)字符间距不正确。",
                          "(IID=2)边框数值太大导致文本内容不能显示。",
                          "(IID=1)没有指定字体或字体无效。",
                          "(IID=1)行距不正确。",
                          "(IID=1)字符间距不正确。",
                          "(IID=1)边框数值太大导致文本内容不能显示。",
                          "(IID=1)对齐设置无效。",
                          "(IID=1)没有文本颜色。",
                          "(IID=1)没有背景颜色。",
                      }));
  EXPECT_TRUE(Pages().GetAt(0).GetObjects().empty());
}

TEST_F(Texts, StaticTextIsStoredInItsFontsCodePage) {
  CVelXmlNode page = AddPage(0, 0);
  // CR LF is stored as a single LF. The two Chinese characters take two bytes each in GB2312, so
  // the record holds 4 + 1 + 2 = 7 bytes.
  CDrawTextStcPersist chinese = Static(1, QStringLiteral("温度\r\n25"), {10, 10, 210, 60}, kGb2312);
  chinese.m_nMarginH = 3;
  chinese.m_nMarginV = 2;
  chinese.m_nLineGap = 4;
  chinese.m_nCharGap = 1;
  chinese.m_crText = 0xFFFF0000;
  chinese.m_crTextActive = 0xFF00FF00;  // static text has no active look
  chinese.m_nBkMode = CDrawTextBasePersist::kBkColor;
  chinese.m_crBk = 0xFF0000FF;
  AddItem(page, chinese);
  LoadAndCheckAll();
  EmitAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  const PRJ_TEXT_STC t = DetailOf<PRJ_TEXT_STC>(0, 0, PRJ_CTRL_TEXT);
  std::span<const uint8_t> text;
  ASSERT_TRUE(PrjReadString(Main(), t.text, text));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size())),
            QByteArray("\xCE\xC2\xB6\xC8\n25"));
  EXPECT_EQ(t.head.background, PRJ_TEXT_BK_COLOR);
  EXPECT_EQ(t.head.marginH, 3);
  EXPECT_EQ(t.head.marginV, 2);
  EXPECT_EQ(t.head.lineGap, 4);
  EXPECT_EQ(t.head.charGap, 1);
  EXPECT_EQ(t.head.font, kGb2312);
  // Colours are reduced to RGB565: red 0xFFFF0000 becomes 0xF800 and blue 0xFF0000FF becomes
  // 0x001F. The green active colour is dropped and the normal one repeated, as is the background.
  EXPECT_EQ(t.head.color, 0xF800);
  EXPECT_EQ(t.head.activeColor, 0xF800);
  uint16_t bk, bkActive;
  PrjTextBkColors(t.head, bk, bkActive);
  EXPECT_EQ(bk, 0x001F);
  EXPECT_EQ(bkActive, 0x001F);
  EXPECT_EQ(t.head.bkActive.mode, 0);
  EXPECT_EQ(t.head.bkActive.image, 0);
}

TEST_F(Texts, AStaticTextThePackerRefusesEndsTheBuildWithItsReason) {
  CVelXmlNode page = AddPage(0, 0);
  // In code page 1252 each letter is one byte, so 1024 letters pass the limit of 1023 by one.
  CDrawTextStcPersist longText = Static(1, QString(1024, QLatin1Char('a')));
  AddItem(page, longText);
  LoadAndCheckAll();
  ASSERT_TRUE(Errors().isEmpty());
  // The length is judged only when the text is packed: the check has passed without a message, and
  // Emit throws after reporting. Emit is called directly so that Fatal can catch the exception at
  // this step.
  EXPECT_EQ(Fatal([this] { Pages().Emit(pack); }),
            QStringLiteral("(IID=1)初始字符串长度(1024字节)超过了允许的最大数值(1023字节)。"));
}

TEST_F(Texts, ImageBackgroundWithoutActivePictureRepeatsTheReference) {
  CVelXmlNode page = AddPage(0, 0, 0xFF00FF00);
  {  // the images go back to the library before the page reads them
    CDrawTextStcPersist p = Static(1, QStringLiteral("A"), {0, 0, 8, 8});
    p.m_nBkMode = CDrawTextBasePersist::kBkImage;
    p.m_bkImage = Image(8192, QStringLiteral("HALFRED.PNG"));
    AddItem(page, p);
  }
  LoadAndCheckAll();
  EmitAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  const PRJ_TEXT_STC t = DetailOf<PRJ_TEXT_STC>(0, 0, PRJ_CTRL_TEXT);
  EXPECT_EQ(t.head.background, PRJ_TEXT_BK_IMAGE);
  EXPECT_EQ(t.head.bk.mode, 1);
  EXPECT_EQ(t.head.bk.image, 8192);
  // With no active picture set, the whole normal reference is copied, mode and image id alike.
  EXPECT_EQ(std::memcmp(&t.head.bk, &t.head.bkActive, sizeof t.head.bk), 0);
  // Over the page's colour the picture is opaque and shows the colour.
  const PRJ_IMAGE e = Entry(8192);
  // Must hold before any pixel is read, since PixelOf<uint16_t> steps two bytes per pixel.
  ASSERT_EQ(e.format, PRJ_IMAGE_RGB565 | 1 << 4);
  EXPECT_EQ(PixelOf<uint16_t>(e, 0, 0), 0xF800);
  // HALFRED.PNG is red in columns 0 to 3 and transparent in 4 to 7, so column 7 takes the page's
  // green.
  EXPECT_EQ(PixelOf<uint16_t>(e, 7, 0), 0x07E0);
}

TEST_F(Texts, RegisterTextPrecisionByRegisterType) {
  struct Case {
    LONG reg;
    LONG precision;
    int stored;  // -1: refused
  };
  // A precision of -1 lets the register type decide: 0xFF for a string, 1 for U16, 6 for R32. For
  // S8, 24 is still accepted and 25 is not; -2 is refused.
  const Case cases[] = {{kStr, -1, 0xFF}, {kU16, -1, 1}, {kR32, -1, 6}, {kS8, 24, 24}, {kS8, 25, -1}, {kR32, -2, -1}};
  CVelXmlNode page = AddPage(0, 0);
  int id = 1;
  for (const Case& c : cases) {
    CDrawTextDynPersist p = Input(id, c.reg);
    p.m_rect = RECT{0, id * 30, 100, id * 30 + 20};
    p.m_nPrecision = c.precision;
    AddItem(page, p);
    ++id;
  }
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), (QStringList{"(IID=6)输出精度错误。", "(IID=5)输出精度错误。"}));
  EmitAll();
  UINT index = 0;
  for (const Case& c : cases) {
    if (c.stored < 0) continue;
    const PRJ_TEXT_DYN t = DetailOf<PRJ_TEXT_DYN>(0, index++, PRJ_CTRL_INPUT);
    EXPECT_EQ(t.precision, c.stored) << c.reg;
    // The record holds the register's place in the pack, not its address, so the lookup works only
    // after EmitAll.
    EXPECT_EQ(t.reg, RegIndex(c.reg));
  }
}

TEST_F(Texts, RegisterTextInputMethods) {
  CVelXmlNode page = AddPage(0, 0);
  // This plain page moves the keyboard to index 2, and gives the case with keyboard 1 a page that
  // exists but is no keyboard.
  AddPage(0, 1);
  CVelXmlNode keyboard = AddPage(1, 4096);
  CDrawKeyboardInputPersist box = TextWidget<CDrawKeyboardInputPersist>(1);
  AddItem(keyboard, box);
  struct Case {
    LONG keyboard;
    int input;  // -1: refused with 5203
  };
  // The two special codes are stored as they are, while 4096 is turned into its page's index, 2.
  // Refused are a plain page, -1 and an id that no page has.
  const Case cases[] = {{0xFFFE, 0xFFFE}, {0xFFFF, 0xFFFF}, {4096, 2}, {1, -1}, {-1, -1}, {4097, -1}};
  int id = 10;
  for (const Case& c : cases) {
    CDrawTextDynPersist p = Input(id, kU8, c.keyboard);
    p.m_rect = RECT{0, id * 30, 100, id * 30 + 20};
    p.m_bShowAsPassword = c.keyboard == 4096;
    p.m_bKeyboardAppendMode = c.keyboard == 4096;
    p.m_crTextActive = 0xFFFFFFFF;
    AddItem(page, p);
    ++id;
  }
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), (QStringList{"(IID=15)键盘不正确。", "(IID=14)键盘不正确。", "(IID=13)键盘不正确。"}));
  EmitAll();
  // The accepted cases are the first three, so record i matches cases[i]. Only the one with a real
  // keyboard has password and append mode set.
  for (UINT i = 0; i < 3; ++i) {
    const PRJ_TEXT_DYN t = DetailOf<PRJ_TEXT_DYN>(0, i, PRJ_CTRL_INPUT);
    EXPECT_EQ(t.input, cases[i].input) << i;
    EXPECT_EQ(t.password, i == 2 ? 1 : 0);
    EXPECT_EQ(t.flags, i == 2 ? kPrjTextAppendMode : 0);
    // Register text keeps its own active colour, where static text repeats the normal one.
    EXPECT_EQ(t.head.activeColor, 0xFFFF);
    EXPECT_EQ(t.head.color, 0);
  }
}

TEST_F(Texts, RegisterTextWithoutRegister) {
  CVelXmlNode page = AddPage(0, 0);
  // The fixture has registers 1 to 7 only; an address that isn't found is reported as no register
  // at all.
  CDrawTextDynPersist none = Input(1, 99);
  AddItem(page, none);
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), QStringList{"(IID=1)没有指定寄存器。"});
}

TEST_F(Texts, RegisterTextActiveBackgroundPicture) {
  CVelXmlNode page = AddPage(0, 0, 0xFF00FF00);
  {
    CDrawTextDynPersist p = Input(1, kU16);
    p.m_rect = RECT{0, 0, 8, 8};
    p.m_nBkMode = CDrawTextBasePersist::kBkImage;
    p.m_bkImage = Image(8192, QStringLiteral("BLUE.BMP"));
    p.m_bkImageActive = Image(8193, QStringLiteral("HALFRED.PNG"));
    AddItem(page, p);
  }
  LoadAndCheckAll();
  EmitAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  const PRJ_TEXT_DYN t = DetailOf<PRJ_TEXT_DYN>(0, 0, PRJ_CTRL_INPUT);
  EXPECT_EQ(t.head.bk.image, 8192);
  EXPECT_EQ(t.head.bkActive.image, 8193);
  // Each picture is drawn separately over the page: the blue one covers it fully, and the
  // half-transparent one shows the page's green at column 7.
  EXPECT_EQ(PixelOf<uint16_t>(Entry(8192), 0, 0), 0x001F);
  EXPECT_EQ(PixelOf<uint16_t>(Entry(8193), 0, 0), 0xF800);
  EXPECT_EQ(PixelOf<uint16_t>(Entry(8193), 7, 0), 0x07E0);
}

TEST_F(Texts, KeyboardTextsAndScrollingText) {
  CVelXmlNode keyboard = AddPage(1, 4096);
  CDrawKeyboardInputPersist box = TextWidget<CDrawKeyboardInputPersist>(1, {0, 0, 200, 30});
  CDrawKeyboardLimitsPersist limits = TextWidget<CDrawKeyboardLimitsPersist>(2, {0, 40, 200, 70});
  AddItem(keyboard, box);
  AddItem(keyboard, limits);
  CVelXmlNode page = AddPage(0, 0);
  CDrawTextScrollingPersist good = TextWidget<CDrawTextScrollingPersist>(3, {0, 0, 200, 30});
  good.m_nRegText = kStr;
  good.m_nRegDistance = kS32;
  good.m_nInterval = 5000;
  good.m_nDirection = 3;
  AddItem(page, good);
  CDrawTextScrollingPersist bad = TextWidget<CDrawTextScrollingPersist>(4, {0, 40, 200, 70});
  // All three scrolling checks report on this widget: a numeric text register, a distance register
  // never set, and an interval of 49.
  bad.m_nRegText = kU16;  // not a text register
  bad.m_nInterval = 49;
  AddItem(page, bad);
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), (QStringList{"(IID=4)没有指定文本内容寄存器。", "(IID=4)没有指定滚动距离寄存器。",
                                   "(IID=4)滚动跟新时间间隔数值错误。"}));
  EmitAll();
  // Both keyboard texts are emitted as the same control type; role alone tells them apart.
  EXPECT_EQ(DetailOf<PRJ_KB_TEXT>(4096, 0, PRJ_CTRL_KBINPUT).role, PRJ_KB_TEXT_INPUT);
  EXPECT_EQ(DetailOf<PRJ_KB_TEXT>(4096, 1, PRJ_CTRL_KBINPUT).role, PRJ_KB_TEXT_LIMITS);
  const PRJ_TEXT_SCROLL s = DetailOf<PRJ_TEXT_SCROLL>(0, 0, PRJ_CTRL_TEXTSCROLLING);
  EXPECT_EQ(s.textReg, RegIndex(kStr));
  EXPECT_EQ(s.distanceReg, RegIndex(kS32));
  EXPECT_EQ(s.interval, 5000);
  EXPECT_EQ(s.direction, 3);
  EXPECT_EQ(s.head.font, kAscii);
}

TEST_F(Texts, AStaticTextBeneathAnotherWidgetIsDrawnIntoItsPicture) {
  CVelXmlNode page = AddPage(0, 0, 0xFFFFFFFF);
  {
    CDrawImageStcPersist above;
    above.m_nID = 1;
    above.m_rect = RECT{0, 0, 8, 16};
    above.m_image = Image(8192, QStringLiteral("HALFRED.PNG"));
    AddItem(page, above);
  }
  // Added after the picture, so it lies beneath it. Its first 8 x 16 character cells fall under
  // the picture's area.
  CDrawTextStcPersist text = Static(2, QStringLiteral("IIII"), {0, 0, 100, 16});
  text.m_crText = 0xFF0000FF;
  AddItem(page, text);
  LoadAndCheckAll();
  EmitAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  // The right half of the picture shows the text's glyphs in blue on white.
  const PRJ_IMAGE e = Entry(8192);
  ASSERT_EQ(e.format, PRJ_IMAGE_RGB565 | 1 << 4);
  // One pure blue pixel is enough, which keeps the test free of the glyph's exact shape. Columns 0
  // to 3 are left out because the picture is opaque red there.
  bool blue = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 4; x < 8; ++x) blue |= PixelOf<uint16_t>(e, x, y) == 0x001F;
  EXPECT_TRUE(blue);
}

}  // namespace
