#include "shellframe/shellprovider.h"

#include "shelleditors/editordialogs.h"
#include "shellmanagers/managers.h"
#include "shellframe/myclient.h"

QWidget* CShellProvider::Parent() const { return m_client ? m_client->window() : nullptr; }

int CShellProvider::RunRegisterDialog(CRegRef& ref) { return ::RunRegisterManager(&ref, Parent()); }

int CShellProvider::RunRegisterManager() { return ::RunRegisterManager(nullptr, Parent()); }

int CShellProvider::RunFontManager() {
  const int result = ::RunFontManager(Parent());
  if (result == IDOK && m_client) m_client->RedrawView();
  return result;
}

int CShellProvider::RunNewProjectDialog(QString& path) { return ::RunNewProjectDialog(path, Parent()); }

int CShellProvider::EditBinData(CBinData& bytes) { return RunBinDataDialog(bytes, Parent()); }

int CShellProvider::RunGridDialog() { return ::RunGridDialog(Parent()); }

int CShellProvider::RunImageCropDialog(IProjImage* image, CDrawObj* widget, RECT& rect) {
  return widget ? ::RunImageCropDialog(image, *widget, rect, Parent()) : IDCANCEL;
}

int CShellProvider::RunButtonLookDialog(const CProjButton& look, CDrawObj* widget,
                                        std::unique_ptr<CProjButton>& edited, SIZE& size) {
  return widget ? ::RunButtonLookDialog(look, *widget, edited, size, Parent()) : IDCANCEL;
}

int CShellProvider::RunBitButtonDialog(UINT& mask) { return ::RunBitButtonDialog(mask, Parent()); }

int CShellProvider::RunBitLampDialog(UINT& mask, BOOL& allBits) { return ::RunBitLampDialog(mask, allBits, Parent()); }

void CShellProvider::OnPageListsRestored() {
  if (m_client) m_client->ClearView();
  // wiring: the page, keyboard and menu panes drop their selection and recount
}

void CShellProvider::OnImageListRestored() {
  // wiring: the user-image pane drops its selection and recounts
}
