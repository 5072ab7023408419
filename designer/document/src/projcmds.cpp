// The project's commands of the file, project and tools menus that stay inside
// the designer: new, open, save, backup, compile, the manager dialogs, the
// initialisation parameters, renumbering widget ids, adding pages and going to
// a page or widget by id.
#include <QWidget>

#include "document/drawobj.h"
#include "document/drawobjview.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/shellservices.h"
#include "modelcore/interfaces/modelext.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/framehooks.h"
#include "uilib/filedialogs.h"

namespace {

// The characters the backup service may write as its destination.
constexpr UINT kBackupPathChars = 520;
// Pane ids of the page, keyboard and menu lists.
constexpr UINT kListPaneIds[3] = {1101, 1102, 1103};

IProjReporter* CmdReporter() { return theApp.m_pAppData ? theApp.m_pAppData->m_reporter.get() : nullptr; }

// A service of the model extension, or null when it has none.
template <class T>
CVelObjPtr<T> QueryService(CProjModelExtLib& ext, const GUID& iid) {
  IObjBase* service = nullptr;
  IProjModelExtLib* lib = ext.GetInterface();
  if (!lib || FAILED(lib->QueryLib(&iid, &service)) || !service) {
    ProjRelease(service);
    return {};
  }
  return CVelObjPtr<T>::Adopt(static_cast<T*>(service));
}

void ShowListPane(int kind) {
  if (const CFrameHooks& hooks = FrameHooks(); hooks.showPaneById) hooks.showPaneById(kListPaneIds[kind], TRUE);
}

}  // namespace

void CProject::OnNewProject() {
  IShellServices* services = ShellServices();
  QString path;
  if (services && services->RunNewProjectDialog(path) == IDOK) OpenPath(path);
}

void CProject::OnOpenProject() {
  QString path;
  if (PromptPath(path, TRUE)) OpenPath(path);
}

void CProject::OnSave() {
  if (IsOpen()) SaveIfModified();
}

BOOL CProject::PromptPath(QString& path, BOOL open) {
  CFileDialogRequest request;
  request.mode = open ? CFileDialogRequest::OpenFile : CFileDialogRequest::SaveFile;
  request.filter = FilterFromPairs(LoadStr(kStrProjectFiles) + QStringLiteral("(*.vrkprj)|*.vrkprj||"));
  request.defaultSuffix = QStringLiteral("vrkprj");
  request.fileName = path;
  const QStringList chosen = RunFileDialog(request);
  if (chosen.isEmpty()) return FALSE;
  path = chosen.front();
  return TRUE;
}

void CProject::OnBackup() {
  if (!IsOpen()) return;
  IProjReporter* reporter = CmdReporter();
  const CVelObjPtr<IProjBackupLib> backup = QueryService<IProjBackupLib>(m_plugins.ModelExt(), IID_IProjBackupLib);
  if (!backup) {
    if (reporter) reporter->ReportI(MB_ICONERROR, kStrNoSuchService);
    return;
  }
  QString destination;
  const HRESULT hr = backup->BackupProject(m_pPaths.get(), &destination, kBackupPathChars);
  if (!reporter) return;
  if (FAILED(hr)) {
    reporter->ReportI(0, kStrBackupFailed);
  } else if (hr == S_OK) {
    // A service that left no destination shows an empty one, never "(null)".
    reporter->ReportIV(MB_ICONINFORMATION, kStrBackupDone, destination.isNull() ? QStringLiteral("") : destination);
  }
}

void CProject::OnCompile() {
  if (!IsOpen() || m_buildTask.IsRunning() || !SaveIfModified()) return;
  m_buildTask.Start(m_pDev->GetBuilderLauncher(), m_pDev->GetBuilderExtension(), m_strPath);
}

BOOL CProject::OnFontMgr() {
  IShellServices* services = ShellServices();
  return IsOpen() && services && services->RunFontManager() == IDOK ? TRUE : FALSE;
}

BOOL CProject::OnRegisterMgr() {
  IShellServices* services = ShellServices();
  return IsOpen() && services && services->RunRegisterManager() == IDOK ? TRUE : FALSE;
}

BOOL CProject::OnDeviceParams() {
  if (!IsOpen()) return FALSE;
  const CVelObjPtr<IProjInitParamLib> params =
      QueryService<IProjInitParamLib>(m_plugins.ModelExt(), IID_IProjInitParamLib);
  IProjReporter* reporter = CmdReporter();
  if (!params) {
    if (reporter) reporter->ReportI(MB_ICONERROR, kStrNoInitParams);
    return FALSE;
  }
  return SUCCEEDED(params->EditInitParams(m_pPaths.get(), reporter, nullptr)) ? TRUE : FALSE;
}

void CProject::RenumberObjIds() {
  if (!IsOpen() || m_objIds.GetCount() == 0) return;
  m_objIds.Clear();
  // Lists in numbering order with the id each starts at (-1: where the last ended).
  static constexpr struct {
    int kind;
    int start;
  } kOrder[] = {{PAGE_KIND_PAGE, 0}, {PAGE_KIND_MENU, -1}, {PAGE_KIND_KEYBOARD, 60000}};
  int counter = 0;
  for (const auto& [kind, start] : kOrder) {
    if (start != -1 && counter < start) counter = start;
    for (CPageObj* page : m_pageMgr.GetList(kind)->GetPages()) {
      for (CDrawObj* obj : page->GetObjs()) m_objIds.RegisterAs(obj, counter++);
      counter = (counter + 15) / 16 * 16;
    }
  }
  // Widgets that only the history still holds come back with undo: they keep
  // their id when it is free, else take the lowest free one, so that no id is
  // ever held twice.
  for (CDrawObj* obj : m_sudo.live_drawobjs()) {
    if (m_objIds.Get(obj->GetId()) != obj) m_objIds.Register(obj);
  }
  m_bModified = TRUE;
}

void CProject::OnNewPage() {
  if (IsOpen() && m_pageMgr.AddPage()) ShowListPane(PAGE_KIND_PAGE);
}

void CProject::OnNewKeyboard() {
  if (IsOpen() && m_pageMgr.AddKeyboard()) ShowListPane(PAGE_KIND_KEYBOARD);
}

void CProject::OnNewMenu() {
  if (IsOpen() && m_pageMgr.AddMenu()) ShowListPane(PAGE_KIND_MENU);
}

void CProject::OpenPageById(int id) {
  if (CPageObj* page = IsOpen() ? m_pageMgr.FindById(id) : nullptr) page->Open();
}

void CProject::ShowObjById(int id) {
  if (!IsOpen() || id < 0) return;
  CDrawObj* obj = m_objIds.Get(static_cast<UINT>(id));
  CPageObj* page = obj ? obj->GetOwner() : nullptr;
  // A widget taken off its page (kept for undo) is not shown.
  if (!page || page->IndexOfObj(obj) < 0) return;
  page->Open();
  if (CDrawObjView* view = page->GetView()) {
    view->Select(obj, FALSE);
    view->setFocus();
  }
}
