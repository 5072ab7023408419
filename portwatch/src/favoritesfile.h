// Where portwatch keeps its favourites between runs: the user's copy beside the
// settings file, which is written at exit; while the user has none, the copy in
// the install folder's "configs" (which may be read-only) serves as the default.
#pragma once

#include <QString>

namespace FavoritesFile {

// The user's copy (written at exit).
QString UserPath();
// The install folder's copy, read while the user has none; empty when the
// install folder cannot be found.
QString InstallPath();
// The copy to read at start-up: the user's when it exists, else the install folder's.
QString ReadPath();

}  // namespace FavoritesFile
