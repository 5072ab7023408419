// The designer's open project: one object for the whole run, held by the
// application data, empty while no project is open. It owns the settings read
// from the project file, the device model, the project's folder layout, the
// plug-in libraries, the undo history and the compile task. A project counts as
// open while it holds a device model. User-interface thread only.
#pragma once

#include <QString>
#include <vector>

#include "document/drawobjclipboard.h"
#include "document/drawtool.h"
#include "document/objidtable.h"
#include "document/pagemgr.h"
#include "document/sudomgr.h"
#include "document/userimagelist.h"
#include "document/valuerange.h"
#include "modelcore/core/objbase.h"
#include "modelcore/core/projplugins.h"
#include "modelcore/project/devlib.h"
#include "modelcore/project/projpath.h"
#include "modelcore/project/projpersist.h"
#include "modelcore/text/locales.h"
#include "shellbase/buildtask.h"

struct CProjLoadCtx;
class QWidget;

class CProject {
 public:
  static constexpr int kMaxNameLength = 63;
  // The grid spacings the grid dialog offers.
  static constexpr ValueRange<int> kGridSpacingRange{1, 128};
  static constexpr int kPixelFormat = 0x21006;  // 16-bit RGB565

  CProject();
  CProject(const CProject&) = delete;
  CProject& operator=(const CProject&) = delete;
  ~CProject();

  // Opening. Load reports a failure (silently for a cancelled upgrade; running
  // out of memory as such, and any other failure of the library as a file that
  // is no project), leaves the project reset and gives FALSE; LoadProject
  // throws instead. The name and the grid are held to what their setters
  // take (a longer name is cut, a grid spacing outside the range is the
  // file's default).
  BOOL Load(const QString& path);
  void LoadProject(const QString& path);
  // Open steps: the file with its version gate and the header; the plug-ins the
  // device model names. FALSE with the message in the context.
  BOOL LoadHeader(CProjLoadCtx& ctx);
  BOOL LoadPlugins(CProjLoadCtx& ctx);
  // Opens the file unless it is the open one (same canonical path); another
  // open project is closed first, and FALSE from that ends the open.
  BOOL OpenPath(const QString& path);
  // Writes the project file through a safe save; throws 4103 or 4130 and then
  // stays modified.
  void SaveProject();
  // TRUE when unmodified or saved; a failure is reported.
  BOOL SaveIfModified();
  // Asks 4127 when modified (Cancel: FALSE; Yes saves, a failed save keeps the
  // project open); then EVT_PROJECT_CLOSED and Reset.
  BOOL Close();
  // Close while open, else TRUE.
  BOOL QueryClose();
  // Empties the project without a question and without EVT_PROJECT_CLOSED.
  void ForceClose();
  // Returns to closed: history cleared, plug-ins unloaded, device model
  // released, settings of an open project back to their closed values. Rotation,
  // grid, JPEG fields and the path object keep theirs until the next load.
  void Reset();
  // Replaces the path object with one for the file's folder, and sets the
  // project path and the output path ("output/<file name>.vrkbin").
  void SetPaths(const QString& path);

  // The project property dialog (modal); TRUE on OK, FALSE without a project.
  BOOL OnProjectProps(QWidget* parent = nullptr);

  // Commands of the file, project and tools menus. Those that need a project do
  // nothing without one; each reports its own failures.
  // The new-project dialog, then the created project is opened.
  void OnNewProject();
  void OnOpenProject();
  void OnSave();
  // Backup through the model extension (also run by the renumber and
  // re-address dialogs).
  void OnBackup();
  // Saves a modified project and starts the compile task unless it runs.
  void OnCompile();
  // Start the upload host, the simulator or tov: with a project on a parameter
  // block naming its output (upload and simulate save a modified project first),
  // without one bare.
  void OnUpload();
  void OnSimulate();
  void RunMassProduction();
  // chipquery, the firmware updater and portwatch; a failed start is not reported.
  void RunVersionQuery();
  void RunFirmwareUpdater();
  void RunSerialAssistant();
  // The manager dialogs; TRUE when closed with OK.
  BOOL OnFontMgr();
  BOOL OnRegisterMgr();
  // The model extension's initialisation-parameter editor; TRUE when it did not fail.
  BOOL OnDeviceParams();
  // New ids for every widget: page by page in list order (pages from 0, then
  // menus, keyboards from 60000), each page starting on a multiple of 16.
  void RenumberObjIds();
  // A new page, keyboard or menu, then its list pane is shown.
  void OnNewPage();
  void OnNewKeyboard();
  void OnNewMenu();
  // The project-file dialog; TRUE with the chosen path.
  static BOOL PromptPath(QString& path, BOOL open);
  // Opens the page, keyboard or menu in its editor; nothing for an unknown id.
  void OpenPageById(int id);
  // Opens the page of the widget, selects it alone in the page's view and
  // focuses the view; nothing for an unknown id.
  void ShowObjById(int id);

