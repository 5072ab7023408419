/*
 * Tests the project backup, both through the IProjBackupLib service and through the ProjBackup
 * functions beneath it. The fixture builds a small project in a temporary folder, fixes the clock
 * and replaces the folder browser, so the destination path is known beforehand. Clock and chooser
 * are set through static functions and outlive a test, so TearDown has to reset them. Each test
 * then compares the returned code, the returned path and what is on disk.
 */
#include "modelext/backup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>

#include "modelext_fixture.h"

namespace {

const QDateTime kWhen(QDate(2024, 3, 5), QTime(9, 15, 2));

// The project "demo" holds three folders, two files and one link, a total that
// StoppingTheCopyFailsIt counts on. "out" lies beside it, because a destination within the project
// is refused.
class Backup : public ::testing::Test {
 protected:
  void SetUp() override {
    service = QueryService<IProjBackupLib>(IID_IProjBackupLib);
    ASSERT_TRUE(service);
    QDir(tmp.path()).mkpath(QStringLiteral("demo/images/sub"));
    QDir(tmp.path()).mkpath(QStringLiteral("demo/config"));
    QDir(tmp.path()).mkpath(QStringLiteral("out"));
    WriteText(tmp.filePath(QStringLiteral("demo/project.vrkprj")), "<Project/>");
    WriteText(tmp.filePath(QStringLiteral("demo/images/sub/A.PNG")), "png bytes");
    // The link text is relative, so a link copied unchanged resolves to the project file of the
    // copy and not to the original.
    QFile::link(QStringLiteral("../project.vrkprj"), tmp.filePath(QStringLiteral("demo/config/link")));
    project = ProjectAt(tmp.filePath(QStringLiteral("demo")));
    ProjBackup::SetClock([] { return kWhen; });
    Choose(tmp.filePath(QStringLiteral("out")));
  }
  void TearDown() override {
    ProjBackup::SetFolderChooser({});
    ProjBackup::SetClock({});
  }
  // The folder is captured by value, so it need not exist yet when the chooser is set, only when
  // the backup runs.
  void Choose(const QString& folder) {
    ProjBackup::SetFolderChooser([folder](QString& out) {
      out = folder;
      return S_OK;
    });
  }
  QString Dest() const { return tmp.filePath(QStringLiteral("out/demo_20240305_091502")); }

  QTemporaryDir tmp;
  CVelObjPtr<IProjBackupLib> service;
  CVelObjPtr<IProjPath> project;
};

TEST(BackupName, IsTheFolderNameWithTheLocalTime) {
  EXPECT_EQ(ProjBackup::BackupName(QStringLiteral("/x/demo"), kWhen), QStringLiteral("demo_20240305_091502"));
  // A trailing slash must not lead to an empty name, blanks are kept, and each part of the time is
  // padded to two digits: 23:05:09 becomes 230509.
  EXPECT_EQ(ProjBackup::BackupName(QStringLiteral("/x/my proj/"), QDateTime(QDate(1999, 12, 31), QTime(23, 5, 9))),
            QStringLiteral("my proj_19991231_230509"));
}

TEST_F(Backup, CopiesTheWholeTreeAndReturnsTheDestination) {
  QString out = QStringLiteral("stale");
  ASSERT_EQ(service->BackupProject(project.get(), &out, 520), S_OK);
  EXPECT_EQ(out, Dest());
  EXPECT_EQ(ReadText(Dest() + QStringLiteral("/project.vrkprj")), QByteArray("<Project/>"));
  EXPECT_EQ(ReadText(Dest() + QStringLiteral("/images/sub/A.PNG")), QByteArray("png bytes"));
  const QFileInfo link(Dest() + QStringLiteral("/config/link"));
  EXPECT_TRUE(link.isSymLink());
  // symLinkTarget gives the resolved absolute path, so this shows that the link points into the
  // copy.
  EXPECT_EQ(link.symLinkTarget(), QFileInfo(Dest() + QStringLiteral("/project.vrkprj")).absoluteFilePath());
}

TEST_F(Backup, ShortBuffersAndNoBufferStillCopy) {
  QString out = QStringLiteral("stale");
  // A size equal to the path's length counts as too short. The copy is still made and reported as
  // a success, but the path comes back empty.
  const UINT exact = static_cast<UINT>(Dest().size());
  ASSERT_EQ(service->BackupProject(project.get(), &out, exact), S_OK);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_TRUE(QFileInfo(Dest()).isDir());

  // With the clock fixed, each backup gets the same name, so each one needs a parent folder of its
  // own to avoid the refusal of an existing destination.
  Choose(tmp.filePath(QStringLiteral("out/second")));
  QDir().mkpath(tmp.filePath(QStringLiteral("out/second")));
  ASSERT_EQ(service->BackupProject(project.get(), nullptr, 520), S_OK);
  out = QStringLiteral("kept");
  Choose(tmp.filePath(QStringLiteral("out/third")));
  QDir().mkpath(tmp.filePath(QStringLiteral("out/third")));
  // A size of 0 leaves the string untouched, unlike a size that is merely too short, which empties
  // it.
  ASSERT_EQ(service->BackupProject(project.get(), &out, 0), S_OK);
  EXPECT_EQ(out, QStringLiteral("kept"));
  EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("out/third/demo_20240305_091502/project.vrkprj"))));
}

