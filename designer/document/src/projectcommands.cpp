// The project commands that run a dialog of the shell, and the backup.
#include "document/project.h"
#include "document/shellservices.h"
#include "modelcore/core/reporter.h"
#include "modelcore/interfaces/modelext.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"

namespace {

// Room the backup service gets for the destination folder.
constexpr UINT kBackupPathChars = 520;

}  // namespace

BOOL CProject::OnRegisterMgr() {
  IShellServices* services = ShellServices();
  return IsOpen() && services && services->RunRegisterManager() == IDOK ? TRUE : FALSE;
}

BOOL CProject::OnFontMgr() {
  IShellServices* services = ShellServices();
  return IsOpen() && services && services->RunFontManager() == IDOK ? TRUE : FALSE;
}

void CProject::OnNewProject() {
  IShellServices* services = ShellServices();
  QString file;
  if (services && services->RunNewProjectDialog(file) == IDOK) OpenPath(file);
}

void CProject::OnBackup() {
  IProjReporter* reporter = theApp.m_pAppData ? theApp.m_pAppData->m_reporter.get() : nullptr;
  IProjModelExtLib* ext = m_plugins.ModelExt().GetInterface();
  if (!IsOpen() || !reporter) return;
  CVelObjPtr<IObjBase> service;
  if (!ext || FAILED(ext->QueryLib(&IID_IProjBackupLib, &service)) || !service) {
    reporter->ReportI(MB_ICONERROR, kStrNoSuchService);
    return;
  }
  QString destination;
  const HRESULT hr =
      static_cast<IProjBackupLib*>(service.get())->BackupProject(m_pPaths.get(), &destination, kBackupPathChars);
  if (hr < 0) {
    reporter->ReportI(0, kStrBackupFailed);
  } else if (hr == 0) {
    // A service that left no destination shows an empty one, never "(null)".
    reporter->ReportIV(MB_ICONINFORMATION, kStrBackupDone, destination.isNull() ? QStringLiteral("") : destination);
  }
}
