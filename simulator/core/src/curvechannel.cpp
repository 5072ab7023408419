/*
 * Holds the latest bytes of one curve in a buffer kept oldest first, with m_fill counting the
 * valid ones. Every access takes m_lock, so appending and copying out may run on different
 * threads.
 */
#include "simcore/curvechannel.h"

#include <algorithm>
#include <cstring>

void CCurveChannel::Append(const BYTE* bytes, int n) {
  if (!bytes || n <= 0) return;
  std::lock_guard<std::mutex> guard(m_lock);
  // Only the tail fits: with capacity 4 and n 6, bytes 2 to 5 replace everything.
  if (n >= m_capacity) {
    std::memcpy(m_data, bytes + (n - m_capacity), static_cast<size_t>(m_capacity));
    m_fill = m_capacity;
  } else if (m_capacity - m_fill < n) {
    // Makes room by dropping the oldest bytes: capacity 10, fill 8 and n 5 keep 5, moved down from
    // offset 3.
    const int keep = m_capacity - n;
    std::memmove(m_data, m_data + (m_fill - keep), static_cast<size_t>(keep));
    std::memcpy(m_data + keep, bytes, static_cast<size_t>(n));
    m_fill = m_capacity;
  } else {
    std::memcpy(m_data + m_fill, bytes, static_cast<size_t>(n));
    m_fill += n;
  }
  m_changed = 1;
}

void CCurveChannel::Clear() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_fill = 0;
  m_changed = 1;
}

void CCurveChannel::SetCapacity(int capacity) {
  if (capacity < 0 || capacity > kMaxCapacity) return;
  std::lock_guard<std::mutex> guard(m_lock);
  m_capacity = capacity;
  m_fill = std::min(m_fill, capacity);
}

int CCurveChannel::CopyData(BYTE* destination, int count) {
  if (!destination || count <= 0) return 0;
  std::lock_guard<std::mutex> guard(m_lock);
  const int n = std::min(count, m_fill);
  std::memcpy(destination, m_data, static_cast<size_t>(n));
  return n;
}

int CCurveChannel::GetFill() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_fill;
}

int CCurveChannel::GetCapacity() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_capacity;
}
