/*
 * Tests the program launcher by starting a real child program and comparing the report it writes
 * with what was passed. The fixture hands the report's path to the child through the environment,
 * so it must be set before Load. Each test that reads the report first waits on the launcher's
 * process handle, as the report is complete only when the child has ended. The tests cover the
 * parameter block handshake, argument passing, start failures and the reaping of ended children.
 */
#include "modelcore/ipc/apploader.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>

#include "modelcore/ipc/paramblock.h"

namespace {

const QString kChild = QStringLiteral(PROJ_BIN_DIR "/../tools/paramblock_child");

// Runs the child test program through the launcher and returns the lines of its
// report once it has ended.
class AppLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QFile::exists(kChild)) << "build the test tools first";
    m_report = m_dir.filePath(QStringLiteral("report.txt"));
    setenv("PARAMBLOCK_CHILD_REPORT", m_report.toUtf8().constData(), 1);
  }
  void TearDown() override { unsetenv("PARAMBLOCK_CHILD_REPORT"); }

  static void WaitForExit(const CProjAppLoader& loader) {
    // A pidfd becomes readable when its process ends. Polling does not collect the exit status, so
    // reaping is left to the launcher.
    pollfd p{loader.GetHandle(), POLLIN, 0};
    ASSERT_GE(p.fd, 0);
    ASSERT_EQ(poll(&p, 1, -1), 1);
  }
  QStringList Report() const {
    QFile f(m_report);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  QTemporaryDir m_dir;
  QString m_report;
};

TEST_F(AppLoader, ChildReadsTheBlockAndSignals) {
  IProjParamWriter* w = nullptr;
  ASSERT_EQ(CreateParamWriterObject(&w), S_OK);
  ASSERT_EQ(w->PutString(QStringLiteral("target"), QStringLiteral("/out/测试 image.vrkbin")), S_OK);
  ASSERT_EQ(w->Publish(TRUE), S_OK);
  CProjAppLoader loader;
  ASSERT_EQ(loader.Load(kChild, w->GetName(), FALSE), S_OK);
  EXPECT_EQ(w->Wait(60000), S_OK);
  const QString name = w->GetName();
  EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/shm/") + name)) << "gone once the child signalled";
  // The signal alone is not enough: the report also holds the result of signalling, which the
  // child can write only afterwards.
  WaitForExit(loader);
  w->Release();
  EXPECT_EQ(Report(),
            QStringList({QStringLiteral("argc=2"), QStringLiteral("arg1=") + name, QStringLiteral("open=00000000"),
                         QStringLiteral("signal=00000000"), QStringLiteral("target=/out/测试 image.vrkbin")}));
}

TEST_F(AppLoader, ArgumentsAreOneArgumentAndPathsMayHoldBlanks) {
  const QString program = m_dir.filePath(QStringLiteral("dir with blanks/child program"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
  ASSERT_TRUE(QFile::copy(kChild, program));
  CProjAppLoader loader;
  ASSERT_EQ(loader.Load(program, QStringLiteral("one two  \"three\""), TRUE), S_OK);
  WaitForExit(loader);
  const QStringList report = Report();
  ASSERT_GE(report.size(), 2);
  EXPECT_EQ(report[0], QStringLiteral("argc=2"));
  // Inner blanks and quotes arrive unchanged, which shows that the text is not split the way a
  // shell would.
  EXPECT_EQ(report[1], QStringLiteral("arg1=one two  \"three\""));
}

TEST_F(AppLoader, NoArgumentsForAnEmptyOrNullText) {
  for (const QString& arguments : {QStringLiteral(""), QString()}) {
    CProjAppLoader loader;
    // A Windows-style program name finds our file in the same folder.
    ASSERT_EQ(loader.Load(kChild + QStringLiteral(".exe"), arguments, TRUE), S_OK);
    WaitForExit(loader);
    EXPECT_EQ(Report(), QStringList{QStringLiteral("argc=1")});
    // Removed so that the second round cannot pass by reading the first round's report.
    QFile::remove(m_report);
  }
}

TEST_F(AppLoader, StartFailures) {
  CProjAppLoader loader;
  EXPECT_EQ(loader.Load(QString(), QString(), TRUE), E_INVALIDARG);
  EXPECT_EQ(loader.Load(m_dir.filePath(QStringLiteral("missing")), QString(), TRUE), static_cast<HRESULT>(0x80070002));
  QFile plain(m_dir.filePath(QStringLiteral("not-executable")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  EXPECT_EQ(loader.Load(plain.fileName(), QString(), TRUE), E_ACCESSDENIED);
  // The quoted path, a blank and the arguments must fit 523 characters.
  const QString fits(523 - 3 - kChild.size(), QChar(u'a'));
  // For a child path of 40 characters, the two quotes and the blank leave 523 - 3 - 40 = 480 for
  // the arguments. One more must fail, and exactly that many must start below.
  EXPECT_EQ(loader.Load(kChild, fits + QStringLiteral("a"), TRUE), static_cast<HRESULT>(0x800700CE));
  EXPECT_EQ(loader.GetHandle(), -1);
  ASSERT_EQ(loader.Load(kChild, fits, TRUE), S_OK);
  WaitForExit(loader);
}

// The kernel lists the process ID of a pidfd in its fdinfo entry. Returns -1 if the entry cannot
// be read or has no such line.
pid_t PidOf(int pidfd) {
  QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(pidfd));
  if (!info.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : info.readAll().split('\n'))
    if (line.startsWith("Pid:")) return line.mid(4).trimmed().toInt();
  return -1;
}

TEST_F(AppLoader, AnEndedProgramIsReapedAfterTheHandleIsClosed) {
  CProjAppLoader loader;
  ASSERT_EQ(loader.Load(kChild, QString(), TRUE), S_OK);
  // Taken while the handle is open, since Close gives it up and the ID is needed for the check
  // afterwards.
  const pid_t pid = PidOf(loader.GetHandle());
  ASSERT_GT(pid, 0);
  WaitForExit(loader);
  loader.Close();
  EXPECT_EQ(loader.GetHandle(), -1);
  // The launcher's reaper collects it: it stops being our child (no zombie left).
  for (;;) {
    siginfo_t info{};
    // WNOWAIT leaves an ended child uncollected, so this loop cannot do the reaper's work itself.
    // The call returns 0 while the child runs or waits to be reaped, and fails with ECHILD once it
    // has been collected.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
      EXPECT_EQ(errno, ECHILD);
      break;
    }
    usleep(1000);
  }
}

}  // namespace
