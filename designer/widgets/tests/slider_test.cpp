// The slider: layout cases and their placeholders, marks, numbers, track and
// thumb by pixels, horizontal and vertical, setter rules, its page with the
// chained visibility, crop and thumb links, and its undo records.
#include <QImage>
#include <cfloat>
#include <vector>

#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "gaugefixture.h"
#include "grab.h"
#include "pagedriver.h"
#include "widgets/drawslider.h"
#include "widgets/drawsliderprop.h"
#include "widgets/sudodrawsliderrd.h"

namespace {

// Checks a slider at three depths: the computed layout, the painted pixels and the property page
// with its undo records. The first fixture makes free-standing sliders over a register of 0 to 100
// and asks GetLayout for either a layout or the placeholder that explains why there is none; pixel
// tests then compare a drawing with shapes placed by hand from that layout. The second fixture
// places a slider in the project, attaches a page to it and drives the controls by id, with a fake
// shell answering the dialogs. The first two colours are those a new slider starts with, the third
// fills the test thumb image.
constexpr QRgb kSliderBk = 0xFF0000FF, kTicks = 0xFFFF0000, kThumb = 0xFF00FF00;

class Slider : public GaugeTest {
 protected:
  void SetUp() override {
    GaugeTest::SetUp();
    // The value 47 lies between two steps of ten, so the thumb's rounding can be seen.
    m_reg = AddReg([](IProjReg* r) { return r->SetTypeU8(47, 0, 100); });
    m_thumb = m_dir.filePath(QStringLiteral("testthumb.png"));
    // The image has the size of the default thumb, 24 by 24, so it covers the thumb's rectangle
    // one to one.
    QImage thumb(24, 24, QImage::Format_ARGB32);
    thumb.fill(kThumb);
    ASSERT_TRUE(thumb.save(m_thumb));
  }
  // A slider at (20, 60) on the register, `width` along the track.
  std::unique_ptr<CDrawSlider> Make(int width, int steps, BOOL horz = TRUE) {
    // The slider belongs to the caller and is not placed on a page, so nothing done to it here
    // reaches the undo history.
    auto s = std::make_unique<CDrawSlider>(20, 60);
    s->SetHorz(horz);
    horz ? s->SetSize(width, 40) : s->SetSize(40, width);
    s->SetRegPos(m_reg);
    // Zero steps is a valid setting: the count then comes from the register's range.
    EXPECT_TRUE(s->SetSteps(steps));
    return s;
  }
  SliderLayout Layout(const CDrawSlider& s) {
    SliderLayout layout;
    UINT placeholder = 0;
    // GetLayout fills the layout and returns true, or returns false and sets the placeholder's
    // string id, which is printed if the check fails.
    EXPECT_TRUE(s.GetLayout(&layout, &placeholder)) << placeholder;
    return layout;
  }
  // Every step's position along the track, in order.
  static std::vector<double> Positions(const SliderLayout& layout) {
    std::vector<double> out;
    // The window spans every finite double, so no step is filtered out, whichever way the track
    // runs.
    layout.ForSteps(-DBL_MAX, DBL_MAX, [&out](int64_t, double p) { out.push_back(p); });
    return out;
  }
  UINT PlaceholderOf(const CDrawSlider& s) {
    UINT placeholder = 0;
    // A null layout is allowed when just the reason for the failure is wanted.
    EXPECT_FALSE(s.GetLayout(nullptr, &placeholder));
    return placeholder;
  }
  int m_reg = -1;
  QString m_thumb;
};

TEST_F(Slider, LayoutCasesAndTheirPlaceholders) {
  auto s = Make(100, 0);
  // The thumb's 24 pixels come off the 100, half at each end, and the register's range gives one
  // step for each of its 100 units.
  EXPECT_EQ(PlaceholderOf(*s), kStrSliderTooSmall);  // 76 pixels for 100 steps
  EXPECT_EQ(Draw(*s), Placeholder(*s, kStrSliderTooSmall));
  // Here 212 - 24 = 188 pixels are enough for 101 steps, so what fails is the register's range of
  // 100, which has fewer units than steps.
  s = Make(212, 101);
  EXPECT_EQ(PlaceholderOf(*s), kStrSliderRangeTooSmall);
  // With the step count taken from the range, 0 to 0.5 does not hold even one whole step.
  const int half = AddReg([](IProjReg* r) { return r->SetTypeR32(0.0f, 0.0f, 0.5f); });
  s->SetSteps(0);
  s->SetRegPos(half);
  EXPECT_EQ(PlaceholderOf(*s), kStrSliderRangeTooSmall);
  s->SetRegPos(-1);
  EXPECT_EQ(PlaceholderOf(*s), kStrSliderNeedReg);
  EXPECT_EQ(Draw(*s), Placeholder(*s, kStrSliderNeedReg));
  s = Make(212, 10);
  s->SetTicksType(CDrawSlider::kTicksFirst);
  s->SetTicksShowNum(TRUE);
  s->SetTicksFont(77);  // not in the project
  EXPECT_EQ(PlaceholderOf(*s), kStrSliderNeedFont);
  EXPECT_EQ(Draw(*s), Placeholder(*s, kStrSliderNeedFont));
  // A huge range needs as many pixels as steps: it cannot fit, and nothing wraps.
  const int wide = AddReg([](IProjReg* r) { return r->SetTypeU32(0, 0, 0xFFFFFFFFu); });
  // Numbers go off first, so that the missing font cannot be the reason for the next placeholder.
  s->SetTicksShowNum(FALSE);
  s->SetSteps(0);
  s->SetRegPos(wide);
  EXPECT_EQ(PlaceholderOf(*s), kStrSliderTooSmall);
}

TEST_F(Slider, TenStepsOn212PixelsAndTheThumbStep) {
  auto s = Make(212, 10);
  SliderLayout layout = Layout(*s);
  ASSERT_EQ(layout.steps, 10);
  const std::vector<double> positions = Positions(layout);
  ASSERT_EQ(positions.size(), 11u);
  // (212 - 24) / 10 = 18.8. The ends sit half a thumb inside the widget: 20 + 12 = 32 and 232 - 12
  // = 220.
  EXPECT_DOUBLE_EQ(layout.pxPerStep, 18.8);
  EXPECT_DOUBLE_EQ(positions.front(), 32.0);
  EXPECT_DOUBLE_EQ(positions.back(), 220.0);
  EXPECT_NEAR(positions[5], 126.0, 1e-9);
  EXPECT_EQ(CDrawSlider::ThumbStep(layout), 5);  // 47: trunc(4.7 + 0.5)
  Reg(m_reg)->SetValueU8(44);
  // 44 gives trunc(4.4 + 0.5) = 4, so the thumb goes to the nearest step and not to the next one
  // up.
  EXPECT_EQ(CDrawSlider::ThumbStep(Layout(*s)), 4);
}

TEST_F(Slider, MarksNumbersTrackAndThumbByPixels) {
  // Distance 1 marks each step; distance 3 marks 0, 3, 6, 9 and also 10, because the last step
  // gets its mark even when the distance does not divide it.
  for (const int distance : {1, 3}) {
    auto s = Make(212, 10);
    s->SetTicksType(CDrawSlider::kTicksBoth);
    s->SetTicksShowNum(TRUE);
    s->SetTicksFont(1);
    s->SetTicksDistance(distance);
    ASSERT_TRUE(s->SetThumbImage(m_thumb));
    const std::vector<double> positions = Positions(Layout(*s));
    const int fontHeight = Font(1)->GetHeight();
    std::vector<int> marked;
    for (int i = 0; i <= 10; ++i)
      if (i % distance == 0 || i == 10) marked.push_back(i);
    const QImage expected = Direct([&](IProjGraph* g) {
      const RECT r = s->GetRect();
      g->FillRect(kSliderBk, &r);
      // The thumb covers y 60 to 84. Marks are 5 pixels long and stand 2 pixels clear of it: 53 to
      // 58 above, 86 to 91 below.
      for (const int y0 : {53, 86})
        for (const int i : marked) {
          // Positions are fractions of a pixel and are truncated, not rounded: step 1 at 50.8 is
          // drawn at 50.
          const int x = static_cast<int>(positions[static_cast<size_t>(i)]);
          g->FillRectLtrb(kTicks, x, y0, x + 1, y0 + 5);
        }
      // The upper numbers end where the upper marks begin, and the lower ones start where the
      // lower marks end.
      for (const int y : {53 - fontHeight, 91})
        for (const int i : marked) {
          const QString text = QString::number(i * 10);
          const int w = g->GetTextWidthW(Font(1).get(), text, static_cast<int>(text.size()));
          // Half the text width is taken off before truncating; truncating the position first
          // could shift a number by one pixel.
          const int x = static_cast<int>(positions[static_cast<size_t>(i)] - w / 2.0);
          g->TextOutW(Font(1).get(), kTicks, x, y, text, static_cast<int>(text.size()));
        }
      // The track runs from the first position to the last, 2 pixels thick around the thumb's
      // middle at 60 + 12 = 72. The thumb is painted after it and hides the part beneath.
      g->FillRectLtrb(kTicks, 32, 71, 220, 73);
      // The thumb at step 5: 94 pixels in.
      g->FillRectLtrb(kThumb, 20 + 94, 60, 20 + 94 + 24, 84);
    });
    const QImage drawn = Draw(*s);
    EXPECT_EQ(drawn, expected) << distance;
    if (distance == 3) drawn.save(QStringLiteral(PROJ_GRAB_DIR "/widgets_slider_ticks.png"));
  }
}

TEST_F(Slider, ATransparentBackgroundDrawsNoTicks) {
  auto s = Make(212, 10);
  s->SetTicksType(CDrawSlider::kTicksBoth);
  s->SetBkMode(CDrawSlider::kBkTransparent);
  // The chosen sides stay stored, but the transparent mode switches the ticks off.
  EXPECT_FALSE(s->TicksOn());
  const QImage drawn = Draw(*s);
  // No thumb image was set, so the whole surface must keep its colour, the track's place included.
  EXPECT_TRUE(Filled(drawn, RECT{0, 0, kWidth, kHeight}, kBack));
}

TEST_F(Slider, AVerticalSliderStartsAtTheBottomWithTheThumbAcross) {
  auto s = Make(160, 10, FALSE);
  s->SetThumbWidth(10);   // along the track: its height
  s->SetThumbHeight(30);  // across: its width
  ASSERT_TRUE(s->SetThumbImage(m_thumb));
  s->SetTicksType(CDrawSlider::kTicksFirst);
  // The lowest value belongs to the largest y, so positions run from 215 up to 65, each half the
  // 10 pixel thumb inside the widget's 60 to 220.
  Reg(m_reg)->SetValueU8(0);
  const std::vector<double> positions = Positions(Layout(*s));
  EXPECT_DOUBLE_EQ(positions.front(), 60 + 160 - 5);
  EXPECT_DOUBLE_EQ(positions.back(), 60 + 5);
  QImage drawn = Draw(*s);
  // Position 0 at the bottom: the thumb's bottom edge on the widget's.
  EXPECT_TRUE(Filled(drawn, RECT{20, 210, 50, 220}, kThumb));
  // One pixel above the thumb, at the widget's left edge and so away from the track line in the
  // middle.
  EXPECT_EQ(drawn.pixel(20, 209), kSliderBk);
  // Marks on the left: 5 wide, 1 high, at the bottom position; the track line.
  EXPECT_TRUE(Filled(drawn, RECT{13, 215, 18, 216}, kTicks));
  // The line is centred on the thumb's width of 30, at x = 35. It is checked down to 210, where
  // the thumb starts to cover it.
  EXPECT_TRUE(Filled(drawn, RECT{20 + 15 - 1, 65, 20 + 15 + 1, 210}, kTicks));
  Reg(m_reg)->SetValueU8(100);
  drawn = Draw(*s);
  EXPECT_TRUE(Filled(drawn, RECT{20, 60, 50, 70}, kThumb));
  drawn.save(QStringLiteral(PROJ_GRAB_DIR "/widgets_slider_vertical.png"));
}

// A thumb inset of minus a billion makes the track of a 200-pixel slider over
// two billion pixels long, room for INT_MAX steps: only the steps that can
// show are walked and drawn, none listed.
TEST_F(Slider, AFarLongerTrackWalksOnlyTheStepsThatShow) {
  // The register's range has to be at least as large as the step count, or the range placeholder
  // would come first.
  const int wide = AddReg([](IProjReg* r) { return r->SetTypeU32(0, 0, 0xFFFFFFFFu); });
  for (const BOOL horz : {TRUE, FALSE}) {
    auto s = Make(200, INT_MAX, horz);
    s->SetRegPos(wide);
    // The inset counts at both ends, so the track is about 2.4 billion pixels long. Over
    // 2147483647 steps that is about 1.12 pixels each, just enough to pass the size check.
    s->SetThumbX(-1200000000);
    s->SetTicksType(CDrawSlider::kTicksFirst);
    const SliderLayout layout = Layout(*s);
    ASSERT_EQ(layout.steps, INT_MAX);
    ASSERT_GE(layout.pxPerStep, 1.0);
    // Along the track the widget spans 20..220 (horizontal) or 60..260.
    const double lo = horz ? 20 : 60, hi = lo + 200;
    // Starting at -1 lets step 0 pass the rising-order check.
    int64_t visited = 0, last = -1;
    // Step numbers rise in both directions, but the positions of a vertical slider fall, so the
    // starting bound is the opposite extreme.
    double previous = horz ? -DBL_MAX : DBL_MAX;
    layout.ForSteps(lo, hi, [&](int64_t i, double p) {
      EXPECT_GT(i, last);
      EXPECT_TRUE(horz ? p > previous : p < previous) << p;
      EXPECT_TRUE(p >= lo && p <= hi) << p;
      last = i;
      previous = p;
      ++visited;
    });
    // 200 / 1.12 is about 179 steps; the tolerance of 2 covers a step gained or lost at the
    // window's edges.
    EXPECT_NEAR(static_cast<double>(visited), 200 / layout.pxPerStep, 2.0) << horz;
    // The marks of the first side: above a horizontal track, left of a vertical one.
    const QImage drawn = Draw(*s);
    int marks = 0;
    for (int k = 0; k < (horz ? kWidth : kHeight); ++k) {
      // Row 53 and column 13 are the outer edge of the marks, clear of the track line, so a
      // tick-coloured pixel there is a mark.
      if (drawn.pixel(horz ? k : 13, horz ? 53 : k) != kTicks) continue;
      // One pixel of slack at the low end allows for a mark whose position falls just before the
      // edge.
      EXPECT_TRUE(k >= lo - 1 && k <= hi) << k;
      ++marks;
    }
    EXPECT_GT(marks, 150) << horz;
  }
}

TEST_F(Slider, SetterRules) {
  CDrawSlider s(0, 0);
  EXPECT_FALSE(s.SetTouch(1));
  EXPECT_TRUE(s.SetTouch(-1));
  EXPECT_FALSE(s.SetNotification(2));
  EXPECT_FALSE(s.SetSteps(-1));
  EXPECT_FALSE(s.SetTicksDistance(0));
  EXPECT_FALSE(s.SetThumbWidth(1024));
  EXPECT_TRUE(s.SetThumbWidth(1023));
  EXPECT_FALSE(s.SetThumbHeight(0));
  s.SetTicksType(42);  // any value
  EXPECT_EQ(s.GetTicksType(), 42);
  s.SetTicksType(0);
  s.SetTicksColor(0xFF123456);  // only while a side is chosen
  EXPECT_EQ(s.GetTicksColor(), kTicks);
  // A background colour of 0 leaves the old colour in place.
  s.SetBkColor(0);
  EXPECT_EQ(s.GetBkColor(), kSliderBk);
  EXPECT_FALSE(s.SetBkImage(m_thumb));  // not in image mode
  s.SetBkMode(2);
  ASSERT_TRUE(s.SetBkImage(m_thumb));
  // Leaving image mode drops the image, so a later return to mode 2 has to set it again.
  s.SetBkMode(1);
  EXPECT_FALSE(s.GetBkImage());
}

TEST_F(Slider, SaveAndReloadKeepEveryField) {
  auto s = Make(150, 5);
  s->SetHorz(FALSE);
  s->SetTouch(-1);
  s->SetNotification(1);
  // The image mode comes before the image and the side before the tick colour, because in the
  // other order those setters would refuse the value and the reload would have nothing to compare.
  s->SetBkMode(2);
  ASSERT_TRUE(s->SetBkImage(m_thumb));
  s->SetTicksType(2);
  s->SetTicksDistance(2);
  s->SetTicksColor(0xFF010203);
  s->SetTicksShowNum(TRUE);
  s->SetTicksFont(1);
  ASSERT_TRUE(s->SetThumbImage(m_thumb));
  s->SetThumbX(3);
  s->SetThumbY(-4);
  s->SetThumbWidth(11);
  s->SetThumbHeight(12);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<Item Type=\"Slider\"/>"), S_OK);
  CVelXmlNode item = doc.Root();
  s->Save(item);
  CDrawSlider back(0, 0);
  // Loading from the document's root, not from item, shows that Save wrote into the document
  // itself.
  back.Load(doc.Root());
  EXPECT_FALSE(back.GetHorz());
  EXPECT_EQ(back.GetTouch(), -1);
  EXPECT_EQ(back.GetNotification(), 1);
  EXPECT_EQ(back.GetRegAddress(), m_reg);
  EXPECT_EQ(back.GetSteps(), 5);
  EXPECT_EQ(back.GetBkMode(), 2);
  EXPECT_TRUE(back.GetBkImage());
  EXPECT_EQ(back.GetTicksType(), 2);
  EXPECT_EQ(back.GetTicksDistance(), 2);
  EXPECT_EQ(back.GetTicksColor(), 0xFF010203u);
  EXPECT_TRUE(back.GetTicksShowNum());
  EXPECT_EQ(back.GetTicksFont(), 1);
  EXPECT_TRUE(back.GetThumbImage());
  EXPECT_EQ(back.GetThumbX(), 3);
  EXPECT_EQ(back.GetThumbY(), -4);
  EXPECT_EQ(back.GetThumbWidth(), 11);
  EXPECT_EQ(back.GetThumbHeight(), 12);
}

