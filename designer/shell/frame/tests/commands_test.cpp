// The frame's commands: routing, enabling, undo, renumbering, dropped files and
// recent projects.
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include "document/drawobjview.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "frametest.h"
#include "shellbase/appsettings.h"
#include "shellframe/cmdids.h"
#include "shellframe/myclient.h"
#include "uilib/mylogwnd.h"
#include "uilib/mypane.h"

namespace {

// Given "waitcancel", this helper keeps running, so a test can look at a running build without
// depending on timing.
const QString kWaitingBuilder = QStringLiteral("testbuilders/standin_builder");

// Asks the router directly. The actions in menus and toolbars carry a copy of this state that
// UpdateCommands refreshes.
bool Enabled(CAppFrame& frame, UINT id) { return frame.GetRouter().Query(id).enabled; }

// Plays a drag from a file manager: enter first, which the frame must accept, then the drop. Both
// events point to the local `data`, which is fine because sendEvent returns only after they are
// handled.
void Drop(CAppFrame& frame, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&frame, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&frame, &drop);
}

}  // namespace

// Goes through the states no project, project open, and project modified, and checks which
// commands each one enables.
TEST_F(FrameTest, EnablingFollowsTheProject) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  CAppFrame& frame = Frame();
  // These need an open project or a view; the list after it holds commands that work without
  // either.
  for (UINT id : std::initializer_list<UINT>{ID_COMPILE, ID_CLOSE_PROJECT, ID_SAVE_PROJECT, ID_FONT_MGR,
                                             ID_RENUMBER_OBJ_IDS, ID_EDIT_UNDO, ID_EDIT_COPY, 10204u})
    EXPECT_FALSE(Enabled(frame, id)) << id;
  for (UINT id : {ID_NEW_PROJECT, ID_OPEN_PROJECT, ID_SIMULATE, ID_UPLOAD, ID_APP_ABOUT, ID_RESET_LAYOUT})
    EXPECT_TRUE(Enabled(frame, id)) << id;
  ASSERT_TRUE(Project().OpenPath(path));
  EXPECT_TRUE(Enabled(frame, ID_COMPILE));
  EXPECT_TRUE(Enabled(frame, ID_CLOSE_PROJECT));
  EXPECT_FALSE(Enabled(frame, ID_SAVE_PROJECT));  // not modified
  // Save depends on the modified flag, not just on an open project.
  Project().SetModified(TRUE);
  EXPECT_TRUE(Enabled(frame, ID_SAVE_PROJECT));
  // A command no target handles stays disabled (no view shows a page yet).
  EXPECT_FALSE(Enabled(frame, ID_EDIT_SELECT_ALL));
  EXPECT_FALSE(frame.RunCommand(ID_EDIT_SELECT_ALL));
  // Carries the router's answers over to the actions, which the next two lines read.
  frame.UpdateCommands();
  EXPECT_TRUE(frame.GetCommand(ID_COMPILE)->isEnabled());
  EXPECT_FALSE(frame.GetCommand(ID_EDIT_UNDO)->isEnabled());
}

TEST_F(FrameTest, CompileIsDisabledWhileABuildRuns) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  CBuildTask& build = Project().GetBuildTask();
  // A builder that runs until it is cancelled.
  Frame().GetProjectCommands().compile = [&] { build.Start(kWaitingBuilder, QStringLiteral("waitcancel"), path); };
  // The replaced compile function has run by the time RunCommand returns, so the build can be
  // checked at once.
  ASSERT_TRUE(Frame().RunCommand(ID_COMPILE));
  ASSERT_TRUE(build.IsRunning());
  EXPECT_FALSE(Enabled(Frame(), ID_COMPILE));
  // RunCommand checks the enabled state itself and returns false, so a second build can't be
  // started past a disabled button.
  EXPECT_FALSE(Frame().RunCommand(ID_COMPILE));
  // Compile is available again as soon as Cancel returns, with no events processed in between.
  build.Cancel();
  EXPECT_TRUE(Enabled(Frame(), ID_COMPILE));
}

// Runs the real build. The modified flag set below must be cleared by the command, which shows
// that the project was saved on the way.
TEST_F(FrameTest, CompileSavesAndBuildsTheProject) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  Project().SetModified(TRUE);
  // The build log pane's log window receives the builder's messages.
  auto* log = Frame().GetPane(ID_PANE_BUILD_LOG)->findChild<CMyLogWnd*>();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(Frame().RunCommand(ID_COMPILE));
  EXPECT_FALSE(Project().IsModified());
  EXPECT_TRUE(Frame().IsPaneShown(ID_PANE_BUILD_LOG));
  // The builder's output arrives through a reader. First wait until that has finished, then
  // process events so that the lines reach the log window; checking earlier would depend on
  // timing.
  Project().GetBuildTask().WaitForReader();
  QCoreApplication::processEvents();
  // QFileInfo gives size 0 for a file that doesn't exist, so this covers both a missing and an
  // empty output.
  EXPECT_GT(QFileInfo(Project().GetOutputPath()).size(), 0);
  ASSERT_GT(log->GetLineCount(), 2);
  EXPECT_EQ(log->GetLineText(0), QStringLiteral("编译任务正在初始化......"));
}

