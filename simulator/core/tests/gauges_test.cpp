// The gauges on loaded pages, painted into a recording graph: the progress
// bar's bar, rest and text, the pointer's frames, the bar segment, the bit lamp,
// and the slider's geometry and drags through the screen's touches.
#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "pageimage.h"
#include "recordgraph.h"
#include "simcore/drawgauges.h"
#include "simcore/regobj.h"

namespace {

// Two colours that share no bits, so bar and rest cannot be confused in a fill or a pixel.
constexpr uint16_t kBarColor = 0xF800, kRestColor = 0x001F;

// Puts a recording graph beside the page runtime: a test builds an image, loads it, paints one
// control and inspects fills, texts and pixels.
class GaugesTest : public PageRuntimeTest {
 protected:
  void TearDown() override {
    // The graph holds fonts of the loaded image and must let go of them before the base class
    // takes the image down.
    m_graph.Drop();
    PageRuntimeTest::TearDown();
  }

  bool Load(const TestPageImage& image) {
    m_graph.Drop();  // it keeps the fonts of the image it drew
    // Attaches only after a successful load; the order of the && matters, as the graph needs the
    // new runtime.
    return PageRuntimeTest::Load(image) && m_graph.Attach(m_app->Runtime());
  }
  // Paints the control alone, clipped to its rectangle, on a black surface.
  RecordingGraph& Paint(CDrawObj* control) {
    // Forgets the previous painting. The result refers to the one shared graph, so the next Paint
    // also changes what an earlier reference shows.
    m_graph.Reset();
    m_graph.SetClipRect(&control->GetRect());
    control->Paint(&m_graph, control->GetRect());
    return m_graph;
  }
  static uint16_t AddFloatReg(TestPageImage& image, float value, float min, float max) {
    // Register values and limits are stored as 32 raw bits, so floats go in by bit pattern, not by
    // conversion.
    return AddReg(image, PRJ_REG_TYPE_R32, std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(min),
                  std::bit_cast<uint32_t>(max));
  }

  RecordingGraph m_graph;
};

PRJ_PROGRESS Progress(uint16_t reg, uint8_t direction) {
  // All other fields stay zero: no text is shown and the font id is 0 until a test sets them.
  PRJ_PROGRESS p{};
  p.direction = direction;
  p.bkColor = 1;
  p.reg = reg;
  p.fg = kBarColor;
  p.bk = kRestColor;
  return p;
}

// RECT has no comparison of its own.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// ---- Progress bar -----------------------------------------------------------------------------

TEST_F(GaugesTest, ProgressBarAndRestFollowTheDirection) {
  struct Case {
    const char* what;
    uint8_t direction;
    uint32_t value;
    RECT bar, rest;  // for the control (100, 100, 300, 140)
  };
  // The control is 200 wide and 40 high, so 25 of 100 gives a bar 50 pixels wide or 10 high, laid
  // against the side it grows from. At 150 the bar is 300 long and ends at 400, past the control,
  // and there is no rest.
  const Case cases[] = {
      {"left to right", 0, 25, {100, 100, 150, 140}, {150, 100, 300, 140}},
      {"right to left", 1, 25, {250, 100, 300, 140}, {100, 100, 250, 140}},
      {"top to bottom", 2, 25, {100, 100, 300, 110}, {100, 110, 300, 140}},
      {"bottom to top", 3, 25, {100, 130, 300, 140}, {100, 100, 300, 130}},
      {"one and a half lengths", 0, 150, {100, 100, 400, 140}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}};
    const uint16_t reg = AddReg(image, PRJ_REG_TYPE_U16, c.value, 0, 100);
    image.pages[0].ctrls = {
        image.Ctrl(PRJ_CTRL_PROGRESS, 1, 100, 100, 300, 140, image.Add(Progress(reg, c.direction)))};
    ASSERT_TRUE(Load(image));
    ASSERT_EQ(Control(0)->GetKind(), DRAW_KIND_PROGRESS);
    const RecordingGraph& g = Paint(Control(0));
    std::vector<RECT> bars, rests;
    // Sorts the fills by colour, so the order in which bar and rest are drawn does not matter.
    for (const auto& f : g.fills) (f.color == CProjSpecific::ToSYS_COLOR(kBarColor) ? bars : rests).push_back(f.rect);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(SameRect(bars[0], c.bar))
        << bars[0].left << "," << bars[0].top << "," << bars[0].right << "," << bars[0].bottom;
    // A right edge of 0 in the table stands for no rest.
    EXPECT_EQ(rests.size(), c.rest.right ? 1u : 0u);
    if (!rests.empty()) {
      EXPECT_TRUE(SameRect(rests[0], c.rest));
    }
    // Cut at the control's edge.
    EXPECT_EQ(g.Pixel(299, 120), c.value > 100 || c.direction == 1 ? kBarColor : kRestColor);
    EXPECT_EQ(g.Pixel(300, 120), 0);
  }
}

