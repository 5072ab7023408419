// The gauges: the needle's frame count and frames, the progress bar's and bar
// graph's checks and records, the slider's track, ticks and pictures, and the
// bit lamp's pictures and warnings.
#include "widgets/gauges.h"
#include "modelcore/project/gaugepersist.h"
#include "widgettest_util.h"

namespace {

using ProjBuild::CDrawPointer;

constexpr LONG kU8Full = 10;   // U8 0..255
constexpr LONG kR32Huge = 11;  // R32 -1e30..1e30, beyond every integer type

// A slider of 300 x 50 unless told otherwise. It has no thumb picture yet, so tests that expect it
// to pass the checks set one.
CDrawSliderPersist Slider(int id, LONG reg, RECT rect = {10, 10, 310, 60}) {
  CDrawSliderPersist p;
  p.m_nID = id;
  p.m_rect = rect;
  p.m_nRegPos = reg;
  return p;
}

class Gauges : public WidgetBuild {
 protected:
  void SetUp() override {
    // The base fixture comes first, because AddReg adds to the registers it sets up.
    WidgetBuild::SetUp();
    AddReg(kU8Full, [](IProjReg* r) { r->SetTypeU8(0, 0, 255); });
    AddReg(kR32Huge, [](IProjReg* r) { r->SetTypeR32(0, -1e30f, 1e30f); });
  }
};

TEST(PointerFrames, CountFollowsStepAndAngles) {
  struct Case {
    float step, minAngle, maxAngle;
    int count;
    float reached;
  };
  // With 350 to 10 the end lies before the start, so it becomes 370, and (370 - 350) / 10 + 1 = 3
  // frames. 0 to 180 gives 18 + 1 = 19. Equal angles mean a full turn: 360 / 10 = 36 without the
  // extra one, as the last frame would repeat the first. A step of 360 from 90 gives one frame and
  // reaches 450.
  const Case cases[] = {
      {10, 350, 10, 3, 370},  // wraps through zero
      {10, 0, 180, 19, 180},
      {10, 0, 0, 36, 360},  // a full turn
      {360, 90, 90, 1, 450},
  };
  for (const Case& c : cases) {
    // CountFrames takes the end angle by reference and replaces it with the angle reached, so it
    // gets a copy of the constant case.
    float maxAngle = c.maxAngle;
    EXPECT_EQ(CDrawPointer::CountFrames(c.step, c.minAngle, maxAngle), c.count) << c.step << " " << c.minAngle;
    EXPECT_FLOAT_EQ(maxAngle, c.reached);
  }
}

TEST_F(Gauges, PointerChecksStepAnglesPictureAndRegister) {
  CVelXmlNode page = AddPage(0, 0);
  struct Case {
    float step, minAngle, maxAngle;
    QString message;
  };
  // Each refused case breaks a single value, so each gives one message. The last one shows that
  // 360 is still a valid end angle.
  const Case cases[] = {
      {0.4f, 0, 180, QStringLiteral("步进角度错误。")},     {361, 0, 180, QStringLiteral("步进角度错误。")},
      {10, -1, 180, QStringLiteral("最小角度数值错误。")},  {10, 360.1f, 180, QStringLiteral("最小角度数值错误。")},
      {10, 0, -0.1f, QStringLiteral("最大角度数值错误。")}, {10, 0, 360, QString()},
  };
  int id = 1;
  for (const Case& c : cases) {
    // id is already one higher after this line, so the first needle has id 1 but the rectangle
    // from 100 to 149 and picture 8194. The rectangles don't overlap and each picture id is used
    // once.
    CDrawPointerPersist p = Needle(id++);
    p.m_rect = {0, id * 50, 100, id * 50 + 49};
    p.m_pointerImage = Image(8192 + id, QStringLiteral("HALFRED.PNG"));
    p.m_fStep = c.step;
    p.m_fMinAngle = c.minAngle;
    p.m_fMaxAngle = c.maxAngle;
    AddItem(page, p);
  }
  // After the six cases id is 7 here; the needle with the oversized picture below gets 8.
  CDrawPointerPersist bare = Needle(id, -1);  // no register, no picture
  bare.m_rect = {300, 0, 400, 100};
  AddItem(page, bare);
  {
    CDrawPointerPersist tooBig = Needle(id + 1);
    tooBig.m_rect = {500, 0, 540, 40};
    tooBig.m_pointerImage = Image(8300, QStringLiteral("HALFRED.PNG"));  // 8 x 40 in a 40-pixel widget
    AddItem(page, tooBig);
  }
  LoadAndCheckAll();
  // Widgets are checked from the last added to the first, so the expected messages run backwards.
  // The needle with neither register nor picture gets both messages: the first failure doesn't end
  // its checks.
  QStringList expected{QStringLiteral("(IID=%1)指针图像尺寸错误。").arg(id + 1),
                       QStringLiteral("(IID=%1)没有指定寄存器。").arg(id),
                       QStringLiteral("(IID=%1)没有指针图像或图像加载失败。").arg(id)};
  // i is the widget's id and counts down to follow the order of the checks; its case is at i - 1.
  for (int i = static_cast<int>(std::size(cases)); i > 0; --i)
    if (!cases[i - 1].message.isEmpty()) expected << QStringLiteral("(IID=%1)").arg(i) + cases[i - 1].message;
  EXPECT_EQ(Errors(), expected);
  // A widget that fails its check is taken out of the page, so just the sixth case is left.
  EXPECT_EQ(Pages().GetAt(0).GetObjects().size(), 1u);
}

TEST_F(Gauges, PointerFramesTurnTheNeedleAboutItsCentre) {
  CVelXmlNode page = AddPage(0, 0);
  {
    // The block ends the record's life, and with it the record's hold on the picture, before the
    // build loads the page.
    CDrawPointerPersist p = Needle(1, kU16);
    p.m_pointerImage = Image(8192, QStringLiteral("BLUE.BMP"));
    p.m_fStep = 90;
    p.m_fMinAngle = 0;
    p.m_fMaxAngle = 270;
    AddItem(page, p);
  }
  LoadAndCheckAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  EmitAll();
  const PRJ_POINTER d = DetailOf<PRJ_POINTER>(0, 0, PRJ_CTRL_POINTER);
  EXPECT_EQ(d.image, 8192);
  EXPECT_EQ(d.reg, RegIndex(kU16));
  const PRJ_IMAGE e = Entry(8192);
  ASSERT_NE(e.id, 0xFFFF);
  // From 0 to 270 in steps of 90 there are 270 / 90 + 1 = 4 needle positions, stored as frames of
  // one picture under the picture's own id.
  EXPECT_EQ(PrjImageFrames(e), 4u);
  EXPECT_EQ(e.width, 100);
  EXPECT_EQ(e.height, 100);
}

TEST_F(Gauges, ProgressForegroundAndTextChecksAllRun) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawProgressPersist a;
  a.m_nID = 1;
  a.m_rect = {0, 0, 200, 30};
  a.m_nReg = kU16;
  a.m_nFgMode = 0;
  a.m_bShowText = TRUE;
  a.m_nTextPrecision = 10;
  AddItem(page, a);
  // The copy keeps the shown text, without which the font and precision wouldn't matter. Widget 1
  // fails on foreground mode and precision, widget 2 on register and font, so both show that a
  // failed check doesn't hide the next one.
  CDrawProgressPersist b = a;
  b.m_nID = 2;
  b.m_rect = {0, 40, 200, 70};
  b.m_nReg = -1;
  b.m_nFgMode = 1;
  b.m_nTextPrecision = 2;
  b.m_nTextFont = 9;  // no such font
  AddItem(page, b);
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), (QStringList{"(IID=2)没有指定寄存器。", "(IID=2)字体不存在。", "(IID=1)前景模式错误。",
                                   "(IID=1)小数位数不正确。"}));
}

