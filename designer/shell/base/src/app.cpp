/*
 * Carries settings between runs and keeps the recent project list in step with its menu.
 * LoadSettings restores what SaveSettings stored: two display flags held in globals, the last
 * project and its page. The recent list lives in the data object behind m_pAppData, and the
 * methods that need it do little or nothing while that pointer is null. Opening a project or page
 * is left to callbacks passed in by the caller.
 */
#include "shellbase/app.h"

#include <QAction>
#include <QMenu>
#include <exception>

#include "platform/exceptions.h"
#include "shellbase/appdata.h"
#include "shellbase/appsettings.h"
#include "shellbase/shellutil.h"
#include "uilib/wuxdlgbase.h"

BOOL g_bShowTextBorder = TRUE;
BOOL g_bShowRegAddress = TRUE;

CApp theApp;

void CApp::SetRegistryKey() { CWuxDlgBase::SetProgramProfileKey(CAppSettings::kAppKey); }

void CApp::CheckSettingsVersion() {
  // The stored version is written last, so a run stopped after the delete simply deletes again
  // next time.
  if (CAppSettings::GetVer() == CAppSettings::kVersion) return;
  CAppSettings::DeleteWorkspace();
  CAppSettings::SetVer(CAppSettings::kVersion);
}

void CApp::LoadSettings(const std::function<bool(const QString&)>& openProject,
                        const std::function<void(int)>& openPage) {
  g_bShowTextBorder = CAppSettings::GetShowTextBorder() != 0;
  g_bShowRegAddress = CAppSettings::GetShowRegAddress() != 0;
  const QString last = CAppSettings::GetLastProject();
  if (last.isEmpty() || !openProject) return;
  try {
    // The page belongs to the project, so it is opened only once the project is. A CException or
    // std::exception from either callback is logged and not passed on.
    if (openProject(last) && openPage) openPage(CAppSettings::GetLastPage());
  } catch (const CException& e) {
    DebugTrace("CApp::LoadSettings", __LINE__, e.GetErrorMessage());
  } catch (const std::exception& e) {
    DebugTrace("CApp::LoadSettings", __LINE__, QString::fromLocal8Bit(e.what()));
  }
}

void CApp::SaveSettings(const QString& projectPath, int shownPageId) {
  CAppSettings::SetLastProject(projectPath);
  // Without a project no page id is kept; -1 is also what GetLastPage returns when nothing is
  // stored.
  CAppSettings::SetLastPage(projectPath.isEmpty() ? -1 : shownPageId);
  CAppSettings::SetShowTextBorder(g_bShowTextBorder ? 1 : 0);
  CAppSettings::SetShowRegAddress(g_bShowRegAddress ? 1 : 0);
}

void CApp::AddToRecentFileList(const QString& path) {
  if (m_pAppData) m_pAppData->m_recentFiles.Add(path);
}

bool CApp::OnOpenRecentProject(UINT id, const std::function<bool(const QString&)>& openProject) {
  // The id is unsigned, so a smaller one must be refused before the subtraction below wraps round.
  if (!m_pAppData || id < CMyRecentFiles::kFirstCommand) return false;
  CMyRecentFiles& list = m_pAppData->m_recentFiles;
  const int index = static_cast<int>(id - CMyRecentFiles::kFirstCommand);
  if (index >= list.GetSize()) return false;
  const QString path = list.GetEntry(index);
  if (path.isEmpty()) return false;
  // An entry that fails to open leaves the list, yet the command still counts as handled.
  if (!openProject(path)) list.Remove(index);
  return true;
}

void CApp::OnUpdateRecentProjects(QMenu* menu) {
  if (!menu) return;
  if (!m_pAppData) {
    for (QAction* action : menu->actions()) {
      if (action->data().toUInt() == CMyRecentFiles::kFirstCommand) action->setEnabled(false);
    }
    return;
  }
  m_pAppData->m_recentFiles.UpdateMenu(menu);
}

void CApp::SaveOnExit() {
  if (!m_pAppData) return;
  m_pAppData->m_recentFiles.WriteList();
  if (m_pAppData->m_bResetLayout) {
    // Cleared first, so a second call does not delete the workspace again.
    m_pAppData->m_bResetLayout = FALSE;
    CAppSettings::DeleteWorkspace();
  }
}
