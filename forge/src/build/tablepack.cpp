/*
 * Builds a table in memory, a head followed by entries of one size, next to a data area kept on
 * disk. The head is the only record of the entry count: AppendEntry raises it there and GetCount
 * reads it back. WriteResources computes the digest when both parts are final, then hands over
 * three resources.
 */
#include "build/tablepack.h"

#include <QCryptographicHash>
#include <cstring>

#include "build/builderext.h"
#include "modelcore/format/binfile.h"

namespace {
constexpr UINT kMsgTableWriteOutput = 2004;  // "创建输出文件失败。%s"
}

CTablePack::CTablePack(UINT entrySize) : m_entrySize(entrySize) {}

quint64 CTablePack::ImageBytes() const {
  // The digest counts twice, as a resource of its own and as the first bytes of the table.
  return PrjBinSpan(sizeof(PRJ_TABLE_HEAD::md5)) + PrjBinSpan(m_table.GetSize()) + PrjBinSpan(m_data.GetSize());
}

UINT CTablePack::GetCount() const {
  if (m_table.GetSize() < sizeof(PRJ_TABLE_HEAD)) return 0;
  PRJ_TABLE_HEAD head;
  std::memcpy(&head, m_table.GetData(), sizeof head);
  return head.count;
}

const BYTE* CTablePack::GetEntry(UINT index) const {
  if (index >= GetCount()) return nullptr;
  // With 32-byte entries, entry 2 starts 64 bytes past the head.
  return m_table.GetData(sizeof(PRJ_TABLE_HEAD) + index * m_entrySize);
}

void CTablePack::AppendEntry(const void* entry) {
  if (m_table.GetSize() == 0) {
    const PRJ_TABLE_HEAD head{{}, m_entrySize, 0};
    m_table.Add(&head, sizeof head);
  }
  m_table.Add(entry, m_entrySize);
  const uint32_t count = GetCount() + 1;
  std::memcpy(m_table.GetData(offsetof(PRJ_TABLE_HEAD, count)), &count, sizeof count);
}

void CTablePack::Digest() {
  if (m_table.GetSize() < sizeof(PRJ_TABLE_HEAD)) return;
  QCryptographicHash md5(QCryptographicHash::Md5);
  // The digest skips its own field; otherwise storing it would change the bytes it covers.
  const UINT skip = sizeof(PRJ_TABLE_HEAD::md5);
  md5.addData(QByteArrayView(reinterpret_cast<const char*>(m_table.GetData(skip)), m_table.GetSize() - skip));
  m_data.AddTo(md5);
  const QByteArray digest = md5.result();
  std::memcpy(m_table.GetData(), digest.constData(), skip);
}

void CTablePack::WriteResources(IProjBinFileCreator* creator, UINT digestId, UINT tableId, UINT dataId) {
  // A pack without entries or without data adds no resources, and returns before the creator is
  // looked at.
  if (m_table.GetSize() < sizeof(PRJ_TABLE_HEAD) + m_entrySize || m_data.GetSize() == 0) return;
  if (!creator) ProjBuild::BuildFailInternal();
  Digest();
  HRESULT hr = creator->AddResource(m_table.GetData(), sizeof(PRJ_TABLE_HEAD::md5), digestId);
  if (SUCCEEDED(hr)) hr = creator->AddResource(m_table.GetData(), m_table.GetSize(), tableId);
  if (SUCCEEDED(hr)) hr = creator->AddResourceFrom(m_data.Device(), m_data.GetSize(), dataId);
  if (FAILED(hr)) ProjBuild::BuildFailIdResult(kMsgTableWriteOutput, hr);
}
