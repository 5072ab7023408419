#include "shellframe/shellprovider.h"

#include "shellframe/myclient.h"

int CShellProvider::RunRegisterDialog(CRegRef& ref) {
  (void)ref;  // wiring: the register manager's pick mode
  return IDCANCEL;
}

int CShellProvider::EditBinData(CBinData& bytes) {
  (void)bytes;  // wiring: the byte-string editor
  return IDCANCEL;
}

int CShellProvider::RunGridDialog() {
  return IDCANCEL;  // wiring: the grid dialog
}

void CShellProvider::OnPageListsRestored() {
  if (m_client) m_client->ClearView();
  // wiring: the page, keyboard and menu panes drop their selection and recount
}

void CShellProvider::OnImageListRestored() {
  // wiring: the user-image pane drops its selection and recounts
}