TEST_F(GaugesTest, ProgressWithAnEmptyRangeDrawsNothing) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // Minimum and maximum are both 5, so there is no range to divide by. Background and text are
  // left out as well, though text is switched on.
  const uint16_t reg = AddReg(image, PRJ_REG_TYPE_U16, 5, 5, 5);
  PRJ_PROGRESS p = Progress(reg, 0);
  p.showText = 1;
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_PROGRESS, 1, 0, 0, 200, 40, image.Add(p))};
  ASSERT_TRUE(Load(image));
  const RecordingGraph& g = Paint(Control(0));
  EXPECT_TRUE(g.fills.empty());
  EXPECT_TRUE(g.texts.empty());
}

TEST_F(GaugesTest, AFollowingTextLeavesRoomForTheWidestValue) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  const uint16_t reg = AddReg(image, PRJ_REG_TYPE_U16, 500, 0, 1000);
  PRJ_PROGRESS p = Progress(reg, 0);
  p.showText = 1;
  p.follow = 1;
  p.textColor = 0xFFFF;
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_PROGRESS, 1, 10, 10, 210, 50, image.Add(p))};
  ASSERT_TRUE(Load(image));
  RecordingGraph& g = Paint(Control(0));
  // The font's glyphs are 8 x 16: the widest value, "1000", takes 32 pixels, so
  // half the bar is (200 - 32) / 2; the value's own "500" would leave (200 - 24) / 2.
  ASSERT_EQ(g.texts.size(), 1u);
  EXPECT_EQ(g.texts[0].text, "500");
  // The bar ends at 10 + 84 = 94 and the text is 3 x 8 = 24 wide. Vertically, 10 + (40 - 16) / 2 =
  // 22.
  EXPECT_TRUE(SameRect(g.texts[0].rect, {94, 22, 118, 38}));  // right of the bar, centred
  EXPECT_EQ(g.fills.back().rect.right, 94);

  // Centred, as a percentage with two decimals and a sign; a missing font draws nothing.
  Reg(reg)->SetInt(250, FALSE);
  p.follow = 0;
  p.percentMode = 1;
  p.precision = 2;
  p.showPercent = 1;
  TestPageImage second = image;
  // The changed structure has to be added to the image again, so the copy starts with an empty
  // blob and new controls.
  second.blob.clear();
  second.pages[0].ctrls = {second.Ctrl(PRJ_CTRL_PROGRESS, 1, 10, 10, 210, 50, second.Add(p))};
  p.font = 7;
  second.pages[0].ctrls.push_back(second.Ctrl(PRJ_CTRL_PROGRESS, 2, 10, 60, 210, 100, second.Add(p)));
  second.regs[reg].value = 250;
  ASSERT_TRUE(Load(second));
  Paint(Control(0));
  ASSERT_EQ(g.texts.size(), 1u);
  // 250 of 1000; the six characters are 48 pixels wide.
  EXPECT_EQ(g.texts[0].text, "25.00%");
  EXPECT_EQ(g.texts[0].rect.left, 86);  // 10 + (200 - 48) / 2
  Paint(Control(1));
  EXPECT_TRUE(g.fills.empty());
  EXPECT_TRUE(g.texts.empty());
}

// ---- Pointer, bar, bit lamp ------------------------------------------------------------------------

TEST_F(GaugesTest, APointerShowsTheFrameOfItsValueOnly) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  const uint16_t reg = AddReg(image, PRJ_REG_TYPE_S16, 0, static_cast<uint32_t>(-5), 5);
  Bytes frames;
  // Three frames of 2 x 2 pixels, each in a single colour, so one pixel tells which frame was
  // drawn.
  for (uint16_t color : {uint16_t{0x1111}, uint16_t{0x2222}, uint16_t{0x3333}})
    for (int i = 0; i < 4; ++i) Append(frames, color);
  image.images.push_back({PRJ_IMAGE{30, 3 << 4, 2, 2, 8, 0}, frames});
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_POINTER, 1, 50, 50, 52, 52, image.Add(PRJ_POINTER{30, reg}))};
  ASSERT_TRUE(Load(image));
  // The value is the frame's index. -1 and 3 are legal for the register but have no frame, and the
  // surface stays black instead of showing the nearest one.
  const std::pair<int, uint16_t> cases[] = {{0, 0x1111}, {2, 0x3333}, {-1, 0}, {3, 0}};
  for (const auto& [value, pixel] : cases) {
    SCOPED_TRACE(value);
    Reg(reg)->SetInt(value, FALSE);
    EXPECT_EQ(Paint(Control(0)).Pixel(51, 51), pixel);
  }
  // Painting does not clear the mark left by the value change; that takes a separate call.
  EXPECT_TRUE(Control(0)->IsDirty());
  Control(0)->ClearDirty();
  EXPECT_FALSE(Control(0)->IsDirty());
}

