#include <QApplication>
#include <QColorDialog>

#include "colorlib.h"

ColorChoice ChooseWithColorDialog(COLORREF initial, COLORREF& chosen) {
  // Widgets need a QApplication; without one the dialog cannot run at all.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return ColorChoice::Failed;
  QColorDialog dlg;                                   // no owner window
  dlg.setOptions(QColorDialog::DontUseNativeDialog);  // no alpha channel: solid colours only
  dlg.setCurrentColor(QColor(int(initial & 0xFF), int(initial >> 8 & 0xFF), int(initial >> 16 & 0xFF)));
  if (dlg.exec() != QDialog::Accepted) return ColorChoice::Cancelled;
  const QColor c = dlg.currentColor();
  chosen = COLORREF(c.red()) | COLORREF(c.green()) << 8 | COLORREF(c.blue()) << 16;
  return ColorChoice::Chosen;
}