// Adds a slider placed in the project, with no register bound, and a shown property page attached
// to it. Edits made through the page can therefore be undone with the project's history.
class SliderPage : public Slider {
 protected:
  void SetUp() override {
    Slider::SetUp();
    m_obj = Place(new CDrawSlider(10, 20));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(200, 40);
    m_page = std::make_unique<CDrawSliderProp>();
    m_page->resize(320, 640);
    m_page->show();
    m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  }
  void TearDown() override {
    // The page goes before the base tear-down, since it is still attached to the placed slider.
    m_page.reset();
    Slider::TearDown();
  }
  template <class T>
  T* Ctrl(int id) {
    return PageCtrl<T>(*m_page, id);
  }
  // Asks whether the control would show within the page, so the answer does not depend on the
  // page's own window.
  bool Shown(int id) { return Ctrl<QWidget>(id)->isVisibleTo(m_page.get()); }
  void Choose(int id, int index) { ChooseItem(*m_page, id, index); }
  void Click(int id, const QString& link = QStringLiteral("Link")) { ClickLink(*m_page, id, link); }
  void Enter(int id, const QString& text) {
    // Sets the text and emits the end-of-entry signal directly, so neither keyboard focus nor key
    // events are involved.
    Ctrl<CPropCtrlEdit>(id)->setText(text);
    emit Ctrl<CPropCtrlEdit>(id)->EntryFinished();
  }
  CDrawSlider* m_obj = nullptr;
  std::unique_ptr<CDrawSliderProp> m_page;
};

