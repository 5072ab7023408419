// The designer's application object: the application data, the display flags
// and the settings and recent projects kept between runs.
#pragma once

#include <QString>
#include <functional>

#include "platform/wintypes.h"

class CAppData;
class CAppFrame;
class QMenu;

// Drawn by widgets: text frames and register addresses (both on until the
// settings are read).
extern BOOL g_bShowTextBorder;
extern BOOL g_bShowRegAddress;

class CApp {
 public:
  // Null before start-up made the data and after shut-down deleted them.
  CAppData* m_pAppData = nullptr;
  // The main frame while it exists (its constructor sets it, its destructor
  // clears it).
  CAppFrame* m_pMainWnd = nullptr;

  // Start-up and shut-down belong to the program around the main frame, so the
  // frame's library (shellframe) defines them. Start-up needs a QApplication;
  // the data are rooted at `installFolder` (the program's folder when empty).
  // False ends the program; ExitInstance runs in either case.
  bool InitInstance(const QString& installFolder = QString());
  int ExitInstance();

  // Points the settings users of the designer at its own key, so that dialogs
  // keep their placement under "V3.1\Panelwright\Dialogs". First step of start-up.
  static void SetRegistryKey();
  // Drops the stored layout and writes this version when the stored one is not
  // exactly it, so another version's layout is never restored.
  static void CheckSettingsVersion();
  // The display flags, then the last project: opened through `openProject`, and
  // when that succeeds the last page through `openPage` (-1 when none stored).
  // The reopen never stops start-up: what either throws ends only the reopen.
  static void LoadSettings(const std::function<bool(const QString& path)>& openProject,
                           const std::function<void(int id)>& openPage);
  // Writes the four session values: the open project's path (empty without a
  // project), the id of the page shown in an editor view (-1 when none) and the
  // two display flags.
  static void SaveSettings(const QString& projectPath, int shownPageId);

  // Puts the path first in the recent list; an empty path is ignored.
  void AddToRecentFileList(const QString& path);
  // Opens recent entry id - 10021 through `openProject`; an entry that fails is
  // removed. False when the command is not one of an existing entry.
  bool OnOpenRecentProject(UINT id, const std::function<bool(const QString& path)>& openProject);
  // Fills the recent-project sub-menu; disabled without application data.
  void OnUpdateRecentProjects(QMenu* menu);
  // First step of shut-down: the recent list is written and, after a layout
  // reset, the stored layout dropped.
  void SaveOnExit();
};

extern CApp theApp;