TEST_F(Gauges, ProgressAndBarRecords) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawProgressPersist text;
  text.m_nID = 1;
  text.m_rect = {0, 0, 200, 30};
  text.m_nReg = kU16;
  text.m_nDirection = 3;
  // Colours are given as ARGB and stored as RGB565: opaque green becomes 0x07E0, red 0xF800 and
  // blue 0x001F.
  text.m_crFg = 0xFF00FF00;
  text.m_crBk = 0xFFFF0000;
  text.m_bShowText = TRUE;
  text.m_bTextShowPercent = TRUE;
  text.m_nTextFont = 0;
  text.m_nTextPrecision = 2;
  text.m_crText = 0xFF0000FF;
  text.m_nTextPos = 1;
  AddItem(page, text);
  CDrawProgressPersist plain;
  plain.m_nID = 2;
  plain.m_rect = {0, 40, 200, 70};
  plain.m_nReg = kS8;
  plain.m_nBkMode = 0;
  plain.m_crFg = 0xFFFFFFFF;
  plain.m_crBk = 0xFFFF0000;
  AddItem(page, plain);
  CDrawBarPersist bar;
  bar.m_nID = 3;
  bar.m_rect = {0, 80, 200, 120};
  bar.m_bHorz = FALSE;
  bar.m_crBk = 0xFF0000FF;
  bar.m_nRegFillPos1 = kU16;
  bar.m_nRegFillPos2 = kS32;
  bar.m_nRegFillColor = kU32;
  AddItem(page, bar);
  // This bar sets no register at all and gets a single message, about the start position.
  CDrawBarPersist none;
  none.m_nID = 4;
  none.m_rect = {0, 130, 200, 170};
  AddItem(page, none);
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), QStringList{"(IID=4)没有填充起点坐标寄存器。"});
  EmitAll();
  const PRJ_PROGRESS t = DetailOf<PRJ_PROGRESS>(0, 0, PRJ_CTRL_PROGRESS);
  // Compared as raw bytes and not by field name, so a field that changes its place in the record
  // fails here. The first byte is the direction, 3, and the seventh the precision, 2.
  const uint8_t expected[] = {3, 1, 1, 0, 1, 1, 2, 1};
  for (size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ(reinterpret_cast<const uint8_t*>(&t)[i], expected[i]) << i;
  EXPECT_EQ(t.textColor, 0x001F);
  EXPECT_EQ(t.font, 0);
  EXPECT_EQ(t.reg, RegIndex(kU16));
  EXPECT_EQ(t.fg, 0x07E0);
  EXPECT_EQ(t.bk, 0xF800);
  const PRJ_PROGRESS p = DetailOf<PRJ_PROGRESS>(0, 1, PRJ_CTRL_PROGRESS);
  // With background mode 0 the red set in m_crBk isn't written: both the flag and the colour come
  // out as 0.
  EXPECT_EQ(p.bkColor, 0);
  EXPECT_EQ(p.bk, 0);
  EXPECT_EQ(p.showText, 0);
  EXPECT_EQ(p.reg, RegIndex(kS8));
  // Controls are written in the order they were added, although they are checked backwards, so the
  // bar is control 2.
  const PRJ_BAR b = DetailOf<PRJ_BAR>(0, 2, PRJ_CTRL_BAR);
  EXPECT_EQ(b.horizontal, 0);
  EXPECT_EQ(b.bkColor, 1);
  EXPECT_EQ(b.bk, 0x001F);
  EXPECT_EQ(b.startReg, RegIndex(kU16));
  EXPECT_EQ(b.endReg, RegIndex(kS32));
  EXPECT_EQ(b.colorReg, RegIndex(kU32));
}

