// The project's commands: renumbering widget ids, backup and initialisation
// parameters through the model extension, compiling, adding pages, the project
// file dialog and going to a page or widget by id.
#include <QApplication>
#include <QDeadlineTimer>
#include <set>

#include "docfixture.h"
#include "document/drawobj.h"
#include "document/drawobjview.h"
#include "document/keyboardobj.h"
#include "document/menuobj.h"
#include "document/pageobj.h"
#include "document/shellservices.h"
#include "document/sudoscope.h"
#include "shellbase/framehooks.h"
#include "standinkinds.h"
#include "uilib/filedialogs.h"
#include "uilib/mylogwnd.h"

namespace {

// Replaces the frame with hooks that record which panes are asked for and supply a log window, so
// commands can be run without a main window.
class ProjCmdTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    RegisterStandInKinds();
    m_log = std::make_unique<CMyLogWnd>();
    CFrameHooks hooks;
    hooks.showPaneById = [this](UINT id, BOOL show) {
      // Only requests to show a pane are recorded; requests to hide one are dropped.
      if (show) m_shownPanes.push_back(id);
    };
    hooks.buildLogWnd = [this] { return m_log.get(); };
    SetFrameHooks(hooks);
  }
  void TearDown() override {
    // A build still running could write to the log window, so it is cancelled before the hooks
    // that hand out that window are removed.
    Project().GetBuildTask().Cancel();
    SetFrameHooks({});
    SetFileDialogPresenter({});
    // The variable belongs to the whole process and would otherwise carry over into the next test.
    qunsetenv("DOCMODELEXT_BACKUP");
    DocTest::TearDown();
  }

  // The model name becomes the project's Target, which decides the extension and builder that get
  // loaded. ASSERT_TRUE leaves only this helper, so the calling test runs on after a failed load.
  void Open(const char* model = "VRK070T") {
    const QString attrs = QStringLiteral("Target=\"%1\" VerMajor=\"3\" VerMinor=\"1\"").arg(QLatin1String(model));
    ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("cmds"), attrs)));
  }
  // `count` stand-in widgets put on the page.
  static std::vector<CDrawObj*> Fill(CPageObj* page, int count) {
    // The pointers are returned in the order of adding, which lets tests name a widget by index.
    // EXPECT_TRUE is used because ASSERT_TRUE cannot appear in a function that returns a value.
    std::vector<CDrawObj*> objs;
    for (int i = 0; i < count; ++i) {
      objs.push_back(new CStandInObj(10, i, i));
      EXPECT_TRUE(page->AddObj(objs.back()));
    }
    return objs;
  }
  // Ids come in the page's own object order, so comparing with Range checks both the numbers and
  // their sequence.
  static std::vector<int> Ids(const CPageObj* page) {
    std::vector<int> ids;
    for (const CDrawObj* obj : page->GetObjs()) ids.push_back(obj->GetId());
    return ids;
  }
  static std::vector<int> Range(int first, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(first + i);
    return ids;
  }
  QStringList LogLines() const {
    QStringList lines;
    for (int i = 0; i < m_log->GetLineCount(); ++i) lines << m_log->GetLineText(i);
    return lines;
  }

  // The hook passes out a bare pointer to this window, so it has to outlive the hooks; TearDown
  // clears them before the member is destroyed.
  std::unique_ptr<CMyLogWnd> m_log;
  std::vector<UINT> m_shownPanes;
};

