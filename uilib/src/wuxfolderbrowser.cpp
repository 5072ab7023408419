/*
 * Picks a folder through RunFileDialog, so a presenter set there serves folder requests too; an
 * empty answer leaves the caller's folder untouched.
 */
#include "uilib/wuxfolderbrowser.h"

#include "uilib/filedialogs.h"

BOOL CWuxFolderBrowser::BrowseForFolder(QWidget* parent, const QString& title, QString& folder, UINT) {
  CFileDialogRequest request;
  request.mode = CFileDialogRequest::Folder;
  request.parent = parent;
  request.title = title;
  request.folder = folder;
  const QStringList chosen = RunFileDialog(request);
  if (chosen.isEmpty()) return FALSE;
  folder = chosen.first();
  return TRUE;
}
