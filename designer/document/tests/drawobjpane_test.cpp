// The widget list pane over a loaded project with stand-in widgets: following
// the opened page, cells, the commands with their enable rules and undo, the
// Delete key, dragging rows, selection into the view and the context menu.
#include "document/drawobjpane.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include "docfixture.h"
#include "document/drawobj.h"
#include "document/drawobjview.h"
#include "document/keyboardobj.h"
#include "document/pageobj.h"
#include "document/sudomgr.h"
#include "grab.h"
#include "shellbase/shellutil.h"
#include "standinkinds.h"

namespace {

// A stand-in that the page removes only when forced.
class CFixedObj : public CStandInObj {
 public:
  // Clearing the flag in the constructor means the widget is already protected when a page takes
  // it over.
  CFixedObj() : CStandInObj(10) { m_dwFlags &= ~kRemovable; }
};

// A stand-in that remembers how it was activated.
class CActivatedObj : public CStandInObj {
 public:
  // Notes the argument and whether the undo history was recording at that moment, so a test can
  // tell that activation ran inside an undo step.
  BOOL Activate(BOOL start) override {
    calls.push_back(start);
    recording.push_back(TheProject()->GetSudoMgr().is_recording());
    return TRUE;
  }
  std::vector<BOOL> calls;
  std::vector<bool> recording;
};

// Sets up a loaded project with one page, and a main window with the pane docked at the left and
// the view in the middle. The window owns the pane and the view, so m_pane and m_view are valid
// just as long as m_frame is.
class PaneTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    RegisterStandInKinds();
    ASSERT_TRUE(Project().Load(
        WriteProject(QStringLiteral("pane"), QStringLiteral("Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\""))));
    m_page = Project().GetPageMgr().AddPage();
    m_frame = std::make_unique<QMainWindow>();
    m_pane = new CDrawObjPane(QStringLiteral("控件"));
    m_frame->addDockWidget(Qt::LeftDockWidgetArea, m_pane);
    m_view = new CDrawObjView;
    m_frame->setCentralWidget(m_view);
    m_frame->resize(900, 420);
    m_frame->show();
    static const UINT opens[] = {EVT_PAGE_OPEN, EVT_KEYBOARD_OPEN};
    // The fixture has to point the view at an opened page itself. The pane gets no such help, so
    // what the tests see in the list is the pane's own doing.
    m_data.m_eventLib.Register(m_view, &PaneTest::ShowInView, opens, 2);
  }
  void TearDown() override {
    // Must come before the window is destroyed. The view goes with it, and a later open event
    // would reach a deleted view.
    m_data.m_eventLib.Unregister(m_view);
    // A test's presenter captures its local variables by reference, so it must not outlive the
    // test.
    SetPopupMenuPresenter({});
    m_frame.reset();
    DocTest::TearDown();
  }

  // The first argument is the pointer given at registration, and the opened page arrives as an
  // integer. Static, because it is passed as a plain function pointer.
  static long ShowInView(void* view, UINT, ULONG_PTR page, ULONG_PTR) {
    static_cast<CDrawObjView*>(view)->SetPage(reinterpret_cast<CPageObj*>(page));
    return 0;
  }

  CDrawObjListCtrl& List() { return *m_pane->GetList(); }
  // A null page means the fixture's own page. The widget is returned so that it can be created and
  // kept in one line.
  CDrawObj* Add(CDrawObj* obj, CPageObj* page = nullptr) {
    EXPECT_TRUE((page ? page : m_page)->AddObj(obj));
    return obj;
  }
  // Stand-ins at (10 * i, 5 * i), the last added on top.
  void Fill(int count) {
    // New widgets go in front, so rows run against the order of adding: after Fill(2) row 0 is the
    // widget at (10, 5) and row 1 the one at (0, 0).
    for (int i = 0; i < count; ++i) Add(new CStandInObj(10, 10 * i, 5 * i));
  }
  bool Enabled(UINT id) {
    // Refreshes the actions first, so the answer fits the selection and lock state of this moment.
    m_pane->UpdateActions();
    return m_pane->FindAction(id)->isEnabled();
  }
  // A point in viewport coordinates at the middle of the row, moved down by dy. A drag uses -3 to
  // land in the upper half of a row, which means a drop in front of it.
  QPoint RowPoint(int row, int dy = 0) {
    const QRect r = List().visualRect(List().model()->index(row, 0));
    return QPoint(20, r.top() + r.height() / 2 + dy);
  }

  CPageObj* m_page = nullptr;
  std::unique_ptr<QMainWindow> m_frame;
  CDrawObjPane* m_pane = nullptr;
  CDrawObjView* m_view = nullptr;
};

