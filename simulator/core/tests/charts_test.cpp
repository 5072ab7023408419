// The trend chart over the serial link's sample channels, the image swipe's
// drags and the QR code's placement, painted into a recording graph.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstring>

#include "pageimage.h"
#include "recordgraph.h"
#include "simcore/drawcharts.h"
#include "simcore/regobj.h"

namespace {

constexpr uint8_t kRW = kPrjRegAlways | kPrjRegWritable;

// Paints single controls into a graph that records lines, fills and pixels, and feeds the sample
// channels directly, so no serial port is needed.
class ChartsTest : public PageRuntimeTest {
 protected:
  void TearDown() override {
    // The graph is attached to the runtime, so it lets go before the base takes that down.
    m_graph.Drop();
    PageRuntimeTest::TearDown();
  }

  bool Load(const TestPageImage& image) {
    m_graph.Drop();
    if (!PageRuntimeTest::Load(image)) return false;
    // Tests that load several images in turn would otherwise plot samples left from the previous
    // case.
    for (int i = 0; i < CCommMgr::kChannels; ++i) m_app->Comm().GetChannel(i)->Clear();
    return m_graph.Attach(m_app->Runtime());
  }
  RecordingGraph& Paint(CDrawObj* control) {
    // Each paint starts from an empty record and is clipped to the control. The returned reference
    // is the one shared graph, so a later Paint replaces what an earlier result shows.
    m_graph.Reset();
    m_graph.SetClipRect(&control->GetRect());
    control->Paint(&m_graph, control->GetRect());
    return m_graph;
  }
  // A text register of that capacity, empty; added before any detail record.
  static uint16_t AddStrReg(TestPageImage& image, uint16_t capacity) {
    // The maximum is the longest text without its closing zero, so a capacity of 64 gives 63.
    image.regs.push_back({static_cast<uint16_t>(0x100 + image.regs.size()),
                          static_cast<uint8_t>(PRJ_REG_TYPE_STR | kRW), 0, kPrjNone32, 0, 0,
                          static_cast<uint32_t>(capacity - 1)});
    Bytes block;
    // The stored block is a 16-bit capacity followed by that many zero bytes, which makes the text
    // empty.
    Append(block, capacity);
    block.resize(2u + capacity, 0);
    while (image.blob.size() % 4) image.blob.push_back(0);
    // Taken after the padding and before the block is inserted, so the offset points at the
    // block's first byte.
    image.regs.back().value = image.BlobBase() + static_cast<uint32_t>(image.blob.size());
    image.blob.insert(image.blob.end(), block.begin(), block.end());
    return static_cast<uint16_t>(image.regs.size() - 1);
  }
  void Feed(int channel, const Bytes& bytes) {
    m_app->Comm().GetChannel(channel)->Append(bytes.data(), static_cast<int>(bytes.size()));
  }