TEST_F(SliderPage, TickControlsShowWhileTicksAreOn) {
  EXPECT_TRUE(Shown(1662));
  EXPECT_FALSE(Shown(2011));
  Choose(1662, 3);
  EXPECT_EQ(m_obj->GetTicksType(), 3);
  EXPECT_TRUE(Shown(2011));
  EXPECT_TRUE(Shown(1663));
  EXPECT_TRUE(Shown(1664));
  // The font control depends on two choices: a side for the ticks and numbers being on.
  EXPECT_FALSE(Shown(1668));
  Choose(1664, 0);  // "是"
  EXPECT_TRUE(m_obj->GetTicksShowNum());
  EXPECT_TRUE(Shown(1668));
  EXPECT_TRUE(WriteGrab(*m_page, QStringLiteral("widgets_slider_page")));
  Choose(1656, 0);  // transparent: no ticks, no background link
  for (const int id : {1662, 2011, 1663, 1664, 1668, 1657, 1658}) EXPECT_FALSE(Shown(id)) << id;
  // One record each for the side, the numbers and the background mode; hiding controls adds none.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(m_obj->GetTicksType(), 0);
}

TEST_F(SliderPage, RefusedThumbSizesArePutBack) {
  Enter(2008, QStringLiteral("1024"));
  EXPECT_EQ(m_obj->GetThumbWidth(), 24);
  EXPECT_EQ(Ctrl<CPropCtrlEdit>(2008)->text(), QStringLiteral("24"));
  Enter(2008, QStringLiteral("1023"));
  EXPECT_EQ(m_obj->GetThumbWidth(), 1023);
  Enter(2006, QStringLiteral("-1"));
  EXPECT_EQ(Ctrl<CPropCtrlEdit>(2006)->text(), QStringLiteral("0"));
  Enter(2010, QStringLiteral("-7"));
  EXPECT_EQ(m_obj->GetThumbY(), -7);
  // The two accepted entries, 1023 and -7. A refused entry puts the old text back and leaves no
  // record.
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_EQ(m_obj->GetThumbWidth(), 24);
}

