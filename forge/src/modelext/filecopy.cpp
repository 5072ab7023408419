/*
 * Copies a file through a temporary one, and uses that to copy the files of one folder picked by
 * extension.
 */
#include "modelext/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ProjCreate {

bool CopyFileReplacing(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  // Each early return below destroys this object without commit(), which discards the temporary
  // file.
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) return false;
  char buffer[64 * 1024];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) break;
    if (out.write(buffer, n) != n) return false;
  }
  return out.commit();
}

void CopyFilesByExtension(const QString& from, const QString& to, const QStringList& extensions) {
  const QFileInfoList entries = QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    // suffix() is the part after the last dot, so "a.b.PNG" matches "png".
    if (!entry.isFile() || !extensions.contains(entry.suffix(), Qt::CaseInsensitive)) continue;
    CopyFileReplacing(entry.filePath(), QDir(to).filePath(entry.fileName()));
  }
}

}  // namespace ProjCreate
