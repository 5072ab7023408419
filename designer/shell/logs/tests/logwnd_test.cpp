#include <QTest>

#include "logfixture.h"
#include "shelllogs/buildlogwnd.h"
#include "shelllogs/findlogwnd.h"
#include "shmleaks.h"

namespace {

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const kShmLeakCheck = ::testing::AddGlobalTestEnvironment(new CShmLeakCheck);

const QString kStandIn = QStringLiteral("testbuilders/standin_builder");

// The middle of line `line` in the window's viewport.
QPoint LinePoint(const ::CMyLogWnd& log, int line) {
  return QPoint(20, line * log.GetLineHeight() + log.GetLineHeight() / 2);
}

}  // namespace

TEST(LogLinks, ParseLinkTextFindsTheWidgetLinkFirst) {
  struct Row {
    const char* text;
    BOOL found;
    int page;
    int widget;
  };
  // 2147483647 is the largest int and still a link. One more is none, and the failed widget number
  // also keeps the (PID=3) behind it from being used. The keys are case-sensitive, so (iid=4)
  // finds nothing.
  const Row rows[] = {
      {"[x] 控件(IID=12)宽度超出范围", TRUE, -1, 12},
      {"页面(PID=3)中的控件(IID=12)", TRUE, -1, 12},  // both: the widget wins
      {"(IID=7) (PID=3)", TRUE, -1, 7},
      {"[!] 页面(PID=3)没有控件", TRUE, 3, -1},
      {"(IID=2147483647)", TRUE, -1, 2147483647},
      {"(IID=99999999999)", FALSE, -1, -1},  // beyond an int: no link
      {"(IID=2147483648) (PID=3)", FALSE, -1, -1},
      {"(PID=99999999999)", FALSE, -1, -1},
      {"(IID=)(PID=x)(iid=4)", FALSE, -1, -1},
      {"编译任务已经结束。", FALSE, -1, -1},
      {"", FALSE, -1, -1},
  };
  for (const Row& r : rows) {
    // No row expects 5, so the test also fails if the parser leaves an entry unwritten; without a
    // link both must become -1.
    int ids[2] = {5, 5};
    EXPECT_EQ(designer::CMyLogWnd::ParseLinkText(QString::fromUtf8(r.text), ids), r.found) << r.text;
    EXPECT_EQ(ids[0], r.page) << r.text;
    EXPECT_EQ(ids[1], r.widget) << r.text;
  }
}

TEST_F(LogTest, DoubleClickedLinksOpenTheirTargetOnlyWithAProject) {
  designer::CBuildLogWnd log;
  log.resize(400, 200);
  log.show();
  // Widget 12 of the example lies on page 1.
  log.AppendText(QStringLiteral(
      "(IID=12) 控件\n页面(PID=3)中的控件(IID=12)\n(PID=3)\n(IID=99999999999)\n普通信息\n(PID=4096)\n(PID=77)\n"));
  auto dblClick = [&](int line) { QTest::mouseDClick(log.viewport(), Qt::LeftButton, {}, LinePoint(log, line)); };
  dblClick(0);
  EXPECT_TRUE(m_opened.empty());  // no project open

  OpenExample();
  for (int line = 0; line < 7; ++line) dblClick(line);
  // Page 77 does not exist: nothing opens.
  EXPECT_EQ(m_opened, (std::vector<int>{1, 1, 3, 4096}));
  // A double click makes its line current even when it opens nothing.
  EXPECT_EQ(log.GetCurLine(), 6);
}

TEST_F(LogTest, TheBuildLogMenuClearsAndEnablesItsCommands) {
  designer::CBuildLogWnd log;
  log.resize(400, 200);
  log.show();
  const QPoint at(30, 10);
  ShownMenu menu = OpenContextMenu(log, 0, &at);
  EXPECT_EQ(menu.name, QStringLiteral("BuildLogPanePopup"));
  EXPECT_EQ(menu.at, log.viewport()->mapToGlobal(at));
  EXPECT_EQ(menu.items,
            (QStringList{QStringLiteral("清空(&D) [off]"), QStringLiteral("-"), QStringLiteral("取消编译(&O) [off]")}));

  log.AppendText(QStringLiteral("一行\n两行"));
  menu = OpenContextMenu(log, designer::CMyLogWnd::kCmdClear);  // from the keyboard
  // Without a mouse position the menu opens at the window's own top left corner.
  EXPECT_EQ(menu.at, log.mapToGlobal(QPoint(0, 0)));
  EXPECT_EQ(menu.items.first(), QStringLiteral("清空(&D)"));
  EXPECT_EQ(log.GetLineCount(), 0);
}

