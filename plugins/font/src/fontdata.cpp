// Glyph data objects, their exports, and the glyph-data side of CFontObj:
// loading a part's glyph file on first use.
#include "fontdata.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <new>

#include "fontfiles.h"
#include "fontlib.h"
#include "fontobj.h"

namespace {

// The pointer to `offset` when offset + size lies within `total` bytes.
const BYTE* Span(const BYTE* bytes, UINT total, UINT offset, UINT size) {
  if (static_cast<uint64_t>(offset) + size > total) return nullptr;
  return bytes + offset;
}

struct CFd {
  int fd;
  ~CFd() {
    if (fd >= 0) ::close(fd);
  }
};

constexpr off_t kMaxFileSize = off_t{1} << 31;
// The compiled image counts a part's glyphs in 16 bits, and no charset indexes
// more: glyphs beyond are never read.
constexpr uint64_t kMaxGlyphs = 0xFFFF;

// Reads the glyph file of one part: S_FALSE leaves the part absent (a name
// that is not a plain one, or a file that lies outside the fonts folder or is
// not a regular file); any failure sets the load-failed mark.
HRESULT LoadPart(CFontObj& font, FontPart& part) {
  FontInfo& info = font.Info();
  if (!IsPlainFontFileName(part.file)) return S_FALSE;
  QString path;
  HRESULT hr = &part == &info.sbc ? font.GetSbcFilePath(path) : font.GetMbcFilePath(path);
  if (SUCCEEDED(hr)) {
    part.data.Reset();
    part.glyphCount = 0;
    if (!IsFontFileInFolder(font.Lib()->Folder(), part.file)) {
      struct stat st {};
      if (::stat(QFile::encodeName(path).constData(), &st) == 0) return S_FALSE;
      hr = HResultFromErrno(errno);
    } else {
      CVelObjPtr<IProjFontData> data;
      bool notRegular = false;
      hr = ReadFontDataFile(QFileInfo(path).canonicalFilePath(), true, &data, &notRegular,
                            kMaxGlyphs * static_cast<uint64_t>(part.glyphSize));
      if (notRegular) return S_FALSE;  // swapped since it was checked
      if (SUCCEEDED(hr)) {
        const UINT count = data->GetSize() / static_cast<UINT>(part.glyphSize);
        if (count >= 1) {
          part.glyphCount = static_cast<int>(count);
          part.data = data;
          return S_OK;
        }
        hr = E_FAIL;
      }
    }
  }
  info.loadFailed = TRUE;
  return hr;
}

// Hands out a part's data, loading it on first use.
HRESULT PartData(CFontObj& font, FontPart& part, IProjFontData** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!part.data) {
    if (part.file.isEmpty()) return S_FALSE;
    if (font.Info().loadFailed) return E_FAIL;
    const HRESULT hr = LoadPart(font, part);
    if (hr != S_OK) return hr;
  }
  part.data->AddRef();
  *out = part.data.get();
  return S_OK;
}

}  // namespace

const BYTE* CFontDataFile::GetData(UINT offset, UINT size) { return Span(m_bytes.get(), m_size, offset, size); }

const BYTE* CFontDataMemory::GetData(UINT offset, UINT size) { return Span(m_bytes, m_size, offset, size); }

HRESULT ReadFontDataFile(const QString& path, bool noFollow, IProjFontData** out, bool* notRegular, uint64_t maxBytes) {
  *out = nullptr;
  if (notRegular) *notRegular = false;
  const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (noFollow ? O_NOFOLLOW : 0);
  CFd f{::open(QFile::encodeName(path).constData(), flags)};
  if (f.fd < 0) return HResultFromErrno(errno);
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return HResultFromErrno(errno);
  if (!S_ISREG(st.st_mode)) {
    if (notRegular) *notRegular = true;
    return E_ACCESSDENIED;
  }
  if (st.st_size <= 0 || st.st_size >= kMaxFileSize) return E_FAIL;
  const auto size = static_cast<size_t>(std::min(static_cast<uint64_t>(st.st_size), maxBytes));
  std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[size]);
  if (!bytes) return E_OUTOFMEMORY;
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::read(f.fd, bytes.get() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return HResultFromErrno(errno);
    if (n == 0) return E_FAIL;  // the file shrank while it was read
    done += static_cast<size_t>(n);
  }
  return ProjNewObject<CFontDataFile>(out, std::move(bytes), static_cast<UINT>(size));
}

HRESULT CFontObj::GetSbcData(IProjFontData** out) { return PartData(*this, m_info.sbc, out); }

HRESULT CFontObj::GetMbcData(IProjFontData** out) { return PartData(*this, m_info.mbc, out); }

HRESULT CFontObj::LoadData() {
  if (m_info.loadFailed) return E_FAIL;
  for (FontPart* part : {&m_info.sbc, &m_info.mbc}) {
    if (part->file.isEmpty() || part->data) continue;
    const HRESULT hr = LoadPart(*this, *part);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT CFontObj::UnloadData() {
  for (FontPart* part : {&m_info.sbc, &m_info.mbc}) {
    part->data.Reset();
    part->glyphCount = 0;
  }
  return S_OK;
}

extern "C" __attribute__((visibility("default"))) HRESULT CreateFontDataObjectFromFile(const QString& path,
                                                                                       IProjFontData** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (path.isEmpty()) return E_INVALIDARG;
  return ReadFontDataFile(path, false, out);
}

extern "C" __attribute__((visibility("default"))) HRESULT CreateFontDataObjectFromMemory(const void* data, UINT size,
                                                                                         IProjFontData** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!data || size == 0) return E_INVALIDARG;
  return ProjNewObject<CFontDataMemory>(out, static_cast<const BYTE*>(data), size);
}
