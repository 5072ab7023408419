// Bounds-checked little-endian readers of a compiled image's records: every offset
// and count is checked against the bytes the reader is given, so a damaged or
// hostile image can never make a reader leave its buffer.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "modelcore/format/prjbin.h"

// ---- Readers -------------------------------------------------------------------

// A bounds-checked view of one resource's bytes. Every read answers false, and
// leaves its output alone, when any byte it needs lies outside the view.
class CPrjBytes {
 public:
  CPrjBytes() = default;
  CPrjBytes(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}
  explicit CPrjBytes(std::span<const uint8_t> bytes) : CPrjBytes(bytes.data(), bytes.size()) {}

  size_t Size() const { return m_size; }
  const uint8_t* Data() const { return m_data; }

  bool Contains(uint64_t offset, uint64_t size) const { return offset <= m_size && size <= m_size - offset; }

  bool ReadU8(uint64_t offset, uint8_t& v) const {
    if (!Contains(offset, 1)) return false;
    v = m_data[offset];
    return true;
  }
  bool ReadU16(uint64_t offset, uint16_t& v) const {
    if (!Contains(offset, 2)) return false;
    v = static_cast<uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
    return true;
  }
  bool ReadU32(uint64_t offset, uint32_t& v) const {
    if (!Contains(offset, 4)) return false;
    v = static_cast<uint32_t>(m_data[offset]) | (static_cast<uint32_t>(m_data[offset + 1]) << 8) |
        (static_cast<uint32_t>(m_data[offset + 2]) << 16) | (static_cast<uint32_t>(m_data[offset + 3]) << 24);
    return true;
  }

  // A whole record (one of the structs above) at `offset`.
  template <class T>
  bool Read(uint64_t offset, T& v) const {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!Contains(offset, sizeof(T))) return false;
    std::memcpy(&v, m_data + offset, sizeof(T));
    return true;
  }
  // Record `index` of a table of `count` records starting at `table`.
  template <class T>
  bool ReadAt(uint64_t table, uint32_t count, uint64_t index, T& v) const {
    if (index >= count) return false;
    return Read(table + index * sizeof(T), v);
  }
  // Whether a table of `count` records of T at `table` lies wholly inside.
  template <class T>
  bool HoldsTable(uint64_t table, uint32_t count) const {
    return Contains(table, static_cast<uint64_t>(count) * sizeof(T));
  }

  // `size` bytes at `offset`; empty (and false) when they do not fit.
  bool Sub(uint64_t offset, uint64_t size, std::span<const uint8_t>& out) const {
    if (!Contains(offset, size)) return false;
    out = std::span<const uint8_t>(m_data + offset, static_cast<size_t>(size));
    return true;
  }

 private:
  const uint8_t* m_data = nullptr;
  size_t m_size = 0;
};

// The main data's header, accepted when its fixed fields hold their values and
// every table it names lies inside the data.
inline bool PrjReadMainHeader(const CPrjBytes& main, PRJ_MAIN_HEADER& h) {
  PRJ_MAIN_HEADER r;
  if (!main.Read(0, r)) return false;
  if (r.headerSize != kPrjMainHeaderSize || r.initParamSize != sizeof(PRJ_INIT_PARAM) ||
      r.constant24 != kPrjMainHeaderConst)
    return false;
  if (!main.HoldsTable<PRJ_PAGE>(r.pageTable, r.pageCount) || !main.HoldsTable<PRJ_REG>(r.regTable, r.regCount) ||
      !main.HoldsTable<PRJ_CTRL_INDEX>(r.ctrlIndexTable, r.ctrlIndexCount) ||
      !main.Contains(r.initParam, sizeof(PRJ_INIT_PARAM)))
    return false;
  h = r;
  return true;
}

