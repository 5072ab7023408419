// The page runtime with the simulated screen: loading pages and controls,
// switching pages with their show and hide data, focus, capture, touches, keys,
// control timers, refresh, painting, brightness and layout.
#include <gtest/gtest.h>

#include "pageimage.h"
#include "simcore/drawshapes.h"
#include "simcore/pagemgr.h"
#include "simcore/regapi.h"
#include "simcore/regobj.h"

namespace {

// Tests here build a TestPageImage in memory, load it through the fixture and judge the result by
// what comes out: composed pixels, rectangles recorded by the window, log lines and register
// results. Image pages are assigned before any control or send data is added, because the offsets
// handed out depend on the number of pages and registers. Where a test must see the events a
// control receives, it shows a local HandPage of Probes over a loaded image, and takes that page
// off the screen before it goes out of scope.
class PagesTest : public PageRuntimeTest {
 protected:
  // The RGB565 pixel of the composed screen at screen point (x, y).
  uint16_t Pixel(int x, int y) {
    const RECT& s = m_screen->GetScreenRect();
    QImage pixels;
    // Right and bottom are exclusive, so this clip is one pixel. The 0xDEAD marker matches no
    // colour the tests expect, so a refused composition shows up as a failed comparison.
    if (!m_screen->Compose({s.left + x, s.top + y, s.left + x + 1, s.top + y + 1}, pixels)) return 0xDEAD;
    return *reinterpret_cast<const uint16_t*>(pixels.constBits());
  }
};

// ---- Loading ------------------------------------------------------------------------

TEST_F(PagesTest, LoadsPagesIntoTheirListsAndShowsTheFirstForStartPageNone) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}, {PRJ_PAGE_PAGE, 3}, {PRJ_PAGE_MENU, 5120}};
  // The detail offset is fixed at this call: 104 + 3 pages x 24 + 9 registers x 20 = 356. A page
  // added afterwards would shift the blob by 24 bytes and leave the control pointing at the wrong
  // place.
  image.pages[1].ctrls = {image.Rect(7, 0, 0, 10, 10, 0xF800)};
  ASSERT_TRUE(Load(image));
  EXPECT_EQ(Pages().GetAll().GetCount(), 3);
  EXPECT_EQ(Pages().GetPages().GetCount(), 2);
  EXPECT_EQ(Pages().GetMenus().GetCount(), 1);
  EXPECT_EQ(Pages().GetKeyboards().GetCount(), 0);
  // Lookup by id and by position differ: id 3 sits at position 1, while position 3 is past the end
  // of the three pages and gives null.
  EXPECT_EQ(Pages().GetAll().FindById(3), Pages().GetPages().GetAt(1));
  EXPECT_EQ(Pages().GetAll().FindById(4), nullptr);
  EXPECT_EQ(Pages().GetAll().GetAt(3), nullptr);
  EXPECT_EQ(Pages().GetAll().IndexOf(Pages().GetMenus().GetAt(0)), 2);
  EXPECT_EQ(Pages().GetAll().FindById(3)->ControlById(7)->GetKind(), DRAW_KIND_RECT);
  EXPECT_EQ(m_screen->GetPage(), Pages().GetAll().GetAt(0));  // start page 0xFFFF
  EXPECT_TRUE(m_window.active);
  EXPECT_TRUE(m_screen->IsTimerRunning(PAGE_TIMER_REFRESH));  // interval 0 runs at the smallest period
}

TEST_F(PagesTest, AStartPageBeyondTheTableShowsNone) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // With a single page of id 0, the value 4 fits neither a position nor an id. The load still
  // succeeds; there is just no page on the screen.
  image.startPage = 4;
  ASSERT_TRUE(Load(image));
  EXPECT_EQ(m_screen->GetPage(), nullptr);
}