TEST_F(PaneTest, AnOpenedKeyboardIsListedAndANewWidgetComesFirst) {
  // Watches the model for the whole test and aborts at the first inconsistent signal or index, so
  // wrong row notifications are caught even where no count is checked.
  const QAbstractItemModelTester tester(List().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(List().GetItemCount(), 0);
  CPageObj* keyboard = Project().GetPageMgr().AddKeyboard();
  keyboard->Open();
  EXPECT_EQ(List().GetPage(), keyboard);
  // Compared with the page's own count, since the test does not assume that a new keyboard starts
  // empty.
  ASSERT_EQ(List().GetItemCount(), keyboard->GetObjCount());
  CDrawObj* obj = Add(new CStandInObj(10, 12, 34), keyboard);
  obj->SetName(QStringLiteral("新控件"));
  // Nothing refreshes the list by hand, so it must have followed the added widget by itself.
  EXPECT_EQ(List().GetItemCount(), keyboard->GetObjCount());
  const QAbstractItemModel* model = List().model();
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("类型"));
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("坐标"));
  EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("名称"));
  QString type;
  GetDrawObjTypeName(10, type);
  EXPECT_EQ(List().GetCellText(0, 0), QString::number(obj->GetId()));
  EXPECT_EQ(List().GetCellText(0, 1), type);
  EXPECT_EQ(List().GetCellText(0, 2), QStringLiteral("12, 34"));
  EXPECT_EQ(model->index(0, 3).data().toString(), QStringLiteral("新控件"));
  // A row past the end gives an empty text.
  EXPECT_EQ(List().GetCellText(99, 0), QString());
}

