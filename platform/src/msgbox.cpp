/*
 * Shows a message box from Windows style bits and returns a Windows button id. A presenter set
 * through SetMsgBoxPresenter takes over the whole call; without one, ShowQtBox translates the
 * style into a QMessageBox and its answer back into an id.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <mutex>

namespace {

std::mutex g_lock;
MsgBoxPresenter g_presenter;

int ShowQtBox(const QString& text, UINT style) {
  // Widgets need a QApplication; with none, or only a QCoreApplication, the result is 0, which is
  // no button's id.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  QMessageBox box;
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setWindowTitle(QCoreApplication::applicationName());
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Button {
    QMessageBox::StandardButton qt;
    int id;
  };
  std::vector<Button> buttons;
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const Button& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
  // MB_YESNO | MB_DEFBUTTON2 makes No the default; a box with a single button falls back to index
  // 0.
  const size_t def = ((style & MB_DEFBUTTON2) && buttons.size() > 1) ? 1 : 0;
  box.setDefaultButton(buttons[def].qt);
  const int chosen = box.exec();
  for (const Button& b : buttons) {
    if (b.qt == chosen) return b.id;
  }
  // Reached only when exec() returns something other than one of the listed buttons.
  return IDCANCEL;
}

}  // namespace

int ShowMessageBox(const QString& text, UINT style) {
  MsgBoxPresenter presenter;
  {
    // The presenter is copied under the lock but called after its release, so it may block, show
    // another box or replace itself without a deadlock.
    std::lock_guard lock(g_lock);
    presenter = g_presenter;
  }
  return presenter ? presenter(text, style) : ShowQtBox(text, style);
}

void SetMsgBoxPresenter(MsgBoxPresenter presenter) {
  std::lock_guard lock(g_lock);
  g_presenter = std::move(presenter);
}