// Each case puts a bad control behind a good one on the middle page of three. The load still
// reports success, but page 2 is missing afterwards, so a bad control ends the reading of pages
// without unloading what came before.
TEST_F(PagesTest, FailedControlsStopLoadingWithTheirLine) {
  struct Case {
    const char* what;
    std::function<PRJ_CTRL(TestPageImage&)> ctrl;
    const char* line;
  };
  const Case cases[] = {
      {"unknown type", [](TestPageImage& i) { return i.Ctrl(16, 9, 0, 0, 4, 4, i.Add(uint32_t{0})); },
       "Unrecognized control in page id(1), control id(9)\r\n"},
      {"keyboard box sub-kind 3",
       [](TestPageImage& i) {
         Bytes detail(30, 0);
         detail[28] = 3;
         // Add aligns the blob and returns the offset of this first byte; the other 29 bytes are
         // appended directly behind it, so the 30-byte record stays contiguous and byte 28 keeps
         // its place.
         uint32_t at = i.Add(detail[0]);
         i.blob.insert(i.blob.end(), detail.begin() + 1, detail.end());
         return i.Ctrl(PRJ_CTRL_KBINPUT, 9, 0, 0, 4, 4, at);
       },
       "Unrecognized control in page id(1), control id(9)\r\n"},
      {"detail offset -1", [](TestPageImage& i) { return i.Ctrl(PRJ_CTRL_LINE, 9, 0, 0, 4, 4, kPrjNone32); },
       "Error loading control in page id(1), control id(9)\r\n"},
      {"detail past the data", [](TestPageImage& i) { return i.Ctrl(PRJ_CTRL_RECT, 9, 0, 0, 4, 4, 0x7FFFFFFE); },
       "Error loading control in page id(1), control id(9)\r\n"},
      {"register image without its register",
       [](TestPageImage& i) {
         // The image has nine registers, so 99 names none of them.
         return i.Ctrl(PRJ_CTRL_IMAGE, 9, 0, 0, 4, 4, i.Add(PRJ_IMAGE_REF{0, 0, 0, 99}));
       },
       "Error loading control in page id(1), control id(9)\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}, {PRJ_PAGE_PAGE, 1}, {PRJ_PAGE_PAGE, 2}};
    // The braces evaluate from left to right, so the rectangle's detail enters the blob before the
    // case adds its own. Both need the page list above to be complete.
    image.pages[1].ctrls = {image.Rect(8, 0, 0, 4, 4, 0), c.ctrl(image)};
    // The log outlives the loop pass; without clearing it, the count of one line below would
    // include the previous case.
    m_log.lines.clear();
    ASSERT_TRUE(Load(image));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], QString::fromUtf8(c.line));
    // The pages before stay, the failed one keeps what loaded before the failure.
    ASSERT_EQ(Pages().GetAll().GetCount(), 2);
    EXPECT_EQ(Pages().GetAll().GetAt(1)->GetControlCount(), 1);
  }
}

TEST_F(PagesTest, PageRecordFailures) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}, {PRJ_PAGE_PAGE, 1}, {7, 2}};
  image.pages[1].ctrls = {image.Rect(8, 0, 0, 4, 4, 0)};
  // The page has one control, at position 0, so position 1 is the first one out of range.
  image.pages[1].defaultCtrl = 1;  // outside the controls
  ASSERT_TRUE(Load(image));
  EXPECT_EQ(Pages().GetAll().GetCount(), 2);

  TestPageImage keyboard;
  keyboard.pages = {{PRJ_PAGE_PAGE, 0}, {PRJ_PAGE_KEYBOARD, 4096}};
  // The keyboard has a control, but a rectangle cannot serve as its input box.
  keyboard.pages[1].ctrls = {keyboard.Rect(8, 0, 0, 4, 4, 0)};
  m_log.lines.clear();
  ASSERT_TRUE(Load(keyboard));
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], QStringLiteral("键盘(ID=4096)丢失输入框控件。"));
  // A keyboard without an input box is reported in the log, yet it stays in the list.
  EXPECT_EQ(Pages().GetKeyboards().GetCount(), 1);
}

// ---- Showing pages and their data ------------------------------------------------------------------

