#include "shellbase/buildtask.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <cerrno>
#include <memory>
#include <vector>

#include "modelcore/ipc/shmsweep.h"
#include "platform/hresult_text.h"
#include "platform/winerror.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/framehooks.h"
#include "ownchildren.h"
#include "testapp.h"

namespace {

// Relative to the root set in SetUp, since Start combines the launcher with it.
const QString kStandIn = QStringLiteral("testbuilders/standin_builder");

// Names in /dev/shm that this process made (by the creator field of the name:
// another process's thread id or counter may read like our pid).
QStringList OwnSharedObjects() {
  QStringList own;
  for (const QString& name : QDir(QStringLiteral("/dev/shm")).entryList(QDir::Files)) {
    if (ShmCreatorOf(name) == getpid()) own << name;
  }
  return own;
}

class BuildTask : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    m_log = std::make_unique<CMyLogWnd>();
    m_data = std::make_unique<CAppData>();
    ASSERT_TRUE(m_data->Init());
    // Init takes the root from the running module; this replaces it with the build output folder,
    // where the launcher is looked up.
    ASSERT_EQ(m_data->m_sysPath->SetRoot(QStringLiteral(PROJ_BIN_DIR)), S_OK);
    theApp.m_pAppData = m_data.get();
    CFrameHooks hooks;
    // A request to hide is recorded as 0, so a recorded id proves that the pane was shown.
    hooks.showPaneById = [this](UINT id, BOOL show) { m_shownPanes.push_back(show ? id : 0); };
    hooks.buildLogWnd = [this] { return m_log.get(); };
    SetFrameHooks(hooks);
  }
  void TearDown() override {
    // The hooks capture this fixture and theApp points into it, so both are cleared before the
    // members are destroyed.
    SetFrameHooks({});
    theApp.m_pAppData = nullptr;
  }

  QStringList Lines() const {
    QStringList lines;
    for (int i = 0; i < m_log->GetLineCount(); ++i) lines << m_log->GetLineText(i);
    return lines;
  }
  // Blocks without processing events until the task's reader has ended (or a
  // generous guard expires): its texts and its end report are still queued.
  static void AwaitReaderEndWithoutEvents(const CBuildTask& task) {
    // The reader clears its flag before it queues the end report, so the report may not even be
    // queued when this returns. WaitForReader has to cope with both cases.
    const QDeadlineTimer guard(60000);
    while (task.IsRunning() && !guard.hasExpired()) QThread::msleep(5);
    ASSERT_FALSE(task.IsRunning());
  }
  static QStringList WriteLines(int count) {
    // WriteLines(3) gives five lines: the start text, messages 0 to 2 and the end text.
    QStringList lines{QStringLiteral("编译任务正在初始化......")};
    for (int i = 0; i < count; ++i) lines << QStringLiteral("[i] message %1").arg(i);
    return lines << QStringLiteral("编译任务已经结束。");
  }
  // Lets queued appends arrive until the log holds `text` (or a generous guard expires).
  void WaitForLine(const QString& text) {
    // Running out of time is no failure here; the checks that follow in the test decide.
    const QDeadlineTimer guard(30000);
    while (!Lines().contains(text) && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }

  std::unique_ptr<CAppData> m_data;
  std::unique_ptr<CMyLogWnd> m_log;
  std::vector<UINT> m_shownPanes;
};

TEST_F(BuildTask, EveryMessageArrivesBeforeTheEndText) {
  CBuildTask task;
  task.Start(kStandIn, QStringLiteral("write:200"), QStringLiteral("/tmp/demo/demo.vrkprj"));
  EXPECT_TRUE(task.IsRunning());
  task.WaitForReader();
  EXPECT_FALSE(task.IsRunning());
  const QStringList lines = Lines();
  // 200 messages plus the start and end texts.
  ASSERT_EQ(lines.size(), 202);
  EXPECT_EQ(lines.first(), QStringLiteral("编译任务正在初始化......"));
  for (int i = 0; i < 200; ++i) ASSERT_EQ(lines[i + 1], QStringLiteral("[i] message %1").arg(i));
  EXPECT_EQ(lines.last(), QStringLiteral("编译任务已经结束。"));
  // Exactly one pane request, and it was to show.
  EXPECT_EQ(m_shownPanes, std::vector<UINT>{CBuildTask::kBuildLogPane});
}

TEST_F(BuildTask, AWaitAfterTheReaderEndedStillDeliversEveryText) {
  CBuildTask task;
  task.Start(kStandIn, QStringLiteral("write:3"), QStringLiteral("/tmp/demo/demo.vrkprj"));
  AwaitReaderEndWithoutEvents(task);
  // The thread is finished but its texts are still queued; the wait must process events until the
  // report behind them arrives, not just join.
  task.WaitForReader();
  EXPECT_EQ(Lines(), WriteLines(3));
}