// The thumb's offsets go into the compiled record as half the thumb plus the
// offset, 0..65535: with the 24-pixel default thumb, -12 and 65523 are the
// ends the page takes.
TEST_F(SliderPage, ThumbOffsetsTheRecordCannotPlaceAreRefused) {
  // With half the thumb at 12: 12 - 13 = -1 and 12 + 65524 = 65536 fall outside, 12 - 12 = 0 and
  // 12 + 65523 = 65535 just fit. Each refused value precedes the accepted one for its control, so
  // the kept value is still the default 0.
  const struct {
    int id;
    const char* typed;
    int kept;
  } cases[] = {{2007, "-13", 0}, {2007, "-12", -12}, {2010, "65524", 0}, {2010, "65523", 65523}};
  for (const auto& c : cases) {
    Enter(c.id, QString::fromLatin1(c.typed));
    EXPECT_EQ(c.id == 2007 ? m_obj->GetThumbX() : m_obj->GetThumbY(), c.kept) << c.typed;
    EXPECT_EQ(Ctrl<CPropCtrlEdit>(c.id)->text(), QString::number(c.kept)) << c.typed;
  }
  EXPECT_EQ(UndoAll(), 2);
}

TEST_F(SliderPage, ACropResizesTheSliderAndOneUndoRestoresBoth) {
  Choose(1656, 2);
  m_shell.file = m_thumb;
  Click(1657);
  ASSERT_TRUE(m_obj->GetBkImage());
  EXPECT_TRUE(Shown(1658));
  // The crop is 82 - 2 = 80 wide and 33 - 3 = 30 high, and the slider takes that size.
  m_shell.crop = RECT{2, 3, 82, 33};
  Click(1658);
  EXPECT_TRUE(m_obj->GetBkImage()->GetCropEnabled());
  EXPECT_EQ(m_obj->GetRect().right - m_obj->GetRect().left, 80);
  EXPECT_EQ(m_obj->GetRect().bottom - m_obj->GetRect().top, 30);
  History().undo();
  EXPECT_FALSE(m_obj->GetBkImage()->GetCropEnabled());
  EXPECT_EQ(m_obj->GetRect().right - m_obj->GetRect().left, 200);
  EXPECT_EQ(m_obj->GetRect().bottom - m_obj->GetRect().top, 40);
  // Undoing the mode brings the background image back.
  Choose(1656, 1);
  // The mode change drops the image, so its undo record has to carry the image as well as the
  // mode.
  EXPECT_FALSE(m_obj->GetBkImage());
  History().undo();
  EXPECT_TRUE(m_obj->GetBkImage());
}

