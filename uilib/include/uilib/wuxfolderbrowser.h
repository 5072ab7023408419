// The folder browser: picks one existing folder.
#pragma once

#include <QString>

#include "platform/wintypes.h"

class QWidget;

class CWuxFolderBrowser {
 public:
  // Flags the callers pass (file-system folders only, edit box, new style); the
  // Qt folder dialog always behaves that way, so they change nothing.
  static constexpr UINT kDefaultFlags = 0x51;

  // Starts in `folder` when it is not empty; on OK `folder` receives the chosen
  // folder and the result is TRUE, on Cancel it stays as it was.
  static BOOL BrowseForFolder(QWidget* parent, const QString& title, QString& folder, UINT flags = kDefaultFlags);
};
