/*
 * Turns stored image names into paths on disk. Join builds a clean path with forward slashes,
 * which Resolve then follows component by component, asking MatchEntry wherever the exact case is
 * absent.
 */
#include "pathresolve.h"

#include <QDir>
#include <QFileInfo>

namespace imgpath {

QString Join(const QString& folder, const QString& name) {
  QString n = name;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QDir::isAbsolutePath(n) || folder.isEmpty()) return QDir::cleanPath(n);
  return QDir::cleanPath(folder + QLatin1Char('/') + n);
}

bool StaysInside(const QString& name) {
  QString n = name;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (n.isEmpty() || QDir::isAbsolutePath(n)) return false;
  // Folding first matters: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and fails.
  const QString clean = QDir::cleanPath(n);
  return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

QString MatchEntry(const QString& dir, const QString& name) {
  // Sorting fixes which entry wins when several differ only in case.
  const QStringList entries =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& e : entries) {
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  }
  return {};
}

QString Resolve(const QString& folder, const QString& path) {
  if (path.isEmpty()) return {};
  if (QFileInfo::exists(path)) return path;
  const QString base = QDir::cleanPath(folder);
  // The added slash keeps "/img2/a" from counting as below "/img".
  if (base.isEmpty() || !path.startsWith(base + QLatin1Char('/'))) return {};
  QString cur = base;
  const QStringList parts = path.mid(base.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    const QString exact = cur + QLatin1Char('/') + part;
    if (QFileInfo::exists(exact)) {
      cur = exact;
      continue;
    }
    // With "sub/a.png" on disk, "SUB/A.PNG" becomes "sub" here, and the next round searches inside
    // it.
    const QString match = MatchEntry(cur, part);
    if (match.isEmpty()) return {};
    cur += QLatin1Char('/') + match;
  }
  return cur;
}

bool IsRegularFile(const QString& path) {
  const QFileInfo fi(path);
  return fi.exists() && fi.isFile();
}

bool SameFile(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  // Missing files give an empty canonical path, so without the first test two of them would
  // compare equal.
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString FileName(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? path : path.mid(slash + 1);
}

}  // namespace imgpath
