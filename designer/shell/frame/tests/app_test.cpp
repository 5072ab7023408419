// Start-up and shut-down: the session values, the last project and page, the
// stored layout and its reset.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "document/drawobjpane.h"
#include "document/drawobjview.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/shellservices.h"
#include "frametest.h"
#include "shellbase/appsettings.h"
#include "shellframe/cmdids.h"
#include "shellkinddialogs/mypointerwnd.h"
#include "shelllists/listctrls.h"
#include "shelllists/listpanes.h"
#include "shelllogs/findlogpane.h"
#include "shelllogs/findlogwnd.h"
#include "uilib/mypane.h"
#include "widgets/drawpointer.h"

// The stored path names a file in a folder the test never makes, so start-up leaves the project
// closed. Start-up leaves the stored page number 3 alone; it is the shut-down that writes the
// empty path and -1.
TEST_F(FrameTest, GoneLastProjectStartsEmptyAndIsClearedAtClose) {
  SetSetting(QStringLiteral("Settings/LastProject"), m_dir.filePath(QStringLiteral("gone/project.vrkprj")));
  SetSetting(QStringLiteral("Settings/LastPage"), 3);
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Project().IsOpen());
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastPage")).toInt(), 3);
  ASSERT_TRUE(Stop());
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastProject")).toString(), QString());
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastPage")).toInt(), -1);
}

// One round trip through the settings: the first run writes path, page and text border flag at
// shut-down, and the second run must come up with the same three.
TEST_F(FrameTest, LastProjectAndPageReopen) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  // Page id 1 is used because it differs from the -1 that is written when no page is open.
  CPageObj* second = Project().GetPageMgr().FindById(1);
  ASSERT_NE(second, nullptr);
  second->Open();
  g_bShowTextBorder = FALSE;
  ASSERT_TRUE(Stop());
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastProject")).toString(), path);
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastPage")).toInt(), 1);
  EXPECT_EQ(Setting(QStringLiteral("Settings/ShowTextBorder")).toInt(), 0);

  ASSERT_TRUE(Start());
  EXPECT_FALSE(g_bShowTextBorder);
  EXPECT_EQ(Project().GetPath(), path);
  ASSERT_NE(Frame().GetActiveView(), nullptr);
  // The page is looked up again instead of being compared with `second`, which dates from the
  // project before the restart.
  EXPECT_EQ(Frame().GetActiveView()->GetPage(), Project().GetPageMgr().FindById(1));
  // The flag is a global that outlives the test, so it goes back to TRUE for the tests that
  // follow.
  g_bShowTextBorder = TRUE;
}

// Closing a modified project asks a question, and IDCANCEL as the answer keeps frame and project
// open. The settings must have been written all the same, so the writing can't depend on the close
// succeeding.
TEST_F(FrameTest, CancelledCloseStillWritesTheSettings) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  Project().SetModified(TRUE);
  m_answer = IDCANCEL;
  EXPECT_FALSE(Frame().close());
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_TRUE(Project().IsOpen());
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastProject")).toString(), path);
  // The test opens no page, hence -1.
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastPage")).toInt(), -1);
  EXPECT_EQ(Setting(QStringLiteral("Settings/ShowTextBorder")).toInt(), 1);
  EXPECT_EQ(Setting(QStringLiteral("Settings/ShowRegAddress")).toInt(), 1);
}

