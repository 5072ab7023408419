/*
 * Gives the document code access to dialogs through a replaceable service object. The colour and
 * image choosers have default versions built on the project and the application data, and report
 * IDCANCEL when those are absent. ShellServices may return null; ShellServicesOrDefault falls back
 * on an object whose register dialog just cancels.
 */
#include "document/shellservices.h"

#include "document/project.h"
#include "modelcore/interfaces/colorlib.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"

namespace {

IShellServices* g_services = nullptr;

class CDefaultShellServices : public IShellServices {
 public:
  int RunRegisterDialog(CRegRef&) override { return IDCANCEL; }
};

}  // namespace

int IShellServices::ChooseColor(DWORD* colour) {
  CProject* project = TheProject();
  IProjColorLib* colors = project ? project->GetColorLib() : nullptr;
  if (!colour || !colors) return IDCANCEL;
  // The choice goes into a local, so the caller's colour changes only on S_OK; S_FALSE counts as
  // cancelled too.
  ULONG chosen = *colour;
  if (colors->ChooseColor(nullptr, &chosen) != S_OK) return IDCANCEL;
  *colour = chosen;
  return IDOK;
}

int IShellServices::ChooseImageFile(QString& path) {
  if (!theApp.m_pAppData) return IDCANCEL;
  return theApp.m_pAppData->m_fileMgr.ChooseFile(path) ? IDOK : IDCANCEL;
}

int IShellServices::ChooseImageFileIn(QString& path, const QString& folder) {
  if (folder.isEmpty()) return ChooseImageFile(path);
  if (!theApp.m_pAppData) return IDCANCEL;
  return theApp.m_pAppData->m_fileMgr.ChooseFile(path, folder) ? IDOK : IDCANCEL;
}

void SetShellServices(IShellServices* services) { g_services = services; }

IShellServices* ShellServices() { return g_services; }

IShellServices& ShellServicesOrDefault() {
  static CDefaultShellServices fallback;
  return g_services ? *g_services : fallback;
}