  // Settings; each marks the project modified only when the value changes.
  // FALSE for a name of 64 characters or more; EVT_PROJECT_CHANGED (0, 1).
  BOOL SetName(const QString& name);
  // No check of the id; EVT_PROJECT_CHANGED (0, 2).
  BOOL SetStartupPage(int id);
  // Only while open; other than 0, 90, 180, 270 counts as 0; the screen size
  // follows (swapped for 90 and 270); EVT_PROJECT_CHANGED (0, 4).
  void SetRotation(int degrees);
  // Ignored unless both lie in kGridSpacingRange and one differs.
  void SetGridSpacing(int x, int y);
  BOOL SetJpegQuality(int quality);
  BOOL SetJpegMinLength(int length);
  void SetModified(BOOL modified) { m_bModified = modified; }

  BOOL IsOpen() const { return m_pDev ? TRUE : FALSE; }
  IProjDev* GetDev() const { return m_pDev.get(); }
  BOOL IsModified() const { return m_bModified; }
  int GetStartupPage() const { return m_nStartupPage; }
  DWORD GetGridColor() const { return m_crGrid; }
  int GetGridWidth() const { return m_nGridWidth; }
  int GetGridHeight() const { return m_nGridHeight; }
  int GetScreenWidth() const { return m_nScreenWidth; }
  int GetScreenHeight() const { return m_nScreenHeight; }
  int GetPixelFormat() const { return m_nPixelFormat; }
  int GetRotation() const { return m_nRotation; }
  const QString& GetName() const { return m_strName; }
  int GetJpegQuality() const { return m_nJpegQuality; }
  int GetJpegMinLength() const { return m_nJpegMinLength; }
  std::vector<LONG> GetJpegQualities() const { return m_jpegQualities; }
  IProjPath* GetPaths() const { return m_pPaths.get(); }
  const QString& GetPath() const { return m_strPath; }
  const QString& GetOutputPath() const { return m_strOutputPath; }
  CBuildTask& GetBuildTask() { return m_buildTask; }
  sudo::SudoMgr& GetSudoMgr() { return m_sudo; }
  CDrawToolMgr& GetToolMgr() { return m_tools; }
  CDrawObjClipboard& GetClipboard() { return m_clipboard; }
  // The grid dialog on the grid settings; TRUE when confirmed.
  BOOL OnGridSettings();
  CPageMgr& GetPageMgr() { return m_pageMgr; }
  CUserImageList& GetUserImages() { return m_userImages; }
  // The widget ids of every page, keyboard and menu.
  CObjIdTable& GetObjIdTable() { return m_objIds; }
  CProjPluginSet& GetPlugins() { return m_plugins; }
  IProjRegLib* GetRegLib() { return m_plugins.Regs().GetInterface(); }
  IProjFontLib* GetFontLib() { return m_plugins.Fonts().GetInterface(); }
  IProjImageLib* GetImageLib() { return m_plugins.Images().GetInterface(); }
  IProjGraphLib* GetGraphLib() { return m_plugins.Graph().GetInterface(); }
  IProjColorLib* GetColorLib() { return m_plugins.Color().GetInterface(); }
  IProjSysRegLib* GetSysRegLib() { return m_plugins.SysRegs(); }
  // The installed locales, refreshed when the list is empty.
  CProjLocales* GetLocales();

 private:
  // The model's resolution, turned for the rotation.
  void ApplyScreenSize();

  BOOL m_bModified = FALSE;
  int m_nStartupPage = -1;
  DWORD m_crGrid = 0xFF808080;
  int m_nGridWidth = 10;
  int m_nGridHeight = 10;
  int m_nScreenWidth = 0;
  int m_nScreenHeight = 0;
  int m_nPixelFormat = 0;
  int m_nRotation = 0;
  QString m_strName;
  int m_nJpegQuality = 100;
  int m_nJpegMinLength = CProjPersist::kDefaultJpegMinLength;
  std::vector<LONG> m_jpegQualities;
  CVelObjPtr<IProjDev> m_pDev;
  CVelObjPtr<IProjPath> m_pPaths;
  CBuildTask m_buildTask;
  // Before the history: widgets it destroys leave the table.
  CObjIdTable m_objIds;
  sudo::SudoMgr m_sudo{this};
  CDrawToolMgr m_tools;
  CDrawObjClipboard m_clipboard;
  // After the history: destroyed first, so its pages leave the live set.
  CPageMgr m_pageMgr{this};
  CUserImageList m_userImages{this};
  CProjPluginSet m_plugins;
  CProjLocales m_locales;
  QString m_strPath;
  QString m_strOutputPath;
};

// The application's project; null before start-up made the application data.
CProject* TheProject();