TEST_F(BuildTask, TheEndReportOfAnEarlierBuildDoesNotEndTheWaitForTheNext) {
  CBuildTask task;
  task.Start(kStandIn, QStringLiteral("write:1"), QStringLiteral("/tmp/demo/demo.vrkprj"));
  AwaitReaderEndWithoutEvents(task);
  // Start first waits for the first reader's report, so that build's late texts land before the
  // log is cleared.
  task.Start(kStandIn, QStringLiteral("write:4"), QStringLiteral("/tmp/demo/demo.vrkprj"));
  AwaitReaderEndWithoutEvents(task);
  // Two readers have started and only one has reported, so the first report must not satisfy this
  // wait.
  task.WaitForReader();
  EXPECT_EQ(Lines(), WriteLines(4));
}

TEST_F(BuildTask, CancelEndsTheBuildAndClearsTheFlag) {
  CBuildTask task;
  task.Start(kStandIn, QStringLiteral("waitcancel"), QStringLiteral("/tmp/demo/demo.vrkprj"));
  // Makes sure the builder is up and its text has arrived, so that the cancel meets a running
  // build.
  WaitForLine(QStringLiteral("[i] waiting"));
  ASSERT_TRUE(task.IsRunning());
  task.Cancel();
  // Cancel returns only after the reader has reported, so the flag is already down.
  EXPECT_FALSE(task.IsRunning());
  EXPECT_EQ(Lines().last(), QStringLiteral("用户取消操作"));
}

TEST_F(BuildTask, ASecondBuildClearsTheLogAndUsesANewChannel) {
  CBuildTask task;
  QStringList channels;
  for (int run = 0; run < 2; ++run) {
    task.Start(kStandIn, QStringLiteral("echo"), QStringLiteral("/tmp/demo/demo.vrkprj"));
    task.WaitForReader();
    const QStringList lines = Lines();
    // The start text, the channel name, the project path and the end text. A count of four in the
    // second run as well shows that the log was cleared.
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("BUILD_TASK_")));
    EXPECT_EQ(lines[2], QStringLiteral("/tmp/demo/demo.vrkprj"));
    channels << lines[1];
  }
  EXPECT_NE(channels[0], channels[1]);
}

TEST_F(BuildTask, AMissingLauncherIsReportedWithTheSystemText) {
  CBuildTask task;
  task.Start(QStringLiteral("testbuilders/missing_builder"), QStringLiteral("write:1"),
             QStringLiteral("/tmp/a.vrkprj"));
  // The launch fails inside Start, which resets the flag before returning; no reader is started.
  EXPECT_FALSE(task.IsRunning());
  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), 2);
  // The system's text for ENOENT takes the place of %s in the failure message.
  EXPECT_EQ(lines[1], QStringLiteral("启动编译器失败：") + DescribeHResult(HResultFromErrno(ENOENT)));
  // No reader was started, so the started and reported counts are equal and the loop is not
  // entered.
  task.WaitForReader();  // nothing to wait for
}

TEST_F(BuildTask, ABuilderThatNeverSignalsIsReadAfterTheWait) {
  CBuildTask task;
  // Start waits for the builder's signal for a limited time only, then starts the reader
  // regardless.
  task.Start(kStandIn, QStringLiteral("nosignal:3"), QStringLiteral("/tmp/demo/demo.vrkprj"));
  task.WaitForReader();
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("编译任务正在初始化......"), QStringLiteral("[i] message 0"),
                                  QStringLiteral("[i] message 1"), QStringLiteral("[i] message 2"),
                                  QStringLiteral("编译任务已经结束。")}));
}

TEST_F(BuildTask, ABuilderKilledByASignalEndsLikeAnyOther) {
  CBuildTask task;
  task.Start(kStandIn, QStringLiteral("crash"), QStringLiteral("/tmp/demo/demo.vrkprj"));
  // The reader watches only for the end of the process and looks at no exit status, so a crash
  // gives the usual end text after the builder's last message.
  task.WaitForReader();
  EXPECT_EQ(Lines(), (QStringList{QStringLiteral("编译任务正在初始化......"), QStringLiteral("[x] about to fail"),
                                  QStringLiteral("编译任务已经结束。")}));
}

TEST_F(BuildTask, NothingIsLeftBehind) {
  {
    CBuildTask task;
    task.Start(kStandIn, QStringLiteral("write:5"), QStringLiteral("/tmp/demo/demo.vrkprj"));
    task.WaitForReader();
    // Left running on purpose, so that the destructor has to cancel it and join the reader.
    task.Start(kStandIn, QStringLiteral("waitcancel"), QStringLiteral("/tmp/demo/demo.vrkprj"));
  }  // destroyed while running: cancelled and awaited
  // The destructor has joined the reader and released the channel and the parameter block, so this
  // needs no waiting, unlike the child processes below.
  EXPECT_TRUE(OwnSharedObjects().isEmpty()) << OwnSharedObjects().join(QLatin1Char(' ')).toStdString();
  // The builder ends once it sees the cancel, and the launcher reaps it in the background.
  EXPECT_TRUE(NoChildLeftWithin(30000));
}

}  // namespace