TEST_F(ProjCmdTest, RenumberingGivesEveryPageABlockFromAMultipleOfSixteen) {
  Open();
  CPageMgr& mgr = Project().GetPageMgr();
  CPageObj* first = mgr.AddPage();
  CPageObj* second = mgr.AddPage();
  CPageObj* menu = mgr.AddMenu();
  CPageObj* keyboard = mgr.AddKeyboard();  // comes with its input box and range hint
  Fill(first, 3);
  Fill(second, 20);
  Fill(menu, 2);
  Fill(keyboard, 3);
  // The three widgets added here plus the two the keyboard came with.
  ASSERT_EQ(keyboard->GetObjCount(), 5);
  Project().SetModified(FALSE);

  // Blocks follow one another, each starting at the next multiple of 16. The first page takes 0 to
  // 2, the second starts at 16 and ends at 35, and the next multiple after that is 48, for the
  // menu. Keyboards are numbered apart, from 60000.
  Project().RenumberObjIds();
  EXPECT_EQ(Ids(first), Range(0, 3));
  EXPECT_EQ(Ids(second), Range(16, 20));
  EXPECT_EQ(Ids(menu), Range(48, 2));
  EXPECT_EQ(Ids(keyboard), Range(60000, 5));
  EXPECT_TRUE(Project().IsModified());
  CObjIdTable& table = Project().GetObjIdTable();
  // 3 + 20 + 2 + 5 widgets. Id 35 is 16 + 19, the second page's last widget, and 60004 the
  // keyboard's last. Id 3 falls in the gap between two blocks and finds nothing.
  EXPECT_EQ(table.GetCount(), 30);
  EXPECT_EQ(table.Get(35), second->GetObjAt(19));
  EXPECT_EQ(table.Get(60004), keyboard->GetObjAt(4));
  EXPECT_EQ(table.Get(3), nullptr);
}

TEST_F(ProjCmdTest, RenumberingAProjectWithoutWidgetsChangesNothing) {
  Open();
  // The page is there but empty, so there is no id to hand out and the project must stay
  // unmodified.
  Project().GetPageMgr().AddPage();
  Project().SetModified(FALSE);
  Project().RenumberObjIds();
  EXPECT_FALSE(Project().IsModified());
}

TEST_F(ProjCmdTest, AWidgetBroughtBackByUndoNeverSharesAnId) {
  Open();
  CPageObj* page = Project().GetPageMgr().AddPage();
  const std::vector<CDrawObj*> objs = Fill(page, 3);  // ids 0, 1, 2; id 0 lies at the bottom
  ASSERT_EQ(objs[0]->GetId(), 0);
  {
    // The scope ends with this block, which closes the removal as one undo step before the
    // renumbering and the undo.
    const sudo::SudoScope scope;
    ASSERT_TRUE(page->RemoveObj(objs[0], FALSE));
  }
  Project().RenumberObjIds();  // the two left take 0 and 1
  Project().GetSudoMgr().undo();
  ASSERT_EQ(page->GetObjCount(), 3);
  std::set<int> ids;
  for (const CDrawObj* obj : page->GetObjs()) {
    // insert reports false for an id already in the set, so two widgets sharing an id fail here.
    // The table must also lead from each id back to the same widget.
    EXPECT_TRUE(ids.insert(obj->GetId()).second) << obj->GetId();
    EXPECT_EQ(Project().GetObjIdTable().Get(obj->GetId()), obj);
  }
  // Its old id 0 now belongs to another widget, so the returning one takes 2, the first id free
  // after 0 and 1.
  EXPECT_EQ(objs[0]->GetId(), 2);
}

TEST_F(ProjCmdTest, BackupReportsWhatTheServiceAnswers) {
  Open("TESTEXT");
  const QString folder = Project().GetPaths()->GetRoot();
  const struct {
    // The answers are result codes as text: -2147467259 is 0x80004005, E_FAIL, while 0 is success.
    // The 1 also counts as no failure, but nothing was saved, so no message appears. "none" stands
    // apart from the codes and gives the message that the function could not be started.
    const char* answer;
    std::vector<std::pair<QString, UINT>> messages;
  } cases[] = {
      {"none", {{QStringLiteral("未能成功启动该功能。"), MB_ICONERROR}}},
      {"-2147467259", {{QStringLiteral("工程备份失败。"), 0}}},
      {"0", {{QStringLiteral("工程已经成功备份到\n%1_backup").arg(folder), MB_ICONINFORMATION}}},
      {"1", {}},  // the folder choice was cancelled
  };
  for (const auto& c : cases) {
    // Set anew before each call while the project stays open, so the answer must take effect per
    // backup and not just at load.
    qputenv("DOCMODELEXT_BACKUP", c.answer);
    m_messages.clear();
    Project().OnBackup();
    EXPECT_EQ(m_messages, c.messages) << c.answer;
  }
}