  RecordingGraph m_graph;
};

// ---- Trend chart ------------------------------------------------------------------------------

PRJ_TREND_CHART Chart(uint16_t points, uint8_t defined, uint16_t maskReg = kPrjNone16) {
  // Curves 0 and 1 read channels 0 and 1; the others have no channel. Their scale and offset
  // registers start unbound, and curve 0 is red, which the colour check relies on. The defined
  // mask is separate from these entries, so a curve can have a channel and still be left out.
  PRJ_TREND_CHART c{};
  c.depth = 8;
  c.samples = points;
  c.channelMask = defined;
  c.selectReg = maskReg;
  for (uint32_t i = 0; i < kPrjTrendChannels; ++i)
    c.channels[i] = {static_cast<uint8_t>(i < 2 ? i : 0xFF),
                     0,
                     static_cast<uint16_t>(i ? 0x001F : 0xF800),
                     kPrjNone16,
                     kPrjNone16,
                     kPrjNone16,
                     kPrjNone16};
  return c;
}

// Turns the recorded lines into plain arrays, which can be compared as a whole with the expected
// ones.
std::vector<std::array<int, 4>> Lines(const RecordingGraph& g) {
  std::vector<std::array<int, 4>> out;
  for (const auto& l : g.lines) out.push_back({l.x1, l.y1, l.x2, l.y2});
  return out;
}

// A chart at (100, 100, 300, 300) of 100 points.
TEST_F(ChartsTest, ChartPointsFollowWidthScaleAndOffset) {
  struct Case {
    const char* what;
    uint8_t direction, depth;
    int scaleX, offsetX;  // -1: unbound
    Bytes samples;
    std::vector<std::array<int, 4>> lines;
  };
  // The chart is 200 pixels wide for 100 points, so samples lie 2 pixels apart, and a value counts
  // upwards from the bottom edge: 10 gives 300 - 10 = 290. At x-scale 50 the steps 0, 0.5, 1 and
  // 1.5 are cut to 0, 0, 1 and 1. The bytes 01 00 make 256 and end at y 44.
  const Case cases[] = {
      {"2 pixels apart", 0, 8, -1, -1, {10, 20, 30}, {{100, 290, 102, 280}, {102, 280, 104, 270}}},
      {"x-scale 50: half a pixel apart",
       0,
       8,
       50,
       -1,
       {10, 20, 30, 40},
       {{100, 290, 100, 280}, {100, 280, 101, 270}, {101, 270, 101, 260}}},
      {"x-offset 10", 0, 8, -1, 10, {10, 20, 30}, {{110, 290, 112, 280}, {112, 280, 114, 270}}},
      {"two-byte samples, high byte first", 0, 16, -1, -1, {0x01, 0x00, 0x00, 0x05}, {{100, 44, 102, 295}}},
      {"one sample draws nothing", 0, 8, -1, -1, {10}, {}},
      {"vertical: values rightward, samples upward",
       3,
       8,
       -1,
       -1,
       {10, 20, 30},
       {{120, 300, 140, 299}, {140, 299, 160, 298}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}};
    // An entry of -1 also ends up as the register's start value, but then the register is never
    // bound to the chart and has no effect.
    const uint16_t scale = AddReg(image, PRJ_REG_TYPE_U16, static_cast<uint32_t>(c.scaleX), 0, 1000);
    const uint16_t offset = AddReg(image, PRJ_REG_TYPE_S16, static_cast<uint32_t>(c.offsetX), 0xFFFF8000u, 0x7FFF);
    PRJ_TREND_CHART chart = Chart(100, 0x01);
    // In direction 3 the x axis keeps its 2 pixels per unit but now carries the values, so 10
    // lands at 100 + 20 = 120. The samples climb 1 pixel each, from 300 to 299 and 298.
    chart.direction = c.direction;
    chart.depth = c.depth;
    if (c.scaleX >= 0) chart.channels[0].scaleXReg = scale;
    if (c.offsetX >= 0) chart.channels[0].offsetXReg = offset;
    image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_TRENDCHART, 1, 100, 100, 300, 300, image.Add(chart))};
    ASSERT_TRUE(Load(image));
    ASSERT_EQ(Control(0)->GetKind(), DRAW_KIND_TREND_CHART);
    Feed(0, c.samples);
    const RecordingGraph& g = Paint(Control(0));
    EXPECT_EQ(Lines(g), c.lines);
    for (const auto& l : g.lines) EXPECT_EQ(l.color, CProjSpecific::ToSYS_COLOR(0xF800));
  }
}

