// Glyph files of a fonts folder: which names may be used, and the listing the
// font dialog offers.
#pragma once

#include <QString>
#include <QStringList>

// True when `name` is a plain name (no folder part, not "." or "..") of a regular
// file whose real location is inside `folder`.
bool IsFontFileInFolder(const QString& folder, const QString& name);
// The glyph files (".bin", ".vrkfnt", any case) of `folder` that pass the test
// above, by name.
QStringList ListFontFiles(const QString& folder);