// Clears a page, then undoes and redoes it through frame commands. The object count shows the
// effect, and the enabled states of Undo and Redo must follow the history.
TEST_F(FrameTest, EditCommandsGoToTheActiveViewAndUndoFollowsTheHistory) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  CPageObj* page = Project().GetPageMgr().FindById(0);
  ASSERT_NE(page, nullptr);
  page->Open();
  CDrawObjView* view = Frame().GetActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetPage(), page);
  const int count = page->GetObjCount();
  // On an empty page, clearing would change nothing and the counts below would prove nothing.
  ASSERT_GT(count, 0);
  EXPECT_FALSE(Enabled(Frame(), ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(Frame(), ID_EDIT_CLEAR));  // nothing selected
  ASSERT_TRUE(Frame().RunCommand(ID_EDIT_SELECT_ALL));
  ASSERT_TRUE(Frame().RunCommand(ID_EDIT_CLEAR));
  EXPECT_EQ(page->GetObjCount(), 0);
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(Frame(), ID_EDIT_REDO));
  ASSERT_TRUE(Frame().RunCommand(ID_EDIT_UNDO));
  EXPECT_EQ(page->GetObjCount(), count);
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_REDO));
  ASSERT_TRUE(Frame().RunCommand(ID_EDIT_REDO));
  EXPECT_EQ(page->GetObjCount(), 0);
}

// The real renumbering is replaced by a counter, so the test sees only whether the question lets
// it through.
TEST_F(FrameTest, RenumberAsksFirst) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  int renumbered = 0;
  Frame().GetProjectCommands().renumberObjIds = [&] { ++renumbered; };
  m_answer = IDCANCEL;
  // RunCommand returns true even though the user cancels: the command did run, and the refusal
  // happens inside it.
  ASSERT_TRUE(Frame().RunCommand(ID_RENUMBER_OBJ_IDS));
  ASSERT_EQ(m_messages.size(), 1u);
  // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter out of habit renumbers
  // nothing.
  EXPECT_EQ(m_messages[0].second, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
  EXPECT_TRUE(m_messages[0].first.startsWith(QStringLiteral("改变工程控件ID可能会导致需要修改上位机代码，\n")));
  EXPECT_EQ(renumbered, 0);
  EXPECT_EQ(Frame().statusBar()->currentMessage(), QStringLiteral("就绪"));
  m_answer = IDOK;
  ASSERT_TRUE(Frame().RunCommand(ID_RENUMBER_OBJ_IDS));
  EXPECT_EQ(renumbered, 1);
  EXPECT_EQ(Frame().statusBar()->currentMessage(), QStringLiteral("全工程范围重排控件ID操作已经完成"));
}

// The copies lie in separate folders, so their paths differ although the project files have the
// same name.
TEST_F(FrameTest, ThreeDroppedFilesOpenOnlyTheFirst) {
  const QString first = CopyDemo(), second = CopyDemo(QStringLiteral("b")), third = CopyDemo(QStringLiteral("c"));
  ASSERT_TRUE(Start());
  Drop(Frame(), {first, second, third});
  EXPECT_EQ(Project().GetPath(), first);
  CAppData* data = theApp.m_pAppData;
  // The recent list has the newest project first. An empty second entry shows that the other two
  // files were not opened even briefly.
  EXPECT_EQ(data->m_recentFiles.GetEntry(0), first);
  EXPECT_TRUE(data->m_recentFiles.GetEntry(1).isEmpty());
}

