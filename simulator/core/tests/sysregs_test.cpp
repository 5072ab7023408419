/*
 * Checks the registers from 0xFF00 to 0xFF0F, which act on power state, brightness, clock, touch,
 * pages, focus and keys instead of just holding a value. The fixture fills the table and the
 * environment, but each test calls Load itself, so that it can change the environment first. Page
 * calls land in a fake that records them, and the event listener answers the query for the current
 * page from that fake and counts repaints. The clock is a fixed time, which makes its readings
 * exact.
 */
#include <gtest/gtest.h>

#include "modelcore/core/eventlib.h"
#include "simcore/simevents.h"
#include "simcore/sysregs.h"
#include "simtest.h"

namespace {

// Pages 1 and 2 are normal pages, 4096 a keyboard; the shown page is current.
class FakePages : public IRegPages {
 public:
  // A page pointer here is just the id cast to a pointer, so it may be compared and turned back
  // with Id but never dereferenced.
  CPageObj* FindPage(int id) override { return id == 1 || id == 2 || id == 4096 ? Page(id) : nullptr; }
  bool IsNormalPage(CPageObj* p) override { return Id(p) < 4096; }
  void ShowPage(CPageObj* p) override {
    shown.push_back(Id(p));
    current = p;
  }
  int FocusedControlId(CPageObj*) override { return focus; }
  // Three outcomes: 99 refuses and leaves the focus as it was, 5 takes it, and another id clears
  // it to -1 yet counts as success.
  bool FocusControl(CPageObj*, int id) override {
    if (id == 99) return false;  // refuses the focus
    focus = id == 5 ? 5 : -1;
    return true;
  }
  void PassKey(CPageObj*, int code) override { keys.push_back(code); }

  static CPageObj* Page(int id) { return reinterpret_cast<CPageObj*>(static_cast<intptr_t>(id)); }
  static int Id(CPageObj* p) { return static_cast<int>(reinterpret_cast<intptr_t>(p)); }

  CPageObj* current = nullptr;
  int focus = -1;
  std::vector<int> shown;
  std::vector<int> keys;
};

// user is the pair of the fake and the repaint count. For the page query wParam carries the
// address of the pointer to fill in.
long OnEvent(void* user, UINT event, ULONG_PTR wParam, ULONG_PTR) {
  auto* self = static_cast<std::pair<FakePages*, int>*>(user);
  if (event == EVT_QUERY_PAGE) *reinterpret_cast<CPageObj**>(wParam) = self->first->current;
  if (event == EVT_REPAINT) ++self->second;
  return 0;
}

class SystemRegisters : public ::testing::Test {
 protected:
  void SetUp() override {
    TestCoreApp();
    log.SetWindow(&window);
    env.log = &log;
    env.events = &events;
    env.closeMainWindow = [this] { ++closes; };
    env.now = [this] { return now; };
    const UINT codes[] = {EVT_QUERY_PAGE, EVT_REPAINT};
    events.Register(&listener, OnEvent, codes, 2);
    // The values in this table differ from those expected after loading, "SUSPEND" against
    // "NORMAL" and 10 against 255, so a register that kept its record's value would be noticed.
    t.AddStr(0xFF00, R | W, 12, "SUSPEND");
    t.Add(0xFF01, PRJ_REG_TYPE_U8, R | W, 10, 0, 255);
    t.Add(0xFF02, PRJ_REG_TYPE_U16, R | W, 0, 0, 0xFFFF);
    for (uint16_t a = 0xFF03; a <= 0xFF09; ++a) t.Add(a, PRJ_REG_TYPE_U16, R | W, 0, 0, 0xFFFF);
    t.Add(0xFF0A, PRJ_REG_TYPE_U8, R | W, 0, 0, 1);
    t.Add(0xFF0B, PRJ_REG_TYPE_U8, R | W, 0, 0, 1);
    t.Add(0xFF0C, PRJ_REG_TYPE_U16, R | W, 3, 0, 0xFFFF);
    t.Add(0xFF0D, PRJ_REG_TYPE_U16, R | W, 4, 0, 0xFFFF);
    t.Add(0xFF0E, PRJ_REG_TYPE_U16, R | W, 0, 0, 0xFFFF);
    t.Add(0xFF0F, PRJ_REG_TYPE_U16, R | W, 0, 0, 0xFFFF);
    // 7 must come out as 1 in the buzzer register, and the brightness of 200 must lead to a
    // warning while 255 is used.
    t.init.SoundEnable = 7;
    t.init.TouchEnable = 0;
    t.init.NormalBrightness = 200;
  }
  void Load() {
    ASSERT_TRUE(t.Load(regs, &env));
    RegApiSetImage(&regs);
  }
  void TearDown() override { RegApiSetImage(nullptr); }
  int Int(int addr) {
    int v = -1;
    EXPECT_EQ(RegGetInt(addr, &v), 0) << std::hex << addr;
    return v;
  }
  const char* Power() {
    const char* text = "";
    RegGetString(0xFF00, &text);
    return text;
  }

