/*
 * Builds a growing byte area whose appends return the position of their data, with a variant that
 * stores equal byte runs once. Room is made before anything is written, and a failure to get it
 * surfaces as CMemoryException. The sharing variant hashes the bytes, searches an open-addressed
 * table of blob numbers and appends on a miss. There ReserveBlob has to run before the append and
 * Store after it, so that bytes already appended cannot fail to be recorded.
 */
#include "modelcore/graphics/packdata.h"

#include <algorithm>
#include <cstdint>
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
  // The result stays apart from m_data until it is known to be good: a failed realloc leaves the
  // old area valid and still owned.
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
  // Beyond the growth step a large buffer grows by half its size, so that the
  // many small appends that fill a large area copy it only a few times.
  const unsigned long long room = kMaxLength - m_capacity;
  // Capping at room still covers the request. The length never exceeds the capacity, so n more
  // bytes of capacity are enough, and need is already known to fit under the limit.
  const auto growBy = [&](unsigned long long step) { Grow(static_cast<UINT>(std::min(n + step, room))); };
  // With capacity and length at 1000, a growth step of 64 and n = 10, half is 500 and the capacity
  // becomes 1510.
  const unsigned long long half = m_capacity / 2;
  if (half <= m_growBy) {
    growBy(m_growBy);
    return;
  }
  try {
    growBy(half);
  } catch (const CMemoryException&) {
    growBy(m_growBy);  // what is needed, if the generous size cannot be had
  }
}

UINT CProjPackData::Pad() {
  // An alignment of 0 counts as 1 and never pads. With an alignment of 8 and a length of 13, rest
  // is 5 and 3 zero bytes follow.
  const UINT align = m_align ? m_align : 1;
  const UINT rest = m_length % align;
  if (rest != 0) AddBytes(align - rest);
  return RawCurPos();
}

UINT CProjPackData::AddBytes(UINT n) {
  // Taken before the append, so it is where the new bytes start. It is a position and not a
  // pointer because growing may move the area.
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
  // The qualified name keeps this in the plain append even for a sharing object, whose own Add
  // could return an earlier copy that is not aligned.
  return CProjPackData::Add(bytes, n);
}

// The memory stays allocated for the next filling; Release is the call that gives it back.
void CProjPackData::Reset() { m_length = 0; }

void CProjPackData::Release() {
  std::free(m_data);
  m_data = nullptr;
  m_length = 0;
  m_capacity = 0;
}

namespace {

constexpr size_t kMinSlots = 1024;
constexpr size_t kBlobListStep = 512;

// A hash of a blob's bytes, eight at a time.
UINT HashBytes(const BYTE* p, UINT n) {
  // The length goes into the seed, so runs that differ just in trailing zeros start from different
  // states.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  // The 0 to 7 bytes left over are copied into a zeroed word, so the unused part of it cannot
  // influence the hash.
  uint64_t w = 0;
  std::memcpy(&w, p, n);
  h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 32;
  return static_cast<UINT>(h);
}

// Turns the allocation failures of the standard containers into the exception that Grow throws, so
// callers have one type to catch.
template <class F>
void OrMemoryException(F&& f) {
  try {
    f();
  } catch (const std::bad_alloc&) {
    throw CMemoryException();
  } catch (const std::length_error&) {
    throw CMemoryException();
  }
}

}  // namespace

// Slots hold the blob number plus one, because 0 marks a free slot. The mask works as a modulo
// since the slot count is a power of two: 1024, then doubled. With 1024 slots a hash of 1025
// starts at slot 1 and moves on while slots are taken. The probe ends because ReserveBlob keeps at
// least half of the slots free.
void CProjPackDataShared::Index(UINT blob) {
  const size_t mask = m_slots.size() - 1;
  size_t i = m_blobs[blob].hash & mask;
  while (m_slots[i] != 0) i = (i + 1) & mask;
  m_slots[i] = blob + 1;
}

