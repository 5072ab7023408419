/*
 * Checks what happens when a project of another version is opened: it loads as it is, asks the
 * user whether to upgrade, or is refused. Each load runs with a CAnswer in place, which waits for
 * the modal question and clicks one of its buttons from inside Load's event loop. A test
 * extension, steered through environment variables, supplies the backup result and logs the folder
 * it was given. Afterwards the shown messages and the bytes of the project file are compared with
 * what was expected. The last two tests look at the question dialog alone, its keys and its
 * picture.
 */
#include "document/projupgrade.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "docfixture.h"
#include "document/dlgqueryupdateproject.h"
#include "grab.h"

namespace {

// Answers the upgrade question, when it comes, by clicking the named button.
class CAnswer {
 public:
  // An empty name leaves the timer stopped, for loads that should not ask. Otherwise the zero
  // interval polls on each pass of the event loop, including the nested one of the modal question.
  // The timer is a member, so the connection ends with this object.
  explicit CAnswer(const QString& button) {
    if (button.isEmpty()) return;
    QObject::connect(&m_timer, &QTimer::timeout, [this, button] {
      QWidget* dlg = QApplication::activeModalWidget();
      // Other modal windows are left alone and the polling goes on.
      if (!dlg || dlg->objectName() != QStringLiteral("169")) return;
      // Stopped before the click, so that no later tick can click a second time.
      m_timer.stop();
      m_asked = true;
      QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    m_timer.start(0);
  }
  bool Asked() const { return m_asked; }

 private:
  QTimer m_timer;
  bool m_asked = false;
};

// Makes a file unwritable even for root (the immutable flag); false when this
// machine cannot.
bool MakeUnwritable(const QString& path, bool on) {
  QFile::setPermissions(path, on ? QFileDevice::ReadOwner : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Clearing the write permission is enough for an ordinary user. Root still passes this check,
  // and then the immutable flag below is needed.
  if (on && access(path.toLocal8Bit().constData(), W_OK) != 0) return true;
  const int fd = open(path.toLocal8Bit().constData(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // The present flags are read first so that just the one bit changes. If reading fails, the &&
  // below keeps the made-up flags from being written.
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return done;
}

using Upgrade = DocTest;

// One project file, the answers given while it loads, and the expected outcome.
struct Case {
  const char* name;
  const char* target;
  const char* version;  // root attributes of the version; "" none
  const char* button;   // "" not asked
  const char* backup;   // the test extension's backup answer
  bool opens;
  QString message;  // empty: none shown
  bool stamped;     // the file says 3.1 afterwards
};

TEST_F(Upgrade, VersionGate) {
  const QString newer =
      QStringLiteral("这个工程（版本%1）由更高版本的上位机软件建立，当前版本的上位机软件不能正确打开它。");
  // Against the current 3.1, versions 3.0 and 2.9 bring up the question, while 3.2 and 4.0 are
  // refused without it. A file with no version opens unasked and is not stamped. After button
  // 1649, backup results 0 and 1 both let the upgrade go on, while the negative result or a
  // missing backup function stops it with a message. Button 1648 upgrades even where there is no
  // backup function.
  const Case cases[] = {
      {"current", "VRK070T", "VerMajor=\"3\" VerMinor=\"1\"", "", "0", true, {}, true},
      {"unversioned", "VRK070T", "", "", "0", true, {}, false},
      {"cancel30", "TESTEXT", "VerMajor=\"3\" VerMinor=\"0\"", "IDCANCEL", "0", false, {}, false},
      {"cancel29", "TESTEXT", "VerMajor=\"2\" VerMinor=\"9\"", "IDCANCEL", "0", false, {}, false},
      {"upgradeonly", "TESTEXT", "VerMajor=\"3\" VerMinor=\"0\"", "1648", "none", true, {}, true},
      {"backupcopied", "TESTEXT", "VerMajor=\"2\" VerMinor=\"9\"", "1649", "0", true, {}, true},
      {"backupcancelled", "TESTEXT", "VerMajor=\"3\" VerMinor=\"0\"", "1649", "1", true, {}, true},
      {"backupfailed", "TESTEXT", "VerMajor=\"3\" VerMinor=\"0\"", "1649", "-2147467259", false,
       QStringLiteral("工程备份失败。"), false},
      {"nobackup", "TESTEXT", "VerMajor=\"3\" VerMinor=\"0\"", "1649", "none", false,
       QStringLiteral("未能成功启动该功能。"), false},
      {"newer32", "VRK070T", "VerMajor=\"3\" VerMinor=\"2\"", "", "0", false, newer.arg(QStringLiteral("3.2")), false},
      {"newer40", "VRK070T", "VerMajor=\"4\" VerMinor=\"0\"", "", "0", false, newer.arg(QStringLiteral("4.0")), false},
  };
  const QString log = m_dir.filePath(QStringLiteral("backup.log"));
  qputenv("DOCMODELEXT_LOG", log.toLocal8Bit());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_messages.clear();
    m_events.clear();
    // Removed for each case, so that a log found later was written by this case's backup.
    QFile::remove(log);
    qputenv("DOCMODELEXT_BACKUP", c.backup);
    const QString path = WriteProject(
        QString::fromLatin1(c.name),
        QStringLiteral("Target=\"%1\" %2").arg(QString::fromLatin1(c.target), QString::fromLatin1(c.version)));
    // Kept so that a load that must not upgrade can be shown to leave every byte as it was.
    const QByteArray before = ReadFile(path);

    // Must exist before Load, which does not return until the question is answered. A new one for
    // each case starts with Asked() false.
    CAnswer answer(QString::fromLatin1(c.button));
    EXPECT_EQ(Project().Load(path), c.opens ? TRUE : FALSE);
    // The first character of "" is the terminating zero, so an empty button name means that no
    // question is expected.
    EXPECT_EQ(answer.Asked(), *c.button != 0);
    EXPECT_EQ(Project().IsOpen(), c.opens ? TRUE : FALSE);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(m_messages.empty());
    } else {
      ASSERT_EQ(m_messages.size(), 1u);
      EXPECT_EQ(m_messages[0].first, c.message);
    }
    const QByteArray after = ReadFile(path);
    if (c.stamped) {
      EXPECT_TRUE(after.contains("VerMajor=\"3\"") && after.contains("VerMinor=\"1\"")) << after.constData();
    } else {
      EXPECT_EQ(after, before);
    }
    // A backup that ran was given the project's folder.
    if (QString::fromLatin1(c.button) == QStringLiteral("1649") && qstrcmp(c.backup, "none") != 0) {
      EXPECT_EQ(ReadFile(log), QFileInfo(path).absolutePath().toUtf8() + "\n");
    }
    // Runs after refused loads too, so the next case starts with no project open.
    Project().ForceClose();
  }
  qunsetenv("DOCMODELEXT_LOG");
}

TEST_F(Upgrade, AFileNobodyMayWriteIsNotUpgraded) {
  const QString path =
      WriteProject(QStringLiteral("readonly"), QStringLiteral("Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"0\""));
  const QByteArray before = ReadFile(path);
  if (!MakeUnwritable(path, true)) GTEST_SKIP() << "this machine cannot make a file unwritable";
  CAnswer answer(QStringLiteral("1648"));
  // The result is held back and checked after the file is writable again. A failed ASSERT returns
  // from the test at once, and an immutable file would keep the temporary folder from being
  // deleted.
  const BOOL opened = Project().Load(path);
  MakeUnwritable(path, false);
  EXPECT_TRUE(answer.Asked());
  EXPECT_FALSE(opened);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].first, QStringLiteral("更新工程失败。"));
  EXPECT_EQ(ReadFile(path), before);
}

TEST(UpgradeQuestion, EnterAnswersNothingAndEscapeCancels) {
  TestApp();
  CDlgQueryUpdateProject dlg;
  dlg.show();
  // In a QDialog a focused auto-default button is the one Enter presses, so this is where a stray
  // Enter could start an upgrade.
  dlg.findChild<QPushButton*>(QStringLiteral("1648"))->setFocus();
  QTest::keyClick(&dlg, Qt::Key_Return);
  QTest::keyClick(&dlg, Qt::Key_Enter);
  EXPECT_TRUE(dlg.isVisible());
  QTest::keyClick(&dlg, Qt::Key_Escape);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), 0);
}