TEST_F(Gauges, SliderTrackStepsAndTheirLimits) {
  CVelXmlNode page = AddPage(0, 0);
  struct Case {
    LONG reg, steps;
    RECT rect;
    int stepCount;  // 0: refused
    double perStep;
    QString message;
  };
  // Steps of 0 means one step per unit: 0 to 255 gives 255 steps. Ten steps of 100 cover the range
  // of kU16, 1000, so 2000 steps are too many. 255 steps don't fit a track 100 pixels wide. The
  // range of kR32Huge, 2e30, fits no integer and has to be refused like any other track that is
  // too dense.
  const Case cases[] = {
      {kU8Full, 0, {0, 0, 300, 40}, 255, 1, QString()},
      {kU16, 10, {0, 50, 300, 90}, 10, 100, QString()},
      {kU16, 2000, {0, 100, 300, 140}, 0, 0, QStringLiteral("步数设置错误。")},
      {kU8Full, 0, {0, 150, 100, 190}, 0, 0, QStringLiteral("刻度间隔太小了，请尝试增加控件大小或者减少刻度数量。")},
      {kU8, -1, {0, 200, 300, 240}, 0, 0, QStringLiteral("步数设置错误。")},
      {-1, 0, {0, 250, 100, 290}, 0, 0, QStringLiteral("没有寄存器。")},
      {kR32, 0, {0, 300, 300, 340}, 20, 1, QString()},
      {kR32Huge, 0, {0, 350, 300, 390}, 0, 0, QStringLiteral("刻度间隔太小了，请尝试增加控件大小或者减少刻度数量。")},
  };
  int id = 1;
  for (const Case& c : cases) {
    CDrawSliderPersist p = Slider(id++, c.reg, c.rect);
    p.m_nSteps = c.steps;
    // id has already moved on, so the pictures start at 8194, one for each slider.
    p.m_thumbImage = Image(8192 + id, QStringLiteral("BLUE.BMP"));
    AddItem(page, p);
  }
  LoadAndCheckAll();
  QStringList expected;
  for (int i = static_cast<int>(std::size(cases)); i > 0; --i)
    if (!cases[i - 1].message.isEmpty()) expected << QStringLiteral("(IID=%1)").arg(i) + cases[i - 1].message;
  EXPECT_EQ(Errors(), expected);
  for (const auto& object : Pages().GetAt(0).GetObjects()) {
    auto* slider = dynamic_cast<ProjBuild::CDrawSlider*>(object.get());
    ASSERT_NE(slider, nullptr);
    // Refused sliders are gone from the page, so a slider's position no longer matches its case;
    // its control id does.
    const Case& c = cases[slider->GetCtrlId() - 1];
    EXPECT_EQ(slider->GetSteps(), c.stepCount) << slider->GetCtrlId();
    EXPECT_DOUBLE_EQ(slider->GetValuePerStep(), c.perStep) << slider->GetCtrlId();
  }
}

