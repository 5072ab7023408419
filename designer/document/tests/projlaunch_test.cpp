// Starting the other programs: a stand-in linked under each program's name in a
// temporary install folder logs its name and the block keys it was given.
#include <QDeadlineTimer>
#include <QThread>

#include "docfixture.h"

namespace {

class LaunchTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    ASSERT_TRUE(m_install.isValid());
    const QString child = QStringLiteral(PROJ_BIN_DIR "/testchildren/standin_child");
    for (const char* name : {"simulator", "uploadhost", "tov", "chipquery", "portwatch", "firmware"}) {
      ASSERT_TRUE(QFile::link(child, m_install.filePath(QString::fromLatin1(name))));
    }
    m_logPath = m_install.filePath(QStringLiteral("started.log"));
    qputenv("STANDIN_CHILD_LOG", m_logPath.toLocal8Bit());
  }
  void TearDown() override {
    qunsetenv("STANDIN_CHILD_LOG");
    DocTest::TearDown();
  }

  // Opens a project with the plug-ins of the programs' folder, then makes the
  // temporary folder the install folder.
  void Open() {
    ASSERT_TRUE(Project().Load(
        WriteProject(QStringLiteral("launch"), QStringLiteral("Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\""))));
    UseTemporaryInstall();
  }
  void UseTemporaryInstall() { ASSERT_EQ(m_data.m_sysPath->SetRoot(m_install.path()), S_OK); }

  QStringList Started() const { return QString::fromUtf8(ReadFile(m_logPath)).split(u'\n', Qt::SkipEmptyParts); }
  // The log once it holds `count` lines (a generous guard ends the wait).
  QStringList WaitForStarted(int count) const {
    const QDeadlineTimer guard(30000);
    while (Started().size() < count && !guard.hasExpired()) QThread::msleep(10);
    return Started();
  }

  QTemporaryDir m_install;
  QString m_logPath;
};

TEST_F(LaunchTest, WithoutAProjectEveryProgramStartsBare) {
  UseTemporaryInstall();
  CProject& p = Project();
  p.OnSimulate();
  p.OnUpload();
  p.RunMassProduction();
  p.RunVersionQuery();
  p.RunSerialAssistant();
  p.RunFirmwareUpdater();
  QStringList started = WaitForStarted(6);
  started.sort();
  EXPECT_EQ(started, (QStringList{"chipquery -", "firmware -", "portwatch -", "simulator -", "tov -", "uploadhost -"}));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(LaunchTest, WithAProjectTheOutputGoesInABlock) {
  Open();
  CProject& p = Project();
  const QString out = p.GetOutputPath();
  ASSERT_FALSE(out.isEmpty());
  const struct {
    void (CProject::*command)();
    bool saves;
    QString line;
  } cases[] = {
      {&CProject::OnSimulate, true, QStringLiteral("simulator target=") + out},
      {&CProject::OnUpload, true, QStringLiteral("uploadhost Target=%1 Auto=Y").arg(out)},
      {&CProject::RunMassProduction, false, QStringLiteral("tov source=") + out},
  };
  int count = 0;
  for (const auto& c : cases) {
    p.SetModified(TRUE);
    (p.*c.command)();
    EXPECT_EQ(p.IsModified(), c.saves ? FALSE : TRUE) << c.line.toStdString();
    const QStringList started = WaitForStarted(++count);
    ASSERT_EQ(started.size(), count);
    EXPECT_EQ(started.back(), c.line);
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(LaunchTest, AFailedSaveStopsSimulateAndUpload) {
  Open();
  CProject& p = Project();
  ASSERT_TRUE(QDir(p.GetPaths()->GetRoot()).removeRecursively());
  p.SetModified(TRUE);
  p.OnSimulate();
  p.OnUpload();
  EXPECT_EQ(m_messages.size(), 2u);  // the save failures
  // A program started afterwards is the only one in the log.
  p.RunVersionQuery();
  EXPECT_EQ(WaitForStarted(1), QStringList{"chipquery -"});
}

TEST_F(LaunchTest, AMissingSimulatorIsReportedAMissingChipqueryIsNot) {
  UseTemporaryInstall();
  for (const char* name : {"simulator", "chipquery", "portwatch", "firmware"}) {
    ASSERT_TRUE(QFile::remove(m_install.filePath(QString::fromLatin1(name))));
  }
  Project().RunVersionQuery();
  Project().RunSerialAssistant();
  Project().RunFirmwareUpdater();
  EXPECT_TRUE(m_messages.empty());
  Project().OnSimulate();
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].second, static_cast<UINT>(MB_ICONERROR));
  EXPECT_TRUE(Started().isEmpty());
}

}  // namespace
