// buildlaunch as a program started the way a user starts it: what it does with
// shared objects around a build.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "shmleaks.h"

namespace {

const QString kLaunch = QStringLiteral(PROJ_BIN_DIR "/../tools/buildlaunch");

// buildlaunch on the stand-in extension; `what` picks the stand-in's build.
void StartFake(QProcess& p, const QTemporaryDir& dir, const char* what) {
  p.start(kLaunch,
          {QStringLiteral("--module"), QStringLiteral("testext/fakeext.so"), dir.filePath(QLatin1String(what))});
}

TEST(BuildLaunch, ObjectsOfDeadCreatorsAreSweptAtStart) {
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  waitpid(dead, nullptr, 0);
  const QString pid = QString::number(dead, 16).toUpper();
  const QByteArray stale[] = {QStringLiteral("/BUILD_TASK_%1_1_2").arg(pid).toUtf8(),
                              QStringLiteral("/sem.PARAM_SYNC_%1_1_2_3").arg(pid).toUtf8()};
  for (const QByteArray& name : stale) {
    const int fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << name.constData();
    close(fd);
  }
  QTemporaryDir dir;
  QProcess p;
  StartFake(p, dir, "levels");
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData();
  for (const QByteArray& name : stale) {
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/shm") + QString::fromUtf8(name))) << name.constData();
    shm_unlink(name.constData());
  }
}

// A stop signal cancels the build; builder ends and the launcher releases
// everything before it exits with 128 + the signal.
TEST(BuildLaunch, AStopSignalCancelsTheBuildAndLeavesNothing) {
  QTemporaryDir dir;
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    QProcess p;
    StartFake(p, dir, "cancel");
    ASSERT_TRUE(p.waitForStarted());
    const qint64 pid = p.processId();
    QByteArray log;
    while (!log.contains("waiting") && p.waitForReadyRead(60000)) log += p.readAllStandardOutput();
    ASSERT_TRUE(log.contains("waiting")) << log.constData();
    ASSERT_EQ(kill(static_cast<pid_t>(pid), sig), 0);
    ASSERT_TRUE(p.waitForFinished(60000));
    log += p.readAllStandardOutput();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 128 + sig);
    EXPECT_FALSE(log.contains("after the stop")) << log.constData();
    const QStringList left = ShmObjectsOf(pid);
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
  }
}

}  // namespace