TEST_F(PagesTest, SwitchingPagesSendsShowAndHideData) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}, {PRJ_PAGE_PAGE, 1}, {PRJ_PAGE_PAGE, 2}, {PRJ_PAGE_KEYBOARD, 4096}};
  image.pages[0].ctrls = {image.Rect(1, 0, 0, 4, 4, 0)};
  image.pages[0].showData = image.SendData({0xA1, 0x01});
  image.pages[0].hideData = image.SendData({0xA1, 0x02});
  image.pages[1].ctrls = {image.Rect(2, 0, 0, 4, 4, 0)};
  image.pages[1].showData = image.SendData({0xB1});
  // No controls: the data offsets are not taken.
  image.pages[2].showData = image.SendData({0xC1});
  image.pages[2].hideData = image.SendData({0xC2});
  ASSERT_TRUE(Load(image));
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xA1, 0x01}}));

  m_window.Clear();
  // Writing the id of the page already shown gives 1 instead of REG_OK, which lets a caller tell
  // "nothing to do" from a real switch.
  EXPECT_EQ(RegSetInt(0xFF02, 0, FALSE), 1);  // the page shown: nothing repainted, nothing sent
  EXPECT_TRUE(m_window.invalid.empty());
  EXPECT_EQ(Sent().size(), 1u);

  EXPECT_EQ(RegSetInt(0xFF02, 1, FALSE), REG_OK);
  EXPECT_EQ(m_screen->GetPage()->GetId(), 1);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xA1, 0x01}, {0xA1, 0x02}, {0xB1}}));
  EXPECT_FALSE(m_window.invalid.empty());
  EXPECT_TRUE(m_window.erased.back());

  // Going to page 2 and back adds one entry: page 1 has no hide data, page 2 sends nothing, and
  // returning sends 0xB1 again, so 3 becomes 4.
  EXPECT_EQ(RegSetInt(0xFF02, 2, FALSE), REG_OK);
  EXPECT_EQ(RegSetInt(0xFF02, 1, FALSE), REG_OK);
  EXPECT_EQ(Sent().size(), 4u);  // page 2 sent nothing either way
  EXPECT_EQ(Pages().GetAll().FindById(2)->GetDefaultFocus(), nullptr);

  // The id exists, but a keyboard cannot be shown through the page register; the write is refused
  // and page 1 stays.
  EXPECT_EQ(RegSetInt(0xFF02, 4096, FALSE), REG_NOT_APPLY);  // a keyboard
  EXPECT_EQ(m_screen->GetPage()->GetId(), 1);

  m_app->Runtime().Unload();  // the shown page is hidden first
  EXPECT_EQ(m_screen->GetPage(), nullptr);
  EXPECT_FALSE(m_window.active);
  EXPECT_FALSE(m_screen->IsTimerRunning(PAGE_TIMER_REFRESH));
}

// Register 0xFF0E mirrors the focus of the shown page in both directions, and a write to 0xFF0F
// reaches the focused control as a key.
TEST_F(PagesTest, FocusRegisterAndKeys) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  ASSERT_TRUE(Load(image));
  int value = 0;
  EXPECT_EQ(RegGetInt(0xFF0E, &value), REG_NOT_APPLY);  // no focused control: a host read goes unanswered

  HandPage<CPageNormal> page(Pages(), 50);
  Probe* a = page.AddProbe({0, 0, 10, 10});
  Probe* b = page.AddProbe({20, 0, 30, 10}, false);
  m_screen->ShowPage(&page);
  EXPECT_EQ(RegSetInt(0xFF0E, a->GetId(), FALSE), REG_OK);
  EXPECT_EQ(page.GetFocus(), a);
  EXPECT_EQ(RegGetInt(0xFF0E, &value), REG_OK);
  EXPECT_EQ(value, a->GetId());
  EXPECT_FALSE(page.SetFocus(b));  // refuses the focus: nothing changes
  EXPECT_EQ(page.GetFocus(), a);
  EXPECT_EQ(RegSetInt(0xFF0F, 13, FALSE), REG_OK);
  EXPECT_EQ(a->events.back(), "key 13");
  // Hiding a page clears its live focus but remembers the control, so that the page can give the
  // focus back when it returns.
  m_screen->ShowPage(nullptr);
  EXPECT_EQ(page.GetFocus(), nullptr);
  EXPECT_EQ(page.GetFocusToRestore(), a);
}

// ---- Touches and capture ------------------------------------------------------------------------------

