/*
 * Converts numbers to and from a peer whose byte order m_littleEndian gives, handles command CRCs,
 * and hands out memory blocks from pools. The conversions use shifts, so the CPU's own byte order
 * plays no part. Each pool keeps a free list of blocks of one size and cuts up a new chunk when
 * the list is empty. Alloc and Free share these lists and the chunk map under m_lock.
 */
#include "modelcore/device/comm.h"

#include <bit>
#include <cstring>
#include <new>

void CProjComm::CPU2Peer16U(unsigned short value, BYTE* out) const {
  if (m_littleEndian) {
    out[0] = static_cast<BYTE>(value);
    out[1] = static_cast<BYTE>(value >> 8);
  } else {
    out[0] = static_cast<BYTE>(value >> 8);
    out[1] = static_cast<BYTE>(value);
  }
}

void CProjComm::CPU2Peer32U(unsigned int value, BYTE* out) const {
  for (int i = 0; i < 4; ++i) {
    // The shifts run 0, 8, 16, 24 for a little-endian peer and 24, 16, 8, 0 otherwise, so
    // 0x11223344 starts with 0x44 or with 0x11.
    const int shift = m_littleEndian ? 8 * i : 8 * (3 - i);
    out[i] = static_cast<BYTE>(value >> shift);
  }
}

// The bit pattern is sent, not a converted number: 1.0f travels as 0x3F800000 in the peer's byte
// order.
void CProjComm::CPU2PeerFloat(float value, BYTE* out) const { CPU2Peer32U(std::bit_cast<unsigned int>(value), out); }

unsigned short CProjComm::Peer2CPU16U(const BYTE* in) const {
  return static_cast<unsigned short>(m_littleEndian ? in[0] | in[1] << 8 : in[0] << 8 | in[1]);
}

unsigned int CProjComm::Peer2CPU32U(const BYTE* in) const {
  unsigned int v = 0;
  for (int i = 0; i < 4; ++i) {
    const int shift = m_littleEndian ? 8 * i : 8 * (3 - i);
    v |= static_cast<unsigned int>(in[i]) << shift;
  }
  return v;
}

float CProjComm::Peer2CPUFloat(const BYTE* in) const { return std::bit_cast<float>(Peer2CPU32U(in)); }

unsigned short CProjComm::GetCmdCRC(const BYTE* in) const {
  // A CRC is stored low byte first whatever m_littleEndian says, as in PutCmdCRC.
  if (!in) return 0xFFFF;
  return static_cast<unsigned short>(in[0] | in[1] << 8);
}

void CProjComm::PutCmdCRC(unsigned short crc, BYTE* out) const {
  out[0] = static_cast<BYTE>(crc);
  out[1] = static_cast<BYTE>(crc >> 8);
}

