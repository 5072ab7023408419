/*
 * Opens the per-user INI settings inside group V3.1; a subKey of A\B selects V3.1/A/B. The caller
 * owns the object.
 */
#include "platform/settings.h"

std::unique_ptr<QSettings> OpenProjSettings(const QString& subKey) {
  auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QDN"),
                                       QStringLiteral("VRK_DEV"));
  QString group = QStringLiteral("V3.1");
  if (!subKey.isEmpty()) group += QLatin1Char('/') + QString(subKey).replace(QLatin1Char('\\'), QLatin1Char('/'));
  s->beginGroup(group);
  return s;
}