TEST_F(PagesTest, TouchesGoToTheEarlierControlAndRespectTouchEnable) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  ASSERT_TRUE(Load(image));
  HandPage<CPageNormal> page(Pages(), 50);
  Probe* top = page.AddProbe({0, 0, 20, 20});
  Probe* below = page.AddProbe({10, 10, 30, 30});
  m_screen->ShowPage(&page);
  const POINT o = m_screen->GetOrigin();
  // Point (15, 15) lies in both probes, since they overlap from 10 to 20. The one added first
  // wins, and the other hears nothing.
  m_screen->OnMouseDown({o.x + 15, o.y + 15});
  m_screen->OnMouseUp({o.x + 15, o.y + 15});
  EXPECT_EQ(top->events, (std::vector<std::string>{"down 15,15", "up 15,15"}));
  EXPECT_TRUE(below->events.empty());

  // With touch switched off the press is dropped, but the release is still delivered, so the list
  // below holds an "up" without a "down".
  ASSERT_EQ(RegSetInt(0xFF0B, 0, FALSE), REG_OK);
  top->events.clear();
  m_screen->OnMouseDown({o.x + 5, o.y + 5});
  m_screen->OnMouseUp({o.x + 5, o.y + 5});
  EXPECT_EQ(top->events, (std::vector<std::string>{"up 5,5"}));
  m_screen->ShowPage(nullptr);
}

TEST_F(PagesTest, APointOutsideTheScreenReachesOnlyTheCapturingControl) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  ASSERT_TRUE(Load(image));
  HandPage<CPageNormal> page(Pages(), 50);
  // This probe reaches past the screen's top left corner and so contains (-5, -5). It gets the
  // press there without holding the capture; probe b does not cover that point.
  Probe* a = page.AddProbe({-100, -100, 100, 100});
  Probe* b = page.AddProbe({0, 0, 10, 10});
  m_screen->ShowPage(&page);
  m_screen->OnMouseDown({0, 0});  // window point (0, 0) is (-5, -5) on the screen
  EXPECT_EQ(a->events, (std::vector<std::string>{"down -5,-5"}));
  a->events.clear();

  ASSERT_TRUE(page.SetCapture(b));
  EXPECT_TRUE(m_screen->HasMouse());
  // Window point (1, 1) is (-4, -4) on the screen, outside b. The capture overrides the hit test,
  // so b receives both events and a, which covers the points, receives none.
  m_screen->OnMouseMove({1, 1});
  m_screen->OnMouseDown({0, 0});
  EXPECT_TRUE(a->events.empty());
  EXPECT_EQ(b->events, (std::vector<std::string>{"move", "down -5,-5"}));
  // Another control taking the capture makes the first lose it.
  ASSERT_TRUE(page.SetCapture(a));
  EXPECT_EQ(b->events.back(), "lost");
  // The window losing the mouse ends the page's capture too: the holder is told and nobody takes
  // its place.
  m_screen->OnCaptureChanged();
  EXPECT_EQ(a->events.back(), "lost");
  EXPECT_EQ(page.GetCapture(), nullptr);
  m_screen->ShowPage(nullptr);
}

TEST_F(PagesTest, AReleaseOnAMenuReturnsWithTheOpenersFocus) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  ASSERT_TRUE(Load(image));
  HandPage<CPageNormal> opener(Pages(), 50);
  opener.AddProbe({0, 0, 10, 10});
  Probe* field = opener.AddProbe({20, 0, 30, 10});
  HandPage<CMenuObj> menu(Pages(), 5150);
  Probe* item = menu.AddProbe({0, 0, 10, 10});
  m_screen->ShowPage(&opener);
  // The second probe is focused on purpose: a return that merely picked the first focusable
  // control would fail the check at the end.
  ASSERT_TRUE(opener.SetFocus(field));
  menu.Open(0);
  ASSERT_EQ(m_screen->GetPage(), &menu);
  EXPECT_EQ(menu.GetOpener(), &opener);
  const POINT o = m_screen->GetOrigin();
  // No press comes first. The release alone reaches the menu's control and then closes the menu,
  // in that order, since the control has recorded it by the time the opener is back.
  m_screen->OnMouseUp({o.x + 5, o.y + 5});
  EXPECT_EQ(item->events.back(), "up 5,5");
  EXPECT_EQ(m_screen->GetPage(), &opener);
  EXPECT_EQ(opener.GetFocus(), field);
  m_screen->ShowPage(nullptr);
}

