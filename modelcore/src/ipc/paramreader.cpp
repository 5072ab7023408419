/*
 * Opens a named parameter block in shared memory, validates it and answers typed lookups by item
 * name. Open has to succeed before the getters are used, and CreateParamReaderObject hands out a
 * reader on that condition alone. Scalars come from the item table, while texts and bytes are
 * found through an offset into the block. SignalDone is the one step that reaches back to the
 * writer, through the event named in the header.
 */
#include <cstring>
#include <vector>

#include "modelcore/ipc/paramblock.h"
#include "paramblocklayout.h"
#include "platform/winerror.h"
#include "shmobject.h"

using namespace ParamBlock;

namespace {

// A UTF-16 text of at most `chars` characters (the terminator included) at `p`.
bool TerminatedWithin(const BYTE* p, size_t chars) {
  // Looks at single bytes, so the text needs no particular alignment.
  for (size_t i = 0; i < chars; ++i)
    if (p[2 * i] == 0 && p[2 * i + 1] == 0) return true;
  return false;
}

// Reads a private copy of the block, checked once: every offset, size and text of
// it lies inside it, so the getters need no further checks and nothing another
// process does to the shared memory later can reach them.
class CProjParamReader final : public CObjBaseImpl<IProjParamReader> {
 public:
  bool Open(const QString& name);

  HRESULT GetInt8(const QString& n, signed char* v) override { return GetScalar(n, kInt8, v); }
  HRESULT GetInt16(const QString& n, SHORT* v) override { return GetScalar(n, kInt16, v); }
  HRESULT GetInt32(const QString& n, INT* v) override { return GetScalar(n, kInt32, v); }
  // LONG and INT share one type code, so either getter reads an item stored as kInt32.
  HRESULT GetLong(const QString& n, LONG* v) override { return GetScalar(n, kInt32, v); }
  HRESULT GetInt64(const QString& n, LONGLONG* v) override { return GetScalar(n, kInt64, v); }
  HRESULT GetIntPtr(const QString& n, INT_PTR* v) override {
    // The block stores pointer-sized integers in 4 bytes. Reading into int32_t first keeps the
    // sign when widening, so -1 stays -1.
    int32_t stored = 0;
    const HRESULT hr = v ? GetScalar(n, kIntPtr, &stored) : E_INVALIDARG;
    if (hr == S_OK) *v = stored;
    return hr;
  }
  HRESULT GetUInt8(const QString& n, BYTE* v) override { return GetScalar(n, kUInt8, v); }
  HRESULT GetUInt16(const QString& n, WORD* v) override { return GetScalar(n, kUInt16, v); }
  HRESULT GetUInt32(const QString& n, UINT* v) override { return GetScalar(n, kUInt32, v); }
  HRESULT GetULong(const QString& n, ULONG* v) override { return GetScalar(n, kUInt32, v); }
  HRESULT GetUInt64(const QString& n, ULONGLONG* v) override { return GetScalar(n, kUInt64, v); }
  HRESULT GetUIntPtr(const QString& n, UINT_PTR* v) override {
    // Goes through an unsigned 4-byte value, so 0xFFFFFFFF widens to 4294967295 and not to a
    // sign-extended number.
    uint32_t stored = 0;
    const HRESULT hr = v ? GetScalar(n, kUIntPtr, &stored) : E_INVALIDARG;
    if (hr == S_OK) *v = stored;
    return hr;
  }
  HRESULT GetFloat(const QString& n, float* v) override { return GetScalar(n, kFloat, v); }
  HRESULT GetDouble(const QString& n, double* v) override { return GetScalar(n, kDouble, v); }
  HRESULT GetStringA(const QString& name, const char** text) override;
  HRESULT GetStringW(const QString& name, QString* text) override;
  HRESULT GetString(const QString& name, QString* text) override { return GetStringW(name, text); }
  HRESULT GetBinary(const QString& name, const void** bytes, UINT* count) override;
  UINT GetCount() override { return static_cast<UINT>(m_items.size()); }
  HRESULT SignalDone() override;

