#include <QCryptographicHash>
#include <QDateTime>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "binfileinternal.h"
#include "modelcore/format/binfile.h"
#include "modelcore/graphics/packdata.h"
#include "platform/systime.h"

namespace {

class CProjBinFileCreator final : public CObjBaseImpl<IProjBinFileCreator> {
 public:
  CProjBinFileCreator() : m_payload(16384) {
    m_payload.SetAlign(4);
    m_payload.SetBaseAddress(kPrjBinHeaderSize);
  }

  HRESULT Save(const QString& path) override {
    if (path.isEmpty()) return E_INVALIDARG;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return FileOpenError(path, errno);

    std::memcpy(m_header.magic, "$PRJBIN$", sizeof m_header.magic);
    m_header.buildTime = GetSystemTime();
    m_header.format = kPrjBinFormat;
    QCryptographicHash md5(QCryptographicHash::Md5);
    AddHeaderToDigest(md5, m_header);
    md5.addData(QByteArrayView(m_payload.GetData(), m_payload.GetSize()));
    const QByteArray digest = md5.result();
    std::memcpy(m_header.digest, digest.constData(), sizeof m_header.digest);

    const auto* header = reinterpret_cast<const char*>(&m_header);
    const auto* payload = reinterpret_cast<const char*>(m_payload.GetData());
    if (file.write(header, kPrjBinHeaderSize) != kPrjBinHeaderSize ||
        file.write(payload, m_payload.GetSize()) != static_cast<qint64>(m_payload.GetSize()) || !file.commit()) {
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
    if (static_cast<UINT>(text.size()) > kPrjBinMaxDescription) return E_INVALIDARG;
    StoreText(m_header.description, sizeof m_header.description, text);
    return S_OK;
  }

  HRESULT AddResource(const void* data, UINT size, UINT id) override {
    if (!data || size == 0) return E_INVALIDARG;
    if (m_header.count >= kPrjBinMaxResources) return E_FAIL;
    // Offsets are 32-bit and a loader refuses files of 4 GiB or more.
    const unsigned long long start =
        (kPrjBinHeaderSize + static_cast<unsigned long long>(m_payload.GetSize()) + 3) & ~3ULL;
    if (start + size > 0xFFFFFFFFULL) return E_OUTOFMEMORY;
    UINT offset = 0;
    try {
      offset = m_payload.AddAligned(data, size);
    } catch (const CMemoryException&) {
      return E_OUTOFMEMORY;
    }
    PRJBIN_ENTRY& e = m_header.entries[m_header.count++];
    e = PRJBIN_ENTRY{};
    e.id = id;
    e.size = size;
    e.offset = offset;
    return S_OK;
  }

 private:
  static void StoreText(char16_t* field, size_t bytes, const QString& text) {
    std::memset(field, 0, bytes);
    std::memcpy(field, text.utf16(), static_cast<size_t>(text.size()) * sizeof(char16_t));
  }

  PRJBIN_HEADER m_header{};
  CProjPackData m_payload;
};

}  // namespace

extern "C" HRESULT CreateBinFileCreatorObject(IProjBinFileCreator** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CProjBinFileCreator>(out);
}
