// File names of the image folder. Names are stored in upper case and may carry
// backslashes; the files on disk keep the case they were created with, so every
// lookup goes through Resolve, which matches names without regard to case.
#pragma once

#include <QString>

namespace imgpath {

// `name` joined to `folder` ('\\' accepted as separator); an absolute name is
// used unaltered.
QString Join(const QString& folder, const QString& name);
// True when a stored name stays inside the folder it is joined to: it is not
// absolute and, once "." and ".." are folded, does not climb out.
bool StaysInside(const QString& name);
// The real path of `path` on disk, or empty when there is none. Below `folder`
// each component is matched without case (an exact match wins); anything else
// must exist as given.
QString Resolve(const QString& folder, const QString& path);
// The entry of `dir` whose name equals `name` without case; empty when none.
QString MatchEntry(const QString& dir, const QString& name);
// True for an existing regular file (through symbolic links): never a folder,
// a FIFO or a device, which could not be read or would block.
bool IsRegularFile(const QString& path);
// Same file on disk, by canonical path; false when either does not exist.
bool SameFile(const QString& a, const QString& b);
// The file-name part of `path`.
QString FileName(const QString& path);

}  // namespace imgpath
