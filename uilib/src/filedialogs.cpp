/*
 * Runs file and folder dialogs from a request. RunFileDialog hands the request to the presenter
 * last given to SetFileDialogPresenter, or to Qt's own dialog when none is set. The presenter is
 * shared by all callers, so g_lock is held wherever it is read or replaced.
 */
#include "uilib/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <mutex>

namespace {

std::mutex g_lock;
FileDialogPresenter g_presenter;

QStringList RunQtDialog(const CFileDialogRequest& r) {
  QFileDialog dlg(r.parent, r.title, r.folder, r.filter);
  dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
  switch (r.mode) {
    case CFileDialogRequest::OpenFile: dlg.setFileMode(QFileDialog::ExistingFile); break;
    case CFileDialogRequest::OpenFiles: dlg.setFileMode(QFileDialog::ExistingFiles); break;
    case CFileDialogRequest::SaveFile:
      dlg.setAcceptMode(QFileDialog::AcceptSave);
      dlg.setFileMode(QFileDialog::AnyFile);
      break;
    case CFileDialogRequest::Folder:
      dlg.setFileMode(QFileDialog::Directory);
      dlg.setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  if (!r.defaultSuffix.isEmpty()) dlg.setDefaultSuffix(r.defaultSuffix);
  if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
  // Cancel gives an empty list, so callers need no separate result flag.
  if (dlg.exec() != QDialog::Accepted) return {};
  QStringList chosen;
  for (const QString& f : dlg.selectedFiles()) chosen << QDir::cleanPath(QFileInfo(f).absoluteFilePath());
  return chosen;
}

}  // namespace

// "Text|*.txt|All (*.*)|*.*" becomes "Text (*.txt);;All (*.*)": a text that already ends in its
// bracketed pattern is kept as it is. An empty text ends the list, and a last text without a
// pattern is dropped.
QString FilterFromPairs(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
    const QString bracketed = QLatin1Char('(') + parts[i + 1] + QLatin1Char(')');
    filters << (parts[i].endsWith(bracketed) ? parts[i] : parts[i] + QLatin1Char(' ') + bracketed);
  }
  return filters.join(QStringLiteral(";;"));
}

QStringList RunFileDialog(const CFileDialogRequest& request) {
  FileDialogPresenter presenter;
  {
    // The presenter is copied under the lock but called outside it, so a dialog that stays open
    // does not block SetFileDialogPresenter.
    std::lock_guard lock(g_lock);
    presenter = g_presenter;
  }
  return presenter ? presenter(request) : RunQtDialog(request);
}

void SetFileDialogPresenter(FileDialogPresenter presenter) {
  std::lock_guard lock(g_lock);
  g_presenter = std::move(presenter);
}
