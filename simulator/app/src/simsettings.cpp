/*
 * Stores the window's geometry and state as byte arrays under two keys of the application's
 * settings, opening the settings anew for each call.
 */
#include "simapp/simsettings.h"

#include "platform/settings.h"

namespace {
const QString kGeometry = QStringLiteral("Geometry");
const QString kState = QStringLiteral("State");

// A key that was not written reads as an empty array, since an invalid QVariant converts to one.
QByteArray Get(const QString& key) { return OpenProjSettings(CSimSettings::kAppKey)->value(key).toByteArray(); }
void Set(const QString& key, const QByteArray& value) { OpenProjSettings(CSimSettings::kAppKey)->setValue(key, value); }
}  // namespace

QByteArray CSimSettings::GetWindowGeometry() { return Get(kGeometry); }
void CSimSettings::SetWindowGeometry(const QByteArray& geometry) { Set(kGeometry, geometry); }
QByteArray CSimSettings::GetWindowState() { return Get(kState); }
void CSimSettings::SetWindowState(const QByteArray& state) { Set(kState, state); }
