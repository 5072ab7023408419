#include "modelcore/graphics/packdata.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "platform/exceptions.h"

namespace {

constexpr unsigned long long kMaxLength = std::numeric_limits<UINT>::max();

}  // namespace

CProjPackData::CProjPackData(UINT growBy) : m_growBy(growBy) {}

CProjPackData::~CProjPackData() { std::free(m_data); }

void CProjPackData::Grow(UINT n) {
  if (n == 0) return;
  const unsigned long long capacity = static_cast<unsigned long long>(m_capacity) + n;
  if (capacity > kMaxLength) throw CMemoryException();
  void* p = std::realloc(m_data, static_cast<size_t>(capacity));
  if (!p) throw CMemoryException();
  m_data = static_cast<BYTE*>(p);
  m_capacity = static_cast<UINT>(capacity);
}

void CProjPackData::RawGrowBuffer(UINT n) {
  const unsigned long long need = static_cast<unsigned long long>(m_length) + n;
  if (need <= m_capacity) return;
  // Lengths are 32-bit: an area never holds more than 4 GiB - 1 bytes.
  if (need > kMaxLength) throw CMemoryException();
  const unsigned long long want = static_cast<unsigned long long>(n) + m_growBy;
  const unsigned long long room = kMaxLength - m_capacity;
  Grow(static_cast<UINT>(want < room ? want : room));
}

UINT CProjPackData::Pad() {
  const UINT align = m_align ? m_align : 1;
  const UINT rest = m_length % align;
  if (rest != 0) AddBytes(align - rest);
  return RawCurPos();
}

UINT CProjPackData::AddBytes(UINT n) {
  const UINT pos = RawCurPos();
  if (n == 0) return pos;
  RawGrowBuffer(n);
  std::memset(m_data + m_length, 0, n);
  m_length += n;
  return pos;
}

UINT CProjPackData::Add(const void* bytes, UINT n) {
  const UINT pos = RawCurPos();
  if (!bytes || n == 0) return pos;
  RawGrowBuffer(n);
  std::memcpy(m_data + m_length, bytes, n);
  m_length += n;
  return pos;
}

UINT CProjPackData::AddAligned(const void* bytes, UINT n) {
  Pad();
  return CProjPackData::Add(bytes, n);
}

void CProjPackData::Reset() { m_length = 0; }

void CProjPackData::Release() {
  std::free(m_data);
  m_data = nullptr;
  m_length = 0;
  m_capacity = 0;
}

long long CProjPackDataShared::Find(const void* bytes, UINT n, bool aligned) const {
  const UINT align = GetAlign() ? GetAlign() : 1;
  const BYTE* data = GetData();
  for (const Blob& b : m_blobs) {
    if (b.size != n) continue;
    if (aligned && b.offset % align != 0) continue;
    if (std::memcmp(data + b.offset, bytes, n) == 0) return b.offset;
  }
  return -1;
}

void CProjPackDataShared::ReserveBlob() {
  if (m_blobs.size() < m_blobs.capacity()) return;
  try {
    m_blobs.reserve(m_blobs.size() + 512);
  } catch (const std::bad_alloc&) {
    throw CMemoryException();
  } catch (const std::length_error&) {
    throw CMemoryException();
  }
}

UINT CProjPackDataShared::Add(const void* bytes, UINT n) {
  if (!bytes || n == 0) return RawCurPos();
  const long long found = Find(bytes, n, false);
  if (found >= 0) return GetBaseAddress() + static_cast<UINT>(found);
  ReserveBlob();
  const UINT pos = CProjPackData::Add(bytes, n);
  m_blobs.push_back({pos - GetBaseAddress(), n});
  return pos;
}

UINT CProjPackDataShared::AddAligned(const void* bytes, UINT n) {
  if (!bytes || n == 0) return RawCurPos();
  const long long found = Find(bytes, n, true);
  if (found >= 0) return GetBaseAddress() + static_cast<UINT>(found);
  ReserveBlob();
  const UINT pos = CProjPackData::AddAligned(bytes, n);
  m_blobs.push_back({pos - GetBaseAddress(), n});
  return pos;
}

void CProjPackDataShared::Reset() {
  CProjPackData::Reset();
  m_blobs.clear();
}

void CProjPackDataShared::Release() {
  CProjPackData::Release();
  m_blobs.clear();
  m_blobs.shrink_to_fit();
}
