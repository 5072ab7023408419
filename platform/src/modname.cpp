/*
 * Maps Windows module names to local ones, ignoring case: a.dll becomes a.so, a.exe becomes a, and
 * others pass unchanged.
 */
#include "platform/modname.h"

QString MapModuleFileName(const QString& name) {
  if (name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
    return name.left(name.size() - 4) + QLatin1String(".so");
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) return name.left(name.size() - 4);
  return name;
}
