#include "platform/picturefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/wholefile.h"

namespace {

// Run by every program's application object as it is made.
void SetPictureAllocationLimit() { QImageReader::setAllocationLimit(kPictureAllocationLimitMiB); }

bool IsMetafileName(const QString& path) {
  return path.endsWith(QLatin1String(".EMF"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".WMF"), Qt::CaseInsensitive);
}

// Whether the file's bytes hold all that its format's structure promises.
bool IsWhole(QFile& file, const QByteArray& format) {
  const qint64 size = file.size();
  if (size <= 0) return false;
  uchar* bytes = file.map(0, size);
  if (!bytes) return false;
  const bool whole = HoldsWholePicture(format, bytes, static_cast<size_t>(size));
  file.unmap(bytes);
  return whole;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(SetPictureAllocationLimit)

bool OpenWholePicture(const QString& path, QFile& file, QImageReader& reader) {
  // Never a folder, a FIFO or a device, which could not be mapped or would block.
  if (path.isEmpty() || IsMetafileName(path) || !QFileInfo(path).isFile()) return false;
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  reader.setDevice(&file);
  return reader.canRead() && IsWhole(file, reader.format());
}
