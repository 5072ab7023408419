/*
 * Keeps a growing run of bytes in a temporary file that appears with the first append. m_size, not
 * the file position, marks the end of the data: Append seeks there, Read may leave the position
 * elsewhere, and Truncate moves the mark back. A file error ends the build, so callers get no
 * result to test.
 */
#include "build/spoolfile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "build/builderext.h"
#include "platform/winerror.h"

namespace {

constexpr UINT kMsgWriteOutput = 2004;  // "创建输出文件失败。%s"

}  // namespace

void CSpoolFile::Fail(HRESULT hr) { ProjBuild::BuildFailIdResult(kMsgWriteOutput, hr); }

void CSpoolFile::Fail() { Fail(HResultFromErrno(errno)); }

QTemporaryFile& CSpoolFile::File() {
  if (m_file) return *m_file;
  if (m_folder.isEmpty()) ProjBuild::BuildFailInternal();
  // Without the image's folder the image cannot be written either: the build
  // ends now, with what its write would report, and spools nothing elsewhere.
  if (!QFileInfo(m_folder).isDir()) Fail(HResultFromWin32(ERROR_PATH_NOT_FOUND));
  auto file = std::make_unique<QTemporaryFile>(QDir(m_folder).filePath(QStringLiteral(".forge-spool-XXXXXX")));
  // Cleared so that Fail cannot report an error left over from an earlier call.
  errno = 0;
  if (!file->open()) Fail();
  m_file = std::move(file);
  m_size = 0;
  return *m_file;
}

void CSpoolFile::Append(const void* bytes, quint64 n) {
  if (n == 0) return;
  QTemporaryFile& file = File();
  errno = 0;
  // Reads, this object's own and the image writer's, move the position.
  if (file.pos() != static_cast<qint64>(m_size) && !file.seek(static_cast<qint64>(m_size))) Fail();
  if (file.write(static_cast<const char*>(bytes), static_cast<qint64>(n)) != static_cast<qint64>(n)) Fail();
  m_size += n;
}

const void* ZeroChunk() {
  static const QByteArray zeros(kZeroChunk, '\0');
  return zeros.constData();
}

void CSpoolFile::AppendZeros(quint64 n) {
  AppendZerosTo(n, [this](const void* bytes, quint64 part) { Append(bytes, part); });
}

void CSpoolFile::Read(quint64 offset, void* out, quint64 n) const {
  if (n == 0) return;
  // Compares by subtraction so that offset + n cannot overflow: with 100 bytes stored, offset 90
  // and n 20, 20 is more than the 10 left.
  if (!m_file || offset > m_size || n > m_size - offset) ProjBuild::BuildFailInternal();
  errno = 0;
  if (!m_file->seek(static_cast<qint64>(offset)) ||
      m_file->read(static_cast<char*>(out), static_cast<qint64>(n)) != static_cast<qint64>(n))
    Fail();
}

void CSpoolFile::Truncate(quint64 size) {
  if (!m_file || size >= m_size) return;
  errno = 0;
  // Bytes still buffered must reach the file before it is cut, or a later flush could write them
  // past the new end.
  if (!m_file->flush() || !m_file->resize(static_cast<qint64>(size))) Fail();
  m_size = size;
}