TEST_F(ProjCmdTest, DeviceParamsWithoutTheServiceSayWhy) {
  EXPECT_FALSE(Project().OnDeviceParams());  // no project: nothing
  EXPECT_TRUE(m_messages.empty());
  Open("TESTEXT");
  EXPECT_FALSE(Project().OnDeviceParams());
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].first, QStringLiteral("该设备不支持初始参数配置或配置文件错误。"));
  EXPECT_EQ(m_messages[0].second, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(ProjCmdTest, CompileSavesAndStartsTheModelsBuilderOnTheProject) {
  Project().OnCompile();  // no project: nothing
  EXPECT_TRUE(m_shownPanes.empty());
  Open("TESTBUILD");
  // Marked as modified so that the cleared flag afterwards proves the project was saved before
  // building.
  Project().SetModified(TRUE);
  Project().OnCompile();
  EXPECT_FALSE(Project().IsModified());
  // The builder's output arrives through a reader, so the log is complete only after waiting for
  // it.
  Project().GetBuildTask().WaitForReader();
  EXPECT_TRUE(LogLines().contains(Project().GetPath())) << LogLines().join(u'|').toStdString();
  EXPECT_EQ(m_shownPanes, std::vector<UINT>{CBuildTask::kBuildLogPane});
}

TEST_F(ProjCmdTest, CompileDoesNothingWhileABuildRuns) {
  Open("TESTBUILD");
  // Started directly, not through OnCompile, to have a build in progress that lasts until Cancel.
  Project().GetBuildTask().Start(QStringLiteral("testbuilders/standin_builder"), QStringLiteral("waitcancel"),
                                 Project().GetPath());
  ASSERT_TRUE(Project().GetBuildTask().IsRunning());
  Project().SetModified(TRUE);
  Project().OnCompile();
  EXPECT_TRUE(Project().IsModified());  // not even saved
  // Start and the ignored OnCompile together show the log pane just once.
  EXPECT_EQ(m_shownPanes.size(), 1u);
  Project().GetBuildTask().Cancel();
}

TEST_F(ProjCmdTest, NewPagesKeyboardsAndMenusShowTheirPane) {
  Project().OnNewPage();  // no project: nothing
  EXPECT_TRUE(m_shownPanes.empty());
  Open();
  Project().OnNewPage();
  Project().OnNewKeyboard();
  Project().OnNewMenu();
  // One pane per command, in the order of the calls: page, keyboard, menu. The call made without a
  // project adds no entry.
  EXPECT_EQ(m_shownPanes, (std::vector<UINT>{1101, 1102, 1103}));
  EXPECT_EQ(Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetCount(), 1);
  EXPECT_EQ(Project().GetPageMgr().GetList(PAGE_KIND_KEYBOARD)->GetCount(), 1);
  EXPECT_EQ(Project().GetPageMgr().GetList(PAGE_KIND_MENU)->GetCount(), 1);
}

TEST_F(ProjCmdTest, OpenAsksForAProjectFileAndOpensIt) {
  const QString path =
      WriteProject(QStringLiteral("chosen"), QStringLiteral("Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\""));
  std::vector<CFileDialogRequest> asked;
  QStringList answer;
  // The answer is captured by reference, so changing the variable steers the next dialog. While it
  // is an empty list, the dialog counts as cancelled.
  SetFileDialogPresenter([&](const CFileDialogRequest& request) {
    asked.push_back(request);
    return answer;
  });
  Project().OnOpenProject();  // cancelled
  EXPECT_FALSE(Project().IsOpen());
  answer = {path};
  Project().OnOpenProject();
  EXPECT_TRUE(Project().IsOpen());
  EXPECT_EQ(Project().GetPath(), path);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].mode, CFileDialogRequest::OpenFile);
  EXPECT_EQ(asked[0].filter, QStringLiteral("工程文件(*.vrkprj)"));
  EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("vrkprj"));
  QString saved;
  // PromptPath is called on the class, without a project object. FALSE asks for a save dialog, and
  // the path comes back through the first argument.
  EXPECT_TRUE(CProject::PromptPath(saved, FALSE));
  EXPECT_EQ(asked.back().mode, CFileDialogRequest::SaveFile);
  EXPECT_EQ(saved, path);
}