TEST_F(GaugesTest, ABarDrawsBetweenItsRegistersInEitherOrder) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // The limits span the whole signed range, so the extreme values at the end can be set.
  const uint16_t a = AddReg(image, PRJ_REG_TYPE_S32, 60, 0x80000000u, 0x7FFFFFFF);
  const uint16_t b = AddReg(image, PRJ_REG_TYPE_S32, 20, 0x80000000u, 0x7FFFFFFF);
  // Only the low 16 bits, 0x07E0, give the colour; the 0x1F above them must have no effect.
  const uint16_t color = AddReg(image, PRJ_REG_TYPE_U32, 0x1F07E0, 0, 0xFFFFFFFF);
  image.pages[0].ctrls = {
      image.Ctrl(PRJ_CTRL_BAR, 1, 100, 0, 300, 10, image.Add(PRJ_BAR{1, 1, a, b, color, kRestColor, {}})),
      image.Ctrl(PRJ_CTRL_BAR, 2, 0, 100, 10, 300, image.Add(PRJ_BAR{0, 0, a, b, color, 0, {}}))};
  ASSERT_TRUE(Load(image));
  const DWORD green = CProjSpecific::ToSYS_COLOR(0x07E0);
  // Both orders must give the same segment, so the smaller value has to be taken as the start.
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped);
    Reg(a)->SetInt(swapped ? 20 : 60, FALSE);
    Reg(b)->SetInt(swapped ? 60 : 20, FALSE);
    const RecordingGraph& across = Paint(Control(0));
    ASSERT_EQ(across.fills.size(), 2u);  // background, then the segment
    // Values are pixels from the control's edge and are not scaled: 100 + 20 to 100 + 60.
    EXPECT_TRUE(SameRect(across.fills[1].rect, {120, 0, 160, 10}));
    EXPECT_EQ(across.fills[1].color, green);
    const RecordingGraph& down = Paint(Control(1));
    ASSERT_EQ(down.fills.size(), 1u);
    EXPECT_TRUE(SameRect(down.fills[0].rect, {0, 120, 10, 160}));
  }
  // Values at the integer limits stay inside the coordinate range.
  Reg(a)->SetInt(INT32_MIN, FALSE);
  Reg(b)->SetInt(INT32_MAX, FALSE);
  const RecordingGraph& wide = Paint(Control(0));
  // Adding the control's position to such values would overflow an int. Whatever limit applies,
  // the segment must still reach past both edges, so that the whole control is filled.
  EXPECT_LT(wide.fills[1].rect.left, 100);
  EXPECT_GT(wide.fills[1].rect.right, 300);
  EXPECT_EQ(wide.Pixel(100, 5), 0x07E0);
  EXPECT_EQ(wide.Pixel(299, 5), 0x07E0);
}

TEST_F(GaugesTest, ABitLampLightsByAnyOrAllMaskBits) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  const uint16_t reg = AddReg(image, PRJ_REG_TYPE_U16, 0, 0, 0xFFFF);
  const PRJ_IMAGE_REF lit{1, 0, 0, 1}, unlit{1, 0, 0, 13};
  // The three lamps share one register: the first lights on any bit of mask 0x6, the second needs
  // both bits, the third asks for all bits of an empty mask.
  image.pages[0].ctrls = {
      image.Ctrl(PRJ_CTRL_BITLAMP, 1, 0, 0, 2, 2, image.Add(PRJ_BIT_LAMP{lit, unlit, 0x6, reg, 0, 0})),
      image.Ctrl(PRJ_CTRL_BITLAMP, 2, 10, 0, 12, 2, image.Add(PRJ_BIT_LAMP{lit, unlit, 0x6, reg, 1, 0})),
      image.Ctrl(PRJ_CTRL_BITLAMP, 3, 20, 0, 22, 2, image.Add(PRJ_BIT_LAMP{lit, unlit, 0, reg, 1, 0}))};
  ASSERT_TRUE(Load(image));
  struct Case {
    unsigned value;
    bool any, all, none;
  };
  // 2 sets one of the two mask bits and 7 sets both, plus a bit outside the mask that must not
  // matter.
  for (const Case& c : {Case{0, false, false, false}, Case{2, true, false, false}, Case{7, true, true, false}}) {
    SCOPED_TRACE(c.value);
    Reg(reg)->SetUInt(c.value, FALSE);
    EXPECT_EQ(Paint(Control(0)).Pixel(0, 0), c.any ? 0x001F : 0x07E0);
    EXPECT_EQ(Paint(Control(1)).Pixel(10, 0), c.all ? 0x001F : 0x07E0);
    // A plain comparison of value & mask with mask would be true here for every value.
    EXPECT_EQ(Paint(Control(2)).Pixel(20, 0), c.none ? 0x001F : 0x07E0) << "a mask of 0 is never all set";
  }
}

