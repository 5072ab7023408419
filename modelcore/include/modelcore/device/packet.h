// A packet is one pool block: a u32 head, then the bytes. The head holds the byte
// count, and the top bit marks a run of received bytes that the framer dropped
// (logged, never carried out).
#pragma once

#include <cstdint>
#include <cstring>

#include "modelcore/device/comm.h"

namespace Packet {

inline constexpr uint32_t kDiscarded = 0x80000000u;

// A packet holding a copy of the bytes, or null when the pool has no block.
inline BYTE* Make(CProjCommMemAlloc& pool, const BYTE* bytes, int count, uint32_t flags = 0) {
  auto* p = static_cast<BYTE*>(pool.Alloc(static_cast<ULONG>(count) + 4));
  if (!p) return nullptr;
  const uint32_t head = static_cast<uint32_t>(count) | flags;
  std::memcpy(p, &head, 4);
  std::memcpy(p + 4, bytes, static_cast<size_t>(count));
  return p;
}

inline uint32_t Head(const BYTE* p) {
  uint32_t head;
  std::memcpy(&head, p, 4);
  return head;
}
inline int Count(const BYTE* p) { return static_cast<int>(Head(p) & ~kDiscarded); }
inline bool IsDiscarded(const BYTE* p) { return (Head(p) & kDiscarded) != 0; }
inline const BYTE* Bytes(const BYTE* p) { return p + 4; }

}  // namespace Packet
