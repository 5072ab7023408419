// One trend-chart channel: a window of the newest samples, oldest first, fed by
// the host's trend frames and drawn by the trend-chart widget. Appends, clears
// and copies take the channel's lock; the changed flag is read without it.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/wintypes.h"

class CCurveChannel {
 public:
  static constexpr int kMaxCapacity = 2048;

  // Appends n bytes, dropping the oldest ones the window cannot hold.
  void Append(const BYTE* bytes, int n);
  void Clear();
  // Capacities above kMaxCapacity (or below 0) are ignored; fill is cut to it.
  void SetCapacity(int capacity);
  // Copies min(count, fill) bytes from the start of the window; that number.
  int CopyData(BYTE* destination, int count);

  BOOL IsChanged() const { return m_changed.load(std::memory_order_relaxed); }
  void ClearChanged() { m_changed.store(0, std::memory_order_relaxed); }
  int GetFill();
  int GetCapacity();

 private:
  std::mutex m_lock;
  int m_fill = 0;
  int m_capacity = kMaxCapacity;
  std::atomic<int> m_changed{0};
  BYTE m_data[kMaxCapacity] = {};
};