TEST_F(Backup, CancellingTheBrowserCopiesNothing) {
  // 1 is S_FALSE, a success code by its sign. It must reach the caller unchanged, so that a cancel
  // can be told from both S_OK and a failure.
  ProjBackup::SetFolderChooser([](QString&) { return HRESULT{1}; });
  QString out = QStringLiteral("stale");
  EXPECT_EQ(service->BackupProject(project.get(), &out, 520), 1);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_TRUE(QDir(tmp.filePath(QStringLiteral("out"))).isEmpty());
}

TEST_F(Backup, ASecondBackupInTheSameSecondIsNotMerged) {
  ASSERT_EQ(service->BackupProject(project.get(), nullptr, 0), S_OK);
  // The file is added between the two runs, so a merge into the existing folder would show up as
  // new.txt there.
  WriteText(tmp.filePath(QStringLiteral("demo/new.txt")), "new");
  QString out = QStringLiteral("stale");
  EXPECT_EQ(service->BackupProject(project.get(), &out, 520), E_FAIL);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Dest() + QStringLiteral("/new.txt")));
}

TEST_F(Backup, ADestinationInsideTheProjectIsRefused) {
  Choose(tmp.filePath(QStringLiteral("demo/images")));
  EXPECT_EQ(service->BackupProject(project.get(), nullptr, 0), E_FAIL);
  EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("demo/images/demo_20240305_091502"))));
}

TEST_F(Backup, AnEntryThatCannotBeCopiedFailsTheBackupButNotTheRest) {
  // A named pipe is neither a file, a folder nor a link. It fails the result, yet the picture in
  // the neighbouring folder must still arrive.
  ASSERT_EQ(mkfifo(QFile::encodeName(tmp.filePath(QStringLiteral("demo/images/pipe"))).constData(), 0600), 0);
  QString out;
  EXPECT_EQ(service->BackupProject(project.get(), &out, 520), E_FAIL);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(ReadText(Dest() + QStringLiteral("/images/sub/A.PNG")), QByteArray("png bytes"));
}

TEST_F(Backup, StoppingTheCopyFailsIt) {
  int calls = 0;
  EXPECT_FALSE(ProjBackup::CopyTree(tmp.filePath(QStringLiteral("demo")), Dest(),
                                    [&calls](qint64 done, qint64 total, const QString&) {
                                      EXPECT_EQ(total, 6);  // 3 folders, 2 files, 1 link
                                      EXPECT_EQ(done, calls);
                                      // The callback sees done = 0, 1 and 2. The third call raises
                                      // calls to 3 and returns false, and no further call may
                                      // follow.
                                      return ++calls < 3;
                                    }));
  EXPECT_EQ(calls, 3);
}

TEST_F(Backup, ReadOnlyFoldersKeepTheirModeAndAreFilled) {
  const QString ro = tmp.filePath(QStringLiteral("demo/images/sub"));
  // Without write permission an ordinary user cannot create files in a folder, so the copy has to
  // be filled before it takes over mode 0555.
  ASSERT_EQ(chmod(QFile::encodeName(ro).constData(), 0555), 0);
  EXPECT_TRUE(ProjBackup::CopyTree(tmp.filePath(QStringLiteral("demo")), Dest(), {}));
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(Dest() + QStringLiteral("/images/sub")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0555u);
  EXPECT_TRUE(QFile::exists(Dest() + QStringLiteral("/images/sub/A.PNG")));
  // Write permission is given back on both sides, or QTemporaryDir could not delete the picture
  // inside when the test ends.
  chmod(QFile::encodeName(ro).constData(), 0755);
  chmod(QFile::encodeName(Dest() + QStringLiteral("/images/sub")).constData(), 0755);
}

TEST_F(Backup, NullProjectAndNoFolderBrowser) {
  QString out = QStringLiteral("stale");
  EXPECT_EQ(service->BackupProject(nullptr, &out, 520), E_INVALIDARG);
  EXPECT_TRUE(out.isEmpty());
  ProjBackup::SetFolderChooser([](QString&) { return E_FAIL; });  // a browser that cannot open
  EXPECT_EQ(service->BackupProject(project.get(), &out, 520), E_FAIL);
  // The real browser needs a widget application; where an earlier test of this
  // process made one, it would open a modal dialog instead.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // An empty chooser brings back the real browser, which fails here because there is no
  // QApplication.
  ProjBackup::SetFolderChooser({});
  EXPECT_EQ(service->BackupProject(project.get(), &out, 520), E_FAIL);
}

}  // namespace