TEST_F(PaneTest, DeleteLeavesAnUnremovableWidgetAndUndoRefreshesTheCount) {
  const QAbstractItemModelTester tester(List().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Added first, so it ends up in the last row, 2, once Fill has put two widgets in front.
  CDrawObj* fixed = Add(new CFixedObj);
  Fill(2);
  m_page->Open();
  ASSERT_EQ(List().GetItemCount(), 3);
  EXPECT_FALSE(Enabled(ID_DRAWOBJ_DELETE));
  List().SelectItem(2);  // the fixed one at the bottom
  // The command is enabled for the protected widget too. The refusal comes when the command runs,
  // and the page then still holds all three.
  ASSERT_TRUE(Enabled(ID_DRAWOBJ_DELETE));
  m_pane->FindAction(ID_DRAWOBJ_DELETE)->trigger();
  EXPECT_EQ(m_page->GetObjCount(), 3);
  EXPECT_EQ(m_page->GetObjAt(2), fixed);

  List().SelectItem(0);
  m_pane->FindAction(ID_DRAWOBJ_DELETE)->trigger();
  EXPECT_EQ(List().GetItemCount(), 2);
  // After a deletion no row is selected, so the next one needs a new selection.
  EXPECT_EQ(List().GetSelectedCount(), 0);
  // The Delete key does the same.
  List().setFocus();
  List().SelectItem(0);
  QTest::keyClick(&List(), Qt::Key_Delete);
  EXPECT_EQ(List().GetItemCount(), 1);
  EXPECT_EQ(m_page->GetObjAt(0), fixed);

  sudo::SudoMgr& history = Project().GetSudoMgr();
  ASSERT_TRUE(history.can_undo());
  // The two deletions were separate steps, so each undo brings back one widget: 2, then 3.
  history.undo();
  EXPECT_EQ(List().GetItemCount(), 2);
  history.undo();
  EXPECT_EQ(List().GetItemCount(), 3);
}

// The move commands need a selected widget, more than one widget on the page and no lock on the
// selected one. Each condition is broken in turn.
TEST_F(PaneTest, MovesNeedOneUnlockedWidgetAmongSeveral) {
  CDrawObj* only = Add(new CStandInObj);
  m_page->Open();
  List().SelectItem(0);
  // Walks the command ids upwards, so the id of the first move command has to be the smaller one,
  // or the loop would check nothing.
  for (UINT id = ID_DRAWOBJ_MOVE_TOP; id <= ID_DRAWOBJ_MOVE_BOTTOM; ++id) EXPECT_FALSE(Enabled(id)) << id;
  Fill(2);
  List().SelectItem(2);
  // The widget is already at the bottom, yet moving down stays enabled: its position plays no part
  // in the rule.
  for (UINT id = ID_DRAWOBJ_MOVE_TOP; id <= ID_DRAWOBJ_MOVE_BOTTOM; ++id) EXPECT_TRUE(Enabled(id)) << id;
  only->SetLocked(TRUE);
  for (UINT id = ID_DRAWOBJ_MOVE_TOP; id <= ID_DRAWOBJ_MOVE_BOTTOM; ++id) EXPECT_FALSE(Enabled(id)) << id;
  only->SetLocked(FALSE);

  // Each move selects the row the widget went to.
  const struct {
    UINT id;
    int row;
  } moves[] = {
      {ID_DRAWOBJ_MOVE_TOP, 0}, {ID_DRAWOBJ_MOVE_DOWN, 1}, {ID_DRAWOBJ_MOVE_BOTTOM, 2}, {ID_DRAWOBJ_MOVE_UP, 1}};
  // The steps build on each other. From row 2 the widget goes to 0, then 1, 2 and 1, and a
  // following selection lets the next command act on it again.
  for (const auto& m : moves) {
    ASSERT_TRUE(Enabled(m.id));
    m_pane->FindAction(m.id)->trigger();
    EXPECT_EQ(m_page->IndexOfObj(only), m.row) << m.id;
    EXPECT_EQ(List().GetSelectedRows(), std::vector<int>{m.row}) << m.id;
  }
}

TEST_F(PaneTest, DraggingRowZeroBelowRowTwoMovesTheWidgetThere) {
  Fill(4);
  m_page->Open();
  CDrawObj* top = m_page->GetObjAt(0);
  QTest::mousePress(List().viewport(), Qt::LeftButton, {}, RowPoint(0));
  // Three pixels above the middle of row 3 means a drop in front of row 3. Taking the widget out
  // of row 0 moves the others up by one, so it arrives at index 2.
  QTest::mouseMove(List().viewport(), RowPoint(3, -3));
  ASSERT_TRUE(List().IsDragging());
  QTest::mouseRelease(List().viewport(), Qt::LeftButton, {}, RowPoint(3, -3));
  EXPECT_EQ(m_page->IndexOfObj(top), 2);
  EXPECT_EQ(List().GetSelectedRows(), std::vector<int>{2});

  // A locked widget stays.
  top->SetLocked(TRUE);
  // The same gesture upwards, which would bring the widget to row 0 if it were not locked.
  QTest::mousePress(List().viewport(), Qt::LeftButton, {}, RowPoint(2));
  QTest::mouseMove(List().viewport(), RowPoint(0, -3));
  QTest::mouseRelease(List().viewport(), Qt::LeftButton, {}, RowPoint(0, -3));
  EXPECT_EQ(m_page->IndexOfObj(top), 2);
}

TEST_F(PaneTest, ARowSelectsItsWidgetAloneAndDoubleClickActivatesIt) {
  Fill(2);
  auto* obj = static_cast<CActivatedObj*>(Add(new CActivatedObj));
  m_page->Open();
  ASSERT_EQ(m_view->GetPage(), m_page);
  // Everything is selected first, so the click has to drop the others and not just add its widget.
  m_view->SelectAll();
  QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, RowPoint(0));
  EXPECT_EQ(m_view->GetSelection().size(), 1u);
  EXPECT_EQ(m_view->GetPrimary(), obj);
  List().SelectItem(1);  // selected and focused from code
  EXPECT_EQ(m_view->GetPrimary(), m_page->GetObjAt(1));
  QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, RowPoint(0));
  // One entry means one activation for the double click, and the flag below shows that it ran
  // while the history was recording.
  EXPECT_EQ(obj->calls, std::vector<BOOL>{TRUE});
  EXPECT_EQ(obj->recording, std::vector<bool>{true});
}