TEST_F(ChartsTest, TheMaskRegisterAndTheDefinedCurvesChooseTheCurves) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  const uint16_t mask = AddReg(image, PRJ_REG_TYPE_U8, 0xFF, 0, 0xFF);
  // Curve 1 is defined by its entry but not by the chart's mask.
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_TRENDCHART, 1, 0, 0, 100, 100, image.Add(Chart(50, 0x01, mask))),
                          image.Ctrl(PRJ_CTRL_TRENDCHART, 2, 0, 200, 100, 300, image.Add(Chart(0, 0x03)))};
  ASSERT_TRUE(Load(image));
  Feed(0, {1, 2, 3});
  Feed(1, {4, 5, 6});
  // The register allows every curve, yet only curve 0 is in the chart's own mask. Its three
  // samples make two lines.
  EXPECT_EQ(Paint(Control(0)).lines.size(), 2u);
  Reg(mask)->SetUInt(0, FALSE);
  EXPECT_TRUE(Paint(Control(0)).lines.empty());
  // Bit 1 asks for curve 1, which has a channel with samples but is not in the chart's mask, so
  // nothing is drawn.
  Reg(mask)->SetUInt(2, FALSE);
  EXPECT_TRUE(Paint(Control(0)).lines.empty());
  // Both curves are defined and fed here, so only the point count of 0 keeps the chart empty.
  EXPECT_TRUE(Paint(Control(1)).lines.empty()) << "a chart of 0 points";
}

TEST_F(ChartsTest, AChartIsDirtyWhenItsChannelOrRegistersChange) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  const uint16_t mask = AddReg(image, PRJ_REG_TYPE_U8, 0xFF, 0, 0xFF);
  const uint16_t offset = AddReg(image, PRJ_REG_TYPE_U16, 0, 0, 100);
  PRJ_TREND_CHART chart = Chart(50, 0x01, mask);
  chart.channels[0].offsetYReg = offset;
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_TRENDCHART, 1, 0, 0, 100, 100, image.Add(chart))};
  ASSERT_TRUE(Load(image));
  CDrawObj* c = Control(0);
  c->ClearDirty();
  EXPECT_FALSE(c->IsDirty());
  // Channel 1 has an entry in the chart but is outside its mask of 0x01, so new data there must
  // not cause a repaint.
  Feed(1, {1});  // a channel the chart does not plot
  EXPECT_FALSE(c->IsDirty());
  Feed(0, {1});
  EXPECT_TRUE(c->IsDirty());
  c->ClearDirty();
  // Emptying a channel counts as a change too, since the curve has to disappear.
  m_app->Comm().GetChannel(0)->Clear();
  EXPECT_TRUE(c->IsDirty());
  c->ClearDirty();
  Reg(offset)->SetInt(5, FALSE);
  EXPECT_TRUE(c->IsDirty());
  c->ClearDirty();
  // Going from 0xFF to 1 leaves the same single curve visible. The chart is dirty because the
  // register changed, not because the picture would differ.
  Reg(mask)->SetInt(1, FALSE);
  EXPECT_TRUE(c->IsDirty());
}

// ---- Image swipe ---------------------------------------------------------------------------------

// Images 40, 41 and 42 of 200 x 10, each of one colour.
constexpr uint16_t kSwipeColors[] = {0x1111, 0x2222, 0x3333};

void AddSwipeImages(TestPageImage& image) {
  for (uint16_t i = 0; i < 3; ++i) {
    Bytes pixels;
    // 200 by 10 pixels of two bytes each make the 4000 bytes given in the image header.
    for (int p = 0; p < 200 * 10; ++p) Append(pixels, kSwipeColors[i]);
    image.images.push_back({PRJ_IMAGE{static_cast<uint16_t>(40 + i), 1 << 4, 200, 10, 4000, 0}, pixels});
  }
}

// The image number sits above the lowest bit of the first field. With that bit clear, the
// register's value is added to 40, so values 0 to 2 show images 40 to 42. The threshold is a
// percentage of the control's size.
PRJ_SWIPE Swipe(uint16_t reg, uint8_t mode, uint8_t threshold) {
  return {PRJ_IMAGE_REF{static_cast<uint16_t>(40 << 1), 0, 0, reg}, mode, threshold};
}

