/*
 * Runs the manager dialogs modally and turns their result into IDOK or IDCANCEL. The register and
 * font managers answer IDCANCEL at once without an open project; the new-project dialog has no
 * such condition.
 */
#include "shellmanagers/managers.h"

#include "document/project.h"
#include "managerutil.h"
#include "platform/exceptions.h"
#include "shellmanagers/dlgfontmgr.h"
#include "shellmanagers/dlgproject.h"
#include "shellmanagers/dlgregmgr.h"

namespace {

bool ProjectOpen() {
  const CProject* project = TheProject();
  return project && project->IsOpen();
}

}  // namespace

int RunRegisterManager(CRegRef* pick, QWidget* parent) {
  if (!ProjectOpen()) return IDCANCEL;
  try {
    // Built inside the try block, so a CException from the constructor also ends as IDCANCEL.
    CDlgRegMgr dlg(pick, parent);
    return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  } catch (const CException& e) {
    if (IProjReporter* reporter = AppReporter()) reporter->ReportE(MB_ICONERROR, &e);
    return IDCANCEL;
  }
}

int RunFontManager(QWidget* parent) {
  if (!ProjectOpen()) return IDCANCEL;
  CDlgFontMgr dlg(parent);
  return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

int RunNewProjectDialog(QString& projectFile, QWidget* parent) {
  CDlgProject dlg(parent);
  if (dlg.exec() != QDialog::Accepted) return IDCANCEL;
  projectFile = dlg.GetProjectFile();
  return IDOK;
}
