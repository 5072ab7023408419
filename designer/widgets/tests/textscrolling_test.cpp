// The scrolling text: its two placeholders, the register types each field
// takes, the label, the interval range, register choice with undo, the page's
// shared refresh bits, and save and reload.
#include "grab.h"
#include "platform/velxml.h"
#include "regkindsfixture.h"
#include "widgets/drawtextscrolling.h"
#include "widgets/drawtextscrollingprop.h"

namespace {

// Exercises the scrolling text, which needs two registers: one with the distance and one with the
// text to show. Tests set the registers directly to prepare a state, or choose them on the page or
// by double click, where each choice accepted becomes an undo entry. As the two registers are
// independent, undoing a choice of one must leave the other alone.
constexpr int kDirection = 2078, kRegText = 1653, kRegDistance = 1654;

class TextScrolling : public RegKindsTest {
 protected:
  void SetUp() override {
    RegKindsTest::SetUp();
    m_obj = Place(new CDrawTextScrolling(10, 20));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(200, 30);
    m_obj->SetFont(1);
  }
  CDrawTextScrolling* m_obj = nullptr;
};

// With both registers missing the distance is asked for first; once it is bound the prompt for the
// text takes over, and only with both bound does neither appear.
TEST_F(TextScrolling, ShowsTheDistancePlaceholderThenTheTextOne) {
  EXPECT_EQ(Draw(*m_obj), Draw(*m_obj, kStrScrollNeedDistance));
  m_obj->SetRegDistance(kU16);
  EXPECT_EQ(Draw(*m_obj), Draw(*m_obj, kStrScrollNeedText));
  m_obj->SetRegText(kStr);
  EXPECT_NE(Draw(*m_obj), Draw(*m_obj, kStrScrollNeedText));
  EXPECT_EQ(LoadStr(kStrScrollNeedDistance), QStringLiteral("<滚动文本，请设置滚动距离>"));
  EXPECT_EQ(LoadStr(kStrScrollNeedText), QStringLiteral("<滚动文本，请设置滚动内容>"));
}

// The text takes a string register and the distance a number. A refused call reports nothing and
// leaves -1, so the address is read back.
TEST_F(TextScrolling, EachRegisterTakesOnlyItsTypes) {
  m_obj->SetRegText(kU16);
  EXPECT_EQ(m_obj->GetRegTextAddress(), -1);
  m_obj->SetRegDistance(kStr);
  EXPECT_EQ(m_obj->GetRegDistanceAddress(), -1);
  m_obj->SetRegText(kStr);
  m_obj->SetRegDistance(kU16);
  EXPECT_EQ(m_obj->GetRegTextAddress(), kStr);
  EXPECT_EQ(m_obj->GetRegDistanceAddress(), kU16);
  QString label;
  m_obj->GetRegisterText(label);
  // The label lists the distance register first, then the text one, each on its own line.
  EXPECT_EQ(label, QStringLiteral("3F00H\n3F02H\n"));
}

// Both ends are inclusive, and the start of 160 lies within them.
TEST_F(TextScrolling, IntervalTakes50To5000) {
  EXPECT_EQ(m_obj->GetInterval(), 160);
  EXPECT_FALSE(m_obj->SetInterval(49));
  EXPECT_FALSE(m_obj->SetInterval(5001));
  EXPECT_TRUE(m_obj->SetInterval(50));
  EXPECT_TRUE(m_obj->SetInterval(5000));
  EXPECT_EQ(m_obj->GetInterval(), 5000);
}

TEST_F(TextScrolling, UndoAndRedoOfATextRegisterChoiceWhateverTheDistance) {
  m_obj->SetRegText(kStr);
  ShowPage<CDrawTextScrollingProp>(m_obj);
  m_regShell.picks = {kStrB};
  ClickLink(kRegText);
  EXPECT_EQ(m_obj->GetRegTextAddress(), kStrB);
  // Changed between the choice and its undo: an entry that kept both registers would put the old
  // distance back here.
  m_obj->SetRegDistance(kU16b);  // not recorded
  History().undo();
  EXPECT_EQ(m_obj->GetRegTextAddress(), kStr);
  EXPECT_EQ(m_obj->GetRegDistanceAddress(), kU16b);
  History().redo();
  EXPECT_EQ(m_obj->GetRegTextAddress(), kStrB);
  m_regShell.picks = {kU16};
  m_obj->Activate(TRUE);  // a numeric register is no text: the manager's choice fails
  EXPECT_EQ(m_obj->GetRegTextAddress(), kStrB);
  // The failed double click used up the only pick, so this choice finds the queue empty.
  ClickLink(kRegDistance);
  EXPECT_EQ(m_obj->GetRegDistanceAddress(), kU16b);  // cancelled
  ClickLink(kRegDistance, true);
  EXPECT_EQ(m_obj->GetRegDistanceAddress(), -1);
  // Clearing was recorded as its own entry, so one undo binds the distance again.
  History().undo();
  EXPECT_EQ(m_obj->GetRegDistanceAddress(), kU16b);
}

TEST_F(TextScrolling, TheSharedBitsRefreshBothControls) {
  m_obj->SetRegText(kStr);
  ShowPage<CDrawTextScrollingProp>(m_obj);
  // Id 2078 is the direction combo on this page, while the text page uses it for the active colour
  // link. Row 3 is bottom to top.
  Choose(kDirection, 3);
  EXPECT_EQ(m_obj->GetDirection(), CDrawTextScrolling::kB2T);
  // A change of direction must not be taken for one of the background mode, and the text link must
  // still show its register.
  EXPECT_EQ(m_obj->GetBkMode(), CDrawTextBase::kBkTransparent);
  EXPECT_NE(Ctrl<CPropCtrlLink>(kRegText)->GetMarkup().indexOf(QStringLiteral("3F02H")), -1);
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(m_obj->GetDirection(), CDrawTextScrolling::kL2R);
  // The direction bit alone must bring the combo back to row 0.
  m_page->UpdateFromObject(m_obj, SCROLL_CHANGED_DIRECTION);
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(kDirection)->currentIndex(), 0);
}

TEST_F(TextScrolling, SaveAndReloadKeepEveryField) {
  // Interval and direction are set away from their starts, 160 and left to right, so a lost field
  // would show.
  m_obj->SetRegText(kStr);
  m_obj->SetRegDistance(kU16);
  m_obj->SetInterval(300);
  m_obj->SetDirection(CDrawTextScrolling::kT2B);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<Item/>"), S_OK);
  CVelXmlNode item = doc.Root();
  m_obj->Save(item);
  // This kind has no active state, so its active colour is not written.
  EXPECT_FALSE(item.FindChild(QStringLiteral("ColorActive")));
  auto* loaded = Place(new CDrawTextScrolling(0, 0));
  loaded->Load(item);
  EXPECT_EQ(loaded->GetRegTextAddress(), kStr);
  EXPECT_EQ(loaded->GetRegDistanceAddress(), kU16);
  EXPECT_EQ(loaded->GetInterval(), 300);
  EXPECT_EQ(loaded->GetDirection(), CDrawTextScrolling::kT2B);
}

TEST_F(TextScrolling, Grab) {
  m_obj->SetRegText(kStr);
  m_obj->SetRegDistance(kU16);
  ShowPage<CDrawTextScrollingProp>(m_obj);
  EXPECT_TRUE(GrabShows(*m_page, QStringLiteral("CDrawTextScrollingProp"), QStringLiteral("3F02H")));
}

}  // namespace
