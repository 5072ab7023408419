// The compile and simulate commands end to end, the build log while builds run,
// and the links of the log windows in the frame.
#include <unistd.h>

#include <QDeadlineTimer>
#include <QMenu>
#include <QTest>
#include <cerrno>

#include "document/drawobj.h"
#include "document/drawobjview.h"
#include "document/objidtable.h"
#include "document/pageobj.h"
#include "frametest.h"
#include "platform/hresult_text.h"
#include "platform/winerror.h"
#include "shellbase/shellutil.h"
#include "shellframe/cmdids.h"
#include "shelllogs/buildlogpane.h"
#include "shelllogs/buildlogwnd.h"
#include "shelllogs/findlogpane.h"
#include "shelllogs/findlogwnd.h"
#include "ownchildren.h"
#include "shmleaks.h"

namespace {

// Registered while globals are initialised, so before the tests run. GoogleTest takes ownership of
// the object and deletes it; the pointer is kept only because a declaration is needed to make the
// call, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const kShmLeakCheck = ::testing::AddGlobalTestEnvironment(new CShmLeakCheck);

const QString kStandIn = QStringLiteral("testbuilders/standin_builder");

// Adds to the frame fixture what the log tests share: reading the build log line by line, waiting
// for its output, putting another builder behind the compile command and working the log's context
// menu.
class BuildLogFrameTest : public FrameTest {
 protected:
  // The base class goes first, so that the frame is shut down before the child processes are
  // checked; each test then fails if one remains as a zombie after 30 seconds.
  void TearDown() override {
    FrameTest::TearDown();
    // The presenter installed by PickFromBuildLogMenu refers to locals of that call, so it must
    // not stay behind for the next test.
    SetPopupMenuPresenter({});
    EXPECT_TRUE(NoZombieLeftWithin(30000));
  }

  // The cast is unchecked, so the frame has to be started before this is called.
  designer::CBuildLogWnd& BuildLog() {
    return *static_cast<designer::CBuildLogPane*>(Frame().GetPane(ID_PANE_BUILD_LOG))->GetLogWnd();
  }
  QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < BuildLog().GetLineCount(); ++i) lines << BuildLog().GetLineText(i);
    return lines;
  }
  // Lets queued appends arrive until the build log holds `text` (or a generous guard expires).
  void WaitForLine(const QString& text) {
    // When the minute is over the loop just ends without a failure, so the caller's next check has
    // to notice that the line is absent.
    const QDeadlineTimer guard(60000);
    while (!Lines().contains(text) && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  bool CompileEnabled() { return Frame().GetRouter().Query(ID_COMPILE).enabled; }
  // The compile command starts the stand-in builder doing `mode`.
  void CompileWithStandIn(const QString& mode) {
    // Replaces only this entry of the frame's command table. The build starts when the command is
    // run, not here, and `mode` is captured by value because it must last until then.
    Frame().GetProjectCommands().compile = [mode] {
      CProject* project = TheProject();
      project->GetBuildTask().Start(kStandIn, mode, project->GetPath());
    };
  }
  // Opens the build log's context menu from the keyboard and picks `id`;
  // the items as shown, " [off]" after a disabled one.
  QStringList PickFromBuildLogMenu(UINT id) {
    QStringList items;
    // Stands in for the popup, which would otherwise wait for a user. It is called while sendEvent
    // runs, so the references to the locals are valid and `items` is filled by the time it is
    // returned.
    SetPopupMenuPresenter([&](QMenu& menu, const QPoint&) -> QAction* {
      QAction* chosen = nullptr;
      for (QAction* a : menu.actions()) {
        if (a->isSeparator()) continue;
        items << a->text() + (a->isEnabled() ? "" : " [off]");
        if (a->data().toUInt() == id) chosen = a;
      }
      return chosen;
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), BuildLog().mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(&BuildLog(), &event);
    return items;
  }
};

TEST_F(BuildLogFrameTest, CompilingTheDemoRunsTheRealBuilderIntoTheBuildLog) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  EXPECT_FALSE(Frame().IsPaneShown(ID_PANE_BUILD_LOG));
  ASSERT_TRUE(Frame().RunCommand(ID_COMPILE));
  EXPECT_TRUE(Frame().IsPaneShown(ID_PANE_BUILD_LOG));
  // The builder's output arrives through a reader while the build runs; without this wait the
  // checks below would race against it.
  Project().GetBuildTask().WaitForReader();

  // The output goes beside the project file: for /a/project.vrkprj it is /a/output/project.vrkbin.
  const QString image = QFileInfo(path).absolutePath() + QStringLiteral("/output/project.vrkbin");
  const QStringList lines = Lines();
  EXPECT_TRUE(QFileInfo(image).isFile()) << lines.join(u'\n').toStdString();
  // Stops the test before the fixed positions are read; lines.size() - 3 would be a negative index
  // in a shorter log.
  ASSERT_GT(lines.size(), 3);
  EXPECT_EQ(lines.first(), QStringLiteral("编译任务正在初始化......"));
  EXPECT_EQ(lines[1], QStringLiteral("Panelwright 编译工具 3.0"));
  EXPECT_TRUE(lines.contains(QStringLiteral("正在编译工程“%1”。").arg(path)));
  EXPECT_TRUE(lines.contains(QStringLiteral("已经编译完毕，输出文件“%1”。").arg(image)));
  // Third from the end: with 10 lines this is index 7, and index 9 is the closing line.
  EXPECT_EQ(lines[lines.size() - 3], QStringLiteral("***编译成功***。"));
  EXPECT_EQ(lines.last(), QStringLiteral("编译任务已经结束。"));
  EXPECT_TRUE(CompileEnabled());
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(PROJ_GRAB_DIR "/designer")));
  EXPECT_TRUE(Frame().grab().save(QStringLiteral(PROJ_GRAB_DIR "/designer/frame_buildlog.png")));
}

