// A locked ring of packet pointers between a serial worker and the UI thread.
// One slot always stays free, so at most kSlots - 1 packets wait.
#pragma once

#include <array>
#include <mutex>

#include "platform/wintypes.h"

class CPacketQueue {
 public:
  static constexpr int kSlots = 8192;

  // false when the ring is full; the caller keeps the packet.
  bool Push(BYTE* packet);
  // The oldest packet, or null when the ring is empty.
  BYTE* Pop();

 private:
  std::mutex m_lock;
  std::array<BYTE*, kSlots> m_ring{};
  int m_read = 0;
  int m_write = 0;
};
