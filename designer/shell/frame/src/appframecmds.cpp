// The frame's commands: one action per command id with its text, prompt,
// shortcut and picture, and the frame's and application's command tables.
#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMetaObject>

#include "document/drawobjview.h"
#include "document/project.h"
#include "platform/msgbox.h"
#include "platform/strtable.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "shellframe/appframe.h"
#include "shellframe/cmdids.h"
#include "shellframe/dlgabout.h"
#include "shellframe/myclient.h"

namespace {

// True only when a project object exists and is open; the null test comes first, so enable checks
// may call this before any project object is there.
bool ProjectOpen() { return TheProject() && TheProject()->IsOpen(); }

// The menu text of a command: the first menu that holds it.
QString MenuText(UINT id) {
  // The menu for an open project is searched first, so its wording wins when both menus hold the
  // same id. An id in neither menu gives an empty text.
  for (const auto& menu : {MenuProject(), MenuNoProject()})
    for (const CPopupDef& popup : menu)
      for (const CMenuItemDef& item : popup.items)
        if (item.id == id) return QString::fromUtf8(item.text);
  return {};
}

QString Shortcut(UINT id) {
  // The first entry for an id wins. Ids without an accelerator give an empty string, from which
  // RegisterCommands builds an empty key sequence, meaning no shortcut.
  for (const CAccelDef& accel : AccelTable())
    if (accel.id == id) return QString::fromLatin1(accel.key);
  return {};
}

}  // namespace

// Creates one QAction per command id found in either menu, so a command that stands in both shares
// one action and one enabled state. Ids that are in no menu get no action here, and GetCommand
// then returns null for them.
void CAppFrame::RegisterCommands() {
  for (const auto& menu : {MenuNoProject(), MenuProject()}) {
    for (const CPopupDef& popup : menu) {
      for (const CMenuItemDef& item : popup.items) {
        // Separators (id 0) and the placeholder of the recent-files submenu are not commands. The
        // count test skips ids already registered from the first menu; a second action with the
        // same shortcut would make the key ambiguous in Qt, and neither would trigger.
        if (item.id == 0 || item.id == kRecentSubMenu || m_commands.count(item.id)) continue;
        const UINT id = item.id;
        const QString prompt = LoadStr(id);
        auto* action = new QAction(MenuText(id), this);
        action->setObjectName(QString::number(id));
        action->setData(id);
        // The prompt holds two parts split by a newline: "Save the project\nSave" gives the status
        // tip "Save the project" and the tool tip "Save". Without a newline the tool tip is empty,
        // and Qt falls back to the action's text.
        action->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
        action->setToolTip(prompt.section(QLatin1Char('\n'), 1));
        action->setShortcut(QKeySequence(Shortcut(id)));
        // The id is captured by value, since the loop variable is gone by the time the action
        // triggers.
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        // The accelerators work whichever menu is shown.
        addAction(action);
        m_commands[id] = action;
      }
    }
  }
}

// Returns null for an id that RegisterCommands did not meet; the frame keeps ownership of the
// action.
QAction* CAppFrame::GetCommand(UINT id) const {
  const auto it = m_commands.find(id);
  return it == m_commands.end() ? nullptr : it->second;
}

std::vector<UINT> CAppFrame::GetCommandIds() const {
  std::vector<UINT> ids;
  for (const auto& entry : m_commands) ids.push_back(entry.first);
  return ids;
}

// Menu, toolbar and shortcut triggers all arrive here through the action. The update is scheduled
// even when no target ran the command, so the shown states catch up either way. The result is
// false for an unknown or disabled command.
bool CAppFrame::RunCommand(UINT id) {
  const bool ran = m_router.Execute(id);
  ScheduleUpdate();
  return ran;
}

void CAppFrame::FocusView() {
  // Does nothing when the shown view is not a page, keyboard or menu editor, or when it already
  // has the focus.
  CDrawObjView* view = GetActiveView();
  if (view && !view->hasFocus()) view->setFocus();
}