TEST_F(BuildLogFrameTest, CancelEndsTheBuildAndTheNextCompileClearsTheLog) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(CopyDemo()));
  CompileWithStandIn(QStringLiteral("waitcancel"));
  ASSERT_TRUE(Frame().RunCommand(ID_COMPILE));
  // The cancel has to meet a builder that is really running, so the test goes on only after its
  // own message has arrived.
  WaitForLine(QStringLiteral("[i] waiting"));
  EXPECT_FALSE(CompileEnabled());
  // Neither item carries " [off]", so cancelling is on offer while the build runs. Picking it has
  // ended the build by the time the call returns, which is why nothing waits before the next
  // checks.
  EXPECT_EQ(PickFromBuildLogMenu(designer::CMyLogWnd::kCmdCancel),
            (QStringList{QStringLiteral("清空(&D)"), QStringLiteral("取消编译(&O)")}));
  EXPECT_FALSE(Project().GetBuildTask().IsRunning());
  EXPECT_EQ(Lines().last(), QStringLiteral("用户取消操作"));
  // The same item is now disabled, as there is no build left to cancel.
  EXPECT_EQ(PickFromBuildLogMenu(0).last(), QStringLiteral("取消编译(&O) [off]"));
  EXPECT_TRUE(CompileEnabled());

  CompileWithStandIn(QStringLiteral("write:1"));
  ASSERT_TRUE(Frame().RunCommand(ID_COMPILE));
  Project().GetBuildTask().WaitForReader();
  // Comparing the whole log, not just its end, is what proves that the lines of the cancelled
  // build were cleared.
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("编译任务正在初始化......"), QStringLiteral("[i] message 0"),
                                  QStringLiteral("编译任务已经结束。")}));
}

TEST_F(BuildLogFrameTest, ClosingTheFrameDuringABuildCancelsItAndWaitsForTheReader) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(CopyDemo()));
  CompileWithStandIn(QStringLiteral("waitcancel"));
  ASSERT_TRUE(Frame().RunCommand(ID_COMPILE));
  WaitForLine(QStringLiteral("[i] waiting"));
  // The close must succeed without finishing the build. The state is read straight afterwards, so
  // the cancelling has to be complete when close() returns.
  EXPECT_TRUE(Frame().close());
  EXPECT_FALSE(Project().GetBuildTask().IsRunning());
  EXPECT_EQ(Lines().last(), QStringLiteral("用户取消操作"));
}

// The program doesn't exist, so the start itself fails. The log is compared without any wait and
// must hold just two lines: the opening one and the system's error text for ENOENT, with no
// closing line. Compile must be enabled again, or the user couldn't retry.
TEST_F(BuildLogFrameTest, AMissingLauncherIsReportedInTheLogAndCompileComesBack) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(CopyDemo()));
  Frame().GetProjectCommands().compile = [] {
    TheProject()->GetBuildTask().Start(QStringLiteral("testbuilders/missing_builder"), QStringLiteral("write:1"),
                                       TheProject()->GetPath());
  };
  ASSERT_TRUE(Frame().RunCommand(ID_COMPILE));
  EXPECT_TRUE(Frame().IsPaneShown(ID_PANE_BUILD_LOG));
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("编译任务正在初始化......"),
                                  QStringLiteral("启动编译器失败：") + DescribeHResult(HResultFromErrno(ENOENT))}));
  EXPECT_TRUE(CompileEnabled());
}

