// Project backup: a copy of the project folder under a dated name in a folder the
// user picks.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "modelcore/interfaces/modelext.h"

namespace ProjBackup {

// Asks for the folder that receives the copy: S_OK with `folder` set, 1 when the
// user cancelled, a failure when no folder browser can be shown.
using FolderChooser = std::function<HRESULT(QString& folder)>;
using Clock = std::function<QDateTime()>;
// false stops the copy.
using Progress = std::function<bool(qint64 done, qint64 total, const QString& entry)>;

// Replace the folder browser and the local-time clock; an empty function puts the
// default back.
void SetFolderChooser(FolderChooser chooser);
void SetClock(Clock clock);

// "<last component of root>_YYYYMMDD_hhmmss".
QString BackupName(const QString& root, const QDateTime& time);

// Copies the folder tree `from` to the new folder `to`, symbolic links as links.
// Refuses a `to` that exists or lies inside `from`. Every entry is tried; false
// when any failed or when `progress` stopped the copy (what was copied stays).
bool CopyTree(const QString& from, const QString& to, const Progress& progress);

}  // namespace ProjBackup