// Runs the reset command twice, first cancelled and then confirmed. Only the confirmed one closes
// the frame and drops the stored workspace; the last project and the recent list have to survive
// it.
TEST_F(FrameTest, LayoutResetGivesTheDefaultLayoutNextTime) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  ASSERT_TRUE(Stop());
  // These two make sure there is something stored; otherwise the checks after the reset would
  // prove nothing about what it removes and what it keeps.
  ASSERT_TRUE(CAppSettings::HasWorkspace());
  ASSERT_FALSE(Setting(QStringLiteral("ProjectMRU/project1")).toString().isEmpty());

  ASSERT_TRUE(Start());
  m_answer = IDCANCEL;
  ASSERT_TRUE(Frame().RunCommand(ID_RESET_LAYOUT));
  // Gives a posted close the chance to arrive, so that a frame still visible afterwards shows that
  // cancelling posted none.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_FALSE(theApp.m_pAppData->m_bResetLayout);
  m_answer = IDOK;
  ASSERT_TRUE(Frame().RunCommand(ID_RESET_LAYOUT));
  ASSERT_EQ(m_messages.back().first,
            QStringLiteral("确定要恢复默认界面设置？\n需要关闭软件并重新开启后设置才会生效。"));
  EXPECT_EQ(m_messages.back().second, MB_OKCANCEL);
  // Set after the reset question has been answered, so a question raised by the close itself would
  // get IDNO and not IDOK.
  m_answer = IDNO;
  QCoreApplication::processEvents();  // the posted close
  EXPECT_FALSE(Frame().isVisible());
  // The frame has already closed by itself, so the rest of the shut-down is called directly
  // instead of going through Stop().
  theApp.ExitInstance();
  EXPECT_FALSE(CAppSettings::HasWorkspace());
  EXPECT_EQ(Setting(QStringLiteral("Settings/LastProject")).toString(), path);
  EXPECT_EQ(Setting(QStringLiteral("ProjectMRU/project1")).toString(), path);
}

// The property pane sits on the right by default, so finding it on the left after a restart can
// only come from the stored layout.
TEST_F(FrameTest, StoredLayoutKeepsAMovedPane) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  Frame().addDockWidget(Qt::LeftDockWidgetArea, Frame().GetPane(ID_PANE_PROPERTIES));
  ASSERT_TRUE(Stop());
  ASSERT_TRUE(Start());
  EXPECT_EQ(Frame().dockWidgetArea(Frame().GetPane(ID_PANE_PROPERTIES)), Qt::LeftDockWidgetArea);
}

// The stored layout is kept only when the stored version matches exactly: "3.1H" differs in case
// alone and already drops it, as does an empty value. In all three cases start-up leaves "3.1h"
// behind as the version.
TEST_F(FrameTest, AnotherLayoutVersionDropsTheStoredLayout) {
  const std::pair<const char*, bool> cases[] = {{"3.1h", true}, {"3.1H", false}, {"", false}};
  for (const auto& [ver, kept] : cases) {
    // A full run first, so that each case begins with a stored workspace, whatever the case before
    // it dropped.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Stop());
    ASSERT_TRUE(CAppSettings::HasWorkspace());
    SetSetting(QStringLiteral("Settings/Ver"), QString::fromLatin1(ver));
    ASSERT_TRUE(Start());
    EXPECT_EQ(CAppSettings::HasWorkspace(), kept) << ver;
    EXPECT_EQ(Setting(QStringLiteral("Settings/Ver")).toString(), QStringLiteral("3.1h"));
    ASSERT_TRUE(Stop());
  }
}

// Calls the provider's notification directly, without a real undo. The open page's view has to go
// and its row has to lose the selection, while the row count still matches the page list.
TEST_F(FrameTest, ProviderDropsTheViewWhenUndoReplacesThePageLists) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  Project().GetPageMgr().FindById(0)->Open();
  ASSERT_NE(Frame().GetActiveView(), nullptr);
  ASSERT_NE(ShellServices(), nullptr);
  auto* pages = dynamic_cast<CListPane*>(Frame().GetPane(ID_PANE_PAGES));
  ASSERT_NE(pages, nullptr);
  // Opening the page selected its row; without that the zero expected below would hold from the
  // start.
  ASSERT_EQ(pages->GetListCtrl()->GetSelectedCount(), 1);
  ShellServices()->OnPageListsRestored();
  EXPECT_EQ(Frame().GetActiveView(), nullptr);
  EXPECT_EQ(pages->GetListCtrl()->GetSelectedCount(), 0);
  EXPECT_EQ(pages->GetListCtrl()->GetItemCount(), Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetCount());
}

