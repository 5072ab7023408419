/*
 * Exercises what the designer stores between runs: the settings version, the display flags, the
 * last project and page, the recent list and the dialog placement. Each test writes through
 * CAppSettings, CApp or theApp and then reads the effect back from the store, the globals or a
 * menu. The fixture points the user's INI settings at a temporary directory of its own, so no test
 * sees another's values. The application data pointer, the profile key and the display flags are
 * shared by the whole process and are put back after each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/exceptions.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/appsettings.h"
#include "testapp.h"
#include "uilib/wuxdlgbase.h"

namespace {

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    ASSERT_TRUE(m_dir.isValid());
    // This has to come before the test's first CAppSettings call, because setPath does not affect
    // QSettings objects that already exist.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
  }
  void TearDown() override {
    CWuxDlgBase::SetProgramProfileKey(QString());
    // Tests point this at a CAppData on their own stack, which is gone once the test body returns.
    theApp.m_pAppData = nullptr;
    g_bShowTextBorder = g_bShowRegAddress = TRUE;
  }
  // A single value is enough for HasWorkspace to report a stored layout.
  static void StoreWorkspace() {
    CAppSettings::Open(QStringLiteral("Workspace"))->setValue(QStringLiteral("State"), 1);
  }

  QTemporaryDir m_dir;
};

// Marks disabled entries with " [off]", so that one list comparison covers order, text and state.
QStringList MenuTexts(QMenu& menu) {
  QStringList texts;
  for (QAction* a : menu.actions()) texts << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" [off]"));
  return texts;
}

TEST_F(Settings, AnotherVersionDropsTheLayout) {
  struct Case {
    const char* ver;  // null: absent
    bool keepsWorkspace;
  };
  // The match is exact and case-sensitive: "3.1H" loses the layout although only its last letter's
  // case differs.
  const Case cases[] = {{nullptr, false}, {"3.1H", false}, {"3.1g", false}, {"3.1h", true}};
  for (const Case& c : cases) {
    // Each round leaves "3.1h" stored, so the key is removed to keep the null case absent wherever
    // it stands in the table.
    CAppSettings::Open(QStringLiteral("Settings"))->remove(QStringLiteral("Ver"));
    if (c.ver) CAppSettings::SetVer(QString::fromLatin1(c.ver));
    StoreWorkspace();
    CApp::CheckSettingsVersion();
    EXPECT_EQ(CAppSettings::HasWorkspace(), c.keepsWorkspace) << (c.ver ? c.ver : "absent");
    EXPECT_EQ(CAppSettings::GetVer(), QStringLiteral("3.1h"));
  }
}

TEST_F(Settings, DisplayFlagsFollowTheStoredNumbers) {
  struct Case {
    int stored;
    BOOL flag;
  };
  // Every nonzero number, 7 and -1 included, is turned into TRUE rather than copied into the flag.
  for (const Case c : {Case{0, FALSE}, Case{7, TRUE}, Case{1, TRUE}, Case{-1, TRUE}}) {
    CAppSettings::SetShowTextBorder(c.stored);
    CAppSettings::SetShowRegAddress(c.stored);
    CApp::LoadSettings({}, {});
    EXPECT_EQ(g_bShowTextBorder, c.flag) << c.stored;
    EXPECT_EQ(g_bShowRegAddress, c.flag) << c.stored;
  }
  // The flags are read independently: text in one falls back to TRUE while the other still takes
  // its stored 0.
  CAppSettings::Open(QStringLiteral("Settings"))->setValue(QStringLiteral("ShowTextBorder"), QStringLiteral("off"));
  CAppSettings::SetShowRegAddress(0);
  CApp::LoadSettings({}, {});
  EXPECT_TRUE(g_bShowTextBorder);  // not a number: the default
  EXPECT_FALSE(g_bShowRegAddress);
}

TEST_F(Settings, LastPageOpensOnlyAfterTheLastProjectOpened) {
  CApp::SaveSettings(QStringLiteral("/p/a.vrkprj"), 4096);
  std::vector<int> pages;
  CApp::LoadSettings([](const QString& path) { return path == QStringLiteral("/p/a.vrkprj"); },
                     [&](int id) { pages.push_back(id); });
  EXPECT_EQ(pages, std::vector<int>{4096});
  // The project is refused here, so the page callback must not run and pages keeps its single
  // entry.
  CApp::LoadSettings([](const QString&) { return false; }, [&](int id) { pages.push_back(id); });
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(CAppSettings::GetLastPage(), 4096);  // a failed reopen leaves it alone

  g_bShowTextBorder = FALSE;
  // Without a project the page is not kept either: the 3 passed in is stored as -1.
  CApp::SaveSettings(QString(), 3);  // no project
  EXPECT_EQ(CAppSettings::GetLastProject(), QString());
  EXPECT_EQ(CAppSettings::GetLastPage(), -1);
  EXPECT_EQ(CAppSettings::GetShowTextBorder(), 0);
  EXPECT_EQ(CAppSettings::GetShowRegAddress(), 1);
}

// Whatever the reopen at start throws, in the project or in its page, ends
// only the reopen, with a trace line: LoadSettings returns, the display flags
// are read.
TEST_F(Settings, TheReopenNeverStopsStartUp) {
  CApp::SaveSettings(QStringLiteral("/p/a.vrkprj"), 4);
  const std::function<void()> throws[] = {[] { throw std::bad_alloc(); }, [] { throw CMemoryException(); },
                                          [] { throw std::length_error("vector"); }};
  for (const bool inPage : {false, true}) {
    for (size_t i = 0; i < std::size(throws); ++i) {
      // SaveSettings stored TRUE above, so finding TRUE again after the call proves that the flag
      // was read in spite of the exception.
      g_bShowTextBorder = FALSE;
      std::vector<int> pages;
      // Only one capture of stdout can be active, so each round must end its own with
      // GetCapturedStdout.
      testing::internal::CaptureStdout();
      EXPECT_NO_THROW(CApp::LoadSettings(
          [&](const QString&) {
            if (!inPage) throws[i]();
            return true;
          },
          [&](int id) {
            // Recording the id before throwing tells the two cases apart: pages is {4} when the
            // page throws and empty when the project did.
            pages.push_back(id);
            throws[i]();
          }))
          << inPage << i;
      EXPECT_NE(testing::internal::GetCapturedStdout().find("[CApp::LoadSettings:"), std::string::npos) << inPage << i;
      EXPECT_TRUE(g_bShowTextBorder) << inPage << i;
      EXPECT_EQ(pages, inPage ? std::vector<int>{4} : std::vector<int>{}) << inPage << i;
    }
  }
}

TEST_F(Settings, RecentListKeepsTheSixteenNewest) {
  CMyRecentFiles list;
  for (int i = 1; i <= 17; ++i) list.Add(QStringLiteral("/p/%1.vrkprj").arg(i));
  // An empty path is not added. The seventeenth add has already pushed out 1, which leaves 17 at
  // index 0 and 2 at index 15.
  list.Add(QString());
  EXPECT_EQ(list.GetEntry(0), QStringLiteral("/p/17.vrkprj"));
  EXPECT_EQ(list.GetEntry(15), QStringLiteral("/p/2.vrkprj"));
  EXPECT_EQ(list.GetEntry(16), QString());
  list.Add(QStringLiteral("/p/9.vrkprj"));  // re-added: moves to the front
  EXPECT_EQ(list.GetEntry(0), QStringLiteral("/p/9.vrkprj"));
  EXPECT_EQ(list.GetEntry(1), QStringLiteral("/p/17.vrkprj"));
  EXPECT_EQ(list.GetEntry(15), QStringLiteral("/p/2.vrkprj"));
  list.WriteList();
  // Stored names count from 1, so entry 0 is project1.
  EXPECT_EQ(CAppSettings::Open(QStringLiteral("ProjectMRU"))->value(QStringLiteral("project1")).toString(),
            QStringLiteral("/p/9.vrkprj"));
  CMyRecentFiles back;
  back.ReadList();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back.GetEntry(i), list.GetEntry(i));
  // Two removals leave fourteen entries, so WriteList must also erase the old project15 instead of
  // only overwriting project1 to project14.
  back.Remove(0);
  back.Remove(0);
  back.WriteList();
  EXPECT_FALSE(CAppSettings::Open(QStringLiteral("ProjectMRU"))->contains(QStringLiteral("project15")));
}

TEST_F(Settings, RecentMenuDoublesAmpersandsAndShowsThePlaceholderWhenEmpty) {
  CAppData data;
  theApp.m_pAppData = &data;
  QMenu menu;
  menu.addAction(QStringLiteral("<没有工程>"))->setData(10021);
  theApp.OnUpdateRecentProjects(&menu);
  EXPECT_EQ(MenuTexts(menu), QStringList{QStringLiteral("<没有工程> [off]")});

  theApp.AddToRecentFileList(QStringLiteral("/home/u/A&B/a.vrkprj"));
  theApp.AddToRecentFileList(QStringLiteral("/home/u/c.vrkprj"));
  // The newest path comes first. A single ampersand in a menu text would mark a shortcut letter,
  // hence A&&B.
  theApp.OnUpdateRecentProjects(&menu);
  EXPECT_EQ(MenuTexts(menu),
            (QStringList{QStringLiteral("1 /home/u/c.vrkprj"), QStringLiteral("2 /home/u/A&&B/a.vrkprj")}));
  // Commands follow the list order from 10021, so index 1 carries 10022.
  EXPECT_EQ(menu.actions()[1]->data().toUInt(), 10022u);

  // A project that no longer opens leaves the list; the list then empties.
  EXPECT_TRUE(theApp.OnOpenRecentProject(10022, [](const QString&) { return false; }));
  EXPECT_TRUE(theApp.OnOpenRecentProject(10021, [](const QString&) { return false; }));
  // The result tells whether the id names an entry, not whether the project opened: the failed
  // opens above gave TRUE, while 10021 on an empty list and 10020 below the range give FALSE.
  EXPECT_FALSE(theApp.OnOpenRecentProject(10021, [](const QString&) { return true; }));
  EXPECT_FALSE(theApp.OnOpenRecentProject(10020, [](const QString&) { return true; }));
  theApp.OnUpdateRecentProjects(&menu);
  EXPECT_EQ(MenuTexts(menu), QStringList{QStringLiteral("<没有工程> [off]")});
}

TEST_F(Settings, LongPathsAreShortenedForTheMenu) {
  CMyRecentFiles list;
  // The path has 6 + 70 + 12 = 88 characters; shortening keeps the first folder and the file name.
  const QString longPath = QStringLiteral("/home/") + QString(70, QLatin1Char('x')) + QStringLiteral("/demo.vrkprj");
  list.Add(longPath);
  EXPECT_EQ(list.GetDisplayName(0), QStringLiteral("/home/.../demo.vrkprj"));
  list.Add(QStringLiteral("/p/short.vrkprj"));
  EXPECT_EQ(list.GetDisplayName(0), QStringLiteral("/p/short.vrkprj"));
}

TEST_F(Settings, ExitWritesTheListAndDropsTheLayoutAfterAReset) {
  CAppData data;
  theApp.m_pAppData = &data;
  StoreWorkspace();
  theApp.AddToRecentFileList(QStringLiteral("/p/a.vrkprj"));
  theApp.SaveOnExit();
  EXPECT_TRUE(CAppSettings::HasWorkspace());
  // The reset request is used up by one exit: the layout goes, the flag is cleared and the recent
  // list stays stored.
  data.m_bResetLayout = TRUE;
  theApp.SaveOnExit();
  EXPECT_FALSE(CAppSettings::HasWorkspace());
  EXPECT_FALSE(data.m_bResetLayout);
  EXPECT_EQ(CAppSettings::Open(QStringLiteral("ProjectMRU"))->value(QStringLiteral("project1")).toString(),
            QStringLiteral("/p/a.vrkprj"));
}

TEST_F(Settings, DialogsKeepTheirPlacementUnderTheDesignersKey) {
  // The key is set first so that the dialog's placement lands in the store that CAppSettings
  // reads.
  CApp::SetRegistryKey();
  {
    CWuxDlgResize dlg;
    dlg.SetProfileSectionPath(QStringLiteral("RegMgr"));
    dlg.show();
    dlg.done(QDialog::Rejected);
  }
  EXPECT_FALSE(CAppSettings::Open(QStringLiteral("Dialogs\\RegMgr"))->allKeys().isEmpty());
}

}  // namespace