// The shell's dialogs, answering as told.
class CFakeShell : public IShellServices {
 public:
  int RunRegisterDialog(CRegRef&) override { return IDCANCEL; }
  int RunNewProjectDialog(QString& path) override {
    // The path is filled in even when the answer is IDCANCEL, so the test can show that a
    // cancelled dialog's path is ignored.
    path = m_newProject;
    return m_answer;
  }
  int RunFontManager() override { return m_answer; }
  int RunRegisterManager() override { return m_answer; }
  int m_answer = IDOK;
  QString m_newProject;
};

TEST_F(ProjCmdTest, TheShellsDialogsRunOnlyWithAProjectAndTellOk) {
  CFakeShell shell;
  // The shell is a local object and only its address is registered, so it is taken out again at
  // the end of the test.
  SetShellServices(&shell);
  // The fake answers IDOK at this point, so FALSE can only mean that no project is open.
  EXPECT_FALSE(Project().OnFontMgr());
  EXPECT_FALSE(Project().OnRegisterMgr());
  shell.m_newProject =
      WriteProject(QStringLiteral("created"), QStringLiteral("Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\""));
  shell.m_answer = IDCANCEL;
  Project().OnNewProject();
  EXPECT_FALSE(Project().IsOpen());
  shell.m_answer = IDOK;
  Project().OnNewProject();  // works without a project
  EXPECT_EQ(Project().GetPath(), shell.m_newProject);
  EXPECT_TRUE(Project().OnFontMgr());
  EXPECT_TRUE(Project().OnRegisterMgr());
  shell.m_answer = IDCANCEL;
  EXPECT_FALSE(Project().OnFontMgr());
  EXPECT_FALSE(Project().OnRegisterMgr());
  SetShellServices(nullptr);
}

// The client area's part: the opened page is shown in the view.
long ShowInView(void* view, UINT, ULONG_PTR page, ULONG_PTR) {
  // The event carries the page as an integer parameter, cast back to a pointer here; the view is
  // the object given at registration.
  static_cast<CDrawObjView*>(view)->SetPage(reinterpret_cast<CPageObj*>(page));
  return 0;
}

TEST_F(ProjCmdTest, GoingToAWidgetOpensItsPageAndSelectsItAlone) {
  Open();
  CPageObj* home = Project().GetPageMgr().AddPage();
  CPageObj* other = Project().GetPageMgr().AddPage();
  Fill(home, 2);
  const std::vector<CDrawObj*> objs = Fill(other, 3);
  CDrawObjView view;
  view.resize(900, 560);
  view.show();
  // hasFocus is true only in the active window, so the view is made active for the focus check
  // below.
  QApplication::setActiveWindow(&view);
  static const UINT opens[] = {EVT_PAGE_OPEN};
  m_data.m_eventLib.Register(&view, &ShowInView, opens, 1);

  Project().OpenPageById(home->GetId());
  EXPECT_EQ(view.GetPage(), home);
  // Selects both widgets of the first page, so the later count of one shows that ShowObjById
  // replaces a selection and does not add to it.
  view.SelectAll();
  Project().OpenPageById(4095);  // unknown: nothing
  EXPECT_EQ(view.GetPage(), home);

  Project().ShowObjById(objs[1]->GetId());
  EXPECT_EQ(view.GetPage(), other);
  EXPECT_EQ(view.GetSelection().size(), 1u);
  EXPECT_EQ(view.GetPrimary(), objs[1]);
  EXPECT_TRUE(view.hasFocus());
  Project().ShowObjById(999);  // unknown: nothing
  EXPECT_EQ(view.GetPrimary(), objs[1]);
  // The event library holds the address of a local view, so the registration is removed before the
  // view is destroyed.
  m_data.m_eventLib.Unregister(&view);
}

}  // namespace
