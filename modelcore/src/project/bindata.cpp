/*
 * Holds a byte string, in m_buf inside the object while it is short and in a heap block when it is
 * longer. Set, Load and assignment all get their room from Alloc, and m_pData points to whichever
 * storage is in use.
 */
#include "modelcore/project/bindata.h"

#include <cstring>
#include <new>

#include "platform/exceptions.h"

CBinData::CBinData() = default;

CBinData::CBinData(const CBinData& other) : CBinData() { *this = other; }

CBinData& CBinData::operator=(const CBinData& other) {
  if (this != &other) {
    BYTE* p = Alloc(other.m_nLength);
    if (other.m_nLength) std::memcpy(p, other.m_pData, other.m_nLength);
  }
  return *this;
}

CBinData::~CBinData() { Reset(); }

// Sets the length to `n` but does not carry old bytes over to new storage, so the caller must fill
// all of it. A heap block of 1000 bytes also serves 900, unless 900 fits m_buf, in which case the
// block is freed.
BYTE* CBinData::Alloc(UINT n) {
  if (n > m_nCapacity) {
    // Take the new block before freeing the old one, so a failure leaves a valid
    // (empty) string behind.
    BYTE* block = new (std::nothrow) BYTE[n];
    if (!block) {
      Reset();
      throw CMemoryException();
    }
    if (!IsInline()) delete[] m_pData;
    m_pData = block;
    m_nCapacity = n;
  } else if (n <= kInlineSize && !IsInline()) {
    delete[] m_pData;
    m_pData = m_buf;
    m_nCapacity = kInlineSize;
  }
  m_nLength = n;
  return m_pData;
}

void CBinData::Reset() {
  if (!IsInline()) delete[] m_pData;
  m_pData = m_buf;
  m_nCapacity = kInlineSize;
  m_nLength = 0;
}

BOOL CBinData::IsEqual(const BYTE* data, UINT length) const {
  if (length != m_nLength) return FALSE;
  return length == 0 || std::memcmp(data, m_pData, length) == 0 ? TRUE : FALSE;
}

void CBinData::Set(const BYTE* data, UINT length) {
  // `data` must not point into this object's own bytes, since Alloc may free them before the copy.
  BYTE* to = Alloc(length);
  if (length) std::memcpy(to, data, length);
}

void CBinData::Save(CVelXmlNode& parent, const QString& tag) const {
  if (parent.IsNull()) throw CInvalidArgException();
  // An empty string leaves no element, so a later Load returns FALSE for it and keeps the bytes it
  // had.
  if (IsEmpty()) return;
  parent.WriteBinary(
      tag, QByteArray::fromRawData(reinterpret_cast<const char*>(m_pData), static_cast<qsizetype>(m_nLength)));
}

BOOL CBinData::Load(const CVelXmlNode& parent, const QString& tag) {
  if (parent.IsNull()) throw CInvalidArgException();
  if (parent.FindChild(tag).IsNull()) return FALSE;
  QByteArray bytes;
  parent.ReadBinary(tag, bytes, kMaxLoadSize);
  const UINT n = static_cast<UINT>(bytes.size());  // at most kMaxLoadSize
  BYTE* p = Alloc(n);
  if (n) std::memcpy(p, bytes.constData(), n);
  return TRUE;
}
