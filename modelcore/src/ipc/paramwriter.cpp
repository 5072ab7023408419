/*
 * Collects named, typed values in memory and copies them as one block into shared memory, for
 * another process to open by name. Every Put method that accepts its value ends in Append, which
 * adds one Item to m_items and puts names and variable-length values into m_pool. Publish then
 * writes header, pool and item table, in that order, and GetName returns the name to hand over.
 * Publishing leaves the collected items alone, so the same writer can publish again under a new
 * name. Wait works only after a Publish with `waitable` set.
 */
#include <unistd.h>

#include <cstring>
#include <limits>
#include <vector>

#include "modelcore/graphics/packdata.h"
#include "modelcore/ipc/paramblock.h"
#include "paramblocklayout.h"
#include "platform/winerror.h"
#include "shmnames.h"
#include "shmobject.h"

using namespace ParamBlock;

namespace {

constexpr UINT kPoolGrowBy = 4096;
// Attempts at a pair of names that nobody holds yet.
constexpr int kMaxNameAttempts = 64;

class CProjParamWriter final : public CObjBaseImpl<IProjParamWriter> {
 public:
  CProjParamWriter() : m_pool(kPoolGrowBy) {
    m_pool.SetAlign(kPoolAlign);
    m_pool.SetBaseAddress(kHeaderSize);  // every pool address is a block offset
  }
  // Only the semaphore needs work here: the destructor of m_block unmaps the block and removes its
  // name if that is still there.
  ~CProjParamWriter() override { CloseEvent(); }

  HRESULT PutInt8(const QString& name, signed char v) override { return PutScalar(name, kInt8, v); }
  HRESULT PutInt16(const QString& name, SHORT v) override { return PutScalar(name, kInt16, v); }
  HRESULT PutInt32(const QString& name, INT v) override { return PutScalar(name, kInt32, v); }
  HRESULT PutLong(const QString& name, LONG v) override { return PutScalar(name, kInt32, v); }
  HRESULT PutInt64(const QString& name, LONGLONG v) override { return PutScalar(name, kInt64, v); }
  HRESULT PutIntPtr(const QString& name, INT_PTR v) override {
    // The value is stored in 32 bits whatever the width of INT_PTR, so 2147483648 is refused
    // rather than cut down to a negative number.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return E_INVALIDARG;
    return PutScalar(name, kIntPtr, static_cast<int32_t>(v));
  }
  HRESULT PutUInt8(const QString& name, BYTE v) override { return PutScalar(name, kUInt8, v); }
  HRESULT PutUInt16(const QString& name, WORD v) override { return PutScalar(name, kUInt16, v); }
  HRESULT PutUInt32(const QString& name, UINT v) override { return PutScalar(name, kUInt32, v); }
  HRESULT PutULong(const QString& name, ULONG v) override { return PutScalar(name, kUInt32, v); }
  HRESULT PutUInt64(const QString& name, ULONGLONG v) override { return PutScalar(name, kUInt64, v); }
  HRESULT PutUIntPtr(const QString& name, UINT_PTR v) override {
    if (v > std::numeric_limits<uint32_t>::max()) return E_INVALIDARG;
    return PutScalar(name, kUIntPtr, static_cast<uint32_t>(v));
  }
  HRESULT PutFloat(const QString& name, float v) override { return PutScalar(name, kFloat, v); }
  HRESULT PutDouble(const QString& name, double v) override { return PutScalar(name, kDouble, v); }
  HRESULT PutStringA(const QString& name, const char* text) override {
    if (!text || !*text) return E_INVALIDARG;
    // The terminator is stored too: "abc" takes 4 bytes.
    const size_t size = std::strlen(text) + 1;
    if (size > std::numeric_limits<UINT>::max()) return E_OUTOFMEMORY;
    return PutPooled(name, kStringA, text, static_cast<UINT>(size));
  }
  HRESULT PutStringW(const QString& name, const QString& text) override {
    // Only a null string is refused. An empty one is stored as its terminator alone, 2 bytes,
    // whereas PutStringA turns empty text away.
    if (text.isNull()) return E_INVALIDARG;
    return PutPooled(name, kStringW, text.utf16(), static_cast<UINT>(text.size() + 1) * 2);
  }
  HRESULT PutString(const QString& name, const QString& text) override { return PutStringW(name, text); }
  HRESULT PutBinary(const QString& name, const void* bytes, UINT count) override {
    if (!bytes || count == 0) return E_INVALIDARG;
    return PutPooled(name, kBinary, bytes, count);
  }
  UINT GetCount() override { return static_cast<UINT>(m_items.size()); }
  HRESULT Publish(BOOL waitable) override;
  QString GetName() override { return m_name; }
  HRESULT Wait(DWORD ms) override;

