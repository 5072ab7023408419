// The buttons on loaded pages, driven through the screen's touches and the
// page's control timers with an injected tick: press timing, page targets,
// send data, caps, check, spin, assign, inching and bit buttons.
#include <gtest/gtest.h>

#include "pageimage.h"
#include "simcore/drawbuttons.h"
#include "simcore/drawtexts.h"
#include "simcore/pagemgr.h"
#include "simcore/regapi.h"
#include "simcore/regobj.h"

namespace {

// Replaces the clock of the loaded pages with m_now, so hold times and repeats depend on Wait
// alone and not on how fast the test runs.
class ButtonsTest : public PageRuntimeTest {
 protected:
  bool Load(const TestPageImage& image) {
    if (!PageRuntimeTest::Load(image)) return false;
    // Set after the base has loaded the image and before the first touch, so that every press is
    // timed by m_now.
    Pages().SetTickSource([this] { return m_now; });
    return true;
  }
  // Moves the tick on in 20 ms steps, running the control timers.
  void Wait(uint32_t ms) {
    // Time passes in whole steps, so the wait is rounded up: 250 ms runs 13 steps and moves the
    // tick on by 260. A wait of 0 runs no timer at all.
    for (uint32_t t = 0; t < ms; t += 20) {
      m_now += 20;
      // The page is fetched anew in each step because a timer call can change the shown page.
      m_screen->GetPage()->OnTimer(PAGE_TIMER_CONTROLS);
    }
  }
  // A trigger of 0 acts on the press and 1 on the release; hold is the time in milliseconds the
  // button must stay down first.
  static PRJ_BTN_HEAD Head(uint16_t kind, uint8_t trigger = 0, uint16_t hold = 0) {
    PRJ_BTN_HEAD h{};
    h.kind = kind;
    h.released = PRJ_IMAGE_REF{1, 0, 0, 1};
    h.pressed = PRJ_IMAGE_REF{1, 0, 0, 13};
    h.trigger = trigger;
    h.hold = hold;
    return h;
  }
  // Builds a 40 by 40 button at the origin, so Down(10, 10) hits it. Passing kPrjNone32 as data
  // makes a link that sends nothing.
  static PRJ_CTRL Link(TestPageImage& image, uint8_t trigger, uint16_t hold, uint32_t data, uint16_t target) {
    return image.Ctrl(PRJ_CTRL_LINKBTN, 1, 0, 0, 40, 40,
                      image.Add(PRJ_LINK_BTN{Head(PRJ_BTN_MOMENTARY, trigger, hold), data, kPrjNone32, target, 0}));
  }

  uint32_t m_now = 1000;
};

TEST_F(ButtonsTest, LinkButtonPressModesAndHoldTimes) {
  struct Case {
    const char* what;
    uint8_t trigger;
    uint16_t hold;
    uint32_t heldMs;
    bool onPress;  // the page changed before the release
    bool acted;
  };
  // Each row gives trigger, hold, time held, whether the page has changed before the release, and
  // whether it has changed in the end. With trigger 0 and hold 200, the change comes during the
  // wait and needs no release.
  const Case cases[] = {
      {"release after 300 of 500 ms does nothing", 1, 500, 300, false, false},
      {"release after 600 of 500 ms acts", 1, 500, 600, false, true},
      {"release without hold acts", 1, 0, 0, false, true},
      {"press without hold acts at once", 0, 0, 0, true, true},
      {"press with hold acts once held", 0, 200, 300, true, true},
      {"press with hold released early does nothing", 0, 200, 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}, {PRJ_PAGE_PAGE, 1}};
    image.pages[0].ctrls = {Link(image, c.trigger, c.hold, kPrjNone32, 1)};
    ASSERT_TRUE(Load(image));
    auto* button = static_cast<CDrawButtonBase*>(Control(0));
    Down(10, 10);
    // A press without hold has already switched to the other page here, so the pressed look is
    // checked only in the other cases.
    if (!c.onPress || c.hold) {
      EXPECT_EQ(button->GetState(), CDrawButtonBase::kPressed);
    }
    Wait(c.heldMs);
    EXPECT_EQ(m_screen->GetPage()->GetId() == 1, c.onPress);
    Up(80, 80);  // released outside: a momentary button still acts
    EXPECT_EQ(m_screen->GetPage()->GetId() == 1, c.acted);
    // Covers a hold that outlives its release: in the last case 100 ms held plus these 400 pass
    // the limit of 200, and the page must still not change.
    Wait(400);
    EXPECT_EQ(m_screen->GetPage()->GetId() == 1, c.acted);  // once only
  }
}

TEST_F(ButtonsTest, ALinkToTheShownPageOnlySendsItsData) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // These bytes belong to hiding the page. Their absence from the sent data shows that the page
  // was not hidden and shown again.
  image.pages[0].hideData = image.SendData({0xEE});
  image.pages[0].ctrls = {Link(image, 1, 0, image.SendData({0x01, 0x02}), 0)};
  ASSERT_TRUE(Load(image));
  // Drops what loading has logged, so Sent() sees only the click's data.
  m_log.lines.clear();
  Down(10, 10);
  Up(10, 10);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x01, 0x02}}));
}