// ---- Slider ----------------------------------------------------------------------------------------

PRJ_SLIDER Slider(uint16_t reg, uint16_t steps, int start, int end, bool onRelease = false) {
  // The thumb is 10 x 10, and cross = 10 puts its centre on the middle line of a control 20 high.
  // The start may be greater than the end, which reverses the direction.
  PRJ_SLIDER s{};
  s.horizontal = 1;
  s.touch = 1;
  s.notifyOnDrop = onRelease;
  s.reg = reg;
  s.steps = steps;
  s.thumb = PRJ_IMAGE_REF{1, 0, 0, 13};
  s.thumbWidth = 10;
  s.thumbHeight = 10;
  s.minPos = static_cast<uint16_t>(start);
  s.maxPos = static_cast<uint16_t>(end);
  s.cross = 10;
  return s;
}

// A slider at (100, 100) whose track starts at x = 0 of the control.
TEST_F(GaugesTest, DraggingASliderWritesStepValues) {
  struct Case {
    const char* what;
    int track;
    std::vector<float> first;  // the first distinct values written on a drag from 0
  };
  // The step position is cut to a whole pixel first and the value is computed from that pixel.
  // With 95 pixels a step is 9.5, so the thumb stops at 9, 19 and 28, which gives 9 / 95 x 100 =
  // 9.47, then 20, then 29.47.
  const Case cases[] = {{"100 pixels, 10 steps", 100, {0, 10, 20, 30}},
                        {"95 pixels, 10 steps", 95, {0, 9.47368431f, 20, 29.4736843f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}};
    const uint16_t reg = AddFloatReg(image, 0, 0, 100);
    image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_SLIDER, 1, 100, 100, 220, 120, image.Add(Slider(reg, 10, 0, c.track)))};
    ASSERT_TRUE(Load(image));
    auto* slider = static_cast<CDrawSlider*>(Control(0));
    ASSERT_EQ(slider->GetKind(), DRAW_KIND_SLIDER);
    Down(101, 111);  // on the thumb at the track's start
    // Without the capture the moves below would not reach the slider.
    ASSERT_EQ(slider->GetCapture(), slider);
    std::vector<float> written;
    std::set<float> all;
    // Goes 10 pixels beyond the track, where the value must stay at the maximum.
    for (int x = 0; x <= c.track + 10; ++x) {
      Move(100 + x, 111);
      float v = -1;
      Reg(reg)->GetFloat(&v);
      all.insert(v);
      // Keeps changes only, so several moves within one step count once.
      if (written.empty() || written.back() != v) written.push_back(v);
    }
    Up(100 + c.track, 111);
    EXPECT_EQ(slider->GetCapture(), nullptr);
    ASSERT_GE(written.size(), c.first.size());
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_FLOAT_EQ(written[i], c.first[i]);
    EXPECT_EQ(written.back(), 100.0f);
    // Ten steps have eleven stops, both ends included; any value between stops would raise the
    // count.
    EXPECT_EQ(all.size(), 11u);
    if (c.track == 100) {
      for (float v : all) EXPECT_EQ(static_cast<int>(v) % 10, 0) << v;
    }
  }
}

