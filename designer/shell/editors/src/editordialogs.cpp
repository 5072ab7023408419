/*
 * Runs each editing dialog modally and turns its outcome into IDOK or IDCANCEL. Callers' values go
 * in by reference and are overwritten only after IDOK, so after IDCANCEL they can go on using what
 * they passed in.
 */
#include "shelleditors/editordialogs.h"

#include "document/drawobj.h"
#include "document/project.h"
#include "modelcore/project/bindata.h"
#include "modelcore/project/projbutton.h"
#include "shelleditors/dlgbindata.h"
#include "shelleditors/dlgbitbutton.h"
#include "shelleditors/dlgbitlamp.h"
#include "shelleditors/dlgbtnmgr.h"
#include "shelleditors/dlggrid.h"
#include "shelleditors/dlgimagecrop.h"

namespace {

int ToResult(int code) { return code == QDialog::Accepted ? IDOK : IDCANCEL; }

}  // namespace

int RunBinDataDialog(CBinData& bytes, QWidget* parent) {
  CDlgBinData dialog(bytes, parent);
  const int result = ToResult(dialog.exec());
  if (result == IDOK) bytes = dialog.GetData();
  return result;
}

// Answers IDCANCEL without showing a dialog when no project is open. There is no result to copy
// out, because CDlgGrid::accept() writes the spacings into the project itself.
int RunGridDialog(QWidget* parent) {
  CProject* project = TheProject();
  if (!project || !project->IsOpen()) return IDCANCEL;
  CDlgGrid dialog(*project, parent);
  return ToResult(dialog.exec());
}

int RunImageCropDialog(IProjImage* image, const CDrawObj& widget, RECT& rect, QWidget* parent) {
  CDlgImageCrop dialog(image, widget, parent);
  const int result = ToResult(dialog.exec());
  if (result == IDOK) rect = dialog.GetRect();
  return result;
}

int RunBitButtonDialog(UINT& mask, QWidget* parent) {
  CDlgBitButton dialog(mask, parent);
  const int result = ToResult(dialog.exec());
  if (result == IDOK) mask = dialog.GetMask();
  return result;
}

int RunBitLampDialog(UINT& mask, BOOL& allBits, QWidget* parent) {
  CDlgBitLamp dialog(mask, allBits, parent);
  const int result = ToResult(dialog.exec());
  if (result == IDOK) {
    mask = dialog.GetMask();
    allBits = dialog.GetAllBits();
  }
  return result;
}

// OK without a modification also counts as IDCANCEL, so `edited` and `size` are filled only when
// there is something to apply. `look` stays untouched; the changed look is handed over through
// `edited`.
int RunButtonLookDialog(const CProjButton& look, CDrawObj& widget, std::unique_ptr<CProjButton>& edited, SIZE& size,
                        QWidget* parent) {
  CDlgBtnMgr dialog(look, widget, parent);
  if (dialog.exec() != QDialog::Accepted || !dialog.IsModified()) return IDCANCEL;
  size = dialog.GetTrackerSize();
  edited = dialog.TakeLook();
  return IDOK;
}