// ---- Control timers ------------------------------------------------------------------------------------

TEST_F(PagesTest, ControlTimersRunOnTheTickAtTwentyMillisecondsAtMost) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  ASSERT_TRUE(Load(image));
  uint32_t now = 1000;
  // The clock reads the local variable, so the test moves time by changing it and never waits.
  Pages().SetTickSource([&now] { return now; });
  HandPage<CPageNormal> page(Pages(), 50);
  Probe* a = page.AddProbe({0, 0, 10, 10});
  Probe* b = page.AddProbe({0, 0, 10, 10});
  m_screen->ShowPage(&page);
  EXPECT_FALSE(m_screen->IsTimerRunning(PAGE_TIMER_CONTROLS));
  // The requested 5 ms is raised to the smallest period, 20 ms. Starting the first timer also
  // starts the window timer that drives the page's timers.
  a->StartTimer(1, 5);
  EXPECT_TRUE(m_screen->IsTimerRunning(PAGE_TIMER_CONTROLS));
  ASSERT_EQ(page.GetTimers().size(), 1u);
  EXPECT_EQ(page.GetTimers()[0].period, 20u);
  int fired = 0;
  // Eleven ticks run, from 1000 to 1300. The first sees no time elapsed; the other ten each come
  // 30 ms after the last firing, more than the 20 ms period.
  for (now = 1000; now <= 1300; now += 30) {
    page.OnTimer(PAGE_TIMER_CONTROLS);
    fired = static_cast<int>(a->events.size());
  }
  EXPECT_EQ(fired, 10);  // every 30 ms tick after the first, never twice within 20 ms

  // A callback that stops every other timer, then switches the page.
  b->StartTimer(2, 20);
  a->StartTimer(3, 20);
  // The callback empties the timer list and hides the page while the page is still working through
  // that same tick, so the loop there must not hold on to entries or positions across a callback.
  a->onTimer = [&] {
    b->StopTimer(2);
    a->StopTimer(1);
    a->StopTimer(3);
    m_screen->ShowPage(nullptr);
  };
  // After 100 ms all three timers are due together, so the stops hit timers that would otherwise
  // fire in this tick.
  now += 100;
  page.OnTimer(PAGE_TIMER_CONTROLS);
  EXPECT_TRUE(page.GetTimers().empty());
  EXPECT_FALSE(m_screen->IsTimerRunning(PAGE_TIMER_CONTROLS));
  EXPECT_EQ(page.FindTimer(a, 1), -1);
}

// ---- Refresh, painting, brightness and layout -------------------------------------------------------------

TEST_F(PagesTest, RegisterImagesRepaintAfterTheirRegisterChanges) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_IMAGE, 1, 0, 0, 4, 4, image.Add(PRJ_IMAGE_REF{20, 0, 0, 3})),
                          image.Ctrl(PRJ_CTRL_IMAGE, 2, 10, 0, 12, 2, image.Add(PRJ_IMAGE_REF{1, 0, 0, 1}))};
  ASSERT_TRUE(Load(image));
  CPageObj* page = m_screen->GetPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetControl(0)->GetKind(), DRAW_KIND_IMAGE_REG);
  EXPECT_EQ(page->GetControl(1)->GetKind(), DRAW_KIND_IMAGE);
  EXPECT_EQ(page->GetControl(0)->ImageIdOf(PRJ_IMAGE_REF{20, 0, 0, 3}), 13);  // 10 + register 3 holding 3
  EXPECT_EQ(Pixel(0, 0), 0x07E0);                                             // image 13
  EXPECT_EQ(Pixel(10, 0), 0x001F);                                            // image 1

  // This refresh uses up whatever loading left to repaint, so the next one, after the record is
  // cleared, shows the idle state.
  page->Refresh();
  m_window.Clear();
  page->Refresh();
  EXPECT_TRUE(m_window.invalid.empty());      // a fixed image never repaints on its own
  ASSERT_EQ(RegSetInt(3, 0, FALSE), REG_OK);  // id 10: no such image, what lies below shows
  page->Refresh();
  const POINT o = m_screen->GetOrigin();
  ASSERT_EQ(m_window.invalid.size(), 1u);
  EXPECT_EQ(m_window.invalid[0], (RECT{o.x, o.y, o.x + 4, o.y + 4}));
  EXPECT_FALSE(m_window.erased[0]);

  m_window.Clear();
  ASSERT_EQ(RegSetInt(0xFF01, 100, FALSE), REG_OK);
  // Clear leaves this counter alone, so 1 also means that nothing earlier in the test forced an
  // immediate repaint.
  EXPECT_EQ(m_window.updates, 1);  // repainted at once
  m_window.Clear();
  page->Refresh();
  ASSERT_EQ(m_window.invalid.size(), 1u);
  EXPECT_TRUE(m_window.erased[0]);  // the whole screen
  EXPECT_EQ(m_window.invalid[0], (RECT{0, 0, 810, 490}));
}