TEST_F(ChartsTest, ASwipeAtItsMaximumDraggedLeftBringsInTheMinimum) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  AddSwipeImages(image);
  const uint16_t reg = AddReg(image, PRJ_REG_TYPE_U16, 2, 0, 2);
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_IMAGESWIPE, 1, 100, 100, 300, 110, image.Add(Swipe(reg, 1, 30)))};
  ASSERT_TRUE(Load(image));
  auto* swipe = static_cast<CDrawBitmapSwipe*>(Control(0));
  ASSERT_EQ(swipe->GetKind(), DRAW_KIND_IMAGE_SWIPE);
  EXPECT_EQ(Paint(swipe).Pixel(250, 105), kSwipeColors[2]);
  Down(250, 105);
  Move(170, 105);
  // The drag from 250 to 170 is 80 pixels to the left, so the current image now ends before x 300
  // - 80 = 220 and its neighbour begins there.
  EXPECT_EQ(swipe->GetOffset(), -80);
  const RecordingGraph& g = Paint(swipe);
  EXPECT_EQ(g.Pixel(219, 105), kSwipeColors[2]);
  EXPECT_EQ(g.Pixel(220, 105), kSwipeColors[0]);  // the minimum slides in on the right
  Up(170, 105);
  // 80 of 200 pixels is 40 %, above the threshold of 30, so the release steps the register from
  // its maximum 2 round to 0 and the offset returns to rest.
  EXPECT_EQ(swipe->GetOffset(), 0);
  int v = -1;
  Reg(reg)->GetInt(&v);
  EXPECT_EQ(v, 0);
  // Dragged right from the minimum, the maximum comes in from the left.
  Down(150, 105);
  // 70 pixels to the right puts the border at 100 + 70 = 170. That is 35 % of the width and again
  // enough for a step.
  Move(220, 105);
  EXPECT_EQ(Paint(swipe).Pixel(169, 105), kSwipeColors[2]);
  EXPECT_EQ(Paint(swipe).Pixel(170, 105), kSwipeColors[0]);
  Up(220, 105);
  Reg(reg)->GetInt(&v);
  EXPECT_EQ(v, 2);
}

TEST_F(ChartsTest, ASwipeStepsOnlyPastItsThreshold) {
  struct Case {
    const char* what;
    std::vector<int> moves;
    int value;
  };
  // 30 % of 200 pixels is 60, and reaching it exactly is enough: 250 to 190 steps from 1 to 2, 250
  // to 191 does not. In the last case the finger goes 100 pixels out and returns, so only the
  // distance at the release counts.
  const Case cases[] = {{"60 of 200 pixels at 30 %", {190}, 2},
                        {"59 pixels", {191}, 1},
                        {"vertical drags do not count", {250}, 1},
                        {"back to the start", {150, 250}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}};
    AddSwipeImages(image);
    const uint16_t reg = AddReg(image, PRJ_REG_TYPE_U16, 1, 0, 2);
    image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_IMAGESWIPE, 1, 100, 100, 300, 110, image.Add(Swipe(reg, 1, 30)))};
    ASSERT_TRUE(Load(image));
    Down(250, 105);
    // A single move to x 250 is the vertical case and goes to y 200; every other move stays on the
    // row of the press.
    for (int x : c.moves) Move(x, x == 250 && c.moves.size() == 1 ? 200 : 105);
    Up(c.moves.back(), 105);
    int v = -1;
    Reg(reg)->GetInt(&v);
    EXPECT_EQ(v, c.value);
  }
}

TEST_F(ChartsTest, SwipeNeighboursWrapAtTheIntegerLimits) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // The register spans the full signed 32-bit range and starts at its upper end, where adding 1 in
  // plain signed arithmetic would overflow.
  const uint16_t reg = AddReg(image, PRJ_REG_TYPE_S32, 0x7FFFFFFF, 0x80000000u, 0x7FFFFFFF);
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_IMAGESWIPE, 1, 0, 0, 10, 10, image.Add(Swipe(reg, 2, 0)))};
  ASSERT_TRUE(Load(image));
  auto* swipe = static_cast<CDrawBitmapSwipe*>(Control(0));
  int out = 0;
  // Neighbour is asked directly because no images exist for these values. Upwards from the highest
  // value it has to give the lowest, and the reverse downwards.
  ASSERT_TRUE(swipe->Neighbour(INT_MAX, true, out));
  EXPECT_EQ(out, INT_MIN);
  ASSERT_TRUE(swipe->Neighbour(INT_MIN, false, out));
  EXPECT_EQ(out, INT_MAX);
  // No image for the target: a long drag changes nothing.
  Down(5, 0);
  // The threshold is 0, so the drag is not too short; it is the missing image that keeps the
  // register at INT_MAX.
  Move(5, 9);
  Up(5, 9);
  int v = 0;
  Reg(reg)->GetInt(&v);
  EXPECT_EQ(v, INT_MAX);
}