  TestLogWindow window;
  CLogMgr log;
  CProjEventLib events;
  FakePages pages;
  // Holds the address of pages, which is therefore declared before it.
  std::pair<FakePages*, int> listener{&pages, 0};
  CRegEnv env;
  TestRegs t;
  CRegMgr regs;
  int closes = 0;
  QDateTime now{QDate(2024, 3, 10), QTime(14, 7, 9)};  // a Sunday
};

TEST_F(SystemRegisters, ValuesSetAtLoad) {
  Load();
  EXPECT_STREQ(Power(), "NORMAL");
  EXPECT_EQ(Int(0xFF01), 255);
  EXPECT_EQ(Int(0xFF0A), 1);
  EXPECT_EQ(Int(0xFF0B), 0);
  EXPECT_EQ(IsTouchEnabled(), 0);
  ASSERT_EQ(window.lines.size(), 1u);  // the brightness of the image is not used
  EXPECT_EQ(window.lines[0].kind, LOG_WARNING);
  EXPECT_TRUE(window.lines[0].text.startsWith(QStringLiteral("仿真状态下受显示器亮度影响")));
  // Setting the brightness while loading asks for no repaint.
  EXPECT_EQ(listener.second, 0);
  for (int a : {0xFF00, 0xFF01, 0xFF03, 0xFF0F}) EXPECT_TRUE(dynamic_cast<CSysRegBase*>(regs.Find(a)));
}

// The brightness follows the state: 255 for NORMAL, 127 for IDLE, 0 for SUSPEND.
TEST_F(SystemRegisters, PowerStates) {
  Load();
  EXPECT_EQ(RegSetString(0xFF00, "IDLE", 0), 0);
  EXPECT_EQ(Int(0xFF01), 127);
  EXPECT_EQ(listener.second, 1);  // the screen redraws at the new brightness
  // With 50 in place, a repeated IDLE that acted again would show by putting back 127.
  EXPECT_EQ(RegSetInt(0xFF01, 50, 0), 0);
  EXPECT_EQ(RegSetString(0xFF00, "IDLE", 0), 1);  // again: nothing happens
  EXPECT_EQ(Int(0xFF01), 50);
  // State names must match exactly, including case; a refused one leaves the state as it is.
  EXPECT_EQ(RegSetString(0xFF00, "idle", 0), -2);
  EXPECT_EQ(RegSetString(0xFF00, "", 0), -2);
  EXPECT_EQ(RegSetString(0xFF00, nullptr, 0), -2);
  EXPECT_STREQ(Power(), "IDLE");
  EXPECT_EQ(RegSetString(0xFF00, "SUSPEND", 0), 0);
  EXPECT_EQ(Int(0xFF01), 0);
  EXPECT_EQ(RegSetString(0xFF00, "NORMAL", 0), 0);
  EXPECT_EQ(Int(0xFF01), 255);
  window.lines.clear();
  // REBOOT is accepted but only logs a line, while SHUTDOWN calls closeMainWindow.
  EXPECT_EQ(RegSetString(0xFF00, "REBOOT", 0), 0);
  ASSERT_EQ(window.lines.size(), 1u);
  EXPECT_EQ(window.lines[0].text, QStringLiteral("重启命令不被支持"));
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(RegSetString(0xFF00, "SHUTDOWN", 0), 0);
  EXPECT_EQ(closes, 1);
}

TEST_F(SystemRegisters, ClockReadsThePcClock) {
  Load();
  // Year, month, day, weekday, hour, minute, second, in address order; the weekday counts from
  // Sunday as 0.
  const int expected[] = {2024, 3, 10, 0, 14, 7, 9};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Int(0xFF03 + i), expected[i]);
  unsigned u = 0;
  EXPECT_EQ(RegGetUInt(0xFF03, &u), 0);
  EXPECT_EQ(u, 2024u);
  float f = -1;
  EXPECT_EQ(RegGetFloat(0xFF03, &f), 0);
  EXPECT_EQ(f, 0.0f);  // the value loaded, not the clock
  RegClearChanged(0xFF03);
  EXPECT_EQ(RegSetInt(0xFF03, 2030, 0), 0);  // accepted, but the clock stays
  EXPECT_EQ(Int(0xFF03), 2024);
  EXPECT_EQ(RegIsChanged(0xFF03), 1);
  for (int i = 0; i < 7; ++i) RegClearChanged(0xFF03 + i);
  // The tick marks all seven registers as changed, even though the fixed time has not moved.
  regs.OnClockTick();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(RegIsChanged(0xFF03 + i), 1);
}