TEST_F(PagesTest, BrightnessDarkensTheScreen) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.pages[0].ctrls = {image.Rect(1, 0, 0, 800, 480, 0xFFFF)};
  ASSERT_TRUE(Load(image));
  struct Case {
    int brightness;
    int low, high;  // the red channel's 5 bits
  };
  // The bounds for 128 allow either rounding: 31 x 128 / 255 is about 15.6, which gives 15 or 16.
  for (const Case& c : {Case{255, 31, 31}, Case{0, 0, 0}, Case{128, 15, 16}}) {
    SCOPED_TRACE(c.brightness);
    // The register already holds 255 in the first case, so any result that is not negative passes,
    // not just REG_OK.
    ASSERT_EQ(RegSetInt(0xFF01, c.brightness, FALSE) >= 0, true);
    // A clip that also holds the border takes the composed path.
    const RECT& s = m_screen->GetScreenRect();
    QImage pixels;
    // The clip starts one pixel left of the screen: pixel 0 is border and pixel 1 is the screen's
    // first column.
    ASSERT_TRUE(m_screen->Compose({s.left - 1, s.top, s.left + 2, s.top + 1}, pixels));
    const uint16_t border = reinterpret_cast<const uint16_t*>(pixels.constBits())[0];
    const uint16_t screen = reinterpret_cast<const uint16_t*>(pixels.constBits())[1];
    EXPECT_EQ(border, 0);
    EXPECT_GE(screen >> 11, c.low);
    EXPECT_LE(screen >> 11, c.high);
  }
}

TEST_F(PagesTest, LayoutCentresOrKeepsTheBorder) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  ASSERT_TRUE(Load(image));
  EXPECT_EQ(m_window.total, (SIZE{810, 490}));
  m_screen->Layout({100, 100});
  EXPECT_EQ(m_screen->GetScreenRect(), (RECT{5, 5, 805, 485}));
  // Half of the space beyond the 810 x 490 total becomes the offset: (1000 - 810) / 2 = 95 and
  // (600 - 490) / 2 = 55.
  m_screen->Layout({1000, 600});
  EXPECT_EQ(m_screen->GetScreenRect(), (RECT{95, 55, 895, 535}));
  // Half the spare width is 1, less than the border of 5, and the height is too small, so both
  // directions keep the border.
  m_screen->Layout({812, 400});
  EXPECT_EQ(m_screen->GetScreenRect(), (RECT{5, 5, 805, 485}));
}

TEST_F(PagesTest, OverlappingControlsPaintTheEarlierOnTop) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // The squares share the area from 10 to 20. The earlier control is on top there, which matches
  // the order in which touches are given out.
  image.pages[0].ctrls = {image.Rect(1, 0, 0, 20, 20, 0xF800), image.Rect(2, 10, 10, 30, 30, 0x001F)};
  ASSERT_TRUE(Load(image));
  EXPECT_EQ(Pixel(15, 15), 0xF800);
  EXPECT_EQ(Pixel(25, 25), 0x001F);
  EXPECT_EQ(Pixel(40, 40), 0);  // nothing drawn there
}

// ---- Shapes ---------------------------------------------------------------------------------------------