unsigned short CProjComm::CalcCmdCRC(const void* data, ULONG length) {
  // CRC-16 with the reflected polynomial 0xA001 and start value 0xFFFF, as Modbus uses it. Null or
  // empty data gives the start value.
  unsigned short crc = 0xFFFF;
  if (!data) return crc;
  const auto* p = static_cast<const BYTE*>(data);
  for (ULONG i = 0; i < length; ++i) {
    crc ^= p[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<unsigned short>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

// The count includes the terminator: "AB" and its zero give 3. With a limit of 2 the zero is not
// reached and the result is -1.
int CProjComm::CountStrLength(const BYTE* text, int limit) {
  if (!text) return -1;
  for (int i = 0; i < limit; ++i) {
    if (text[i] == 0) return i + 1;
  }
  return -1;
}

namespace {

constexpr UINT kChunkBytes = 65536;
constexpr UINT kHeaderBytes = 4;
// Where a free block keeps the link to the next one: past the header, aligned.
constexpr UINT kLinkOffset = 8;
constexpr uint32_t kTagBase = 0x434D5000u;

// A block in use carries this tag in its header, a free one carries zero; Free relies on the
// difference.
uint32_t Tag(int pool) { return kTagBase | static_cast<uint32_t>(pool); }

// The link lies in the caller's data area, so it is valid only while the block is free.
BYTE* NextFree(const BYTE* block) {
  BYTE* next;
  std::memcpy(&next, block + kLinkOffset, sizeof next);
  return next;
}

void SetNextFree(BYTE* block, BYTE* next) { std::memcpy(block + kLinkOffset, &next, sizeof next); }

}  // namespace

CProjCommMemAlloc::CProjCommMemAlloc() {
  for (int i = 0; i < kPools; ++i) {
    // Pool 0 cuts 65536 / 32 = 2048 blocks from a chunk, and each further pool half as many of
    // twice the size.
    m_pools[i].blockSize = 32u << i;
    m_pools[i].blocksPerChunk = kChunkBytes / m_pools[i].blockSize;
  }
}

CProjCommMemAlloc::~CProjCommMemAlloc() = default;

// Call with m_lock held.
BYTE* CProjCommMemAlloc::TakeBlock(int index) {
  Pool& pool = m_pools[index];
  if (!pool.freeList) {
    std::unique_ptr<BYTE[]> chunk(new (std::nothrow) BYTE[kChunkBytes]);
    if (!chunk) return nullptr;
    // Both containers get their room before any block is linked. If one throws, the chunk is freed
    // with no free list pointing into it, and the later push_back cannot fail.
    try {
      m_chunks.reserve(m_chunks.size() + 1);
      m_chunkPool.emplace(reinterpret_cast<uintptr_t>(chunk.get()), index);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    // Linked so that the chunk's blocks are handed out in address order.
    for (UINT i = pool.blocksPerChunk; i-- > 0;) {
      BYTE* block = chunk.get() + i * pool.blockSize;
      std::memset(block, 0, kHeaderBytes);
      SetNextFree(block, pool.freeList);
      pool.freeList = block;
    }
    m_chunks.push_back(std::move(chunk));
  }
  BYTE* block = pool.freeList;
  pool.freeList = NextFree(block);
  return block;
}

void* CProjCommMemAlloc::Alloc(ULONG size) {
  // The smallest block that holds the size plus the header wins: 28 bytes fit a 32-byte block, 29
  // need the next pool. A size too big for the last pool gives null.
  int index = 0;
  while (index < kPools && size > m_pools[index].blockSize - kHeaderBytes) ++index;
  if (index == kPools) return nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  BYTE* block = TakeBlock(index);
  if (!block) return nullptr;
  const uint32_t tag = Tag(index);
  std::memcpy(block, &tag, sizeof tag);
  return block + kHeaderBytes;
}

void CProjCommMemAlloc::Free(const void* p) {
  if (!p) return;
  // Work on the address only: nothing is read before it is known to lie inside
  // one of our chunks at the start of a block.
  const uintptr_t addr = reinterpret_cast<uintptr_t>(p) - kHeaderBytes;
  std::lock_guard<std::mutex> guard(m_lock);
  // This finds the first chunk that starts above the address, so the one before it is the only one
  // that can contain it.
  auto it = m_chunkPool.upper_bound(addr);
  if (it == m_chunkPool.begin()) return;
  --it;
  const uintptr_t start = it->first;
  const int index = it->second;
  Pool& pool = m_pools[index];
  // With 64-byte blocks an offset of 128 is accepted, while 130 points inside a block and is
  // ignored.
  if (addr - start >= kChunkBytes || (addr - start) % pool.blockSize != 0) return;
  BYTE* block = reinterpret_cast<BYTE*>(addr);
  uint32_t tag;
  std::memcpy(&tag, block, sizeof tag);
  if (tag != Tag(index)) return;  // already free
  // The cleared tag makes a repeated Free do nothing while the block is still on the list.
  std::memset(block, 0, kHeaderBytes);
  SetNextFree(block, pool.freeList);
  pool.freeList = block;
}