TEST_F(BuildLogFrameTest, LinksSelectTheWidgetOnItsPageOrOpenThePage) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(CopyDemo()));
  // The focus check below needs this, since a widget has focus only within the active window.
  QApplication::setActiveWindow(&Frame());
  Frame().ShowPaneById(ID_PANE_BUILD_LOG, TRUE);
  designer::CBuildLogWnd& log = BuildLog();
  // One line with a widget link and one with a page link, which are followed in turn.
  log.AppendText(QStringLiteral("[!] 控件(IID=12)的字体不存在\n[x] 页面(PID=3)出错\n"));
  const int h = log.GetLineHeight();
  // Half a line height down hits the middle of the first line; one and a half hits the second.
  // With a height of 16 that is y 8 and y 24.
  QTest::mouseDClick(log.viewport(), Qt::LeftButton, {}, QPoint(20, h / 2));
  CDrawObjView* view = Frame().GetActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetPage(), nullptr);
  // Widget 12 lies on page 1, so following its link has to open that page before it can select the
  // widget.
  EXPECT_EQ(view->GetPage()->GetId(), 1);
  CDrawObj* widget = Project().GetObjIdTable().Get(12);
  EXPECT_EQ(view->GetSelection().size(), 1u);
  EXPECT_TRUE(view->IsSelected(widget));
  EXPECT_TRUE(view->hasFocus());

  QTest::mouseDClick(log.viewport(), Qt::LeftButton, {}, QPoint(20, h + h / 2));
  EXPECT_EQ(Frame().GetActiveView()->GetPage()->GetId(), 3);
}

TEST_F(BuildLogFrameTest, SimulateSavesAndStartsTheModelsSimulatorOnTheOutputPath) {
  // An install folder like the programs' folder, with the stand-in as simulator.
  const QDir install(m_dir.filePath(QStringLiteral("install")));
  ASSERT_TRUE(install.mkpath(QStringLiteral(".")));
  const QDir bin(QStringLiteral(PROJ_BIN_DIR));
  for (const QString& entry : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    if (entry == QStringLiteral("simulator")) continue;  // whether it was built or not
    ASSERT_TRUE(QFile::link(bin.filePath(entry), install.filePath(entry))) << entry.toStdString();
  }
  ASSERT_TRUE(QFile::link(bin.filePath(QStringLiteral("testchildren/standin_child")),
                          install.filePath(QStringLiteral("simulator"))));
  const QString record = m_dir.filePath(QStringLiteral("children.log"));
  // Set before the simulator is started, as a child process takes its environment from its parent
  // at that moment.
  qputenv("STANDIN_CHILD_LOG", QFile::encodeName(record));
  // Reads the record anew until it has `lines` lines, since the child writes it in its own time.
  // After 30 seconds it returns what there is, and the caller's comparison fails.
  auto recorded = [&record](int lines) {
    const QDeadlineTimer guard(30000);
    QStringList got;
    while (got.size() < lines && !guard.hasExpired()) {
      QFile f(record);
      got =
          f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
      if (got.size() < lines) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return got;
  };

  // Called directly and not through Start(), so that the install folder made above is the one in
  // use.
  ASSERT_TRUE(theApp.InitInstance(install.path()));
  ASSERT_TRUE(Frame().RunCommand(ID_SIMULATE));  // no project: started bare
  EXPECT_EQ(recorded(1), QStringList{QStringLiteral("simulator -")});

  const QString path = CopyDemo();
  ASSERT_TRUE(Project().OpenPath(path));
  ASSERT_TRUE(Project().SetName(QStringLiteral("renamed")));
  // Makes sure there is an unsaved change; otherwise the cleared flag below wouldn't show that
  // simulating saves.
  ASSERT_TRUE(Project().IsModified());
  ASSERT_TRUE(Frame().RunCommand(ID_SIMULATE));
  EXPECT_FALSE(Project().IsModified());
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains("<Name>renamed</Name>"));
  const QString image = QFileInfo(path).absolutePath() + QStringLiteral("/output/project.vrkbin");
  // value(1) gives an empty string if the second line never came, so the check fails instead of
  // reading past the end. The image is still called project.vrkbin, although the project was
  // renamed.
  EXPECT_EQ(recorded(2).value(1), QStringLiteral("simulator target=") + image);
  // The environment belongs to the whole process, so the variable is removed for the tests that
  // follow.
  qunsetenv("STANDIN_CHILD_LOG");
}

TEST_F(BuildLogFrameTest, TheFindLogPaneHoldsTheFindLogWindow) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(CopyDemo()));
  Frame().ShowPaneById(ID_PANE_FIND_LOG, TRUE);
  auto* pane = dynamic_cast<designer::CFindLogPane*>(Frame().GetPane(ID_PANE_FIND_LOG));
  ASSERT_NE(pane, nullptr);
  // The window found by its object name among the pane's children has to be the very one that
  // GetLogWnd() returns.
  EXPECT_EQ(pane->findChild<designer::CFindLogWnd*>(QStringLiteral("2")), pane->GetLogWnd());
  EXPECT_TRUE(pane->GetLogWnd()->isVisible());
}

}  // namespace
