/*
 * Builds the two possible paths of the favourites file, one beside the settings file and one under
 * the install folder, and chooses by whether the first exists at the time of the call.
 */
#include "favoritesfile.h"

#include <QDir>
#include <QFileInfo>

#include "modelcore/project/projpath.h"
#include "platform/settings.h"

namespace FavoritesFile {

namespace {
const QString kName = QStringLiteral("portwatch.vrkfav");
}  // namespace

QString UserPath() { return QFileInfo(OpenProjSettings()->fileName()).absoluteDir().filePath(kName); }

QString InstallPath() {
  CVelObjPtr<IProjSysPath> sys;
  if (FAILED(CreateSysPathObject(&sys)) || !sys || FAILED(sys->SetRootFromModule(nullptr))) return {};
  return sys->GetConfigsPath(kName);
}

QString ReadPath() {
  const QString user = UserPath();
  return QFileInfo::exists(user) ? user : InstallPath();
}

}  // namespace FavoritesFile
