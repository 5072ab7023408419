// Objects that a creator leaves behind when it dies, and the sweep that removes
// them; the creators are real processes (the paramblock_publish helper).
#include "modelcore/ipc/shmsweep.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QProcess>
#include <QStringList>

#include "ipc_test_util.h"

namespace {

const QString kPublish = QStringLiteral(PROJ_BIN_DIR "/../tools/paramblock_publish");

TEST(ShmSweep, NamesOfThisSystemNameTheirCreator) {
  const struct {
    const char* entry;
    pid_t creator;
  } cases[] = {
      {"PARAM_MAPPING_1A2B_3_DEADBEEF_0", 0x1A2B},
      {"sem.PARAM_SYNC_1A2B_3_4_5", 0x1A2B},
      {"BUILD_TASK_FF_1_2", 0xFF},
      {"MutexBUILD_TASK_FF_1_2", 0xFF},
      {"MutexBUILD_TASK_FF_1_2_ABC", 0xFF},  // a lock with a fresh suffix
      {"PARAM_SYNC_1A2B_3_4_5", 0},          // an event is a semaphore
      {"sem.PARAM_MAPPING_1A2B_3_4_5", 0},
      {"sem.BUILD_TASK_FF_1_2", 0},
      {"PARAM_MAPPING_1a2b_3_4_5", 0},  // written in upper case only
      {"PARAM_MAPPING_1A2B_3_4", 0},
      {"PARAM_MAPPING_1A2B_3_4_5_6", 0},
      {"BUILD_TASK_FF_1", 0},
      {"BUILD_TASK_FF_1_2_3", 0},
      {"MutexBUILD_TASK_FF_1_2_3_4", 0},
      {"BUILD_TASK__1_2", 0},
      {"BUILD_TASK_G_1_2", 0},
      {"BUILD_TASK_+FF_1_2", 0},
      {"BUILD_TASK_123456789_1_2", 0},  // more than 32 bits
      {"BUILD_TASK_0_1_2", 0},          // no process has id 0
      {"BUILD_TASK_FFFFFFFF_1_2", 0},   // nor a negative one
      {"BUILD_TASKS_FF_1_2", 0},
      {"XBUILD_TASK_FF_1_2", 0},
      {"PARAM_PLANTED_FF_1", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ShmCreatorOf(QLatin1String(c.entry)), c.creator) << c.entry;
}

// The id of a process that has ended and been reaped.
pid_t DeadPid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid;
}

QString Hex(qint64 v) { return QString::number(v, 16).toUpper(); }

// paramblock_publish holding a block and a channel: the names of all four objects.
struct CHolder {
  QProcess process;
  QStringList objects;  // block, event, channel, lock

  bool Start() {
    process.start(kPublish, {QStringLiteral("--channel"), QStringLiteral("target=str:x")});
    if (!process.waitForStarted()) return false;
    QStringList lines;
    while (lines.size() < 2 && process.waitForReadyRead(60000))
      while (process.canReadLine()) lines << QString::fromUtf8(process.readLine()).trimmed();
    if (lines.size() != 2) return false;
    const QString block = lines[0];
    const QString event =
        QStringLiteral("sem.") + QString(block).replace(QLatin1String("PARAM_MAPPING_"), QLatin1String("PARAM_SYNC_"));
    const QByteArray channel = ShmBytes(lines[1]);
    if (channel.size() < 540) return false;
    const QString lock = QString::fromUtf16(reinterpret_cast<const char16_t*>(channel.constData() + 20));
    objects = {block, event, lines[1], lock};
    return true;
  }
  QStringList Existing() const {
    QStringList found;
    for (const QString& name : objects)
      if (ShmExists(name)) found << name;
    return found;
  }
};

TEST(ShmSweep, AKilledCreatorsObjectsGoWithTheNextSweep) {
  CHolder holder;
  ASSERT_TRUE(holder.Start());
  const qint64 pid = holder.process.processId();
  for (const QString& name : holder.objects) EXPECT_EQ(ShmCreatorOf(name), pid) << name.toStdString();
  EXPECT_EQ(holder.Existing(), holder.objects);
  SweepStaleSharedObjects();
  EXPECT_EQ(holder.Existing(), holder.objects) << "the creator still runs";

  holder.process.kill();
  ASSERT_TRUE(holder.process.waitForFinished());
  ASSERT_EQ(holder.process.exitStatus(), QProcess::CrashExit);
  SweepStaleSharedObjects();
  EXPECT_EQ(holder.Existing(), QStringList());
}

TEST(ShmSweep, OnlyThisUsersObjectsOfDeadCreatorsGo) {
  const QString dead = Hex(DeadPid());
  const QString self = Hex(getpid());
  const QString swept[] = {
      QStringLiteral("PARAM_MAPPING_%1_1_2_3").arg(dead),
      QStringLiteral("sem.PARAM_SYNC_%1_1_2_3").arg(dead),
      QStringLiteral("BUILD_TASK_%1_1_2").arg(dead),
      QStringLiteral("MutexBUILD_TASK_%1_1_2_7").arg(dead),
  };
  const QString kept[] = {
      QStringLiteral("BUILD_TASK_%1_1_2").arg(self),    // a live creator
      QStringLiteral("PARAM_PLANTED_%1_1").arg(dead),   // not a name of the system
      QStringLiteral("BUILD_TASK_%1_1_2_3").arg(dead),  // not quite one
  };
  std::vector<std::unique_ptr<CPlantedShm>> planted;
  for (const QString& name : swept) planted.push_back(std::make_unique<CPlantedShm>(name, QByteArray(8, '\0')));
  for (const QString& name : kept) planted.push_back(std::make_unique<CPlantedShm>(name, QByteArray(8, '\0')));
  QString foreign;
  if (CanPlantForeign()) {
    foreign = QStringLiteral("PARAM_MAPPING_%1_9_9_9").arg(dead);
    planted.push_back(std::make_unique<CPlantedShm>(foreign, QByteArray(8, '\0'), kOtherUser));
  }
  for (const auto& p : planted) ASSERT_TRUE(p->ok());

  SweepStaleSharedObjects();
  for (const QString& name : swept) EXPECT_FALSE(ShmExists(name)) << name.toStdString();
  for (const QString& name : kept) EXPECT_TRUE(ShmExists(name)) << name.toStdString();
  if (foreign.isEmpty()) GTEST_SKIP() << "planting another user's object needs root";
  EXPECT_TRUE(ShmExists(foreign)) << "another user's object";
}

// SIGTERM, SIGINT and SIGHUP end the helper as a line on its input does: through
// its normal path, which removes everything it made.
TEST(ShmSweep, AHelperStoppedBySignalOrInputLeavesNothing) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, 0}) {
    SCOPED_TRACE(sig);
    CHolder holder;
    ASSERT_TRUE(holder.Start());
    ASSERT_EQ(holder.Existing(), holder.objects);
    if (sig != 0)
      ASSERT_EQ(kill(static_cast<pid_t>(holder.process.processId()), sig), 0);
    else
      holder.process.write("\n");
    ASSERT_TRUE(holder.process.waitForFinished());
    EXPECT_EQ(holder.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(holder.process.exitCode(), sig != 0 ? 128 + sig : 0);
    EXPECT_EQ(holder.Existing(), QStringList());
  }
}

}  // namespace
