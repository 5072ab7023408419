// Bytes a build keeps on disk instead of in memory: the pixel data of its
// pictures and the frames of a needle, which together can reach gigabytes while
// the build holds only the picture it is making. The file is made on first use
// in the spool folder (beside the image being built), without a name where the
// system allows it, and goes with the object.
#pragma once

#include <QString>
#include <QTemporaryFile>
#include <memory>

#include "platform/wintypes.h"

// Hands `n` zero bytes to `append(const void*, quint64)` in pieces of at most
// kZeroChunk, for writers that must see every byte they store.
inline constexpr quint64 kZeroChunk = 65536;
const void* ZeroChunk();
template <class Append>
void AppendZerosTo(quint64 n, Append&& append) {
  while (n > 0) {
    const quint64 part = n < kZeroChunk ? n : kZeroChunk;
    append(ZeroChunk(), part);
    n -= part;
  }
}

class CSpoolFile {
 public:
  CSpoolFile() = default;
  CSpoolFile(const CSpoolFile&) = delete;
  CSpoolFile& operator=(const CSpoolFile&) = delete;

  // Where the file is made: the folder of the image being built. Takes effect
  // when the file is next made; a folder that is not there then ends the build
  // (2004, path not found), and none set is the internal error.
  void SetFolder(const QString& folder) { m_folder = folder; }
  const QString& Folder() const { return m_folder; }

  quint64 Size() const { return m_size; }
  // Each failure to make, write or read the file ends the build (2004).
  void Append(const void* bytes, quint64 n);
  void AppendZeros(quint64 n);
  void Read(quint64 offset, void* out, quint64 n) const;
  // Drops the bytes from `size` on.
  void Truncate(quint64 size);
  // The file as a device for the image writer, which reads it from its start;
  // null while nothing was written.
  QIODevice* Device() const { return m_file.get(); }

 private:
  QTemporaryFile& File();
  // 2004 with `hr`, by default the Win32 error for errno.
  [[noreturn]] static void Fail(HRESULT hr);
  [[noreturn]] static void Fail();

  QString m_folder;
  std::unique_ptr<QTemporaryFile> m_file;
  quint64 m_size = 0;
};