TEST_F(ButtonsTest, AMenuButtonOpensItsMenuOnRelease) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}, {PRJ_PAGE_MENU, 1}};
  image.pages[1].ctrls = {image.Rect(1, 0, 0, 100, 100, 0xFFFF)};
  image.pages[0].ctrls = {Link(image, 1, 0, kPrjNone32, 1)};
  ASSERT_TRUE(Load(image));
  Down(10, 10);
  // The link has trigger 1, so the press alone must leave page 0 in place.
  EXPECT_EQ(m_screen->GetPage()->GetId(), 0);
  Up(10, 10);
  EXPECT_EQ(m_screen->GetPage()->GetId(), 1);
}

TEST_F(ButtonsTest, KeyButtonsTypeIntoTheFocusedTextAndShareCaps) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  PRJ_TEXT_DYN text{};
  text.reg = 3;
  text.input = kPrjInputHostAndKeys;
  const auto key = [&](uint16_t id, int left, uint16_t kind, uint16_t code, char lower, char upper) {
    // Key buttons carry their key code in the head's hold field. Code 0 types the lower or upper
    // character, 8 deletes one and 20 switches caps.
    PRJ_KEY_BTN k{Head(kind, 1, code), {uint8_t(lower), 0}, {uint8_t(upper), 0}};
    return image.Ctrl(PRJ_CTRL_KEYBTN, id, left, 100, left + 20, 120, image.Add(k));
  };
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_INPUT, 1, 0, 0, 100, 20, image.Add(text)),
                          key(2, 0, PRJ_BTN_MOMENTARY, 0, 'a', 'A'), key(3, 30, PRJ_BTN_TOGGLE, 20, 0, 0),
                          key(4, 60, PRJ_BTN_MOMENTARY, 8, 0, 0)};
  ASSERT_TRUE(Load(image));
  // Caps belongs to the class and not to a button, so it outlives a page. It is set to a known
  // state here and cleared again at the end for the tests that follow.
  CDrawKeyButton::SetCaps(false);
  Down(5, 5);
  Up(5, 5);
  // The input has to hold the focus before keys are pressed; its edit buffer then starts with the
  // register's value, 3.
  ASSERT_EQ(Control(0)->GetFocus(), Control(0));
  Down(5, 105);
  EXPECT_STREQ(CDrawTextDyn::EditBuffer(), "3");  // keys act on the release
  Up(5, 105);
  EXPECT_EQ(Control(0)->GetFocus(), Control(0));  // a key button never takes the focus
  Down(35, 105);                                  // caps latches on the press
  Up(35, 105);
  Down(5, 105);
  Up(5, 105);
  // The text before this backspace is 3aA, after it 3a, and the last key brings back 3aA with caps
  // still on.
  Down(65, 105);
  Up(65, 105);
  Down(5, 105);
  Up(5, 105);
  EXPECT_STREQ(CDrawTextDyn::EditBuffer(), "3aA");  // 'a', 'A', backspace, 'A'
  EXPECT_TRUE(CDrawKeyButton::IsCaps());
  // Shown again, the caps key takes the shared state.
  auto* caps = static_cast<CDrawButtonBase*>(Control(2));
  m_screen->ShowPage(nullptr);
  // Changed while no page is shown, so the key can pick up the new state only when its page
  // appears again.
  CDrawKeyButton::SetCaps(false);
  m_screen->ShowPage(Pages().GetAll().GetAt(0));
  EXPECT_EQ(caps->GetState() & CDrawButtonBase::kLatched, 0);
  CDrawKeyButton::SetCaps(true);
  m_screen->ShowPage(nullptr);
  m_screen->ShowPage(Pages().GetAll().GetAt(0));
  EXPECT_EQ(caps->GetState() & CDrawButtonBase::kLatched, CDrawButtonBase::kLatched);
  CDrawKeyButton::SetCaps(false);
}

