#include "modelcore/device/comm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(ProjComm, ByteOrderFollowsTheFlag) {
  CProjComm big;
  EXPECT_TRUE(big.IsBigEndian());
  EXPECT_FALSE(big.IsLittleEndian());
  CProjComm little;
  little.SetCmdByteOrder(TRUE);
  EXPECT_TRUE(little.IsLittleEndian());
  const CProjComm copy = little;
  EXPECT_TRUE(copy.IsLittleEndian());

  BYTE b[4] = {};
  big.CPU2Peer16U(0x1234, b);
  EXPECT_EQ(b[0], 0x12);
  EXPECT_EQ(b[1], 0x34);
  EXPECT_EQ(big.Peer2CPU16U(b), 0x1234);
  little.CPU2Peer16U(0x1234, b);
  EXPECT_EQ(b[0], 0x34);
  EXPECT_EQ(b[1], 0x12);
  EXPECT_EQ(little.Peer2CPU16U(b), 0x1234);

  big.CPU2Peer32U(0x12345678u, b);
  EXPECT_EQ(std::vector<BYTE>(b, b + 4), (std::vector<BYTE>{0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(big.Peer2CPU32U(b), 0x12345678u);
  little.CPU2Peer32U(0x12345678u, b);
  EXPECT_EQ(std::vector<BYTE>(b, b + 4), (std::vector<BYTE>{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(little.Peer2CPU32U(b), 0x12345678u);

  big.CPU2PeerFloat(1.5f, b);  // 0x3FC00000
  EXPECT_EQ(std::vector<BYTE>(b, b + 4), (std::vector<BYTE>{0x3F, 0xC0, 0x00, 0x00}));
  EXPECT_EQ(big.Peer2CPUFloat(b), 1.5f);
  little.CPU2PeerFloat(-2.0f, b);  // 0xC0000000
  EXPECT_EQ(std::vector<BYTE>(b, b + 4), (std::vector<BYTE>{0x00, 0x00, 0x00, 0xC0}));
  EXPECT_EQ(little.Peer2CPUFloat(b), -2.0f);
}

TEST(ProjComm, CrcIsModbusStoredLowByteFirst) {
  EXPECT_EQ(CProjComm::CalcCmdCRC("123456789", 9), 0x4B37);
  EXPECT_EQ(CProjComm::CalcCmdCRC("", 0), 0xFFFF);
  const BYTE frame[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A};
  EXPECT_EQ(CProjComm::CalcCmdCRC(frame, sizeof frame), 0xCDC5);
  for (BOOL little : {FALSE, TRUE}) {
    CProjComm c;
    c.SetCmdByteOrder(little);
    BYTE out[2];
    c.PutCmdCRC(0x4B37, out);
    EXPECT_EQ(out[0], 0x37);
    EXPECT_EQ(out[1], 0x4B);
    EXPECT_EQ(c.GetCmdCRC(out), 0x4B37);
    EXPECT_EQ(c.GetCmdCRC(nullptr), 0xFFFF);
  }
}

TEST(ProjComm, CountStrLengthStaysWithinTheLimit) {
  const BYTE terminated[] = {0x41, 0x42, 0x43, 0x00};
  const BYTE longer[] = {0x41, 0x42, 0x43, 0x44, 0x00};
  EXPECT_EQ(CProjComm::CountStrLength(terminated, 4), 4);
  EXPECT_EQ(CProjComm::CountStrLength(longer, 4), -1);
  EXPECT_EQ(CProjComm::CountStrLength(longer, 5), 5);
  EXPECT_EQ(CProjComm::CountStrLength(terminated + 3, 1), 1);
  EXPECT_EQ(CProjComm::CountStrLength(terminated, 0), -1);
  // A heap buffer of exactly the limit: ASan would catch a read past it.
  std::vector<BYTE> exact(3, 0x41);
  EXPECT_EQ(CProjComm::CountStrLength(exact.data(), 3), -1);
}

TEST(ProjCommMemAlloc, SizeClasses) {
  CProjCommMemAlloc a;
  UINT smaller = 0;
  for (UINT block = 32; block <= 16384; block *= 2) {
    const ULONG largest = block - 4;
    // Two fresh blocks of one class lie one block size apart.
    BYTE* p = static_cast<BYTE*>(a.Alloc(largest));
    BYTE* q = static_cast<BYTE*>(a.Alloc(largest));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q - p, static_cast<ptrdiff_t>(block)) << block;
    std::memset(p, 0xAB, largest);
    a.Free(q);
    // The smallest size of the class reuses the freed block, one byte more does not.
    if (block < 16384) {
      void* next = a.Alloc(largest + 1);
      EXPECT_NE(next, q) << block;
      a.Free(next);
    }
    EXPECT_EQ(a.Alloc(smaller + 1), q) << block;
    smaller = largest;
  }
  EXPECT_NE(a.Alloc(16380), nullptr);
  EXPECT_EQ(a.Alloc(16381), nullptr);
  EXPECT_EQ(a.Alloc(0xFFFFFFFFu), nullptr);
}

TEST(ProjCommMemAlloc, Alloc28And29UseDifferentPools) {
  CProjCommMemAlloc a;
  void* p = a.Alloc(28);
  a.Free(p);
  EXPECT_NE(a.Alloc(29), p);
  EXPECT_EQ(a.Alloc(1), p);
}

TEST(ProjCommMemAlloc, ForeignAndRepeatedFreesAreIgnored) {
  CProjCommMemAlloc a;
  CProjCommMemAlloc other;
  BYTE* p = static_cast<BYTE*>(a.Alloc(100));
  BYTE* mine = static_cast<BYTE*>(other.Alloc(100));
  std::vector<BYTE> heap(64);
  a.Free(nullptr);
  a.Free(heap.data() + 4);
  a.Free(mine);   // another allocator's block
  a.Free(p + 4);  // inside a block, not its start
  a.Free(p);
  a.Free(p);  // twice: must not enter the free list twice
  void* x = a.Alloc(100);
  void* y = a.Alloc(100);
  EXPECT_EQ(x, p);
  EXPECT_NE(y, p);
  other.Free(mine);
  EXPECT_EQ(other.Alloc(100), mine);
}

TEST(ProjCommMemAlloc, ChunksGrowOnDemandAndKeepContents) {
  CProjCommMemAlloc a;
  constexpr ULONG kSize = 16000;  // the 16384-byte class: 4 blocks per 64 KiB chunk
  std::vector<BYTE*> blocks;
  for (int i = 0; i < 10; ++i) {
    auto* b = static_cast<BYTE*>(a.Alloc(kSize));
    ASSERT_NE(b, nullptr) << i;
    std::memset(b, i + 1, kSize);  // written before the next chunk is added
    blocks.push_back(b);
  }
  // Blocks of one chunk lie one block apart; every fifth block starts a new chunk,
  // which shares no byte with an earlier one (where it lies is the heap's choice).
  // Chunks are separate allocations, so their places are compared as addresses.
  constexpr ptrdiff_t kBlock = 16384, kChunk = 4 * kBlock;
  const auto distance = [](const BYTE* a, const BYTE* b) {
    const auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
    return x > y ? x - y : y - x;
  };
  for (size_t i = 1; i < blocks.size(); ++i) {
    if (i % 4 != 0) {
      EXPECT_EQ(blocks[i] - blocks[i - 1], kBlock) << i;
      continue;
    }
    for (size_t first = 0; first < i; first += 4)
      EXPECT_GE(distance(blocks[i], blocks[first]), static_cast<std::uintptr_t>(kChunk))
          << i << " against the chunk of " << first;
  }
  // Growing never moved or overwrote what the earlier blocks hold.
  for (size_t i = 0; i < blocks.size(); ++i)
    for (ULONG k = 0; k < kSize; ++k) ASSERT_EQ(blocks[i][k], static_cast<BYTE>(i + 1)) << i << " " << k;
  for (BYTE* b : blocks) a.Free(b);
}

TEST(ProjCommMemAlloc, SharedBetweenThreads) {
  CProjCommMemAlloc a;
  auto worker = [&a](BYTE tag) {
    for (int round = 0; round < 2000; ++round) {
      const ULONG size = 20 + (round * 37) % 600;
      auto* p = static_cast<BYTE*>(a.Alloc(size));
      ASSERT_NE(p, nullptr);
      std::memset(p, tag, size);
      for (ULONG i = 0; i < size; ++i) ASSERT_EQ(p[i], tag);
      a.Free(p);
    }
  };
  std::thread t1(worker, BYTE{0x11});
  std::thread t2(worker, BYTE{0x22});
  std::thread t3(worker, BYTE{0x33});
  t1.join();
  t2.join();
  t3.join();
}

}  // namespace
