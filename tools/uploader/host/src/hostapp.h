// CHostApp: uploadhost's start. The designer starts it with the name of a
// parameter block holding "Target" (the compiled image) and "Auto" ("Y": upload
// at once); without one the user chooses the image.
#pragma once

#include <QString>
#include <QStringList>

struct HostParams {
  QString target;
  bool autoStart = false;
};

// Opens the block, tells its writer at once that it was read, and takes its
// values; false when the block cannot be opened.
bool ReadHostParams(const QString& blockName, HostParams* out);

class CUploadHost;
// Opens the block's image and, with "Auto" "Y", starts the upload.
void StartFromParams(CUploadHost& host, const HostParams& params);

class CHostApp {
 public:
  // `arguments` as QCoreApplication::arguments() gives them; the exit code.
  int Run(const QStringList& arguments);
};