 private:
  bool CheckItem(const Item& item) const;
  const Item* Find(const QString& name) const;
  static DWORD ValueOffset(const Item& item) {
    DWORD offset;
    std::memcpy(&offset, item.value, sizeof offset);
    return offset;
  }
  template <class T>
  HRESULT GetScalar(const QString& name, DWORD type, T* value) {
    // Keeps the copy below from reading past the 8 value bytes of an item.
    static_assert(sizeof(T) <= sizeof(Item::value));
    if (name.isNull() || !value) return E_INVALIDARG;
    const Item* item = Find(name);
    // Types are not converted: an item stored as kInt16 is refused by GetInt32. On failure *value
    // keeps what it had.
    if (!item || item->type != type) return E_FAIL;
    std::memcpy(value, item->value, sizeof(T));
    return S_OK;
  }
  // The value of the first item with that name when it has that type, else null.
  const Item* FindPooled(const QString& name, DWORD type) const {
    const Item* item = Find(name);
    return item && item->type == type ? item : nullptr;
  }

  std::vector<BYTE> m_block;
  std::vector<Item> m_items;
  QString m_eventName;
};

bool CProjParamReader::Open(const QString& name) {
  {
    CShmObject shm;
    if (shm.Open(name, kHeaderSize, false) != 0) return false;
    Header header;
    // Copied before it is examined, so the size that passes the check is the size used for the
    // copy, even if the writer changes it in between.
    std::memcpy(&header, shm.Data(), sizeof header);
    if (header.magic != kMagic || header.totalSize <= kHeaderSize || header.totalSize > shm.Size()) return false;
    m_block.assign(shm.Data(), shm.Data() + header.totalSize);
  }
  // From here on only the copy is read.
  Header header;
  std::memcpy(&header, m_block.data(), sizeof header);
  const size_t total = m_block.size();
  // Checked again because the block may have changed between the two copies. A block without items
  // is refused.
  if (header.magic != kMagic || header.totalSize != total || header.itemCount == 0) return false;
  // The sum is formed in 64 bits, so a huge item count cannot wrap around. Two items at offset 400
  // need 400 + 2 * 24 = 448 bytes.
  if (header.tableOffset < kHeaderSize ||
      header.tableOffset + static_cast<unsigned long long>(header.itemCount) * sizeof(Item) > total)
    return false;
  const BYTE* base = m_block.data();
  if (!TerminatedWithin(base + offsetof(Header, eventName), kNameChars) ||
      !TerminatedWithin(base + offsetof(Header, blockName), kNameChars))
    return false;
  // The items get a vector of their own, which aligns them for direct access whatever the table
  // offset is.
  m_items.resize(header.itemCount);
  std::memcpy(m_items.data(), base + header.tableOffset, m_items.size() * sizeof(Item));
  for (const Item& item : m_items)
    if (!CheckItem(item)) return false;
  const char16_t* eventName = header.eventName;
  // Reads up to the NUL, which the check above has found within the field.
  m_eventName = QString::fromUtf16(eventName);
  return true;
}

bool CProjParamReader::CheckItem(const Item& item) const {
  const unsigned long long total = m_block.size();
  const BYTE* base = m_block.data();
  // A name of 3 characters at offset 300 ends at 300 + (3 + 1) * 2 = 308, with its terminator at
  // 306. The length is widened before the addition, so its largest value does not wrap to 0.
  const unsigned long long nameEnd = item.nameOffset + (static_cast<unsigned long long>(item.nameLength) + 1) * 2;
  if (nameEnd > total) return false;
  const BYTE* terminator = base + nameEnd - 2;
  if (terminator[0] != 0 || terminator[1] != 0) return false;
  if (item.type < kInt8 || item.type > kBinary) return false;
  // Codes below kStringA are scalars held in the item itself, so there is no offset to check, just
  // the exact size.
  if (item.type < kStringA) return item.valueSize == ScalarSize(item.type);
  const DWORD offset = ValueOffset(item);
  if (offset + static_cast<unsigned long long>(item.valueSize) > total) return false;
  const BYTE* value = base + offset;
  switch (item.type) {
    // GetStringA hands out a bare C string, so the last byte must end it: "abc" has a value size
    // of 4.
    case kStringA: return item.valueSize >= 1 && value[item.valueSize - 1] == 0;
    case kStringW:
      return item.valueSize >= 2 && item.valueSize % 2 == 0 && value[item.valueSize - 2] == 0 &&
             value[item.valueSize - 1] == 0;
    // Leaves kBinary, which may hold any bytes and may be empty.
    default: return true;
  }
}

// Compared by length first, then character by character: exact and case-sensitive.
const Item* CProjParamReader::Find(const QString& name) const {
  // The first match wins. A later item with the same name cannot be reached, even if it has the
  // type the caller wants.
  for (const Item& item : m_items) {
    if (item.nameLength != static_cast<DWORD>(name.size())) continue;
    // Both sides hold this many bytes: the lengths are equal, and CheckItem has placed the stored
    // name inside the block.
    if (std::memcmp(m_block.data() + item.nameOffset, name.utf16(), item.nameLength * 2u) == 0) return &item;
  }
  return nullptr;
}

// The pointer leads into m_block, so it is valid as long as the reader lives. A miss sets *text to
// null.
HRESULT CProjParamReader::GetStringA(const QString& name, const char** text) {
  if (name.isNull() || !text) return E_INVALIDARG;
  const Item* item = FindPooled(name, kStringA);
  *text = item ? reinterpret_cast<const char*>(m_block.data() + ValueOffset(*item)) : nullptr;
  return item ? S_OK : E_FAIL;
}

HRESULT CProjParamReader::GetStringW(const QString& name, QString* text) {
  if (name.isNull() || !text) return E_INVALIDARG;
  const Item* item = FindPooled(name, kStringW);
  if (!item) {
    *text = QString();
    return E_FAIL;
  }
  // The value size counts the terminator, which QString adds by itself: 8 bytes make 8 / 2 - 1 = 3
  // characters.
  QString value(item->valueSize / 2 - 1, Qt::Uninitialized);
  std::memcpy(value.data(), m_block.data() + ValueOffset(*item), static_cast<size_t>(value.size()) * 2);
  *text = value;
  return S_OK;
}

// Like GetStringA, gives a pointer into the reader's own copy. On a miss the pointer is null and
// the count 0; an empty value is told apart by S_OK.
HRESULT CProjParamReader::GetBinary(const QString& name, const void** bytes, UINT* count) {
  if (name.isNull() || !bytes || !count) return E_INVALIDARG;
  const Item* item = FindPooled(name, kBinary);
  *bytes = item ? m_block.data() + ValueOffset(*item) : nullptr;
  *count = item ? item->valueSize : 0;
  return item ? S_OK : E_FAIL;
}

HRESULT CProjParamReader::SignalDone() {
  // A block without an event name has nobody to notify, which counts as success.
  if (m_eventName.isEmpty()) return S_OK;
  sem_t* event = nullptr;
  const int err = ShmOpenSemaphore(m_eventName, &event);
  if (err != 0) return HResultFromErrno(err);
  // An event that is already set stays set once, as the writer expects.
  int value = 0;
  // Posts as well when the value cannot be read, so that a failed query does not cost the writer
  // its signal.
  if (sem_getvalue(event, &value) != 0 || value == 0) sem_post(event);
  sem_close(event);
  return S_OK;
}

}  // namespace

extern "C" HRESULT CreateParamReaderObject(const QString& name, IProjParamReader** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (name.isNull()) return E_INVALIDARG;
  CProjParamReader* reader = nullptr;
  const HRESULT hr = ProjNewObject<CProjParamReader>(&reader);
  if (FAILED(hr)) return hr;
  bool opened = false;
  // No exception may leave this C-linkage function. One thrown by Open leaves opened false and
  // takes the same path as a block that failed its checks.
  try {
    opened = reader->Open(name);
  } catch (...) {  // the copy could not be allocated
  }
  if (!opened) {
    reader->Release();
    return E_FAIL;
  }
  *out = reader;
  return S_OK;
}
