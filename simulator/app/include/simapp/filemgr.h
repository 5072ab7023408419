// The simulator's File Open dialog: compiled images, starting in the folder of
// the last image chosen.
#pragma once

#include <QString>

#include "platform/wintypes.h"

class QWidget;

class CFileMgr {
 public:
  // Asks for an existing file. On OK `path` receives its full path, its folder is
  // remembered for the next dialog and the result is 1; on Cancel 0.
  BOOL OpenFile(QString& path, QWidget* parent = nullptr);
  // With a trailing "/"; empty until a file has been chosen.
  const QString& GetFolder() const { return m_folder; }

 private:
  QString m_folder;
};