// The register users' report reaches the find-log pane through the provider,
// replacing what the pane showed; the widget list is a real pane.
TEST_F(FrameTest, ProviderShowsTheFindLogAndTheFrameHoldsTheWidgetList) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(CopyDemo()));
  auto* find = dynamic_cast<designer::CFindLogPane*>(Frame().GetPane(ID_PANE_FIND_LOG));
  ASSERT_NE(find, nullptr);
  // Leaves a line for the report to replace: if ShowFindLog only appended, the count below would
  // be 3, not 2.
  find->GetLogWnd()->AppendText(QStringLiteral("old\r\n"));
  ShellServices()->ShowFindLog(QStringLiteral("a (IID=1)\r\nb (IID=2)\r\n"));
  EXPECT_TRUE(Frame().IsPaneShown(ID_PANE_FIND_LOG));
  ASSERT_EQ(find->GetLogWnd()->GetLineCount(), 2);
  EXPECT_EQ(find->GetLogWnd()->GetLineText(1), QStringLiteral("b (IID=2)"));
  EXPECT_NE(dynamic_cast<CDrawObjPane*>(Frame().GetPane(ID_PANE_OBJ_LIST)), nullptr);
}

// The editor's grid command opens the real grid dialog through the provider and
// the confirmed spacing becomes the project's.
TEST_F(FrameTest, GridCommandOfTheViewSetsTheProjectsGrid) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(CopyDemo()));
  Project().GetPageMgr().FindById(0)->Open();
  ASSERT_NE(Frame().GetActiveView(), nullptr);
  bool shown = false;
  // Has to be queued before the command, because RunCommand doesn't return until the dialog is
  // closed; the timer fires inside the dialog's own event loop. If no dialog is up by then,
  // `shown` stays false and the test fails on it.
  QTimer::singleShot(0, [&shown] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    shown = true;
    // The fields are found by object name: the 16 put into "5020" must arrive as the grid width,
    // the 12 put into "5022" as the height.
    dialog->findChild<QLineEdit*>(QStringLiteral("5020"))->setText(QStringLiteral("16"));
    dialog->findChild<QLineEdit*>(QStringLiteral("5022"))->setText(QStringLiteral("12"));
    dialog->accept();
  });
  Frame().RunCommand(10316);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Project().GetGridWidth(), 16);
  EXPECT_EQ(Project().GetGridHeight(), 12);
}

// A pointer gauge's editor opens through the provider (other widgets get
// Cancel without a dialog); confirming a change makes one history entry.
TEST_F(FrameTest, ProviderOpensThePointerEditorForPointerGauges) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(CopyDemo()));
  CPageObj* page = Project().GetPageMgr().FindById(0);
  ASSERT_NE(page, nullptr);
  ASSERT_GT(page->GetObjCount(), 0);
  // No timer is waiting to close a dialog at this point, so one that opened for either call would
  // block the test here.
  EXPECT_EQ(ShellServices()->RunPointerDialog(page->GetObjAt(0)), IDCANCEL);
  EXPECT_EQ(ShellServices()->RunPointerDialog(nullptr), IDCANCEL);
  auto* pointer = new CDrawPointer(520, 110);
  pointer->SetRect(RECT{520, 110, 680, 250});
  ASSERT_TRUE(page->AddObj(pointer));
  // Read after the gauge was added and before it is edited. It has to be false, so the undo entry
  // found at the end comes from the edit and not from adding the gauge.
  const bool couldUndo = Project().GetSudoMgr().can_undo();
  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* preview = dialog ? dialog->findChild<CMyPointerWnd*>(QStringLiteral("5151")) : nullptr;
    if (!preview) return;
    // The preview must already hold a widget; a dialog without one doesn't count as shown.
    shown = preview->GetWidget() != nullptr;
    // Gives the confirmation a real change to record and to carry back into the gauge.
    preview->SetStep(15);
    dialog->accept();
  });
  pointer->EditLook();
  EXPECT_TRUE(shown);
  EXPECT_FLOAT_EQ(pointer->GetStep(), 15);
  EXPECT_FALSE(couldUndo);
  EXPECT_TRUE(Project().GetSudoMgr().can_undo());
}
