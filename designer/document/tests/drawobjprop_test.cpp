/*
 * Drives the page of common widget fields as a user would, by typing into a field and committing
 * with Enter or by leaving it, then reads back the field, the widget, the message and the undo
 * history. Making the widget primary brings up its page in the pane. Fields are found by number:
 * 2000 is the id, 2001 and 2002 the left and top, 2003 and 2004 the width and height, 2005 the
 * name. An accepted change is one undo step; a refused one restores the old text and leaves the
 * history alone.
 */
#include "document/drawobjprop.h"

#include <QTest>
#include <array>

#include "docfixture.h"
#include "document/pageobj.h"
#include "document/propctrledit.h"
#include "document/proppane.h"
#include "document/propwnd.h"
#include "grab.h"
#include "shellbase/framehooks.h"
#include "standinkinds.h"

namespace {

// Messages meant for the frame end up in m_status, where the tests compare them. The pane shows
// the page of one widget, m_obj.
class DrawObjPropTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    RegisterStandInKinds();
    CPropWnd::RegisterPageClass<CDrawObjProp>();
    CFrameHooks hooks;
    // The hook captures the fixture, so TearDown has to replace it before the fixture is gone.
    hooks.setMessageText = [this](const QString& text) { m_status = text; };
    SetFrameHooks(hooks);
    ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("objprop"), QString::fromLatin1(kCurrent))));
    m_pane = std::make_unique<CPropPane>();
    m_pane->resize(260, 320);
    m_pane->show();
    CPageObj* page = Project().GetPageMgr().AddPage();
    ASSERT_TRUE(page);
    // The last argument names the property page class that belongs to this widget, the same one
    // the pane is asked for below.
    m_obj = new CStandInObj(10, 20, 30, false, &CDrawObjProp::staticMetaObject);
    ASSERT_TRUE(page->AddObj(m_obj));
    // Position (20, 30), size 120 x 24: the numbers the tests expect to see again. These direct
    // changes leave no undo step, which the checks for an empty history rely on.
    m_obj->SetRect({20, 30, 140, 54});
    m_obj->SetName(QStringLiteral("Text1"));
    m_obj->SetPrimary(TRUE);
    // The page can be found once the widget is primary. It lives in the pane's window, so m_prop
    // is invalid after the pane is reset.
    m_prop = static_cast<CDrawObjProp*>(m_pane->GetPropWnd()->FindPage(&CDrawObjProp::staticMetaObject));
    ASSERT_TRUE(m_prop);
  }
  void TearDown() override {
    m_pane.reset();
    SetFrameHooks({});
    DocTest::TearDown();
  }
  // An edit's object name is its number in decimal. Without a match the result is null.
  CPropCtrlEdit* Edit(int id) { return m_prop->findChild<CPropCtrlEdit*>(QString::number(id)); }
  // Types the text into the field and presses Enter.
  void Enter(int id, const QString& text) {
    CPropCtrlEdit* edit = Edit(id);
    edit->setFocus();
    // Selects the old text so that typing replaces it and does not add to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  std::unique_ptr<CPropPane> m_pane;
  CStandInObj* m_obj = nullptr;
  CDrawObjProp* m_prop = nullptr;
  QString m_status;
};

TEST_F(DrawObjPropTest, ShowsTheCommonFields) {
  const RECT& r = m_obj->GetRect();
  EXPECT_EQ(Edit(2005)->text(), QStringLiteral("Text1"));
  EXPECT_EQ(Edit(2000)->text(), QString::number(m_obj->GetId()));
  EXPECT_EQ(Edit(2001)->text(), QStringLiteral("20"));
  EXPECT_EQ(Edit(2002)->text(), QStringLiteral("30"));
  EXPECT_EQ(Edit(2003)->text(), QString::number(r.right - r.left));
  EXPECT_EQ(Edit(2005)->maxLength(), 47);
  EXPECT_TRUE(WriteGrab(*m_pane, QStringLiteral("drawobjprop")));
}

// Covers numbers out of range, text that is no number and a number with a trailing letter.
// 4294967297 is 2^32 + 1 and would turn into a width of 1 if cut to 32 bits, so it must be
// refused. 65535 is one above the highest id.
TEST_F(DrawObjPropTest, RefusedValuesComeBackWithTheirMessage) {
  const RECT before = m_obj->GetRect();
  const int id = m_obj->GetId();
  struct Case {
    int field;
    const char* text;
    const char* message;
  };
  const Case cases[] = {{2003, "2000", "宽度数值错误。"},
                        {2004, "-5", "高度数值错误。"},
                        {2003, "4294967297", "宽度数值错误。"},
                        {2001, "abc", "X坐标错误。"},
                        {2002, "1x", "Y坐标错误。"},
                        {2000, "65535", "错误的ID数值或该ID已经被使用。"},
                        {2000, "-1", "错误的ID数值或该ID已经被使用。"}};
  for (const Case& c : cases) {
    // Emptied for each case, or a message left by the one before could pass for this one.
    m_status.clear();
    Enter(c.field, QString::fromUtf8(c.text));
    EXPECT_EQ(m_status, QString::fromUtf8(c.message)) << c.field << " " << c.text;
  }
  EXPECT_EQ(Edit(2003)->text(), QString::number(before.right - before.left));
  EXPECT_EQ(Edit(2001)->text(), QStringLiteral("20"));
  EXPECT_EQ(Edit(2000)->text(), QString::number(id));
  EXPECT_EQ(m_obj->GetRect().right, before.right);
  EXPECT_FALSE(Project().GetSudoMgr().can_undo());
}