TEST_F(PagesTest, LinesKeepTheirEndPointsAndHitNearTheSegment) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // The three lines share one detail record; a control holds just its offset, so sharing is
  // allowed.
  const uint32_t grey = image.Add(PRJ_LINE{0x8410});
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_LINE, 1, 10, 20, 50, 20, grey),
                          image.Ctrl(PRJ_CTRL_LINE, 2, 50, 40, 10, 40, grey),
                          image.Ctrl(PRJ_CTRL_LINE, 3, 70, 70, 70, 70, grey)};
  ASSERT_TRUE(Load(image));
  CPageObj* page = m_screen->GetPage();
  auto* line = static_cast<CDrawLine*>(page->GetControl(0));
  // A horizontal line has no height of its own, so the bottom is widened by one to keep the
  // rectangle from being empty.
  EXPECT_EQ(line->GetRect(), (RECT{10, 20, 50, 21}));
  // A hit needs a distance below 10: 9 pixels under the line counts, 10 does not. Past the end at
  // x = 50 the same limit applies, so 58 hits and 60 misses.
  EXPECT_TRUE(line->HitTest({30, 29}));
  EXPECT_FALSE(line->HitTest({30, 30}));
  EXPECT_TRUE(line->HitTest({58, 20}));  // beyond the end: the distance to it
  EXPECT_FALSE(line->HitTest({60, 20}));
  auto* back = static_cast<CDrawLine*>(page->GetControl(1));
  // The drawing direction survives in the start point, while the rectangle is put in left-to-right
  // order.
  EXPECT_EQ(back->GetStart(), (POINT{50, 40}));
  EXPECT_EQ(back->GetRect(), (RECT{10, 40, 50, 41}));
  // The range runs two pixels past both ends, so a line drawn backwards must also match in its end
  // pixels.
  for (int x = 8; x <= 52; ++x) EXPECT_EQ(Pixel(x, 20), Pixel(x, 40)) << x;
  EXPECT_EQ(Pixel(30, 20), 0x8410);
  EXPECT_EQ(page->GetControl(2)->GetRect(), (RECT{70, 70, 71, 71}));
  EXPECT_TRUE(page->GetControl(2)->HitTest({79, 70}));
  EXPECT_FALSE(page->GetControl(2)->HitTest({80, 70}));
}

TEST_F(PagesTest, ShapesAndTheCanvasPaint) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // The canvas comes first in the list and is therefore painted last, over the white rectangle of
  // the same size, whose pixels its frame inverts to 0.
  image.pages[0].ctrls = {
      image.Ctrl(PRJ_CTRL_CANVAS, 1, 100, 100, 200, 200, image.Add(PRJ_CANVAS{0x100})),
      image.Rect(2, 100, 100, 200, 200, 0xFFFF),
      image.Ctrl(PRJ_CTRL_ELLIPSE, 3, 300, 100, 400, 200, image.Add(PRJ_RECT{0xF800, 1, 0})),
      image.Ctrl(PRJ_CTRL_ROUNDRECT, 4, 500, 100, 600, 200, image.Add(PRJ_ROUND_RECT{0x07E0, 20, 1})),
      image.Rect(5, 650, 100, 700, 200, 0x001F, false)};
  ASSERT_TRUE(Load(image));
  EXPECT_EQ(m_screen->GetPage()->GetControl(0)->GetKind(), DRAW_KIND_CANVAS);
  EXPECT_EQ(Pixel(150, 150), 0xFFFF);  // inside the canvas: what lies below
  int inverted = 0;
  // Row 100 is the top edge of the frame. Between 20 and 100 black pixels means that the frame is
  // there but has gaps.
  for (int x = 100; x < 200; ++x) inverted += Pixel(x, 100) == 0;
  EXPECT_GT(inverted, 20);  // a dashed frame inverting the white below
  EXPECT_LT(inverted, 100);
  EXPECT_EQ(Pixel(350, 150), 0xF800);
  // The point is inside the ellipse's bounding box but near its corner, 49 pixels from the centre
  // in both directions with a radius of 50.
  EXPECT_EQ(Pixel(301, 101), 0);  // outside the ellipse
  EXPECT_EQ(Pixel(550, 150), 0x07E0);
  EXPECT_EQ(Pixel(500, 100), 0);       // the rounded corner
  EXPECT_EQ(Pixel(650, 150), 0x001F);  // a frame only
  EXPECT_EQ(Pixel(675, 150), 0);
}

}  // namespace
