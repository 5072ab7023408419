/*
 * Copies the resources of a compiled image into a temporary file, collects their entries in a
 * header kept in memory, writes that header last and renames the file into place. Run calls the
 * steps in order; a step that fails reports it and returns false, and the destructor then closes
 * and removes the temporary file. m_cursor carries the end of the last resource from one
 * CopyResource to the next.
 */
#include "tovwriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "modelcore/core/reporter.h"
#include "modelcore/format/binfile.h"
#include "platform/codepage.h"
#include "platform/winerror.h"
#include "tovformat.h"
#include "tovstrings.h"

namespace {

// Where the finished file goes: through a symbolic link to its target, so the
// link stays a link.
QString FinalPath(const QString& output) {
  const QFileInfo info(output);
  return info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// An existing output keeps its permissions; a new one gets those of a new file.
mode_t FileMode(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) return st.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
  // file gets 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void SetHalves(uint32_t value, uint16_t& low, uint16_t& high) {
  low = static_cast<uint16_t>(value & 0xFFFF);
  high = static_cast<uint16_t>(value >> 16);
}

// One conversion: the temporary file, the loader, the header and the cursor.
class CTovWriter {
 public:
  explicit CTovWriter(IProjReporter* reporter) : m_reporter(reporter) {}
  ~CTovWriter() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_temp.isEmpty()) ::unlink(m_temp.constData());
  }

  bool Run(const QString& source, const QString& output) {
    const QString destination = FinalPath(output);
    if (!CreateTemp(destination) || !OpenImage(source)) return false;
    for (UINT id = 0; id < kTovResourceCount; ++id) {
      if (!CopyResource(id)) return false;
    }
    // The header goes last because CopyResource fills its entries along the way.
    return WriteAt(0, &m_header, sizeof m_header) && Finish(destination);
  }

 private:
  bool Fail(UINT messageId, HRESULT hr) {
    m_reporter->ReportIR(kStyleError, messageId, hr);
    return false;
  }

  bool CreateTemp(const QString& destination) {
    QByteArray name = QFile::encodeName(destination + QStringLiteral(".XXXXXX"));
    // mkostemp writes the real name over the X's. The file lies in the destination's folder
    // because rename cannot cross file systems.
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) return Fail(kMsgCreateFailed, HResultFromErrno(errno));
    // Set only after success, so the destructor does not unlink a file that was not created.
    m_temp = name;
    return true;
  }

  bool OpenImage(const QString& source) {
    if (const HRESULT hr = CreateBinFileLoaderObject(&m_loader); FAILED(hr)) return Fail(kMsgNoLoader, hr);
    if (const HRESULT hr = m_loader->Open(source); FAILED(hr)) return Fail(kMsgLoadFailed, hr);
    // Four bytes include the literal's closing NUL.
    std::memcpy(m_header.magic, "VRK", 4);
    std::memcpy(m_header.kind, "TOV", 4);
    m_header.headerSize = kTovHeaderSize;
    const QByteArray model = TovModelBytes(m_loader->GetTarget());
    // At most 71 of the 72 bytes are filled, so the zeroed header keeps a NUL at the end.
    std::memcpy(m_header.model, model.constData(), static_cast<size_t>(model.size()));
    return true;
  }

  bool CopyResource(UINT id) {
    CVelObjPtr<IProjBinFileRes> res;
    // An absent or empty resource is no failure: its entry stays zero and the cursor does not
    // move.
    if (FAILED(m_loader->OpenResource(id, &res)) || res->GetSize() == 0) return true;
    const UINT size = res->GetSize();
    try {
      m_buffer.resize(size);
    } catch (const std::bad_alloc&) {
      m_reporter->ReportR(kStyleError, E_OUTOFMEMORY);
      return false;
    }
    UINT done = 0;
    if (const HRESULT hr = res->Read(m_buffer.data(), size, &done); FAILED(hr)) return Fail(kMsgReadFailed, hr);
    if (done != size) return Fail(kMsgReadFailed, E_FAIL);
    // With 32 and 40 bytes for ids 0 and 1, the first goes to 344 + 344 = 688 and ends at 720; the
    // second goes to 720 + 208 = 928 and ends at 968. The gaps are not written and read as zeros.
    const uint64_t offset = TovPlace(m_cursor);
    // Offsets and sizes are 32-bit fields.
    if (offset + size > std::numeric_limits<uint32_t>::max()) return Fail(kMsgWriteFailed, HResultFromErrno(EFBIG));
    if (!WriteAt(offset, m_buffer.data(), size)) return false;

    TOV_ENTRY& e = m_header.entries[id];
    e.id = static_cast<uint16_t>(id + 1);
    SetHalves(static_cast<uint32_t>(crc32(0L, m_buffer.data(), size)), e.crcLow, e.crcHigh);
    SetHalves(static_cast<uint32_t>(offset), e.offsetLow, e.offsetHigh);
    SetHalves(size, e.sizeLow, e.sizeHigh);
    m_cursor = offset + size;
    return true;
  }

  bool WriteAt(uint64_t offset, const void* data, size_t size) {
    const auto* p = static_cast<const BYTE*>(data);
    // pwrite may take only part of the data, so the loop moves on by what was written. Zero bytes
    // count as a failure, or the loop might not end.
    while (size > 0) {
      const ssize_t n = ::pwrite(m_fd, p, size, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Fail(kMsgWriteFailed, HResultFromErrno(errno));
      if (n == 0) return Fail(kMsgWriteFailed, E_FAIL);
      p += n;
      offset += static_cast<uint64_t>(n);
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  // Makes the finished file durable and puts it in the output's place.
  bool Finish(const QString& destination) {
    const QByteArray target = QFile::encodeName(destination);
    // mkostemp creates the file for its owner alone, hence the mode change. Syncing before the
    // rename keeps the output's name from pointing at data not yet on disk.
    if (::fchmod(m_fd, FileMode(destination)) != 0 || ::fsync(m_fd) != 0)
      return Fail(kMsgWriteFailed, HResultFromErrno(errno));
    // The member gives up the descriptor first, so the destructor does not close it again even if
    // close fails.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) return Fail(kMsgWriteFailed, HResultFromErrno(errno));
    if (::rename(m_temp.constData(), target.constData()) != 0) return Fail(kMsgCreateFailed, HResultFromErrno(errno));
    // The temporary name is gone after the rename; clearing it leaves the destructor nothing to
    // unlink.
    m_temp.clear();
    return true;
  }

  IProjReporter* m_reporter;
  int m_fd = -1;
  QByteArray m_temp;  // the temporary file while it exists
  CVelObjPtr<IProjBinFileLoader> m_loader;
  TOV_HEADER m_header{};
  uint64_t m_cursor = kTovHeaderSize;
  std::vector<BYTE> m_buffer;  // reused for every resource
};

}  // namespace

bool WriteTovFile(const QString& source, const QString& output, IProjReporter* reporter) {
  const CStringTableScope strings(&kTovStrings);
  CTovWriter writer(reporter);
  return writer.Run(source, output);
}

QByteArray TovModelBytes(const QString& modelId) {
  QByteArray out;
  // Converting one code point at a time keeps a character's bytes together: with 70 bytes filled,
  // a two-byte character would make 72, over the limit of 71, and the text ends there.
  for (const char32_t c : modelId.toUcs4()) {
    QByteArray bytes;
    if (!CodePage::FromUnicode(CodePage::kSystemAnsi, QString::fromUcs4(&c, 1), bytes) || bytes.isEmpty()) bytes = "?";
    if (out.size() + bytes.size() > static_cast<qsizetype>(kTovModelBytes) - 1) break;
    out += bytes;
  }
  return out;
}
