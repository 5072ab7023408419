/*
 * Checks an image file and hands out readers for its resources. Open tests the file type, the
 * header, the digest over the whole file and the bounds of the entries, in that order, and only
 * then stores the header and file in the object. Each reader has its own copy of its entry, its
 * own position and a share in the open file, so it keeps working when the loader opens another
 * image.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "binfileinternal.h"
#include "modelcore/format/binfile.h"

namespace {

// The open image file; readers share it and keep it open while they live.
class CImageFile {
 public:
  // Takes over the descriptor; copying is disabled so that it is closed just once.
  explicit CImageFile(int fd) : m_fd(fd) {}
  CImageFile(const CImageFile&) = delete;
  CImageFile& operator=(const CImageFile&) = delete;
  ~CImageFile() { ::close(m_fd); }

  // Reads up to n bytes at offset; fewer only at the end of the file. Returns the
  // count, or -1 with errno set.
  long long ReadAt(unsigned long long offset, void* buf, size_t n) const {
    size_t done = 0;
    while (done < n) {
      // pread leaves the descriptor's own position alone, so readers can share it. It may deliver
      // less than asked or be interrupted by a signal, hence the loop.
      const ssize_t r = ::pread(m_fd, static_cast<char*>(buf) + done, n - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      if (r == 0) break;
      done += static_cast<size_t>(r);
    }
    return static_cast<long long>(done);
  }

 private:
  int m_fd;
};

// A field filled to its last unit has no zero, so the length is bounded too.
QString FieldText(const char16_t* field, size_t units) {
  size_t n = 0;
  while (n < units && field[n] != 0) ++n;
  return QString::fromUtf16(field, static_cast<qsizetype>(n));
}

class CProjBinFileRes final : public CObjBaseImpl<IProjBinFileRes> {
 public:
  CProjBinFileRes(IProjBinFileLoader* loader, std::shared_ptr<const CImageFile> file, const PRJBIN_ENTRY& entry)
      : m_loader(loader), m_file(std::move(file)), m_entry(entry) {}

  UINT GetID() const override { return m_entry.id; }
  UINT GetSize() const override { return m_entry.size; }

  HRESULT Seek(UINT position) override {
    // The end itself is refused, so in an empty resource even position 0 fails.
    if (position >= m_entry.size) return STG_E_INVALIDFUNCTION;
    m_pos = position;
    return S_OK;
  }

  HRESULT Read(void* buffer, UINT count, UINT* done) override {
    if (!buffer || !done) return STG_E_INVALIDPOINTER;
    *done = 0;
    // Reading at the end is no error: S_OK with a count of 0 tells the caller to stop.
    if (count == 0 || m_pos >= m_entry.size) return S_OK;
    // With size 100 and position 90, a request for 20 bytes is cut to 10. The test above keeps the
    // subtraction from going below zero.
    const UINT want = std::min(count, m_entry.size - m_pos);
    const long long got = m_file->ReadAt(static_cast<unsigned long long>(m_entry.offset) + m_pos, buffer, want);
    if (got < 0) return HResultFromErrno(errno);
    *done = static_cast<UINT>(got);
    m_pos += *done;
    return S_OK;
  }

 private:
  CVelObjPtr<IProjBinFileLoader> m_loader;
  std::shared_ptr<const CImageFile> m_file;
  PRJBIN_ENTRY m_entry;
  UINT m_pos = 0;
};

class CProjBinFileLoader final : public CObjBaseImpl<IProjBinFileLoader> {
 public:
  HRESULT Open(const QString& path) override {
    if (path.isEmpty()) return E_INVALIDARG;
    // From here on a failed Open leaves the loader without an image instead of with the previous
    // one.
    Clear();
    // Non-blocking, so that a named pipe in place of the image cannot hang the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FileOpenError(path, errno);
    // The shared object now owns the descriptor, so each return below closes it.
    auto file = std::make_shared<const CImageFile>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return HResultFromErrno(errno);
    // The test uses the opened descriptor, not the path, so it applies to the very file that is
    // read.
    if (!S_ISREG(st.st_mode)) return E_FAIL;

    PRJBIN_HEADER header{};
    const long long got = file->ReadAt(0, &header, sizeof header);
    if (got < 0) return HResultFromErrno(errno);
    // The length is tested first, as a short file fills only part of the header. The limit on
    // count keeps the loops over the entries inside the table.
    if (got < kPrjBinHeaderSize || std::memcmp(header.magic, "$PRJ", 4) != 0 ||
        std::memcmp(header.magic + 4, "BIN$", 4) != 0 || header.format != kPrjBinFormat || header.count == 0 ||
        header.count > kPrjBinMaxResources) {
      return E_FAIL;
    }
    const unsigned long long fileSize = static_cast<unsigned long long>(st.st_size);
    if (fileSize > kPrjBinMaxEnd) return kPrjBinCrcError;

    QCryptographicHash md5(QCryptographicHash::Md5);
    AddHeaderToDigest(md5, header);
    std::vector<char> chunk(65536);
    // Reads on to the real end of the file rather than the end of the last entry, so appended
    // bytes change the digest too. A read error here is reported like a wrong digest.
    for (unsigned long long pos = kPrjBinHeaderSize;;) {
      const long long n = file->ReadAt(pos, chunk.data(), chunk.size());
      if (n < 0) return kPrjBinCrcError;
      if (n == 0) break;
      md5.addData(QByteArrayView(chunk.data(), n));
      pos += static_cast<unsigned long long>(n);
    }
    if (std::memcmp(md5.result().constData(), header.digest, sizeof header.digest) != 0) return kPrjBinCrcError;

    // The digest proves integrity, not sense: every entry must lie inside the file.
    for (UINT i = 0; i < header.count; ++i) {
      const PRJBIN_ENTRY& e = header.entries[i];
      // The sum needs 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and
      // pass.
      if (static_cast<unsigned long long>(e.offset) + e.size > fileSize) return E_FAIL;
    }
    // Terminates both texts in the local copy. This has to follow the digest, which covers these
    // fields as stored.
    header.target[kPrjBinMaxTarget] = 0;
    header.description[kPrjBinMaxDescription] = 0;
    m_header = header;
    m_file = std::move(file);
    return S_OK;
  }

  QString GetTarget() const override { return FieldText(m_header.target, kPrjBinMaxTarget); }
  QString GetDescription() const override { return FieldText(m_header.description, kPrjBinMaxDescription); }

  HRESULT GetBuildTime(SYSTEMTIME* out) const override {
    if (!out) return E_INVALIDARG;
    *out = m_header.buildTime;
    return S_OK;
  }

  UINT GetResourceSize(UINT id) const override {
    const PRJBIN_ENTRY* e = Find(id);
    // 0 stands for an unknown id as well as for an empty resource; HasResource tells them apart.
    return e ? e->size : 0;
  }

  HRESULT OpenResource(UINT id, IProjBinFileRes** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    const PRJBIN_ENTRY* e = Find(id);
    if (!e) return E_FAIL;
    // Whatever goes wrong while the reader is created, the caller sees E_FAIL.
    return ProjNewObject<CProjBinFileRes>(out, this, m_file, *e) == S_OK ? S_OK : E_FAIL;
  }

  BOOL HasResource(UINT id) const override { return Find(id) ? TRUE : FALSE; }

 private:
  void Clear() {
    m_header = PRJBIN_HEADER{};
    m_file.reset();
  }

  // The first match wins if an id occurs twice. With no image open the count is 0 and nothing is
  // found.
  const PRJBIN_ENTRY* Find(UINT id) const {
    for (UINT i = 0; i < m_header.count; ++i) {
      if (m_header.entries[i].id == id) return &m_header.entries[i];
    }
    return nullptr;
  }

  PRJBIN_HEADER m_header{};
  std::shared_ptr<const CImageFile> m_file;
};

}  // namespace

extern "C" HRESULT CreateBinFileLoaderObject(IProjBinFileLoader** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CProjBinFileLoader>(out);
}
