/*
 * Tests the new-project dialog against a device library of four models, made by altering copies of
 * a shipped one. The fixture writes and loads them in a temporary folder, and the tests reach the
 * dialog's controls through their numeric object names. Refusals are read from the messages that
 * the base fixture collects. One test goes the whole way, from the project's command through a
 * shell to the dialog and back to an opened project.
 */
#include "shellmanagers/dlgproject.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "managersfixture.h"
#include "shellmanagers/managers.h"
#include "uilib/filedialogs.h"
#include "uilib/wuxcombobox.h"

namespace {

// Runs the real new-project dialog for the project's new-project command.
class CNewProjectShell : public CFindLogShell {
 public:
  // The leading :: calls the free function; without it the method would call itself without end.
  int RunNewProjectDialog(QString& projectFile) override { return ::RunNewProjectDialog(projectFile); }
};

class NewProject : public ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    // Models copied from the shipped one: M1 and M2 of series "A", M3 of "AB",
    // MX of "A" whose extension file does not exist.
    const QByteArray shipped = ReadFile(QStringLiteral(PROJ_BIN_DIR "/models/vrk070t.xml"));
    ASSERT_FALSE(shipped.isEmpty());
    const QDir models(m_dir.filePath(QStringLiteral("newmodels")));
    ASSERT_TRUE(models.mkpath(QStringLiteral(".")));
    // "AB" begins with "A", so a series filter that matched prefixes would list M3 under "A" as
    // well.
    const struct {
      const char *id, *series, *ext;
    } rows[] = {{"M1", "A", "forge.so"}, {"M3", "AB", "forge.so"}, {"M2", "A", "forge.so"}, {"MX", "A", "nosuch.so"}};
    for (const auto& r : rows) {
      QByteArray data = shipped;
      // The searched texts must match the shipped file exactly, since replace leaves the data
      // unchanged when it finds nothing. The id put before the description lets a test tell whose
      // description is shown.
      data.replace("ID=\"VRK070T\" Series=\"VRK\"", QByteArray("ID=\"") + r.id + "\" Series=\"" + r.series + "\"")
          .replace("<ModelExt>forge.so</ModelExt>", QByteArray("<ModelExt>") + r.ext + "</ModelExt>")
          .replace("<Description>", QByteArray("<Description>") + r.id + " ");
      // The file closes at the end of each pass, so its data are written out before Load reads the
      // folder.
      QFile f(models.filePath(QString::fromLatin1(r.id) + QStringLiteral(".xml")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(data);
    }
    m_data.m_devLib.Reset();
    ASSERT_TRUE(SUCCEEDED(CreateDevLibObject(&m_data.m_devLib)));
    ASSERT_TRUE(SUCCEEDED(m_data.m_devLib->Load(models.path())));
    ASSERT_EQ(m_data.m_devLib->GetCount(), 4);
    m_target = m_dir.filePath(QStringLiteral("target"));
    ASSERT_TRUE(QDir().mkpath(m_target));
  }
  void TearDown() override {
    // A presenter set by a test captures the fixture, so it is removed before the fixture goes
    // away.
    SetFileDialogPresenter({});
    ManagersTest::TearDown();
  }

  static QStringList Items(QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }
  static void ChooseModel(CDlgProject& dlg, const QString& id) {
    auto* models = Find<QListWidget>(dlg, 5013);
    const QList<QListWidgetItem*> found = models->findItems(id, Qt::MatchExactly);
    // A failed ASSERT leaves this helper but not the calling test, which goes on with the old
    // selection.
    ASSERT_EQ(found.size(), 1);
    models->setCurrentItem(found.front());
  }
  static void ChooseSeries(CDlgProject& dlg, const QString& series) {
    auto* combo = Find<CWuxComboBox>(dlg, 1708);
    combo->setCurrentIndex(combo->findText(series));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is raised
    // by hand.
    emit combo->activated(combo->currentIndex());
  }
  static QLineEdit* Edit(CDlgProject& dlg, int id) { return Find<QLineEdit>(dlg, id); }

  QString m_target;
};

TEST_F(NewProject, SeriesAreListedOnceAndChooseTheirOwnModels) {
  CDlgProject dlg;
  auto* series = Find<CWuxComboBox>(dlg, 1708);
  ASSERT_EQ(series->count(), 2);
  EXPECT_EQ(series->itemText(0), QStringLiteral("A"));
  EXPECT_EQ(series->itemText(1), QStringLiteral("AB"));
  EXPECT_EQ(Items(Find<QListWidget>(dlg, 5013)), (QStringList{"M1", "M2", "MX"}));
  ChooseSeries(dlg, QStringLiteral("AB"));
  EXPECT_EQ(Items(Find<QListWidget>(dlg, 5013)), QStringList{"M3"});
}

// The name goes from M1 to M2 along with the model, then "pump" survives the return to M1. Setting
// the text from code emits textChanged but not textEdited, and it still has to count as typed.
TEST_F(NewProject, TheNameFollowsTheModelUntilTyped) {
  CDlgProject dlg;
  ChooseModel(dlg, QStringLiteral("M1"));
  EXPECT_EQ(Edit(dlg, 5012)->text(), QStringLiteral("M1"));
  EXPECT_TRUE(Find<QPlainTextEdit>(dlg, 5014)->toPlainText().startsWith(QStringLiteral("M1 ")));
  ChooseModel(dlg, QStringLiteral("M2"));
  EXPECT_EQ(Edit(dlg, 5012)->text(), QStringLiteral("M2"));
  ASSERT_NE(dlg.GetModel(), nullptr);
  EXPECT_EQ(dlg.GetModel()->GetID(), QStringLiteral("M2"));
  Edit(dlg, 5012)->setText(QStringLiteral("pump"));
  ChooseModel(dlg, QStringLiteral("M1"));
  EXPECT_EQ(Edit(dlg, 5012)->text(), QStringLiteral("pump"));
}

// Each case spoils one entry and fills the others, so the message shows which check refused it.
// Names and folders made of spaces count as missing, and MX fails because its extension file does
// not exist.
TEST_F(NewProject, MissingEntriesAreRefused) {
  const struct {
    const char* model;  // null: none chosen
    QString name, folder, message;
  } cases[] = {
      {nullptr, QStringLiteral("p"), QStringLiteral("/tmp"), Message(kStrChooseModel)},
      {"M1", QStringLiteral("   "), QStringLiteral("/tmp"), Message(kStrEnterProjectName)},
      {"M1", QStringLiteral("p"), QStringLiteral("  "), Message(kStrEnterProjectFolder)},
      {"MX", QStringLiteral("p"), QStringLiteral("/tmp"), Message(kStrLoadCreatorFailed)},
  };
  for (const auto& c : cases) {
    CDlgProject dlg;
    // Without show, isVisible would be false from the start and could not prove that the refused
    // dialog stays open.
    dlg.show();
    if (c.model) ChooseModel(dlg, QString::fromLatin1(c.model));
    Edit(dlg, 5012)->setText(c.name);
    Edit(dlg, 5010)->setText(c.folder);
    dlg.accept();
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Edit(dlg, 5012)->text(), c.name);
  }
}

