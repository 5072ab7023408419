/*
 * Runs the file dialog and remembers the chosen folder for the next call that names none.
 */
#include "shellbase/myfilemgr.h"

#include <QFileInfo>

#include "shellbase/designerstrings.h"
#include "uilib/filedialogs.h"
#include "uilib/wuxgdipimage.h"

BOOL CMyFileMgr::ChooseFile(QString& path, const QString& initialFolder, const QString& filter, QWidget* parent) {
  CFileDialogRequest request;
  request.mode = CFileDialogRequest::OpenFile;
  request.parent = parent;
  request.fileName = path;
  // Only a null filter selects the image filter; an empty one that is not null is passed on.
  request.filter = filter.isNull() ? CWuxGdipImage::GetOpenFilter(LoadStr(kStrAllImageTypes)) : filter;
  request.folder = initialFolder.isEmpty() ? m_lastFolder : initialFolder;
  const QStringList chosen = RunFileDialog(request);
  if (chosen.isEmpty()) return FALSE;
  path = QFileInfo(chosen.first()).absoluteFilePath();
  // A folder given by the caller is a one-off and leaves the remembered one alone.
  if (initialFolder.isEmpty()) m_lastFolder = QFileInfo(path).absolutePath();
  return TRUE;
}
