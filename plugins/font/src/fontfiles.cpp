/*
 * Decides which glyph files a folder may offer: the listing passes each directory entry through
 * the single-name test.
 */
#include "fontfiles.h"

#include <QDir>
#include <QFileInfo>

#include "fontinfo.h"

bool IsFontFileInFolder(const QString& folder, const QString& name) {
  if (!IsPlainFontFileName(name)) return false;
  const QFileInfo file(QDir(folder).filePath(name));
  if (!file.isFile()) return false;  // follows links: the target must be a regular file
  const QString dir = QFileInfo(folder).canonicalFilePath();
  const QString real = file.canonicalFilePath();
  // Both sides are resolved, so a linked folder still matches, while a link to a file elsewhere
  // does not.
  return !dir.isEmpty() && QFileInfo(real).absolutePath() == dir;
}

QStringList ListFontFiles(const QString& folder) {
  QStringList files;
  const QStringList names =
      QDir(folder).entryList({"*.bin", "*.vrkfnt"}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) {
    if (IsFontFileInFolder(folder, name)) files << name;
  }
  return files;
}