TEST_F(Gauges, SliderRecordPicturesAndTicks) {
  CVelXmlNode page = AddPage(0, 0);
  {
    CDrawSliderPersist ticked = Slider(1, kU16, {10, 10, 310, 70});
    ticked.m_nSteps = 10;
    ticked.m_nTouchCtrl = -1;
    ticked.m_nNotification = 1;
    ticked.m_crBk = 0xFFFFFFFF;
    ticked.m_nTickType = 3;
    ticked.m_nTickDistance = 2;
    ticked.m_crTick = 0xFFFF0000;
    ticked.m_bTickShowNum = TRUE;
    ticked.m_nTickFont = 0;
    ticked.m_thumbImage = Image(8192, QStringLiteral("BLUE.BMP"));
    ticked.m_nThumbY = 20;
    ticked.m_nThumbWidth = 20;
    ticked.m_nThumbHeight = 16;
    AddItem(page, ticked);
    CDrawSliderPersist bare = Slider(2, kU16, {10, 100, 60, 400});
    bare.m_bHorz = FALSE;
    bare.m_nSteps = 10;
    bare.m_nBkMode = CDrawSliderPersist::kBkNone;
    // The tick type is set on purpose, to show that it is ignored without a background.
    bare.m_nTickType = 3;  // no background: no ticks, no tick checks
    bare.m_thumbImage = Image(8193, QStringLiteral("BLUE.BMP"));
    bare.m_nThumbWidth = 30;
    bare.m_nThumbHeight = 20;
    AddItem(page, bare);
  }
  LoadAndCheckAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  EmitAll();
  const PRJ_SLIDER t = DetailOf<PRJ_SLIDER>(0, 0, PRJ_CTRL_SLIDER);
  EXPECT_EQ(t.horizontal, 1);
  EXPECT_EQ(t.touch, 0);
  EXPECT_EQ(t.notifyOnDrop, 1);
  EXPECT_EQ(t.background, 2);
  EXPECT_EQ(t.reg, RegIndex(kU16));
  EXPECT_EQ(t.steps, 10);
  EXPECT_EQ(t.bk.mode, 1);
  // The ticks are drawn into a background picture made by the build, which takes the first
  // automatic id.
  EXPECT_EQ(t.bk.image, ProjBuild::CImageMgr::kFirstAutoId);
  EXPECT_EQ(t.thumb.image, 8192);
  EXPECT_EQ(t.thumbWidth, 20);
  EXPECT_EQ(t.thumbHeight, 16);
  // The positions are those of the thumb's centre. Half the thumb's 20 pixels stays free at each
  // end, so the track runs from 10 to 300 - 10 = 290, and across it the centre lies at 20 + 16 / 2
  // = 28.
  EXPECT_EQ(t.minPos, 10);
  EXPECT_EQ(t.maxPos, 290);
  EXPECT_EQ(t.cross, 28);
  // The background with its ticks: red marks below and above the thumb's band
  // at the track's start, white between them, and the red track line.
  const PRJ_IMAGE bk = Entry(ProjBuild::CImageMgr::kFirstAutoId);
  ASSERT_EQ(bk.width, 300);
  ASSERT_EQ(bk.height, 60);
  EXPECT_EQ(PixelOf<uint16_t>(bk, 10, 20 - 7), 0xF800);       // "lt" tick at the start
  EXPECT_EQ(PixelOf<uint16_t>(bk, 10, 20 + 16 + 2), 0xF800);  // "rb" tick
  // The 280 pixels of track hold 10 steps of 28, so step 1 is at 10 + 28 = 38 and step 2 at 66.
  // With a tick distance of 2, step 1 stays blank.
  EXPECT_EQ(PixelOf<uint16_t>(bk, 38, 13), 0xFFFF);           // step 1 is not a multiple of 2
  EXPECT_EQ(PixelOf<uint16_t>(bk, 66, 13), 0xF800);           // step 2
  EXPECT_EQ(PixelOf<uint16_t>(bk, 150, 27), 0xF800);          // the track line
  EXPECT_EQ(PixelOf<uint16_t>(bk, 150, 30), 0xFFFF);
  const PRJ_IMAGE th = Entry(8192);
  EXPECT_EQ(th.width, 20);
  EXPECT_EQ(th.height, 16);

  const PRJ_SLIDER b = DetailOf<PRJ_SLIDER>(0, 1, PRJ_CTRL_SLIDER);
  EXPECT_EQ(b.horizontal, 0);
  EXPECT_EQ(b.background, 0);
  const PRJ_IMAGE_REF zero{};
  EXPECT_EQ(std::memcmp(&b.bk, &zero, sizeof zero), 0);
  EXPECT_EQ(b.thumbWidth, 20);  // a vertical slider's thumb lies across
  EXPECT_EQ(b.thumbHeight, 30);
  // The thumb is 30 long along the track, so its centre stays 15 from each end. The smallest value
  // is at the bottom, 285, and the largest at the top, 15.
  EXPECT_EQ(b.minPos, 300 - 15);
  EXPECT_EQ(b.maxPos, 15);
}