TEST_F(ButtonsTest, CheckSpinAndAssignButtonsWriteTheirRegisters) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  image.regs[0].value = 100;  // at its maximum
  // The controls are 20 pixels wide and start 30 apart, so clicks at 5, 35, 65, 95 and 125 hit
  // them in order. Both spin buttons step register 0 by 1, and only the second wraps. The last
  // button copies register 3 into register 2.
  image.pages[0].ctrls = {
      image.Ctrl(PRJ_CTRL_CHECKBTN, 1, 0, 0, 20, 20, image.Add(PRJ_CHECK_BTN{Head(PRJ_BTN_TOGGLE), 3, 0, 7})),
      image.Ctrl(PRJ_CTRL_SPINBTN, 2, 30, 0, 50, 20, image.Add(PRJ_SPIN_BTN{Head(0), 0, 0, 0, 1.0f})),
      image.Ctrl(PRJ_CTRL_SPINBTN, 3, 60, 0, 80, 20, image.Add(PRJ_SPIN_BTN{Head(0), 0, 1, 0, 1.0f})),
      image.Ctrl(PRJ_CTRL_ASSIGNBTN, 4, 90, 0, 110, 20,
                 image.Add(PRJ_ASSIGN_BTN{Head(0), 1, PRJ_ASSIGN_FIXED, PRJ_REG_TYPE_U16, 0x10042})),
      image.Ctrl(PRJ_CTRL_ASSIGNBTN, 5, 120, 0, 140, 20, image.Add(PRJ_ASSIGN_BTN{Head(0), 2, PRJ_ASSIGN_REG, 0, 3}))};
  ASSERT_TRUE(Load(image));
  const auto click = [&](int x) {
    Down(x, 5);
    Up(x, 5);
  };
  click(5);
  EXPECT_EQ(Value(3), 7);
  EXPECT_EQ(static_cast<CDrawButtonBase*>(Control(0))->GetState(), 0);  // the look follows the register
  click(5);                                                             // written again while it holds the value
  EXPECT_EQ(Value(3), 7);
  // Moves the register away from 7, so the next click has to write again to pass.
  ASSERT_EQ(RegSetInt(3, 5, FALSE), REG_OK);
  click(5);
  EXPECT_EQ(Value(3), 7);
  click(35);
  EXPECT_EQ(Value(0), 100);  // no wrap: stays at the maximum
  click(65);
  EXPECT_EQ(Value(0), 0);  // wraps to the minimum
  click(95);
  // The constant 0x10042 is cut to the 16 bits of its type, which leaves 0x42.
  EXPECT_EQ(Value(1), 0x42);
  click(125);
  EXPECT_EQ(Value(2), 7);
  // Key 48 clicks the focused button.
  ASSERT_EQ(RegSetInt(0, 5, FALSE), REG_OK);
  ASSERT_TRUE(m_screen->GetPage()->SetFocus(Control(2)));
  // The write reaches CSysRegControlKeyInput, which passes key 48 to the page. The focused button
  // is the wrapping spin button, so register 0 goes from 5 to 6.
  ASSERT_EQ(RegSetInt(0xFF0F, 48, FALSE), REG_OK);
  EXPECT_EQ(Value(0), 6);
}

TEST_F(ButtonsTest, InchingButtonSendsPressRepeatAndRelease) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  // The data stand in the order press, release, repeat, followed by the repeat time of 100 ms.
  PRJ_INCHING_BTN detail{Head(0), image.SendData({0x01}), image.SendData({0x03}), image.SendData({0x02}), 100, 0};
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_INCHINGBTN, 1, 0, 0, 20, 20, image.Add(detail))};
  ASSERT_TRUE(Load(image));
  m_log.lines.clear();
  Down(5, 5);
  // The tick moves on by 260 ms, enough for the repeats at 100 and 200 but not for a third. The
  // wait after the release shows that repeating has stopped.
  Wait(250);
  Up(50, 50);
  Wait(300);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x01}, {0x02}, {0x02}, {0x03}}));
}

TEST_F(ButtonsTest, BitButtonOperations) {
  struct Case {
    uint8_t operation;
    int before, pressed, released;
  };
  // The mask is 0x06. Operation 1 sets its bits, 2 clears them, and 4 sets them on the press and
  // clears them on the release. Operation 3 clears them only if all are set: 0x16 gives 0x10,
  // while 0x12 with one bit set gives 0x16 and not the 0x14 of an exclusive or.
  const Case cases[] = {{1, 0x10, 0x16, 0x16},
                        {2, 0x17, 0x11, 0x11},
                        {3, 0x16, 0x10, 0x10},
                        {3, 0x12, 0x16, 0x16},
                        {4, 0x10, 0x16, 0x10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    TestPageImage image;
    image.pages = {{PRJ_PAGE_PAGE, 0}};
    image.regs[1].value = static_cast<uint32_t>(c.before);
    image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_BITBTN, 1, 0, 0, 20, 20,
                                       image.Add(PRJ_BIT_BTN{{1, 0, 0, 1}, {1, 0, 0, 13}, 0x06, 1, c.operation, 0}))};
    // Widens the register's range so that every value in the table lies within it.
    image.regs[1].max = 0xFF;
    ASSERT_TRUE(Load(image));
    Down(5, 5);
    EXPECT_EQ(Value(1), c.pressed);
    Up(60, 60);  // released outside
    EXPECT_EQ(Value(1), c.released);
  }
}

TEST_F(ButtonsTest, TouchingAShapeTakesTheFocusFromAnInput) {
  TestPageImage image;
  image.pages = {{PRJ_PAGE_PAGE, 0}};
  PRJ_TEXT_DYN text{};
  text.reg = 3;
  text.input = kPrjInputHostAndKeys;
  image.pages[0].ctrls = {image.Ctrl(PRJ_CTRL_INPUT, 1, 0, 0, 100, 20, image.Add(text)),
                          image.Rect(2, 0, 50, 20, 70, 0xFFFF)};
  ASSERT_TRUE(Load(image));
  Down(5, 5);
  Up(5, 5);
  ASSERT_EQ(Control(0)->GetFocus(), Control(0));
  Down(5, 55);
  // The focus is already gone on the press, before any release, although a plain rectangle does
  // not take it over.
  EXPECT_EQ(Control(0)->GetFocus(), nullptr);
}

}  // namespace
