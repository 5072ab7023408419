/*
 * Installs the message table before the dialog, whose constructor already queries the module, then
 * returns 0 whatever the dialog's result.
 */
#include "app.h"

#include "chipstrings.h"
#include "dlg.h"

int CApp::Run() {
  SetProgramStringTable(&kChipStrings);
  CDlg dialog(nullptr);
  dialog.exec();
  return 0;
}