TEST_F(ChartsTest, AFixedImageCannotSwipe) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.pages[0].ctrls = {
      image.Ctrl(PRJ_CTRL_IMAGESWIPE, 1, 0, 0, 10, 10, image.Add(PRJ_SWIPE{PRJ_IMAGE_REF{1, 0, 0, 1}, 1, 30}))};
  // The result is left unchecked because the test looks for the error in the log instead.
  Load(image);
  bool failed = false;
  // Only the start of the line is compared, so text after the control id may vary.
  for (const auto& line : m_log.lines)
    failed |= line.text.startsWith(QStringLiteral("Error loading control in page id(0), control id(1)"));
  EXPECT_TRUE(failed);
}

// ---- QR code -----------------------------------------------------------------------------------------

struct QrCase {
  const char* what;
  const char* text;
  uint8_t scale;
  uint16_t margin;
  RECT control;
  RECT square;  // the white square under the symbol: 21 modules of version 1 and the margins
};

TEST_F(ChartsTest, QrCodePlacement) {
  // HELLO fits a version 1 symbol of 21 modules. At 4 pixels each with a margin of 8 on both sides
  // the square is 84 + 16 = 100 wide and starts at (200 - 100) / 2 = 50. At 10 pixels it is 226,
  // too wide for the control, so it starts at the top-left corner. At 0 the two margins alone make
  // 16, from 92 to 108.
  const QrCase cases[] = {
      {"no text: nothing, not even the square", "", 4, 8, {0, 0, 200, 200}, {}},
      {"centred", "HELLO", 4, 8, {0, 0, 200, 200}, {50, 50, 150, 150}},
      {"larger than the control: at its top-left, cut", "HELLO", 10, 8, {100, 100, 200, 200}, {100, 100, 326, 326}},
      {"module size 0: the margin's square only", "HELLO", 0, 8, {0, 0, 200, 200}, {92, 92, 108, 108}},
  };
  for (const QrCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}};
    const uint16_t reg = AddStrReg(image, 64);
    image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_QRCODE, 1, c.control.left, c.control.top, c.control.right,
                                       c.control.bottom, image.Add(PRJ_QRCODE{reg, c.scale, 1, 0, 0, c.margin, 0}))};
    ASSERT_TRUE(Load(image));
    ASSERT_GE(Reg(reg)->SetString(c.text, FALSE), 0);
    const RecordingGraph& g = Paint(Control(0));
    if (!*c.text) {
      EXPECT_TRUE(g.fills.empty());
      continue;
    }
    ASSERT_FALSE(g.fills.empty());
    // The white square has to be the first fill, since the dark modules are painted over it.
    const RECT square = g.fills[0].rect;
    EXPECT_EQ(g.fills[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(square, c.square);
    // Modules of size 0 leave nothing to paint after the square.
    if (c.scale == 0) {
      EXPECT_EQ(g.fills.size(), 1u);
      continue;
    }
    // The finder pattern's corner is dark; the square is cut at the control's edge.
    EXPECT_EQ(g.Pixel(square.left + c.margin, square.top + c.margin), 0);
    // One pixel further left lies in the margin, so this pair of checks fixes the symbol's left
    // edge exactly.
    EXPECT_EQ(g.Pixel(square.left + c.margin - 1, square.top + c.margin), 0xFFFF);
    if (c.square.right > c.control.right) {
      // This pixel is just outside the control, in the height of the top margin, where an uncut
      // square would have left white.
      EXPECT_EQ(g.Pixel(c.control.right, c.control.top + 1), 0);
    }
  }
}

}  // namespace