namespace PrjDetail {
// Binary search over a sorted table for the key read at `keyOffset` of each
// record; -1 when absent or when a record cannot be read.
template <class T, class K>
int64_t Search(const CPrjBytes& data, uint32_t table, uint32_t count, uint32_t keyOffset, K key) {
  uint32_t lo = 0, hi = count;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    const uint64_t at = static_cast<uint64_t>(table) + static_cast<uint64_t>(mid) * sizeof(T) + keyOffset;
    K v{};
    bool ok;
    if constexpr (sizeof(K) == 2)
      ok = data.ReadU16(at, v);
    else
      ok = data.ReadU32(at, v);
    if (!ok) return -1;
    if (v == key) return mid;
    if (v < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  return -1;
}
}  // namespace PrjDetail

// A page by id: its page-table index, or 0xFFFF (also for id -1 and 0xFFFF).
inline uint16_t PrjFindPageIndex(const CPrjBytes& data, uint32_t table, uint32_t count, int64_t id) {
  if (id < 0 || id >= 0xFFFF || count == 0) return kPrjNone16;
  const int64_t i =
      PrjDetail::Search<PRJ_PAGE, uint16_t>(data, table, count, offsetof(PRJ_PAGE, id), static_cast<uint16_t>(id));
  return i < 0 || i >= 0xFFFF ? kPrjNone16 : static_cast<uint16_t>(i);
}

// A register by address: its register-table index, or -1.
inline int PrjFindRegIndex(const CPrjBytes& data, uint32_t table, uint32_t count, uint32_t addr) {
  if (addr > 0xFFFF) return -1;
  return static_cast<int>(
      PrjDetail::Search<PRJ_REG, uint16_t>(data, table, count, offsetof(PRJ_REG, addr), static_cast<uint16_t>(addr)));
}

// A control by id: its control-index row, or -1.
inline int64_t PrjFindCtrlRow(const CPrjBytes& data, uint32_t table, uint32_t count, uint32_t id) {
  return PrjDetail::Search<PRJ_CTRL_INDEX, uint32_t>(data, table, count, offsetof(PRJ_CTRL_INDEX, id), id);
}

inline uint16_t PrjFindPageIndex(const CPrjBytes& main, const PRJ_MAIN_HEADER& h, int64_t id) {
  return PrjFindPageIndex(main, h.pageTable, h.pageCount, id);
}
inline int PrjFindRegIndex(const CPrjBytes& main, const PRJ_MAIN_HEADER& h, uint32_t addr) {
  return PrjFindRegIndex(main, h.regTable, h.regCount, addr);
}
inline int64_t PrjFindCtrlRow(const CPrjBytes& main, const PRJ_MAIN_HEADER& h, uint32_t id) {
  return PrjFindCtrlRow(main, h.ctrlIndexTable, h.ctrlIndexCount, id);
}

// The text bytes of a PRJ_STRING block, without its NUL; false for a block that
// does not fit, holds more than kPrjMaxStringBytes or is not NUL-terminated.
inline bool PrjReadString(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& text) {
  uint16_t n;
  std::span<const uint8_t> all;
  if (!main.ReadU16(offset, n) || n == 0 || n > kPrjMaxStringBytes + 1 ||
      !main.Sub(static_cast<uint64_t>(offset) + 2, n, all) || all[n - 1] != 0)
    return false;
  text = all.first(n - 1u);
  return true;
}

// The capacity bytes of a PRJ_STR_VALUE block (text then NULs); false for a
// capacity of 0 or above a text of kPrjMaxStringBytes and its NUL.
inline bool PrjReadStrValue(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& cells) {
  uint16_t c;
  return main.ReadU16(offset, c) && c != 0 && c <= kPrjMaxStringBytes + 1 &&
         main.Sub(static_cast<uint64_t>(offset) + 2, c, cells);
}

// The bytes of a PRJ_BYTES block; false when its two lengths differ or exceed
// kPrjMaxBytes.
inline bool PrjReadBytes(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& bytes) {
  uint16_t n, n2;
  return main.ReadU16(offset, n) && main.ReadU16(static_cast<uint64_t>(offset) + 2, n2) && n == n2 &&
         n <= kPrjMaxBytes && main.Sub(static_cast<uint64_t>(offset) + 4, n, bytes);
}

// Text `index` (0..39) of a PRJ_CLOCK_NAMES table, without its NUL; false when
// the text runs past the data or past a name's 160 bytes.
inline bool PrjReadClockName(const CPrjBytes& main, uint32_t offset, uint32_t index, std::span<const uint8_t>& text) {
  constexpr uint32_t kMaxName = 160;
  uint16_t at;
  if (index >= kPrjClockNames || !main.ReadU16(static_cast<uint64_t>(offset) + index * 2u, at)) return false;
  const uint64_t first = static_cast<uint64_t>(offset) + sizeof(PRJ_CLOCK_NAMES) + at;
  for (uint32_t n = 0; n <= kMaxName; ++n) {
    uint8_t b;
    if (!main.ReadU8(first + n, b)) return false;
    if (b == 0) return main.Sub(first, n, text);
  }
  return false;
}

// The bytes of a PRJ_SEND_DATA block: 1 to kPrjMaxSendData of them.
inline bool PrjReadSendData(const CPrjBytes& main, uint32_t offset, std::span<const uint8_t>& bytes) {
  uint16_t n;
  return main.ReadU16(offset, n) && n != 0 && n <= kPrjMaxSendData &&
         main.Sub(static_cast<uint64_t>(offset) + sizeof(PRJ_SEND_DATA), n, bytes);
}

// User `index` of a register's list.
inline bool PrjReadRegUser(const CPrjBytes& main, const PRJ_REG& reg, uint32_t index, PRJ_REG_USER& user) {
  if (reg.users == kPrjNone32) return false;
  return main.ReadAt(reg.users, reg.userCount, index, user);
}

// The detail record of a control whose type is `type`, as the record T; false for
// another type, a control without detail or a record that does not fit.
template <class T>
inline bool PrjReadDetail(const CPrjBytes& main, const PRJ_CTRL& ctrl, uint8_t type, T& detail) {
  return ctrl.type == type && ctrl.detail != kPrjNone32 && main.Read(ctrl.detail, detail);
}

// ---- Image table and data (resources 6 and 7) ----------------------------------

// The head of an image table, accepted when its entries are PRJ_IMAGE records
// that all lie inside the table.
inline bool PrjReadImageHead(const CPrjBytes& table, PRJ_TABLE_HEAD& head) {
  PRJ_TABLE_HEAD h;
  if (!table.Read(0, h) || h.entrySize != sizeof(PRJ_IMAGE) || !table.HoldsTable<PRJ_IMAGE>(sizeof h, h.count))
    return false;
  head = h;
  return true;
}

inline bool PrjReadImage(const CPrjBytes& table, const PRJ_TABLE_HEAD& head, uint32_t index, PRJ_IMAGE& entry) {
  return table.ReadAt(sizeof(PRJ_TABLE_HEAD), head.count, index, entry);
}

inline uint32_t PrjImageFormat(const PRJ_IMAGE& e) { return e.format & 0x0Fu; }
inline uint32_t PrjImageFrames(const PRJ_IMAGE& e) { return e.format >> 4; }

// The bytes of frame `frame` of an entry: frameSize bytes at data + frame x frameSize.
inline bool PrjReadImageFrame(const CPrjBytes& data, const PRJ_IMAGE& e, uint32_t frame,
                              std::span<const uint8_t>& bytes) {
  if (e.data == kPrjNone32 || frame >= PrjImageFrames(e)) return false;
  return data.Sub(static_cast<uint64_t>(e.data) + static_cast<uint64_t>(frame) * e.frameSize, e.frameSize, bytes);
}

// The head and the points of one point-list frame (formats 3 and 4), accepted
// when the points lie inside the frame.
inline bool PrjReadPointFrame(std::span<const uint8_t> frame, uint32_t format, PRJ_POINT_FRAME& head,
                              std::span<const uint8_t>& points) {
  const uint64_t size = format == PRJ_IMAGE_POINTS_RGB565 ? sizeof(PRJ_POINT_RGB565)
                        : format == PRJ_IMAGE_POINTS_ARGB ? sizeof(PRJ_POINT_ARGB)
                                                          : 0;
  const CPrjBytes v(frame);
  PRJ_POINT_FRAME h;
  if (size == 0 || !v.Read(0, h) || !v.Sub(sizeof h, static_cast<uint64_t>(h.count) * size, points)) return false;
  head = h;
  return true;
}
