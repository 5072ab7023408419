// Program settings, kept where Windows keeps "QDN\VRK_DEV\V3.1" in the registry:
// an INI file of organisation "QDN", application "VRK_DEV", group "V3.1".
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// Settings opened at "V3.1" or at a sub-key of it ("Settings", "Extensions\Font"...);
// "\" in the sub-key separates groups.
std::unique_ptr<QSettings> OpenProjSettings(const QString& subKey = QString());
