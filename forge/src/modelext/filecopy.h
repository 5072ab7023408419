// File copies of project creation: one file over another, and the files of a
// folder by extension.
#pragma once

#include <QString>
#include <QStringList>

namespace ProjCreate {

// Replaces `to` with a copy of `from` through a temporary file, so a failed copy
// keeps the old file.
bool CopyFileReplacing(const QString& from, const QString& to);
// Copies every regular file of `from` (not its sub-folders) whose extension is one
// of `extensions` ("png", any case) into `to` under the same name, replacing
// existing files. A missing or empty source copies nothing.
void CopyFilesByExtension(const QString& from, const QString& to, const QStringList& extensions);

}  // namespace ProjCreate
