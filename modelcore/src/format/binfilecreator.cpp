/*
 * Collects resources and descriptive texts and writes them as one image: a fixed-size header with
 * a table of entries, then the resources at the offsets assigned when they were added. An MD5
 * digest in the header covers the rest of the header and the payload. Resources given as memory
 * are copied at once, while devices are only remembered and read during Save. Save changes none of
 * the collected resources, so it can be called again.
 */
#include <QCryptographicHash>
#include <QDateTime>
#include <QIODevice>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "binfileinternal.h"
#include "modelcore/format/binfile.h"
#include "modelcore/graphics/packdata.h"
#include "platform/systime.h"

namespace {

// Bytes of a device resource read at a time while saving.
constexpr qint64 kCopyChunk = 1 << 20;

class CProjBinFileCreator final : public CObjBaseImpl<IProjBinFileCreator> {
 public:
  CProjBinFileCreator() : m_payload(16384) { m_payload.SetAlign(1); }

  HRESULT Save(const QString& path) override {
    if (path.isEmpty()) return E_INVALIDARG;
    QSaveFile file(path);
    // A failed open need not set errno, and a stale value would then be reported as the cause.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return FileOpenError(path, errno);

    std::memcpy(m_header.magic, "$PRJBIN$", sizeof m_header.magic);
    m_header.buildTime = GetSystemTime();
    m_header.format = kPrjBinFormat;
    std::memset(m_header.digest, 0, sizeof m_header.digest);
    // The digest heads the file but covers the payload: the header is written
    // again once the payload has gone through the digest.
    QCryptographicHash md5(QCryptographicHash::Md5);
    // The loader hashes in the same order, header before payload. Apart from the digest, the
    // header must have its final content by now.
    AddHeaderToDigest(md5, m_header);
    const auto* header = reinterpret_cast<const char*>(&m_header);
    bool ok = file.write(header, kPrjBinHeaderSize) == kPrjBinHeaderSize && WritePayload(file, md5);
    if (ok) {
      const QByteArray digest = md5.result();
      std::memcpy(m_header.digest, digest.constData(), sizeof m_header.digest);
      // QSaveFile writes to a temporary file, and commit puts it in place of the target. A failure
      // before that leaves an existing file as it was.
      ok = file.seek(0) && file.write(header, kPrjBinHeaderSize) == kPrjBinHeaderSize && file.commit();
    }
    if (!ok) {
      file.cancelWriting();
      return STG_E_CANTSAVE;
    }
    return S_OK;
  }

  HRESULT SetTarget(const QString& modelId) override {
    if (modelId.isEmpty() || static_cast<UINT>(modelId.size()) > kPrjBinMaxTarget) return E_INVALIDARG;
    StoreText(m_header.target, sizeof m_header.target, modelId);
    return S_OK;
  }

  HRESULT SetDescription(const QString& text) override {
    // The limit counts UTF-16 units. An empty description is allowed and clears the old one,
    // whereas an empty target is refused.
    if (static_cast<UINT>(text.size()) > kPrjBinMaxDescription) return E_INVALIDARG;
    StoreText(m_header.description, sizeof m_header.description, text);
    return S_OK;
  }

  HRESULT AddResource(const void* data, UINT size, UINT id) override {
    if (!data || size == 0) return E_INVALIDARG;
    return Append(nullptr, data, size, id);
  }

  HRESULT AddResourceFrom(QIODevice* source, UINT size, UINT id) override {
    // Save rewinds the device, so it must allow random access. It may be longer than size; only
    // its first size bytes are stored.
    if (!source || size == 0 || !source->isReadable() || source->isSequential() ||
        static_cast<unsigned long long>(source->size()) < size)
      return E_INVALIDARG;
    return Append(source, nullptr, size, id);
  }

 private:
  // One resource in the order of the file: bytes held in the payload buffer, or
  // a device read at every save.
  struct CPart {
    // Null for bytes held in memory. Otherwise the device is not owned and must stay readable
    // until the last Save.
    QIODevice* source;
    UINT held;  // offset in the payload buffer
    UINT size;
    UINT offset;  // absolute, in the file
  };

  HRESULT Append(QIODevice* source, const void* data, UINT size, UINT id) {
    if (m_header.count >= kPrjBinMaxResources) return E_FAIL;
    // Computed in 64 bits, so that a huge size cannot wrap around and pass the limit.
    const unsigned long long start = PrjBinSpan(m_end);
    if (start + size > kPrjBinMaxEnd) return E_OUTOFMEMORY;
    UINT held = 0;
    try {
      // What can throw comes before the parts list, m_end and the header change, so a failed call
      // adds no resource. The reserved room keeps the later push_back from throwing.
      m_parts.reserve(m_parts.size() + 1);
      if (data) held = m_payload.Add(data, size);
    } catch (const CMemoryException&) {
      return E_OUTOFMEMORY;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    m_parts.push_back({source, held, size, static_cast<UINT>(start)});
    m_end = static_cast<UINT>(start + size);
    PRJBIN_ENTRY& e = m_header.entries[m_header.count++];
    e = PRJBIN_ENTRY{};
    e.id = id;
    e.size = size;
    e.offset = static_cast<UINT>(start);
    return S_OK;
  }

  // Every part at its offset, the gaps zero; each byte written also goes into
  // the digest.
  bool WritePayload(QSaveFile& file, QCryptographicHash& md5) const {
    const auto put = [&](const char* bytes, qint64 n) {
      md5.addData(QByteArrayView(bytes, n));
      return file.write(bytes, n) == n;
    };
    static constexpr char kZeros[4] = {};
    // Tracks the end of what has been written. A part that ends at 4101 before one at 4104 gets 3
    // zeros in between; no gap may exceed the size of kZeros.
    UINT at = kPrjBinHeaderSize;
    QByteArray chunk;
    for (const CPart& p : m_parts) {
      if (!put(kZeros, p.offset - at)) return false;
      if (!p.source) {
        if (!put(reinterpret_cast<const char*>(m_payload.GetData(p.held)), p.size)) return false;
      } else {
        if (!p.source->seek(0)) return false;
        for (qint64 left = p.size; left > 0;) {
          // Never asks for more than is left, so extra bytes in the device stay out. An empty read
          // before the end fails the save, as the entry already states the size.
          chunk = p.source->read(std::min(left, kCopyChunk));
          if (chunk.isEmpty() || !put(chunk.constData(), chunk.size())) return false;
          left -= chunk.size();
        }
      }
      at = p.offset + p.size;
    }
    return true;
  }

  static void StoreText(char16_t* field, size_t bytes, const QString& text) {
    // A shorter text must not leave the tail of a longer one behind. The callers have checked the
    // length.
    std::memset(field, 0, bytes);
    std::memcpy(field, text.utf16(), static_cast<size_t>(text.size()) * sizeof(char16_t));
  }

  PRJBIN_HEADER m_header{};
  CProjPackData m_payload;  // the bytes of the resources added from memory, back to back
  std::vector<CPart> m_parts;
  // File offset just past the last part; the next one starts at this value after PrjBinSpan.
  UINT m_end = kPrjBinHeaderSize;
};

}  // namespace

extern "C" HRESULT CreateBinFileCreatorObject(IProjBinFileCreator** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CProjBinFileCreator>(out);
}