TEST_F(GaugesTest, ASliderSetToWriteOnReleaseWaitsForTheRelease) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  const uint16_t reg = AddReg(image, PRJ_REG_TYPE_U16, 50, 0, 100);
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_SLIDER, 1, 100, 100, 220, 120, image.Add(Slider(reg, 10, 0, 100, true)))};
  ASSERT_TRUE(Load(image));
  auto* slider = static_cast<CDrawSlider*>(Control(0));
  EXPECT_EQ(slider->PositionOfValue(50).x, 50);
  Down(150, 110);
  Move(180, 110);
  // Positions are relative to the control: 180 - 100.
  EXPECT_EQ(slider->GetDragPosition().x, 80);
  int v = 0;
  Reg(reg)->GetInt(&v);
  // The drag has moved on, but the register keeps its value until the finger is lifted.
  EXPECT_EQ(v, 50);
  // The thumb follows the drag, not the register.
  RecordingGraph& g = Paint(slider);
  EXPECT_EQ(g.Pixel(176, 106), 0x07E0);  // the 4 x 4 picture at the top-left of the 10 x 10 thumb
  // Inside the thumb's rectangle for the old value 50, and now empty.
  EXPECT_EQ(g.Pixel(146, 106), 0);
  Up(180, 110);
  Reg(reg)->GetInt(&v);
  EXPECT_EQ(v, 80);
  // The release writes the value and ends the drag, after which the thumb follows the register
  // again.
  EXPECT_EQ(slider->GetDragPosition().x, CDrawSlider::kNotDragging.x);
}

TEST_F(GaugesTest, TouchesBesideTheThumbAndDegenerateSlidersChangeNothing) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  const uint16_t reg = AddReg(image, PRJ_REG_TYPE_U16, 50, 0, 100);
  // Minimum and maximum are equal, so the last slider has no range.
  const uint16_t flat = AddReg(image, PRJ_REG_TYPE_U16, 7, 7, 7);
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_SLIDER, 1, 100, 100, 220, 120, image.Add(Slider(reg, 10, 0, 100))),
                          image.Ctrl(PRJ_CTRL_SLIDER, 2, 100, 200, 220, 220, image.Add(Slider(reg, 0, 0, 100))),
                          image.Ctrl(PRJ_CTRL_SLIDER, 3, 100, 300, 220, 320, image.Add(Slider(reg, 10, 40, 40))),
                          image.Ctrl(PRJ_CTRL_SLIDER, 4, 100, 400, 220, 420, image.Add(Slider(flat, 10, 0, 100)))};
  ASSERT_TRUE(Load(image));
  Down(120, 110);  // on the track, 30 pixels left of the thumb
  // At value 50 the thumb covers about 145 to 155. A touch on the bare track is not captured, so
  // the move and release that follow have no effect.
  EXPECT_EQ(Control(0)->GetCapture(), nullptr);
  Move(170, 110);
  Up(170, 110);
  int v = 0;
  Reg(reg)->GetInt(&v);
  EXPECT_EQ(v, 50);
  // No steps, no track or no range: the thumb stays at the track's start and a drag writes nothing.
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    auto* slider = static_cast<CDrawSlider*>(Control(i));
    const POINT start = slider->PositionOfValue(50);
    // Slider 3 has a track from 40 to 40; the other two start at 0. A normal track would give 50
    // here.
    EXPECT_EQ(start.x, i == 2 ? 40 : 0);
    const int top = slider->GetRect().top;
    Down(101 + start.x, top + 11);
    // The thumb can still be grabbed: what is suppressed is the write, not the capture.
    EXPECT_EQ(slider->GetCapture(), slider);
    Move(180, top + 11);
    Up(180, top + 11);
    Reg(reg)->GetInt(&v);
    EXPECT_EQ(v, 50);
  }
}

TEST_F(GaugesTest, AVerticalSliderRunsUpFromItsStart) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  const uint16_t reg = AddReg(image, PRJ_REG_TYPE_U16, 0, 0, 100);
  // Start 100 and end 0 make the value grow as y shrinks.
  PRJ_SLIDER s = Slider(reg, 10, 100, 0);
  s.horizontal = 0;
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_SLIDER, 1, 100, 100, 120, 220, image.Add(s))};
  ASSERT_TRUE(Load(image));
  auto* slider = static_cast<CDrawSlider*>(Control(0));
  EXPECT_EQ(slider->PositionOfValue(0).y, 100);
  // 30 of 100 lies 30 pixels above the start.
  EXPECT_EQ(slider->PositionOfValue(30).y, 70);
  // The thumb rests at the control's top plus 100.
  Down(110, 200);
  Move(110, 136);  // 64 pixels up snaps to 60
  int v = 0;
  Reg(reg)->GetInt(&v);
  EXPECT_EQ(v, 60);
  // Already the snapped position, 100 - 60, not the finger's 36.
  EXPECT_EQ(slider->GetDragPosition().y, 40);
  Up(110, 136);
}

}  // namespace