TEST_F(PaneTest, TheListEmptiesWhenItsPageGoesOrTheProjectCloses) {
  Fill(2);
  m_page->Open();
  ASSERT_EQ(List().GetItemCount(), 2);
  CPageObj* second = Project().GetPageMgr().AddPage();
  // Index 1 is the second page, which the list does not show. Removing index 0 afterwards takes
  // the shown one.
  Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->RemoveAt(1);  // another page: nothing
  EXPECT_EQ(List().GetItemCount(), 2);
  (void)second;
  Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->RemoveAt(0);
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_EQ(List().GetPage(), nullptr);

  CPageObj* page = Project().GetPageMgr().AddPage();
  Add(new CStandInObj, page);
  page->Open();
  ASSERT_EQ(List().GetItemCount(), 1);
  // The view is made to let go of the page before the project closes, while the pane must clear
  // itself.
  m_view->SetPage(nullptr);
  ASSERT_TRUE(Project().QueryClose());
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_EQ(List().GetPage(), nullptr);
}

TEST_F(PaneTest, TheContextMenuNeedsAProjectAndOffersThePanesCommands) {
  Fill(2);
  m_page->Open();
  List().SelectItem(1);
  QStringList shown;
  // Stands in for the real popup, which would wait for a user. The returned action counts as the
  // chosen one, and null means that nothing was chosen.
  SetPopupMenuPresenter([&](QMenu& menu, const QPoint&) -> QAction* {
    shown << menu.objectName();
    for (QAction* a : menu.actions()) {
      // The action's data holds the command id, which is how a menu entry is matched to its
      // command.
      if (a->data().toUInt() == ID_DRAWOBJ_MOVE_TOP && a->isEnabled()) return a;
    }
    return nullptr;
  });
  const QPoint at = RowPoint(1);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, List().viewport()->mapToGlobal(at));
  QApplication::sendEvent(List().viewport(), &event);
  EXPECT_EQ(shown, QStringList{QStringLiteral("DrawObjPanePopup")});
  // Row 1 was selected, and the command picked from the menu moved it to row 0.
  EXPECT_EQ(List().GetSelectedRows(), std::vector<int>{0});  // moved to the top

  m_view->SetPage(nullptr);
  ASSERT_TRUE(Project().QueryClose());
  QContextMenuEvent again(QContextMenuEvent::Mouse, at, List().viewport()->mapToGlobal(at));
  QApplication::sendEvent(List().viewport(), &again);
  // With the project closed, the second event must not open a menu, so the presenter was called
  // once in all.
  EXPECT_EQ(shown.size(), 1);
}

TEST_F(PaneTest, Grab) {
  const char* names[] = {"标题", "确定", "返回", "温度"};
  for (int i = 0; i < 4; ++i) {
    // Gives four different types at four positions, so the picture shows varied cells in every
    // column. The last name ends up in row 0.
    CDrawObj* obj = Add(new CStandInObj(2 + 2 * i, 20 + 60 * i, 10 + 30 * i));
    obj->SetName(QString::fromUtf8(names[i]));
  }
  m_page->GetObjAt(1)->SetLocked(TRUE);
  m_page->Open();
  List().SelectItem(2);
  m_pane->UpdateActions();
  EXPECT_TRUE(GrabShows(*m_frame, QStringLiteral("document_drawobjpane"), QStringLiteral("温度")));
}

}  // namespace