TEST(UpgradeQuestion, Grab) {
  TestApp();
  CDlgQueryUpdateProject dlg;
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("打开工程"));
  for (const char* id : {"1649", "1648", "IDCANCEL"})
    EXPECT_NE(dlg.findChild<QPushButton*>(QString::fromLatin1(id)), nullptr);
  const QImage shot = GrabPicture(dlg, QStringLiteral("document_queryupdateproject"));
  ASSERT_FALSE(shot.isNull());
  // The question in its three paragraphs: three bands of rows with text.
  auto* question = dlg.findChild<QLabel*>();
  ASSERT_TRUE(question);
  const QRect text = GrabArea(dlg, *question);
  int bands = 0;
  bool inBand = false;
  for (int y = text.top(); y <= text.bottom(); ++y) {
    const bool inked = Strokes(shot, {text.left(), y, text.width(), 1}) > 0;
    // Counts the change from a blank row to an inked one. Rows blank, ink, ink, blank, ink give 2,
    // however tall each band is.
    bands += inked && !inBand;
    inBand = inked;
  }
  EXPECT_EQ(bands, 3);
  for (const char* id : {"1649", "1648", "IDCANCEL"})
    EXPECT_GT(Strokes(shot, GrabArea(dlg, *dlg.findChild<QPushButton*>(QString::fromLatin1(id)), 4)), 50) << id;
}

}  // namespace
