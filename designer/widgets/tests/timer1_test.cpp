// The increment/decrement timer: its page's entries with their refusals and
// undo, the value kept as typed, wrap on for an element without it, the
// placeholder, and save and reload.
#include "grab.h"
#include "platform/velxml.h"
#include "regkindsfixture.h"
#include "widgets/drawtimer1.h"
#include "widgets/drawtimer1prop.h"

namespace {

// Exercises the increment/decrement timer mostly through its property page, which the fixture
// opens for each test. Every entry that is taken becomes one undo step, while a refused one puts
// the old value back in the control and records nothing; the tests check this by counting the
// steps. Values set directly on the widget reach the open page only after UpdateFromObject.
constexpr int kTimerRegLink = 1650, kValue = 1651, kWrap = 1652, kDisabled = 1653, kInterval = 2134, kLoop = 2135;

class Timer1 : public RegKindsTest {
 protected:
  void SetUp() override {
    RegKindsTest::SetUp();
    m_obj = Place(new CDrawTimer1(10, 20));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(120, 40);
    ShowPage<CDrawTimer1Prop>(m_obj);
  }
  CDrawTimer1* m_obj = nullptr;
};

TEST_F(Timer1, RefusedEntriesShowTheValueAgainAndTakenOnesUndo) {
  // The rows run in order on one widget. The interval starts at 50, so "9" and "x" show 50 again
  // and "10" is taken; the loop starts at -1, refuses "-2" and takes 0 and then -1.
  const struct {
    int id;
    const char* typed;
    const char* shown;
  } cases[] = {
      {kInterval, "9", "50"}, {kInterval, "x", "50"}, {kInterval, "10", "10"},
      {kLoop, "-2", "-1"},    {kLoop, "0", "0"},      {kLoop, "-1", "-1"},
  };
  for (const auto& c : cases) {
    Enter(c.id, QString::fromLatin1(c.typed));
    EXPECT_EQ(Ctrl<CPropCtrlEdit>(c.id)->text(), QString::fromLatin1(c.shown)) << c.typed;
  }
  EXPECT_EQ(m_obj->GetInterval(), 10u);
  EXPECT_EQ(m_obj->GetLoop(), -1);
  // Three of the six entries were taken: the interval 10 and the loops 0 and -1.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(m_obj->GetInterval(), 50u);
  EXPECT_EQ(m_obj->GetLoop(), -1);
}

// A timer need not meet the page, but its control record keeps each edge in
// 16 bits: the page takes the last position that fits and refuses one past it.
TEST_F(Timer1, ThePositionStaysInsideTheRecordsSixteenBits) {
  Enter(2001, QStringLiteral("32648"));  // the right edge would be 32768
  EXPECT_EQ(m_obj->GetRect().left, 10);
  EXPECT_EQ(Ctrl<CPropCtrlEdit>(2001)->text(), QStringLiteral("10"));
  EXPECT_EQ(m_status, QStringLiteral("X坐标错误。"));
  // The widget is 120 wide, so 32647 + 120 = 32767, the largest signed 16-bit number.
  Enter(2001, QStringLiteral("32647"));
  EXPECT_EQ(m_obj->GetRect().right, 32767);
  Enter(2002, QStringLiteral("-32769"));
  EXPECT_EQ(m_obj->GetRect().top, 20);
  // The top edge may go down to the smallest signed 16-bit number, -32768; the entry one below it
  // was refused.
  Enter(2002, QStringLiteral("-32768"));
  EXPECT_EQ(m_obj->GetRect().top, -32768);
  EXPECT_EQ(UndoAll(), 2);
  // One entry for each axis, and the size is untouched: 10 + 120 = 130 and 20 + 40 = 60.
  EXPECT_EQ(m_obj->GetRect(), (RECT{10, 20, 130, 60}));
}

TEST_F(Timer1, ValueAndSwitchesRecordAndTheRegisterTakesNumbersOnly) {
  // The value is kept as text and not checked for being a number.
  Enter(kValue, QStringLiteral("abc"));
  EXPECT_EQ(m_obj->GetValue(), QStringLiteral("abc"));
  Ctrl<QCheckBox>(kWrap)->click();
  Ctrl<QCheckBox>(kDisabled)->click();
  EXPECT_TRUE(m_obj->GetWrap());
  EXPECT_TRUE(m_obj->GetDisabled());
  m_regShell.picks = {kStr};
  ClickLink(kTimerRegLink);
  EXPECT_EQ(m_obj->GetRegAddress(), -1);
  m_regShell.picks = {kU16};
  ClickLink(kTimerRegLink);
  EXPECT_EQ(m_obj->GetRegAddress(), kU16);
  // Value, both switches and the numeric register make four; the refused string register adds
  // none.
  EXPECT_EQ(UndoAll(), 4);
  EXPECT_EQ(m_obj->GetValue(), QString());
  EXPECT_FALSE(m_obj->GetWrap());
  EXPECT_FALSE(m_obj->GetDisabled());
  EXPECT_EQ(m_obj->GetRegAddress(), -1);
}

TEST_F(Timer1, SavedUnchangedAndWrapOnWithoutItsNode) {
  m_obj->SetReg(kU16);
  m_obj->SetValue(QStringLiteral("abc"));
  m_obj->SetLoop(3);
  m_obj->SetInterval(200);
  m_obj->SetDisabled(TRUE);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<Item/>"), S_OK);
  CVelXmlNode item = doc.Root();
  m_obj->Save(item);
  CDrawTimer1 loaded(0, 0);
  loaded.Load(item);
  EXPECT_EQ(loaded.GetRegAddress(), kU16);
  EXPECT_EQ(loaded.GetValue(), QStringLiteral("abc"));
  EXPECT_EQ(loaded.GetLoop(), 3);
  EXPECT_EQ(loaded.GetInterval(), 200u);
  EXPECT_TRUE(loaded.GetDisabled());
  // Wrap off has to be written as a node of its own, since a missing node is read as on.
  EXPECT_FALSE(loaded.GetWrap());
  ASSERT_EQ(item.RemoveChild(item.FindChild(QStringLiteral("Wrap"))), S_OK);
  CDrawTimer1 noWrap(0, 0);
  noWrap.Load(item);
  EXPECT_TRUE(noWrap.GetWrap());
  // A new timer starts with wrap off, so the on state above comes from loading alone.
  EXPECT_FALSE(CDrawTimer1(0, 0).GetWrap());
}

// Binding a register changes the label but not the picture, which stays the placeholder.
TEST_F(Timer1, AlwaysDrawsThePlaceholder) {
  EXPECT_EQ(Draw(*m_obj), Draw(*m_obj, kStrTimer1Hint));
  m_obj->SetReg(kU16);
  EXPECT_EQ(Draw(*m_obj), Draw(*m_obj, kStrTimer1Hint));
  EXPECT_EQ(LoadStr(kStrTimer1Hint), QStringLiteral("<增减定时器>"));
  QString label;
  m_obj->GetRegisterText(label);
  EXPECT_EQ(label, QStringLiteral("3F00H\n"));
}

TEST_F(Timer1, Grab) {
  m_obj->SetReg(kU16);
  // The page was filled before the register was set, so it has to be refreshed to show the
  // address.
  m_page->UpdateFromObject(m_obj, DRAWOBJ_CHANGED_ALL);
  EXPECT_TRUE(GrabShows(*m_page, QStringLiteral("CDrawTimer1Prop"), QStringLiteral("3F00H")));
}

}  // namespace