void CProjPackDataShared::Reindex(size_t slotCount) {
  std::vector<UINT> fresh;
  // Allocated before the swap, so a failure leaves the old table in use.
  OrMemoryException([&] { fresh.assign(slotCount, 0); });
  m_slots.swap(fresh);
  const BYTE* data = static_cast<const CProjPackData*>(this)->GetData();
  for (UINT b = 0; b < m_blobs.size(); ++b) {
    // Hashed anew from the bytes as they are now, since they may have changed since the blob was
    // stored.
    m_blobs[b].hash = HashBytes(data + m_blobs[b].offset, m_blobs[b].size);
    Index(b);
  }
}

// Returns the offset without the base address, or -1. The wide type lets every 32-bit offset stand
// beside -1.
long long CProjPackDataShared::Find(const void* bytes, UINT n, UINT hash, bool aligned) {
  // Bytes written through a handed-out pointer are matched as they are now.
  if (HandedOut() && !m_slots.empty()) Reindex(m_slots.size());
  if (m_slots.empty()) return -1;
  const UINT align = GetAlign() ? GetAlign() : 1;
  const BYTE* data = static_cast<const CProjPackData*>(this)->GetData();
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask; m_slots[i] != 0; i = (i + 1) & mask) {
    const Blob& b = m_blobs[m_slots[i] - 1];
    if (b.hash != hash || b.size != n) continue;
    // A copy at an unsuitable offset is passed over, not taken as a miss: an aligned one may sit
    // further along the chain.
    if (aligned && b.offset % align != 0) continue;
    if (std::memcmp(data + b.offset, bytes, n) == 0) return b.offset;
  }
  return -1;
}

void CProjPackDataShared::ReserveBlob() {
  if (m_blobs.size() == m_blobs.capacity())
    OrMemoryException([this] { m_blobs.reserve(m_blobs.size() + std::max(m_blobs.size(), kBlobListStep)); });
  // Keeps the table at most half full: the 513th blob makes 1026 > 1024 and doubles it to 2048
  // slots. The first blob finds no table and gets kMinSlots.
  if ((m_blobs.size() + 1) * 2 > m_slots.size()) Reindex(std::max(kMinSlots, m_slots.size() * 2));
}

void CProjPackDataShared::Store(UINT offset, UINT n, UINT hash) {
  // Cannot reallocate, because ReserveBlob has already made room for this entry.
  m_blobs.push_back({offset, n, hash});
  Index(static_cast<UINT>(m_blobs.size() - 1));
  // The append ended the life of every pointer handed out before it.
  ForgetHandedOut();
}

UINT CProjPackDataShared::Add(const void* bytes, UINT n) {
  if (!bytes || n == 0) return RawCurPos();
  const UINT hash = HashBytes(static_cast<const BYTE*>(bytes), n);
  const long long found = Find(bytes, n, hash, false);
  if (found >= 0) return GetBaseAddress() + static_cast<UINT>(found);
  ReserveBlob();
  const UINT pos = CProjPackData::Add(bytes, n);
  Store(pos - GetBaseAddress(), n, hash);
  return pos;
}

UINT CProjPackDataShared::AddAligned(const void* bytes, UINT n) {
  if (!bytes || n == 0) return RawCurPos();
  const UINT hash = HashBytes(static_cast<const BYTE*>(bytes), n);
  const long long found = Find(bytes, n, hash, true);
  if (found >= 0) return GetBaseAddress() + static_cast<UINT>(found);
  ReserveBlob();
  // The position comes back from after the padding, so the recorded offset is that of the data
  // itself.
  const UINT pos = CProjPackData::AddAligned(bytes, n);
  Store(pos - GetBaseAddress(), n, hash);
  return pos;
}

void CProjPackDataShared::Reset() {
  CProjPackData::Reset();
  m_blobs.clear();
  // The table keeps its size, and zero makes each slot free again.
  std::fill(m_slots.begin(), m_slots.end(), 0);
}

void CProjPackDataShared::Release() {
  CProjPackData::Release();
  m_blobs.clear();
  m_blobs.shrink_to_fit();
  m_slots.clear();
  m_slots.shrink_to_fit();
}