void CAppFrame::AddFrameCommands() {
  const auto open = [] { return ProjectOpen(); };
  // An empty function, not one that returns true: CCmdTable reads a missing enabled check as
  // "enabled".
  const auto always = std::function<bool()>();
  // Project commands: the active view gets the focus first.
  const auto project = [this](std::function<void()>& op) {
    // op refers to the member of m_project itself, not to a copy, so a hook that is set or
    // replaced after this table was built is still the one that runs. An unset hook only moves the
    // focus.
    return [this, &op] {
      FocusView();
      if (op) op();
    };
  };
  CCmdTable& t = m_frameCmds;
  t.Add(ID_NEW_PROJECT, {project(m_project.newProject), always, {}});
  t.Add(ID_OPEN_PROJECT, {project(m_project.openProject), always, {}});
  // The handler uses TheProject() without a null test. It relies on CCmdTable::OnCmd asking the
  // enabled check again right before it runs.
  t.Add(ID_CLOSE_PROJECT, {[this] {
                             FocusView();
                             TheProject()->QueryClose();
                           },
                           open,
                           {}});
  // Saving is offered only while there are unsaved changes, so Ctrl+S on an unmodified project
  // does nothing.
  t.Add(ID_SAVE_PROJECT, {project(m_project.save), [] { return ProjectOpen() && TheProject()->IsModified(); }, {}});
  t.Add(ID_BACKUP_PROJECT, {project(m_project.backup), open, {}});
  // Disabled while a build is running, so that a second one can't be started over it.
  t.Add(ID_COMPILE,
        {project(m_project.compile), [] { return ProjectOpen() && !TheProject()->GetBuildTask().IsRunning(); }, {}});
  t.Add(ID_UPLOAD, {project(m_project.upload), always, {}});
  t.Add(ID_SIMULATE, {project(m_project.simulate), always, {}});
  // The view is redrawn only when the hook reports true; an unset hook counts as false.
  t.Add(ID_FONT_MGR, {[this] {
                        FocusView();
                        if (m_project.fontMgr && m_project.fontMgr()) m_client->RedrawView();
                      },
                      open,
                      {}});
  t.Add(ID_REGISTER_MGR, {project(m_project.registerMgr), open, {}});
  t.Add(ID_DEVICE_PARAMS, {project(m_project.deviceParams), open, {}});
  t.Add(ID_PROJECT_PROPS, {project(m_project.projectProps), open, {}});
  t.Add(ID_RENUMBER_OBJ_IDS, {[this] { OnRenumberObjIds(); }, open, {}});
  // Undo and redo ask the project's own history and need only a project object, not an open
  // project. The handlers again lean on the enabled check for the null test.
  t.Add(ID_EDIT_UNDO, {[] { TheProject()->GetSudoMgr().undo(); },
                       [] { return TheProject() && TheProject()->GetSudoMgr().can_undo(); },
                       {}});
  t.Add(ID_EDIT_REDO, {[] { TheProject()->GetSudoMgr().redo(); },
                       [] { return TheProject() && TheProject()->GetSudoMgr().can_redo(); },
                       {}});
  t.Add(ID_MASS_PRODUCTION, {project(m_project.massProduction), always, {}});
  t.Add(ID_VERSION_QUERY, {project(m_project.versionQuery), always, {}});
  t.Add(ID_SERIAL_ASSISTANT, {project(m_project.serialAssistant), always, {}});
  // Pairs each view command with the pane or bar it shows and hides. A new pane needs a row here
  // as well as a menu item, from which its action is made.
  static constexpr std::pair<UINT, UINT> kToggles[] = {
      {ID_VIEW_BUILD_LOG, ID_PANE_BUILD_LOG},
      {ID_VIEW_FIND_LOG, ID_PANE_FIND_LOG},
      {ID_VIEW_PROPERTIES, ID_PANE_PROPERTIES},
      {ID_VIEW_PAGES, ID_PANE_PAGES},
      {ID_VIEW_KEYBOARDS, ID_PANE_KEYBOARDS},
      {ID_VIEW_MENUS, ID_PANE_MENUS},
      {ID_VIEW_USER_IMAGES, ID_PANE_USER_IMAGES},
      {ID_VIEW_OBJ_LIST, ID_PANE_OBJ_LIST},
      {ID_VIEW_STD_BAR, ID_BAR_STD},
      {ID_VIEW_OBJS_BAR, ID_BAR_OBJS},
      {ID_VIEW_LAYOUT_BAR, ID_BAR_LAYOUT},
      {ID_VIEW_STATUS_BAR, ID_BAR_STATUS},
      {ID_VIEW_TOOLS_BAR, ID_BAR_TOOLS},
  };
  for (const auto& [cmd, pane] : kToggles) {
    const UINT id = pane;
    // The third function makes the command checkable: its tick is read from the pane each time, so
    // it stays right when the pane is closed by other means.
    t.Add(cmd, {[this, id] { ShowPaneById(id, IsPaneShown(id) ? FALSE : TRUE); }, always,
                [this, id] { return IsPaneShown(id); }});
  }
  t.Add(ID_RESET_LAYOUT, {[this] { OnResetLayout(); }, always, {}});
  t.Add(ID_APP_EXIT, {[this] { close(); }, always, {}});
}