TEST_F(SliderPage, ThumbLinksStartInTheThemesOrTheLastFolder) {
  m_shell.file = m_thumb;
  Click(1667, QStringLiteral("predefined"));
  EXPECT_EQ(m_shell.lastFolder, QStringLiteral(PROJ_BIN_DIR "/themes/slider"));
  ASSERT_TRUE(m_obj->GetThumbImage());
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(1667)->GetMarkup().contains(QStringLiteral(">TESTTHUMB.PNG</a>")))
      << Ctrl<CPropCtrlLink>(1667)->GetMarkup().toStdString();
  Click(1667, QStringLiteral("custom"));  // the same file: no entry
  // The custom link passes no folder to the dialog, unlike the predefined one, which starts in the
  // slider themes.
  EXPECT_TRUE(m_shell.lastFolder.isEmpty());
  m_shell.color = 0xFF00FF00;
  // In colour mode this link picks a colour; in image mode, as in the crop test, the same control
  // picks a file.
  Click(1657);
  EXPECT_EQ(m_obj->GetBkColor(), 0xFF00FF00u);
  EXPECT_EQ(GetLastColor(), 0xFF00FF00u);
  m_shell.regAddress = m_reg;
  Click(1660);
  EXPECT_EQ(m_obj->GetRegAddress(), m_reg);
  // Thumb image, colour and register make three; choosing the same file again added nothing.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_FALSE(m_obj->GetThumbImage());
  EXPECT_EQ(m_obj->GetRegAddress(), -1);
}

}  // namespace
