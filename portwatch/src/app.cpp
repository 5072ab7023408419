/*
 * Sets the program key before creating the dialog, whose constructor loads the settings.
 */
#include "app.h"

#include <QCoreApplication>

#include "appdlg.h"

int CApp::Run() {
  QCoreApplication::setApplicationName(CPwSettings::ProgramKey());
  CWuxDlgBase::SetProgramProfileKey(CPwSettings::ProgramKey());
  CAppDlg dlg;
  return dlg.exec();
}
