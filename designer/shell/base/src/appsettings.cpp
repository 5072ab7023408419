/*
 * Reads and writes the application's stored values, split into a Settings and a Workspace section
 * below one application key. Each access opens its own QSettings object and drops it at the end of
 * the statement or function, so no handle is shared between calls. Integers go through one reader
 * that replaces missing or malformed values with a default.
 */
#include "shellbase/appsettings.h"

#include "platform/settings.h"

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kWorkspace = QStringLiteral("Workspace");

// A value that is not a number counts as absent.
int ReadInt(const QString& name, int fallback) {
  // A stored "abc" clears ok and gives the fallback, while a stored 0 is a valid number and is
  // returned as 0.
  bool ok = false;
  const int value = CAppSettings::Open(kSettings)->value(name, fallback).toInt(&ok);
  return ok ? value : fallback;
}

void Write(const QString& name, const QVariant& value) { CAppSettings::Open(kSettings)->setValue(name, value); }

}  // namespace

const QString CAppSettings::kAppKey = QStringLiteral("Panelwright");
const QString CAppSettings::kVersion = QStringLiteral("3.1h");

std::unique_ptr<QSettings> CAppSettings::Open(const QString& section) {
  // For the section "Settings" the key is Panelwright\Settings.
  return OpenProjSettings(kAppKey + QLatin1Char('\\') + section);
}

// A missing version reads as an empty string, which differs from kVersion, so CheckSettingsVersion
// treats a first run like a version change.
QString CAppSettings::GetVer() { return Open(kSettings)->value(QStringLiteral("Ver")).toString(); }
void CAppSettings::SetVer(const QString& ver) { Write(QStringLiteral("Ver"), ver); }

QString CAppSettings::GetLastProject() { return Open(kSettings)->value(QStringLiteral("LastProject")).toString(); }
void CAppSettings::SetLastProject(const QString& path) { Write(QStringLiteral("LastProject"), path); }

int CAppSettings::GetLastPage() { return ReadInt(QStringLiteral("LastPage"), -1); }
void CAppSettings::SetLastPage(int id) { Write(QStringLiteral("LastPage"), id); }

int CAppSettings::GetShowTextBorder() { return ReadInt(QStringLiteral("ShowTextBorder"), 1); }
void CAppSettings::SetShowTextBorder(int value) { Write(QStringLiteral("ShowTextBorder"), value); }

int CAppSettings::GetShowRegAddress() { return ReadInt(QStringLiteral("ShowRegAddress"), 1); }
void CAppSettings::SetShowRegAddress(int value) { Write(QStringLiteral("ShowRegAddress"), value); }

QByteArray CAppSettings::GetWorkspaceGeometry() {
  return Open(kWorkspace)->value(QStringLiteral("Geometry")).toByteArray();
}
void CAppSettings::SetWorkspaceGeometry(const QByteArray& geometry) {
  Open(kWorkspace)->setValue(QStringLiteral("Geometry"), geometry);
}
QByteArray CAppSettings::GetWorkspaceState() { return Open(kWorkspace)->value(QStringLiteral("State")).toByteArray(); }
void CAppSettings::SetWorkspaceState(const QByteArray& state) {
  Open(kWorkspace)->setValue(QStringLiteral("State"), state);
}

void CAppSettings::DeleteWorkspace() {
  // Opened one level above the section, because remove() takes the group name relative to the
  // opened key. Geometry and State go together; the Settings section stays.
  auto root = OpenProjSettings(kAppKey);
  root->remove(kWorkspace);
}

// Looks for the group itself, so either Geometry or State alone is enough.
bool CAppSettings::HasWorkspace() { return OpenProjSettings(kAppKey)->childGroups().contains(kWorkspace); }
