// The designer's open-file dialog: it remembers the folder of the last file
// chosen without an initial folder and offers every readable image type by
// default.
#pragma once

#include <QString>

#include "platform/wintypes.h"

class QWidget;

class CMyFileMgr {
 public:
  // `path` gives the offered file name and receives the chosen file's full path.
  // The dialog starts in `initialFolder`, or without one in the remembered
  // folder, which then becomes the chosen file's folder. A null filter offers
  // the image types. TRUE on OK; on Cancel FALSE and `path` unchanged.
  BOOL ChooseFile(QString& path, const QString& initialFolder = QString(), const QString& filter = QString(),
                  QWidget* parent = nullptr);
  QString GetLastFolder() const { return m_lastFolder; }

 private:
  QString m_lastFolder;
};
