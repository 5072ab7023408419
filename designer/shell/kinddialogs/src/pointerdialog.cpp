/*
 * Runs the pointer editor modally and turns its result into IDOK or IDCANCEL.
 */
#include "shellkinddialogs/dlgpointer.h"
#include "shellkinddialogs/kinddialogs.h"

#include "platform/wintypes.h"

int RunPointerDialog(CDrawPointer& pointer, QWidget* parent) {
  CDlgPointer dialog(&pointer, parent);
  return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
