// Tests that must not follow the C library's locale run under this one: a
// de_DE locale built into a temporary folder, whose decimal separator is a comma.
#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>

// Builds the locale in `dir` and makes it the C library's current one; false when
// this machine cannot build it.
inline bool UseCommaDecimalLocale(const QTemporaryDir& dir) {
  const int rc = QProcess::execute(QStringLiteral("localedef"),
                                   {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                    QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("de_DE.UTF-8"))});
  if (rc != 0) return false;
  setenv("LOCPATH", dir.path().toLocal8Bit().constData(), 1);
  return setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

inline void RestoreCLocale() {
  setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
}
