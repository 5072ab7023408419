// Byte order and CRC of the serial register protocol's frames, and the pooled
// allocator that the serial programs take their frame buffers from.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/wintypes.h"

// Converts between the PC's byte order and the peer's (big-endian unless told
// otherwise). The frame CRC is stored low byte first whatever the byte order.
class CProjComm {
 public:
  void SetCmdByteOrder(BOOL littleEndian) { m_littleEndian = littleEndian ? TRUE : FALSE; }
  BOOL IsLittleEndian() const { return m_littleEndian; }
  BOOL IsBigEndian() const { return !m_littleEndian; }

  void CPU2Peer16U(unsigned short value, BYTE* out) const;
  void CPU2Peer32U(unsigned int value, BYTE* out) const;
  // The value's IEEE-754 bits in the peer's order.
  void CPU2PeerFloat(float value, BYTE* out) const;
  unsigned short Peer2CPU16U(const BYTE* in) const;
  unsigned int Peer2CPU32U(const BYTE* in) const;
  float Peer2CPUFloat(const BYTE* in) const;

  // The CRC stored at in, low byte first; 0xFFFF for null.
  unsigned short GetCmdCRC(const BYTE* in) const;
  void PutCmdCRC(unsigned short crc, BYTE* out) const;
  // CRC-16/MODBUS of the bytes; 0xFFFF for none.
  static unsigned short CalcCmdCRC(const void* data, ULONG length);
  // Length with terminator of the NUL-terminated text within text[0 .. limit - 1],
  // or -1 when there is no NUL there. Reads no byte beyond the limit.
  static int CountStrLength(const BYTE* text, int limit);

 private:
  BOOL m_littleEndian = FALSE;
};

// A thread-safe allocator of frame buffers from ten pools of fixed-size blocks
// (32 to 16384 bytes, 64 KiB chunks). Each block starts with a 4-byte tag naming
// its pool; the caller gets the bytes after it, so the largest request is 16380.
class CProjCommMemAlloc {
 public:
  static constexpr int kPools = 10;

  CProjCommMemAlloc();
  CProjCommMemAlloc(const CProjCommMemAlloc&) = delete;
  CProjCommMemAlloc& operator=(const CProjCommMemAlloc&) = delete;
  // Frees every chunk, whether or not its blocks were freed.
  ~CProjCommMemAlloc();

  // At least size bytes from the first pool large enough, or null when none is
  // or memory is exhausted.
  void* Alloc(ULONG size);
  // Returns a block to its pool. Null, addresses that are not a block handed out
  // by this allocator, and blocks already freed are ignored.
  void Free(const void* block);

 private:
  struct Pool {
    UINT blockSize = 0;
    UINT blocksPerChunk = 0;
    BYTE* freeList = nullptr;  // linked through the free blocks themselves
  };
  BYTE* TakeBlock(int pool);

  std::mutex m_lock;
  Pool m_pools[kPools];
  std::vector<std::unique_ptr<BYTE[]>> m_chunks;
  std::map<uintptr_t, int> m_chunkPool;  // chunk start -> pool index
};