 private:
  template <class T>
  HRESULT PutScalar(const QString& name, DWORD type, T value) {
    // The value lives in the Item itself, so T must fit the field. Bytes beyond sizeof(T) stay
    // zero from Item{}, and the null pointer passed on tells Append to leave the pool out of it.
    static_assert(sizeof(T) <= sizeof(Item::value));
    Item item{};
    item.valueSize = sizeof(T);
    item.type = type;
    std::memcpy(item.value, &value, sizeof(T));
    return Append(name, item, nullptr, 0);
  }
  HRESULT PutPooled(const QString& name, DWORD type, const void* bytes, UINT size) {
    // item.value stays zero here; Append fills in the pool offset once the bytes have a place.
    Item item{};
    item.valueSize = size;
    item.type = type;
    return Append(name, item, bytes, size);
  }
  HRESULT Append(const QString& name, Item item, const void* value, UINT valueSize);
  void CloseEvent();
  void UnlinkEventName();

  CProjPackData m_pool;
  std::vector<Item> m_items;
  CShmObject m_block;
  sem_t* m_event = nullptr;
  QString m_eventName;  // empty once the name is removed
  QString m_name;
};

// The value (when it lives in the pool) goes in before the name.
HRESULT CProjParamWriter::Append(const QString& name, Item item, const void* value, UINT valueSize) {
  if (name.isEmpty()) return E_INVALIDARG;
  // Counted in 64 bits so that the sum below cannot wrap before it is compared. The name "ab"
  // needs (2 + 1) * 2 = 6 bytes. The sum allows for padding before the value and before the name,
  // for rounding up the table's start, and for one more Item.
  const unsigned long long nameBytes = (static_cast<unsigned long long>(name.size()) + 1) * 2;
  // The whole block must stay addressable with 32-bit offsets.
  const unsigned long long end = static_cast<unsigned long long>(m_pool.GetBaseAddress()) + m_pool.GetSize() +
                                 valueSize + nameBytes + 2 * kPoolAlign + kTableAlign +
                                 (m_items.size() + 1) * sizeof(Item);
  if (end > std::numeric_limits<DWORD>::max()) return E_OUTOFMEMORY;
  try {
    // Room for the item is made first, because the push_back below stands outside the try block
    // and must not have to allocate.
    m_items.reserve(m_items.size() + 1);
    if (value) {
      const UINT offset = m_pool.AddAligned(value, valueSize);
      // A pooled item holds the offset in its value field, while valueSize stays the length of the
      // pooled bytes.
      std::memcpy(item.value, &offset, sizeof offset);
    }
    // The length leaves out the terminator, although the pool stores it.
    item.nameLength = static_cast<DWORD>(name.size());
    item.nameOffset = m_pool.AddAligned(name.utf16(), static_cast<UINT>(nameBytes));
  } catch (...) {
    // m_items has not been touched yet, so a failure part way leaves no half-filled entry in the
    // table.
    return E_OUTOFMEMORY;
  }
  m_items.push_back(item);
  return S_OK;
}

void CProjParamWriter::UnlinkEventName() {
  if (!m_eventName.isEmpty()) sem_unlink(ShmPosixName(m_eventName).constData());
  // With the name cleared, a second call does nothing. The semaphore itself stays usable through
  // m_event until sem_close.
  m_eventName.clear();
}

void CProjParamWriter::CloseEvent() {
  UnlinkEventName();
  if (m_event) sem_close(m_event);
  m_event = nullptr;
}

HRESULT CProjParamWriter::Publish(BOOL waitable) {
  // The previous publication is withdrawn first, so after a failed call GetName is empty and Wait
  // returns E_HANDLE.
  CloseEvent();
  m_block.Close();
  m_name.clear();
  if (m_items.empty()) return E_FAIL;

  const UINT poolEnd = kHeaderSize + m_pool.GetSize();
  // Rounds up to the next multiple of kTableAlign: if that were 8, a pool ending at 101 would put
  // the table at (101 + 7) / 8 * 8 = 104.
  const UINT tableOffset = (poolEnd + kTableAlign - 1) / kTableAlign * kTableAlign;
  const UINT total = tableOffset + static_cast<UINT>(m_items.size() * sizeof(Item));

  QString blockName, eventName;
  // Starting with EEXIST lets the first attempt run. Only a taken name leads to another attempt;
  // any other error, like success, ends the loop.
  int err = EEXIST;
  for (int attempt = 0; attempt < kMaxNameAttempts && err == EEXIST; ++attempt) {
    // Read anew for each attempt, so a retry gets different names. Process 0x1234, thread 0x1235
    // and counter 0x100000002 give the suffix "_1234_1235_2_1", low half of the counter first. The
    // process id must stay the first field, since ShmCreatorOf reads it there.
    const ULONGLONG counter = ShmCounter();
    const QString suffix = QStringLiteral("_%1_%2_%3_%4")
                               .arg(QString::number(getpid(), 16), QString::number(ShmThreadId(), 16),
                                    QString::number(counter & 0xFFFFFFFFu, 16), QString::number(counter >> 32, 16))
                               .toUpper();
    blockName = QLatin1String(ShmNames::kParamBlock) + suffix;
    eventName = QLatin1String(ShmNames::kParamEvent) + suffix;
    if (waitable) {
      err = ShmCreateSemaphore(eventName, &m_event);
      if (err != 0) continue;
      m_eventName = eventName;
    }
    err = m_block.Create(blockName, total);
    // Both names share one suffix, so a block that cannot be made takes its semaphore with it
    // before the next attempt.
    if (err != 0) CloseEvent();
  }
  if (err != 0) return HResultFromErrno(err);

  Header header{};
  header.magic = kMagic;
  header.totalSize = total;
  header.itemCount = static_cast<DWORD>(m_items.size());
  header.tableOffset = tableOffset;
  // No terminator is copied; the rest of each field is zero from Header{}. A name has at most 49
  // characters: 13 of the longer prefix, four underscores and 32 digits.
  std::memcpy(header.eventName, eventName.utf16(), static_cast<size_t>(eventName.size()) * 2);
  std::memcpy(header.blockName, blockName.utf16(), static_cast<size_t>(blockName.size()) * 2);
  BYTE* block = m_block.Data();
  std::memcpy(block, &header, sizeof header);
  // The pool's base address is kHeaderSize, so copying it to that place makes the offsets stored
  // in the items valid within the block.
  if (m_pool.GetSize() > 0) std::memcpy(block + kHeaderSize, m_pool.GetData(), m_pool.GetSize());
  std::memcpy(block + tableOffset, m_items.data(), m_items.size() * sizeof(Item));
  m_name = blockName;
  return S_OK;
}

HRESULT CProjParamWriter::Wait(DWORD ms) {
  if (!m_event) return E_HANDLE;
  // Fixed once before the loop, so that waits restarted after a signal do not add up to more than
  // `ms`.
  const timespec deadline = ShmDeadline(ms);
  for (;;) {
    if (sem_clockwait(m_event, CLOCK_MONOTONIC, &deadline) == 0) {
      // The child holds its copy of the block: nobody opens either name again.
      // After a time-out both stay, for a child that is merely slow to start.
      m_block.Unlink();
      UnlinkEventName();
      return S_OK;
    }
    if (errno == EINTR) continue;
    if (errno == ETIMEDOUT) return HResultFromWin32(ERROR_TIMEOUT);
    return HResultFromErrno(errno);
  }
}

}  // namespace

extern "C" HRESULT CreateParamWriterObject(IProjParamWriter** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CProjParamWriter>(out);
}