// The first dialog is destroyed at the end of the inner block, so the folder the second one shows
// must have been kept outside the dialog.
TEST_F(NewProject, CancelRemembersTheFolder) {
  {
    CDlgProject dlg;
    EXPECT_TRUE(Edit(dlg, 5010)->text().isEmpty());
    Edit(dlg, 5010)->setText(m_target);
    dlg.reject();
  }
  CDlgProject again;
  EXPECT_EQ(Edit(again, 5010)->text(), m_target);
}

TEST_F(NewProject, BrowsingReplacesTheFolder) {
  // If Browse never asked for a folder, the field would still read "/elsewhere" and the last check
  // would fail.
  SetFileDialogPresenter([this](const CFileDialogRequest& request) {
    EXPECT_EQ(request.mode, CFileDialogRequest::Folder);
    return QStringList{m_target};
  });
  CDlgProject dlg;
  Edit(dlg, 5010)->setText(QStringLiteral("/elsewhere"));
  dlg.Browse();
  EXPECT_EQ(Edit(dlg, 5010)->text(), m_target);
}

TEST_F(NewProject, ANameThatLeavesTheFolderIsRefusedByTheCreator) {
  for (const char* name : {"../out", "a/b", "..", "."}) {
    // Emptied on each pass, so the count of 1 below belongs to the current name alone.
    m_messages.clear();
    CDlgProject dlg;
    dlg.show();
    ChooseModel(dlg, QStringLiteral("M1"));
    Edit(dlg, 5012)->setText(QString::fromLatin1(name));
    Edit(dlg, 5010)->setText(m_target);
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible()) << name;
    EXPECT_EQ(m_messages.size(), 1u) << name;
  }
  EXPECT_TRUE(QDir(m_target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  // "../out" taken from the target folder would land beside it, where the check on the target's
  // entries cannot see it.
  EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("out"))));
}

TEST_F(NewProject, TheNewProjectCommandCreatesAndOpensTheProject) {
  CNewProjectShell shell;
  SetShellServices(&shell);
  // Set up before OnNewProject, because that call does not return until the modal dialog closes.
  WhenModal([this](QDialog* dialog) {
    auto* dlg = static_cast<CDlgProject*>(dialog);
    ChooseModel(*dlg, QStringLiteral("M2"));
    Edit(*dlg, 5012)->setText(QStringLiteral(" plant "));
    Edit(*dlg, 5010)->setText(m_target);
    dlg->accept();
  });
  Project().OnNewProject();
  ASSERT_TRUE(Project().IsOpen()) << (m_messages.empty() ? std::string() : m_messages.back().first.toStdString());
  // The spaces around " plant " are gone from the folder name. Canonical paths resolve links, so a
  // temporary folder reached through a link still compares equal.
  EXPECT_EQ(QFileInfo(Project().GetPath()).canonicalFilePath(),
            QFileInfo(QDir(m_target).filePath(QStringLiteral("plant/project.vrkprj"))).canonicalFilePath());
  EXPECT_TRUE(Project().GetDev()->IsID(QStringLiteral("M2")));
  // An accepted dialog remembers its folder too, just as a cancelled one does.
  CDlgProject next;
  EXPECT_EQ(Edit(next, 5010)->text(), m_target);
}

TEST_F(NewProject, Grab) {
  CDlgProject dlg;
  ChooseModel(dlg, QStringLiteral("M1"));
  Edit(dlg, 5010)->setText(QStringLiteral("/home/user/projects"));
  EXPECT_TRUE(GrabShows(dlg, QStringLiteral("shellmanagers_newproject"), QStringLiteral("/home/user/projects")));
}

}  // namespace
