/*
 * Passes packet pointers in order through a fixed ring under a lock.
 */
#include "modelcore/device/packetqueue.h"

bool CPacketQueue::Push(BYTE* packet) {
  std::lock_guard<std::mutex> guard(m_lock);
  const int next = (m_write + 1) % kSlots;
  // One slot stays unused, because equal indexes already mean an empty queue.
  if (next == m_read) return false;
  m_ring[static_cast<size_t>(m_write)] = packet;
  m_write = next;
  return true;
}

BYTE* CPacketQueue::Pop() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_read == m_write) return nullptr;
  BYTE* packet = m_ring[static_cast<size_t>(m_read)];
  m_read = (m_read + 1) % kSlots;
  return packet;
}
