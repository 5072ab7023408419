// Picture files as every program of the system reads them: a regular file in a
// format of wholefile.h whose bytes hold its whole picture. Files named as
// metafiles (".emf", ".wmf") cannot be decoded here and are never read. One
// decoded picture is bounded by Qt's allocation limit, which the library sets in
// every program when its application object is made.
#pragma once

class QFile;
class QImageReader;
class QString;

// Qt's allocation limit for one decoded picture, in MiB: 8192 x 8192 pixels of 32
// bits, so that a photo of up to 64 megapixels can be a picture's source (the
// module shows it at most at screen size).
inline constexpr int kPictureAllocationLimitMiB = 256;

// Opens `path` in `file` and sets `reader` on it when the whole picture is there
// in a format read here; false otherwise. Nothing is decoded.
bool OpenWholePicture(const QString& path, QFile& file, QImageReader& reader);