// The typed values are good ones, so the lock alone is the reason for the refusal, and the
// messages are the same as for bad numbers.
TEST_F(DrawObjPropTest, ALockedWidgetShowsItsOwnRectAgain) {
  m_obj->SetLocked(TRUE);  // at (20, 30), 120 x 24
  struct Case {
    int field;
    const char* text;
    const char* shown;
    const char* message;
  };
  const Case cases[] = {{2001, "100", "20", "X坐标错误。"},
                        {2002, "200", "30", "Y坐标错误。"},
                        {2003, "77", "120", "宽度数值错误。"},
                        {2004, "66", "24", "高度数值错误。"}};
  for (const Case& c : cases) {
    m_status.clear();
    Enter(c.field, QString::fromUtf8(c.text));
    EXPECT_EQ(Edit(c.field)->text(), QString::fromUtf8(c.shown)) << c.field;
    EXPECT_EQ(m_status, QString::fromUtf8(c.message)) << c.field;
  }
  const RECT& r = m_obj->GetRect();
  EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{20, 30, 140, 54}));
  EXPECT_FALSE(Project().GetSudoMgr().can_undo());
  EXPECT_TRUE(WriteGrab(*m_pane, QStringLiteral("drawobjprop_locked")));
  // The same values typed again stand once the lock is off.
  m_obj->SetLocked(FALSE);
  m_status.clear();
  // Repeats the first refused entry, which shows that the earlier attempt left nothing behind that
  // blocks it.
  Enter(2001, QStringLiteral("100"));
  EXPECT_EQ(Edit(2001)->text(), QStringLiteral("100"));
  EXPECT_EQ(m_obj->GetRect().left, 100);
  EXPECT_EQ(m_status, QString());
}

// Changes name, id, X and width, then undoes them in reverse. After the first undo the width is
// back while X is still 100, so the two are separate steps although both change the rect.
TEST_F(DrawObjPropTest, EachChangedFieldIsOneUndoStep) {
  const RECT before = m_obj->GetRect();
  const int id = m_obj->GetId();
  Enter(2005, QStringLiteral("Title"));
  Enter(2000, QString::number(id + 5));
  Edit(2001)->setFocus();
  Edit(2001)->selectAll();
  QTest::keyClicks(Edit(2001), QStringLiteral("100"));
  // No Enter was pressed, so this event is what commits X. It is sent directly, so the test does
  // not depend on the window system moving the focus.
  QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);  // focus loss commits X
  QApplication::sendEvent(Edit(2001), &focusOut);
  Enter(2003, QStringLiteral("77"));
  EXPECT_EQ(m_obj->GetName(), QStringLiteral("Title"));
  EXPECT_EQ(m_obj->GetId(), id + 5);
  EXPECT_EQ(m_obj->GetRect().left, 100);
  EXPECT_EQ(m_obj->GetRect().right - m_obj->GetRect().left, 77);
  EXPECT_EQ(Edit(2003)->text(), QStringLiteral("77"));

  auto& history = Project().GetSudoMgr();
  history.undo();
  EXPECT_EQ(m_obj->GetRect().right - m_obj->GetRect().left, before.right - before.left);
  EXPECT_EQ(m_obj->GetRect().left, 100);
  history.undo();
  EXPECT_EQ(m_obj->GetRect().left, 20);
  history.undo();
  EXPECT_EQ(m_obj->GetId(), id);
  history.undo();
  EXPECT_EQ(m_obj->GetName(), QStringLiteral("Text1"));
  // The field follows an undo too, not just the widget.
  EXPECT_EQ(Edit(2005)->text(), QStringLiteral("Text1"));
  EXPECT_FALSE(history.can_undo());
}

// Three entries make two steps: 21 typed again changes nothing, so after two undos, for the name
// and for X, the history is empty.
TEST_F(DrawObjPropTest, AnUnchangedValueRecordsNothing) {
  Enter(2001, QStringLiteral("21"));
  Enter(2001, QStringLiteral("21"));
  Enter(2005, QStringLiteral("Text1x"));
  auto& history = Project().GetSudoMgr();
  history.undo();
  history.undo();
  EXPECT_FALSE(history.can_undo());
}

}  // namespace