// Tries the same recent entry twice: first the user cancels, then the file is missing. Only the
// second case may take the entry off the list.
TEST_F(FrameTest, RecentEntryOfAGoneFileIsRemovedACancelledOneStays) {
  const QString demo = CopyDemo(), other = CopyDemo(QStringLiteral("other"));
  ASSERT_TRUE(Start());
  CMyRecentFiles& recent = theApp.m_pAppData->m_recentFiles;
  // Opening `other` first puts it at index 1 once `demo` is opened after it.
  ASSERT_TRUE(Project().OpenPath(other));
  ASSERT_TRUE(Project().OpenPath(demo));  // recent: demo, other
  Project().SetModified(TRUE);
  m_answer = IDCANCEL;  // keep the open project
  // Entry n of the list has the command id ID_RECENT_FIRST + n, so + 1 is `other`.
  EXPECT_TRUE(Enabled(Frame(), ID_RECENT_FIRST + 1));
  ASSERT_TRUE(Frame().RunCommand(ID_RECENT_FIRST + 1));
  EXPECT_EQ(Project().GetPath(), demo);
  EXPECT_EQ(recent.GetEntry(1), other);

  m_answer = IDNO;  // discard the changes
  ASSERT_TRUE(QFile::remove(other));
  // Drops the question from the cancelled attempt, so that the count of two below covers this
  // attempt only.
  m_messages.clear();
  ASSERT_TRUE(Frame().RunCommand(ID_RECENT_FIRST + 1));
  // The question about the changes, then why the open failed.
  ASSERT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[0].first, QStringLiteral("“demo”\n已经被修改，是否保存所作修改？"));
  EXPECT_EQ(m_messages[1].first, QStringLiteral("“%1”\n加载工程失败。").arg(other));
  EXPECT_EQ(recent.GetEntry(0), demo);
  EXPECT_TRUE(recent.GetEntry(1).isEmpty());
  // With the entry gone, its command has nothing to open and is disabled.
  EXPECT_FALSE(Enabled(Frame(), ID_RECENT_FIRST + 1));
}

// The folder name contains "&" to check how the menu text is escaped.
TEST_F(FrameTest, RecentMenuListsTheProjects) {
  const QString demo = CopyDemo(QStringLiteral("a&b"));
  ASSERT_TRUE(Start());
  auto* recent = Frame().findChild<QMenu*>(QStringLiteral("RecentProjects"));
  ASSERT_NE(recent, nullptr);
  // Fills the menu directly instead of popping it up. With no recent project it gets one disabled
  // entry.
  theApp.OnUpdateRecentProjects(recent);
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("<没有工程>"));
  EXPECT_FALSE(recent->actions()[0]->isEnabled());
  ASSERT_TRUE(Project().OpenPath(demo));
  ASSERT_TRUE(Project().QueryClose());
  theApp.OnUpdateRecentProjects(recent);
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_TRUE(recent->actions()[0]->text().startsWith(QStringLiteral("1 ")));
  // Qt takes a single "&" in an action's text as the mark of a shortcut letter; doubled, it is
  // shown as a plain character.
  EXPECT_TRUE(recent->actions()[0]->text().contains(QStringLiteral("a&&b")));
  recent->actions()[0]->trigger();
  EXPECT_EQ(Project().GetPath(), demo);
}

// A project command must find the focus in the active view, even when a pane had it before.
TEST_F(FrameTest, ProjectCommandsFocusTheActiveViewFirst) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  Project().GetPageMgr().FindById(0)->Open();
  CDrawObjView* view = Frame().GetActiveView();
  ASSERT_NE(view, nullptr);
  // A widget has the focus only while its window is the active one, so without this hasFocus()
  // could stay false.
  QApplication::setActiveWindow(&Frame());
  Frame().GetPane(ID_PANE_PROPERTIES)->setFocus();
  ASSERT_FALSE(view->hasFocus());
  bool focused = false;
  // The focus is recorded while the command runs. Looking at it after RunCommand would not show
  // that it moved first.
  Frame().GetProjectCommands().backup = [&] { focused = view->hasFocus(); };
  ASSERT_TRUE(Frame().RunCommand(ID_BACKUP_PROJECT));
  EXPECT_TRUE(focused);
}

TEST_F(FrameTest, ClosingDuringABuildCancelsIt) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  CBuildTask& build = Project().GetBuildTask();
  Frame().GetProjectCommands().compile = [&] { build.Start(kWaitingBuilder, QStringLiteral("waitcancel"), path); };
  ASSERT_TRUE(Frame().RunCommand(ID_COMPILE));
  ASSERT_TRUE(build.IsRunning());
  // Closing must succeed although a build is running, and must leave neither the build nor the
  // project behind.
  EXPECT_TRUE(Frame().close());
  EXPECT_FALSE(build.IsRunning());
  EXPECT_FALSE(Project().IsOpen());
}

TEST_F(FrameTest, AcceleratorsRunTheirCommands) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  QApplication::setActiveWindow(&Frame());
  Project().SetModified(TRUE);
  // A disabled action doesn't react to its shortcut. Save has just become available, so its action
  // must be refreshed before the key is sent.
  Frame().UpdateCommands();
  QTest::keyClick(&Frame(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(Project().IsModified());
  int opened = 0;
  // Replaced by a counter, so Ctrl+O opens no file dialog.
  Frame().GetProjectCommands().openProject = [&] { ++opened; };
  QTest::keyClick(&Frame(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);
}