TEST_F(SystemRegisters, BuzzerTouchAndControls) {
  Load();
  // Any nonzero value is stored as 1, even past the maximum of 1. That is why the 9 below finds 1
  // already there and reports no change.
  EXPECT_EQ(RegSetInt(0xFF0B, 5, 0), 0);
  EXPECT_EQ(Int(0xFF0B), 1);
  EXPECT_EQ(IsTouchEnabled(), 1);
  EXPECT_EQ(RegSetInt(0xFF0B, 9, 0), 1);  // the ordinary write's result
  EXPECT_EQ(RegSetInt(0xFF0B, 0, 0), 0);
  EXPECT_EQ(IsTouchEnabled(), 0);
  EXPECT_EQ(RegSetFloat(0xFF0A, 0.9f, 0), 0);  // truncated to 0
  EXPECT_EQ(Int(0xFF0A), 0);
  EXPECT_EQ(RegSetFloat(0xFF0A, NAN, 0), -6);
  // This register and the next accept a write with 0 but keep their loaded values.
  EXPECT_EQ(RegSetInt(0xFF0C, 77, 0), 0);
  EXPECT_EQ(Int(0xFF0C), 3);
  EXPECT_EQ(RegSetInt(0xFF0D, 77, 0), 0);
  EXPECT_EQ(Int(0xFF0D), 4);
  double d = 0;
  // This read goes through the integer path and so sees the clock, unlike RegGetFloat, which gives
  // the stored 0.
  EXPECT_EQ(static_cast<CSysRegBase*>(regs.Find(0xFF03))->GetIntAsDouble(&d), 0);
  EXPECT_EQ(d, 2024.0);
}

TEST_F(SystemRegisters, PagesFocusAndKeys) {
  env.pages = &pages;
  Load();
  int v = 0;
  // The fake has no current page until one is shown, and the failed read still sets v to 0xFFFF.
  EXPECT_EQ(RegGetInt(0xFF0E, &v), -2);  // no current page
  EXPECT_EQ(v, 0xFFFF);
  EXPECT_EQ(RegSetInt(0xFF0F, 13, 0), -2);
  // Page 4096 is found, but it is not a normal page and so cannot become the current one.
  EXPECT_EQ(RegSetInt(0xFF02, 4096, 0), -2);  // a keyboard
  EXPECT_EQ(RegSetInt(0xFF02, 3, 0), -2);     // no such page
  EXPECT_TRUE(pages.shown.empty());
  EXPECT_EQ(SetCurrentPage(2, TRUE), 0);
  // The result 1 only says that the number is the same; ShowPage is called again all the same.
  EXPECT_EQ(SetCurrentPage(2, TRUE), 1);  // shown again
  EXPECT_EQ(pages.shown, (std::vector<int>{2, 2}));
  EXPECT_EQ(RegGetInt(0xFF0E, &v), -2);  // no focused control
  EXPECT_EQ(RegSetInt(0xFF0E, 5, 0), 0);
  EXPECT_EQ(RegGetInt(0xFF0E, &v), 0);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(RegSetInt(0xFF0E, 99, 0), -2);  // refused by the control
  EXPECT_EQ(RegSetInt(0xFF0E, 42, 0), 0);   // no such control: focus cleared
  EXPECT_EQ(RegGetInt(0xFF0E, &v), -2);
  // Keys go to the current page, so they pass even with the focus cleared.
  EXPECT_EQ(RegSetInt(0xFF0F, 13, 0), 0);
  EXPECT_EQ(pages.keys, (std::vector<int>{13}));
}

}  // namespace
