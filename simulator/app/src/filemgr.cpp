/*
 * Runs the File Open dialog and returns an absolute path, keeping its folder as the next starting
 * point; a cancel changes neither.
 */
#include "simapp/filemgr.h"

#include <QDir>
#include <QFileInfo>

#include "simcore/simstrings.h"
#include "uilib/filedialogs.h"

BOOL CFileMgr::OpenFile(QString& path, QWidget* parent) {
  CFileDialogRequest request;
  request.mode = CFileDialogRequest::OpenFile;
  request.parent = parent;
  request.folder = m_folder;
  request.filter = FilterFromPairs(LoadStr(IDS_OPEN_FILTER));
  request.defaultSuffix = LoadStr(IDS_OPEN_EXT);
  const QStringList chosen = RunFileDialog(request);
  if (chosen.isEmpty()) return FALSE;
  path = QFileInfo(chosen.first()).absoluteFilePath();
  m_folder = QFileInfo(path).absolutePath();
  // A root folder already ends in a slash and must not get a second.
  if (!m_folder.endsWith(QLatin1Char('/'))) m_folder += QLatin1Char('/');
  return TRUE;
}