void CAppFrame::AddAppCommands() {
  // One entry is added for each id of the range. The entry's index is its distance from
  // ID_RECENT_FIRST, so the first id stands for entry 0; ids whose entry is empty are disabled.
  m_appCmds.AddRange(
      ID_RECENT_FIRST, ID_RECENT_LAST, [this](UINT id) { OnRecentProject(id); },
      [](UINT id) {
        return theApp.m_pAppData &&
               !theApp.m_pAppData->m_recentFiles.GetEntry(static_cast<int>(id - ID_RECENT_FIRST)).isEmpty();
      });
  m_appCmds.Add(ID_APP_ABOUT, {[this] { OnAppAbout(); }, {}, {}});
}

void CAppFrame::OnRenumberObjIds() {
  FocusView();
  // The second button, Cancel, is the default, so that a stray Enter leaves the ids as they are.
  if (ShowMessageBox(LoadStr(kStrQueryRenumberObjIds), MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK) return;
  if (m_project.renumberObjIds) m_project.renumberObjIds();
  repaint();
  m_client->RedrawView();
  ShowStatusMessageId(1, kStrRenumberObjIdsDone);
}

void CAppFrame::OnResetLayout() {
  if (!theApp.m_pAppData) return;
  if (theApp.m_pAppData->m_reporter->ReportI(MB_OKCANCEL, kStrQueryResetLayout) != IDOK) return;
  // The flag is set before the window closes, so that code running during the close can already
  // see it.
  theApp.m_pAppData->m_bResetLayout = TRUE;
  // The close is queued, not called directly: the command's handler and RunCommand return to the
  // event loop first.
  QMetaObject::invokeMethod(
      this, [this] { close(); }, Qt::QueuedConnection);
}

void CAppFrame::OnAppAbout() {
  CDlgAbout dlg(this);
  dlg.exec();
}

void CAppFrame::OnRecentProject(UINT id) {
  theApp.OnOpenRecentProject(id, [](const QString& path) {
    CProject* project = TheProject();
    if (!project) return false;
    // The open project is closed first, so that a cancelled question about it
    // keeps the entry: only a file that fails to open drops out of the list.
    const bool same = QFileInfo(path).canonicalFilePath() == QFileInfo(project->GetPath()).canonicalFilePath();
    // canonicalFilePath resolves links and relative parts, so two spellings of one file count as
    // the same project, which is not asked to close here. Returning true after a cancelled
    // question reports no failure, which keeps the entry in the list.
    if (project->IsOpen() && !same && !project->QueryClose()) return true;
    return project->OpenPath(path) != FALSE;
  });
}
