// The designer's main window: the menu bar (menu 101 without a project, 102
// with one), the status bar, four toolbars, eight docking panes and the client
// area. A 13-row table says which bar or pane shows with and without a
// project; the frame follows the project's open, close and rename events, and
// routes every command through its router (active view, frame, application).
#pragma once

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/wintypes.h"
#include "shellframe/cmdrouter.h"
#include "shellframe/menutables.h"
#include "shellframe/projectcommands.h"

class CBarStatus;
class CDrawObjView;
class CMyClient;
class CMyPane;
class CMyToolBar;
class QMenu;

class CAppFrame : public QMainWindow {
 public:
  // Makes the frame the application's main window.
  explicit CAppFrame(QWidget* parent = nullptr);
  ~CAppFrame() override;

  // Builds menus, bars and panes and registers for the project's events; false
  // when a part fails (the frame is then unusable).
  bool Create();

  // The action of a command id (data() holds the id); null for an unknown id.
  QAction* GetCommand(UINT id) const;
  std::vector<UINT> GetCommandIds() const;
  CCmdRouter& GetRouter() { return m_router; }
  // The project operations of the commands (tests replace single entries).
  CProjectCommands& GetProjectCommands() { return m_project; }
  CMyClient* GetClient() const { return m_client; }
  CBarStatus* GetStatusBar() const { return m_status; }
  CMyToolBar* GetToolBar(UINT id) const;
  CMyPane* GetPane(UINT id) const;
  // The active view: the editor view the client shows, or null.
  CDrawObjView* GetActiveView() const;
  // 101 or 102: the menu the menu bar shows.
  UINT GetMenuId() const { return m_menuId; }

  // Shows or hides the bar or pane of a designer id of the table at once (a
  // shown pane comes to the front of its tab group); other ids do nothing.
  void ShowPaneById(UINT id, BOOL show);
  // Whether that bar or pane is open (a pane behind another tab counts).
  bool IsPaneShown(UINT id) const;

  // Runs a command through the router, as a menu item or button does.
  bool RunCommand(UINT id);
  // Sets every command's enabled and checked state and the indicators.
  void UpdateCommands();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct PaneRow {
    UINT id;
    QWidget* bar;
    BOOL withProject;
    BOOL withoutProject;
  };

  void RegisterCommands();
  void AddFrameCommands();
  void AddAppCommands();
  void BuildMenu(std::span<const CPopupDef> popups, std::vector<QMenu*>& menus);
  void ShowMenu(UINT menuId);
  bool CreateBars();
  void CreatePanes();
  void DockPanes();
  // The width at which every pane of a tab group shows its content and every
  // tab its whole title.
  int NeededWidth(const std::vector<CMyPane*>& group) const;
  void ApplyPaneTable(bool projectOpen);
  PaneRow* FindRow(UINT id);
  const PaneRow* FindRow(UINT id) const;
  void SetDocTitle(const QString& doc);
  void UpdateIndicators();
  void ScheduleUpdate();

  void OnProjectOpened();
  void OnProjectClosed();
  static long OnProjectEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2);
  // Focus to the active view before a project command.
  void FocusView();
  void OnRenumberObjIds();
  void OnResetLayout();
  void OnAppAbout();
  void OnRecentProject(UINT id);

  CProjectCommands m_project;
  CCmdRouter m_router;
  CCmdTable m_frameCmds;
  CCmdTable m_appCmds;
  std::unique_ptr<ICmdTarget> m_viewTarget;
  std::map<UINT, QAction*> m_commands;
  std::vector<QMenu*> m_menuNoProject;
  std::vector<QMenu*> m_menuProject;
  UINT m_menuId = 0;
  CMyClient* m_client = nullptr;
  CBarStatus* m_status = nullptr;
  std::vector<CMyToolBar*> m_toolBars;
  std::vector<CMyPane*> m_panes;
  std::array<PaneRow, 13> m_table{};
  bool m_updatePending = false;
  bool m_registered = false;
};