TEST_F(Gauges, BitLampPicturesAndWarnings) {
  CVelXmlNode page = AddPage(0, 0);
  {
    CDrawBitLampPersist unlitOnly;
    unlitOnly.m_nID = 1;
    unlitOnly.m_rect = {0, 0, 40, 40};
    unlitOnly.m_nReg = kU16;
    unlitOnly.m_nBitMask = 0x5;
    unlitOnly.m_imageOff = Image(8192, QStringLiteral("BLUE.BMP"));
    AddItem(page, unlitOnly);
    // The copy keeps the register and then gets its own id, place, mask and pictures, this time
    // with a lit one.
    CDrawBitLampPersist both = unlitOnly;
    both.m_nID = 2;
    both.m_rect = {100, 0, 140, 40};
    both.m_nBitMask = 0;
    both.m_bAllBits = TRUE;
    both.m_imageOff = Image(8193, QStringLiteral("BLUE.BMP"));
    both.m_imageOn = Image(8194, QStringLiteral("HALFRED.PNG"));
    AddItem(page, both);
    CDrawBitLampPersist nothing;
    nothing.m_nID = 3;
    nothing.m_rect = {200, 0, 240, 40};
    nothing.m_nReg = kR32;  // not an integer register
    nothing.m_nBitMask = 1;
    AddItem(page, nothing);
  }
  LoadAndCheckAll();
  // A register of the wrong kind is reported as if there were none. This error removes lamp 3,
  // while a warning removes nothing: lamp 2 has a mask of 0 and is still emitted.
  EXPECT_EQ(Errors(), QStringList{"(IID=3)没有指定寄存器。"});
  EXPECT_EQ(Warnings(), (QStringList{"(IID=3)没有指定任何（亮灯或熄灯）图像。",
                                     "(IID=2)没有指定位掩码，控件永远不会进入亮灯状态。"}));
  EmitAll();
  const PRJ_BIT_LAMP a = DetailOf<PRJ_BIT_LAMP>(0, 0, PRJ_CTRL_BITLAMP);
  EXPECT_EQ(a.lit.mode, 1);
  // A missing picture keeps mode 1 and has 0xFFFF as its image id, which tells it apart from a
  // real picture.
  EXPECT_EQ(a.lit.image, 0xFFFF);
  EXPECT_EQ(a.unlit.image, 8192);
  EXPECT_EQ(a.mask, 5u);
  EXPECT_EQ(a.reg, RegIndex(kU16));
  EXPECT_EQ(a.allBits, 0);
  const PRJ_BIT_LAMP b = DetailOf<PRJ_BIT_LAMP>(0, 1, PRJ_CTRL_BITLAMP);
  EXPECT_EQ(b.lit.image, 8194);
  EXPECT_EQ(b.unlit.image, 8193);
  EXPECT_EQ(b.allBits, 1);
  // The lit picture is half transparent over a static page: composed onto white.
  const PRJ_IMAGE lit = Entry(8194);
  // The picture is stretched to the lamp's 40 x 40, so column 5 falls in its red half and column
  // 35 in its transparent half.
  ASSERT_EQ(lit.width, 40);
  EXPECT_EQ(PixelOf<uint16_t>(lit, 5, 5), 0xF800);
  EXPECT_EQ(PixelOf<uint16_t>(lit, 35, 5), 0xFFFF);
}

}  // namespace
