// Growable byte areas that hand out addresses: every append returns the area's
// base address plus the offset at which the bytes landed.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

// The plain area. Memory exhaustion raises CMemoryException from the append that
// needed memory; the area is then unchanged.
class CProjPackData {
 public:
  static constexpr UINT kDefaultGrowBy = 16384;

  CProjPackData() : CProjPackData(kDefaultGrowBy) {}
  explicit CProjPackData(UINT growBy);
  CProjPackData(const CProjPackData&) = delete;
  CProjPackData& operator=(const CProjPackData&) = delete;
  virtual ~CProjPackData();

  // Appends a copy; returns base + the old length. Null bytes or n = 0 append
  // nothing and return base + length.
  virtual UINT Add(const void* bytes, UINT n);
  // Pad, then Add: a null or empty blob still pads.
  virtual UINT AddAligned(const void* bytes, UINT n);
  // Length 0, allocation kept.
  virtual void Reset();
  // Buffer freed, length and capacity 0.
  virtual void Release();

  // An alignment of 0 is taken as 1 (no padding).
  UINT GetAlign() const { return m_align; }
  void SetAlign(UINT align) { m_align = align; }
  UINT GetBaseAddress() const { return m_base; }
  void SetBaseAddress(UINT base) { m_base = base; }
  UINT GetGrowBy() const { return m_growBy; }
  void SetGrowBy(UINT growBy) { m_growBy = growBy; }
  UINT GetSize() const { return m_length; }

  // The buffer start, or the buffer start + offset (an offset, not an address);
  // valid until the next append. Handing out writable bytes is noted, so that a
  // shared area matches later blobs against what may have been written there.
  BYTE* GetData() {
    m_handedOut = true;
    return m_data;
  }
  const BYTE* GetData() const { return m_data; }
  BYTE* GetData(UINT offset) {
    m_handedOut = true;
    return m_data + offset;
  }
  const BYTE* GetData(UINT offset) const { return m_data + offset; }

  // Appends zero bytes up to a multiple of the alignment; returns base + length.
  UINT Pad();
  // Appends n zero bytes; returns base + the old length.
  UINT AddBytes(UINT n);

 protected:
  UINT RawCurPos() const { return m_base + m_length; }
  // Ensures room for n more bytes: when short, capacity becomes capacity + n + the
  // growth step, or + half the capacity when that is more.
  void RawGrowBuffer(UINT n);
  // Capacity increased by exactly n.
  void Grow(UINT n);
  // Whether writable bytes were handed out since the last ForgetHandedOut.
  bool HandedOut() const { return m_handedOut; }
  void ForgetHandedOut() { m_handedOut = false; }

 private:
  UINT m_align = 4;
  UINT m_base = 0;
  UINT m_growBy;
  UINT m_length = 0;
  UINT m_capacity = 0;
  BYTE* m_data = nullptr;
  bool m_handedOut = false;
};

// An area that stores identical blobs once: Add and AddAligned return the address
// of the first earlier identical blob stored through them. Only blobs stored
// through these two are matched, against the bytes in the buffer at the time of
// the search. A search takes constant expected time: the blobs are indexed by a
// hash of their bytes, and the index is rebuilt from the buffer when writable
// bytes were handed out since the last append.
class CProjPackDataShared : public CProjPackData {
 public:
  static constexpr UINT kDefaultGrowBy = 524288;

  CProjPackDataShared() : CProjPackDataShared(kDefaultGrowBy) {}
  explicit CProjPackDataShared(UINT growBy) : CProjPackData(growBy) {}

  UINT Add(const void* bytes, UINT n) override;
  // Matches only blobs at aligned offsets; a new blob is padded before it is stored.
  UINT AddAligned(const void* bytes, UINT n) override;
  // Both also forget the stored blobs, so nothing is matched against bytes that are gone.
  void Reset() override;
  void Release() override;

 private:
  struct Blob {
    UINT offset;
    UINT size;
    UINT hash;
  };
  // The offset of the first stored blob equal to bytes[0..n), or -1.
  long long Find(const void* bytes, UINT n, UINT hash, bool aligned);
  // Makes room for one more blob in the list and the index before the bytes are
  // appended, so that a failure leaves the area unchanged.
  void ReserveBlob();
  void Store(UINT offset, UINT n, UINT hash);
  // The index over every blob in storing order, with hashes of the bytes now in
  // the buffer, in `slotCount` slots.
  void Reindex(size_t slotCount);
  void Index(UINT blob);

  std::vector<Blob> m_blobs;
  // Open addressing with linear probing: blob number + 1, 0 for a free slot; at
  // most half full, a power of two in size. Blobs are entered in storing order
  // and never removed, so of equal blobs the earliest is met first.
  std::vector<UINT> m_slots;
};