TEST_F(LogTest, TheFindLogMenuHoldsClearOnly) {
  designer::CFindLogWnd log;
  log.resize(400, 200);
  log.show();
  log.AppendText(QStringLiteral("查找寄存器0001H(1)的关联控件......\r\n"));
  const QPoint at(5, 5);
  const ShownMenu menu = OpenContextMenu(log, designer::CMyLogWnd::kCmdClear, &at);
  EXPECT_EQ(menu.name, QStringLiteral("FindLogPanePopup"));
  EXPECT_EQ(menu.items, QStringList{QStringLiteral("清空(&D)")});
  EXPECT_EQ(log.GetLineCount(), 0);
  // The find log has no cancel command at all, rather than a disabled one.
  EXPECT_EQ(log.FindCommand(designer::CMyLogWnd::kCmdCancel), nullptr);
}

TEST_F(LogTest, CancelFromTheBuildLogEndsTheBuildAndTheNextOneStartsCleared) {
  designer::CBuildLogWnd log;
  log.resize(400, 200);
  log.show();
  CFrameHooks hooks;
  // The lambda refers to the local log, so the hook may be called only while this test's log
  // exists.
  hooks.buildLogWnd = [&log] { return &log; };
  SetFrameHooks(hooks);
  const QString path = OpenExample();
  CBuildTask& task = Project().GetBuildTask();
  task.Start(kStandIn, QStringLiteral("waitcancel"), path);
  // Cancelling is meaningful only once the builder is at work; its first line proves that it is.
  WaitForLine(log, QStringLiteral("[i] waiting"));
  ASSERT_TRUE(task.IsRunning());
  ShownMenu menu = OpenContextMenu(log, designer::CMyLogWnd::kCmdCancel);
  EXPECT_EQ(menu.items.last(), QStringLiteral("取消编译(&O)"));
  EXPECT_FALSE(task.IsRunning());
  EXPECT_EQ(Lines(log).last(), QStringLiteral("用户取消操作"));
  menu = OpenContextMenu(log, 0);
  EXPECT_EQ(menu.items.last(), QStringLiteral("取消编译(&O) [off]"));

  task.Start(kStandIn, QStringLiteral("write:2"), path);
  // The output arrives through a reader, so the lines are complete only after it has finished.
  task.WaitForReader();
  // The exact list of four lines shows that the first run's output, with its cancel message, was
  // cleared.
  EXPECT_EQ(Lines(log), (QStringList{QStringLiteral("编译任务正在初始化......"), QStringLiteral("[i] message 0"),
                                     QStringLiteral("[i] message 1"), QStringLiteral("编译任务已经结束。")}));
}

TEST_F(LogTest, CancelIsOffWhileNoProjectIsOpenEvenDuringABuild) {
  designer::CBuildLogWnd log;
  CFrameHooks hooks;
  hooks.buildLogWnd = [&log] { return &log; };
  SetFrameHooks(hooks);
  CBuildTask& task = Project().GetBuildTask();
  // The task is started directly with a path, which gives a running build while no project is
  // open.
  task.Start(kStandIn, QStringLiteral("waitcancel"), QStringLiteral("/tmp/none.vrkprj"));
  WaitForLine(log, QStringLiteral("[i] waiting"));
  // No menu is opened here, so the enabling has to be refreshed by hand.
  log.UpdateCommands();
  EXPECT_FALSE(log.FindCommand(designer::CMyLogWnd::kCmdCancel)->isEnabled());
  EXPECT_TRUE(log.FindCommand(designer::CMyLogWnd::kCmdClear)->isEnabled());
  // The builder waits until it is cancelled, so the build is ended before the local log goes away.
  task.Cancel();
}
