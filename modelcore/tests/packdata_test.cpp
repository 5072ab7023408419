/*
 * Checks an append-only byte area that hands out addresses, computed as a base address plus the
 * offset of the stored bytes. The plain CProjPackData stores what it is given, while
 * CProjPackDataShared first looks for an equal blob among those it recorded and returns that one's
 * address. Padding, growth, Reset and Release are covered for the plain area, and search order,
 * alignment and in-place rewriting for the shared one. A long pseudo-random run compares the
 * shared area with a simple linear scan.
 */
#include "modelcore/graphics/packdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/exceptions.h"

namespace {

std::vector<BYTE> Bytes(const CProjPackData& a) { return {a.GetData(), a.GetData() + a.GetSize()}; }

TEST(PackData, DefaultsAfterConstruction) {
  CProjPackData a;
  EXPECT_EQ(a.GetAlign(), 4u);
  EXPECT_EQ(a.GetBaseAddress(), 0u);
  EXPECT_EQ(a.GetGrowBy(), 16384u);
  EXPECT_EQ(a.GetSize(), 0u);
  CProjPackDataShared s;
  EXPECT_EQ(s.GetGrowBy(), 524288u);
  EXPECT_EQ(CProjPackData(100).GetGrowBy(), 100u);
}

TEST(PackData, AddReturnsBasePlusOldLength) {
  CProjPackData a(8);
  a.SetBaseAddress(4096);
  const BYTE first[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(a.Add(first, 5), 4096u);
  // A null source stores nothing whatever the length says, and the result is the current end: 4096
  // + 5 = 4101.
  EXPECT_EQ(a.Add(nullptr, 3), 4101u);
  EXPECT_EQ(a.Add(first, 0), 4101u);
  EXPECT_EQ(a.GetSize(), 5u);
  const BYTE one = 9;
  // Length 5 is first padded to 8 with three zeros, so the byte lands at offset 8 and its address
  // is 4096 + 8 = 4104.
  EXPECT_EQ(a.AddAligned(&one, 1), 4104u);
  EXPECT_EQ(Bytes(a), (std::vector<BYTE>{1, 2, 3, 4, 5, 0, 0, 0, 9}));
  EXPECT_EQ(*a.GetData(8), 9);
}

TEST(PackData, FirstBlobAtBaseThenAlignedOneByteBlob) {
  CProjPackData a(16);
  a.SetBaseAddress(4096);
  const BYTE blob[3] = {7, 7, 7};
  EXPECT_EQ(a.Add(blob, 3), 4096u);
  EXPECT_EQ(a.AddAligned(blob, 1), 4100u);
}

struct PadCase {
  UINT length;
  UINT align;
  UINT expectLength;
};

TEST(PackData, PadAppendsZerosToAlignment) {
  // Alignments 0 and 1 add nothing, and an empty area stays empty. Alignment counts from the start
  // of the area and not from the address: length 1 with alignment 8 ends at 100 + 8 = 108, which
  // is no multiple of 8.
  const PadCase cases[] = {{5, 4, 8}, {8, 4, 8}, {0, 4, 0}, {1, 8, 8}, {7, 1, 7}, {5, 0, 5}};
  for (const PadCase& c : cases) {
    CProjPackData a(4);
    a.SetBaseAddress(100);
    a.SetAlign(c.align);
    std::vector<BYTE> ff(c.length, 0xFF);
    a.Add(ff.data(), c.length);
    EXPECT_EQ(a.Pad(), 100u + c.expectLength) << c.length << "/" << c.align;
    ASSERT_EQ(a.GetSize(), c.expectLength);
    for (UINT i = c.length; i < c.expectLength; ++i) EXPECT_EQ(a.GetData()[i], 0);
  }
}

TEST(PackData, AddAlignedOfNullStillPads) {
  CProjPackData a;
  const BYTE six[6] = {1, 1, 1, 1, 1, 1};
  a.Add(six, 6);
  EXPECT_EQ(a.AddAligned(nullptr, 0), 8u);
  EXPECT_EQ(a.GetSize(), 8u);
}

TEST(PackData, AddBytesAppendsZeros) {
  CProjPackData a(1);
  a.SetBaseAddress(10);
  EXPECT_EQ(a.AddBytes(0), 10u);
  EXPECT_EQ(a.AddBytes(3), 10u);
  EXPECT_EQ(a.AddBytes(2), 13u);
  EXPECT_EQ(Bytes(a), std::vector<BYTE>(5, 0));
}

TEST(PackData, BaseChangeAffectsLaterAddressesOnly) {
  CProjPackData a;
  const BYTE b[4] = {1, 2, 3, 4};
  EXPECT_EQ(a.Add(b, 4), 0u);
  a.SetBaseAddress(1000);
  // The base is added when an address is returned, so the second blob at offset 4 gives 1000 + 4,
  // and the address handed out earlier is not adjusted.
  EXPECT_EQ(a.Add(b, 4), 1004u);
}

TEST(PackData, ResetKeepsNothingReleaseFrees) {
  CProjPackData a;
  const BYTE b[4] = {1, 2, 3, 4};
  a.Add(b, 4);
  a.Reset();
  EXPECT_EQ(a.GetSize(), 0u);
  // Reset sets the length to zero but keeps the buffer, whereas Release below gives the buffer up
  // as well. Both leave the area ready for further appends.
  EXPECT_NE(a.GetData(), nullptr);
  EXPECT_EQ(a.Add(b, 2), 0u);
  a.Release();
  EXPECT_EQ(a.GetSize(), 0u);
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(a.Add(b, 4), 0u);
  EXPECT_EQ(Bytes(a), (std::vector<BYTE>{1, 2, 3, 4}));
}

TEST(PackData, ManySmallAppendsKeepContent) {
  CProjPackData a(0);  // no growth step: each growth is what the append needs or half the size
  std::vector<BYTE> expect;
  for (int i = 0; i < 1000; ++i) {
    const BYTE v = static_cast<BYTE>(i);
    EXPECT_EQ(a.Add(&v, 1), static_cast<UINT>(i));
    expect.push_back(v);
  }
  EXPECT_EQ(Bytes(a), expect);
}

TEST(PackData, AppendBeyondFourGigabytesRaisesMemoryExceptionAndKeepsArea) {
  CProjPackData a;
  const BYTE b[4] = {1, 2, 3, 4};
  a.Add(b, 4);
  // In 32 bits, 4 + 0xFFFFFFFF would wrap to 3 and look like a small request. The overflow has to
  // be noticed before the length or the buffer changes.
  EXPECT_THROW(a.AddBytes(0xFFFFFFFFu), CMemoryException);
  EXPECT_EQ(Bytes(a), (std::vector<BYTE>{1, 2, 3, 4}));
}

TEST(PackDataShared, SameBlobTwiceIsStoredOnce) {
  CProjPackDataShared s(64);
  const char ten[] = "0123456789";
  EXPECT_EQ(s.Add(ten, 10), 0u);
  EXPECT_EQ(s.Add(ten, 10), 0u);
  EXPECT_EQ(s.GetSize(), 10u);
  EXPECT_EQ(s.Add(ten, 9), 10u);  // a prefix is another blob
  EXPECT_EQ(s.GetSize(), 19u);
}

TEST(PackDataShared, AlignedSearchSkipsUnalignedCopies) {
  CProjPackDataShared s(64);
  const BYTE one = 0xAA;
  const char ten[] = "abcdefghij";
  s.Add(&one, 1);
  EXPECT_EQ(s.Add(ten, 10), 1u);
  // The copy at offset 1 does not count for an aligned request. The length 11 is padded to 12 and
  // a second copy is stored there, ending at 22.
  EXPECT_EQ(s.AddAligned(ten, 10), 12u);
  EXPECT_EQ(s.GetSize(), 22u);
  EXPECT_EQ(s.AddAligned(ten, 10), 12u);
  EXPECT_EQ(s.Add(ten, 10), 1u);  // the first copy still matches plain Add
  EXPECT_EQ(s.GetSize(), 22u);
}

TEST(PackDataShared, RepeatedBlobKeepsAddressWithBase) {
  CProjPackDataShared s(64);
  s.SetBaseAddress(100);
  const BYTE x[3] = {1, 2, 3};
  const BYTE y[3] = {4, 5, 6};
  EXPECT_EQ(s.Add(x, 3), 100u);
  EXPECT_EQ(s.Add(y, 3), 103u);
  EXPECT_EQ(s.Add(y, 3), 103u);
  EXPECT_EQ(s.Add(x, 3), 100u);
}

TEST(PackDataShared, NullOrEmptyStoresNothingAndDoesNotPad) {
  CProjPackDataShared s(64);
  const BYTE x = 1;
  s.Add(&x, 1);
  // Unlike the plain area, which pads even for a null blob, the shared one leaves the length at 1.
  EXPECT_EQ(s.AddAligned(nullptr, 4), 1u);
  EXPECT_EQ(s.Add(&x, 0), 1u);
  EXPECT_EQ(s.GetSize(), 1u);
}

TEST(PackDataShared, BytesOutsideTheBlobListNeverMatch) {
  CProjPackDataShared s(64);
  const BYTE b[4] = {9, 9, 9, 9};
  // The qualified call bypasses the shared override, so the bytes enter the buffer without a
  // record and the next Add stores them again at offset 4.
  s.CProjPackData::Add(b, 4);
  EXPECT_EQ(s.Add(b, 4), 4u);
}

TEST(PackDataShared, MatchUsesCurrentBufferBytes) {
  CProjPackDataShared s(64);
  const BYTE a[4] = {1, 2, 3, 4};
  const BYTE b[4] = {5, 6, 7, 8};
  s.Add(a, 4);
  // Callers may rewrite stored bytes through GetData. A match must follow what the buffer holds
  // now, so a key remembered from the time of storing is not enough.
  std::memcpy(s.GetData(0), b, 4);
  EXPECT_EQ(s.Add(b, 4), 0u);
  EXPECT_EQ(s.Add(a, 4), 4u);
}

TEST(PackDataShared, RewrittenBlobsMatchTheFirstEqualOneInStoringOrder) {
  CProjPackDataShared s(64);
  const BYTE a[4] = {1, 2, 3, 4};
  const BYTE b[4] = {5, 6, 7, 8};
  const BYTE c[4] = {9, 9, 9, 9};
  s.Add(a, 4);
  s.Add(b, 4);
  s.Add(c, 4);
  // After both copies the blobs at offsets 0, 4 and 8 all hold b, and the lowest one must win. The
  // bytes of c are then nowhere in the area, so c is appended at 12.
  std::memcpy(s.GetData(8), b, 4);  // the third blob now equals the second
  std::memcpy(s.GetData(0), b, 4);  // and the first too
  EXPECT_EQ(s.Add(b, 4), 0u);
  EXPECT_EQ(s.Add(c, 4), 12u);
}

TEST(PackDataShared, BytesWrittenAfterASearchThatStoredNothingStillCount) {
  CProjPackDataShared s(64);
  const BYTE a[4] = {1, 2, 3, 4};
  const BYTE b[4] = {5, 6, 7, 8};
  s.Add(a, 4);
  BYTE* held = s.GetData(0);
  EXPECT_EQ(s.Add(a, 4), 0u);  // found: nothing appended, the pointer stays valid
  std::memcpy(held, b, 4);
  EXPECT_EQ(s.Add(b, 4), 0u);
  EXPECT_EQ(s.Add(a, 4), 4u);
}

// Many blobs of a few sizes over a small alphabet, so that most repeat, added
// plain and aligned over a base address, with now and then a blob rewritten in
// place: every address and the final bytes are those of a scan over all
// earlier blobs in storing order.
TEST(PackDataShared, FindsWhatAScanOverEveryEarlierBlobFinds) {
  struct Stored {
    UINT offset, size;
  };
  CProjPackDataShared s(0);
  s.SetBaseAddress(4096);
  std::vector<BYTE> mirror;
  std::vector<Stored> stored;
  uint32_t seed = 7;
  // A fixed seed makes a failure repeatable. The low 8 bits are shifted out because they repeat
  // with short periods in a generator of this kind.
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int i = 0; i < 6000; ++i) {
    BYTE blob[12];
    const UINT n = 1 + next(12);
    // Short blobs draw from three byte values and blobs of four or more bytes from two, which
    // keeps repeats frequent at the longer sizes too.
    for (UINT k = 0; k < n; ++k) blob[k] = static_cast<BYTE>(next(n < 4 ? 3 : 2));
    const bool aligned = next(2) == 0;
    UINT expect = 0;
    bool found = false;
    for (const Stored& b : stored) {
      if (b.size == n && (!aligned || b.offset % 4 == 0) && std::memcmp(mirror.data() + b.offset, blob, n) == 0) {
        expect = 4096 + b.offset;
        found = true;
        break;
      }
    }
    if (!found) {
      // Rounds up to a multiple of 4, for example 5 to 8. It happens only on a miss, since a hit
      // must not change the length.
      if (aligned) mirror.resize((mirror.size() + 3) / 4 * 4, 0);
      expect = 4096 + static_cast<UINT>(mirror.size());
      stored.push_back({static_cast<UINT>(mirror.size()), n});
      mirror.insert(mirror.end(), blob, blob + n);
    }
    ASSERT_EQ(aligned ? s.AddAligned(blob, n) : s.Add(blob, n), expect) << i;
    // Rewrites a random blob with the start of the first one, in the area and the mirror alike.
    // The smaller of the two sizes keeps the copy inside the chosen blob, and GetData is asked
    // afresh because appends may have moved the buffer.
    if (i % 331 == 0) {
      const Stored& b = stored[next(static_cast<uint32_t>(stored.size()))];
      std::memcpy(s.GetData(b.offset), mirror.data() + stored.front().offset, std::min(b.size, stored.front().size));
      std::memcpy(mirror.data() + b.offset, mirror.data() + stored.front().offset,
                  std::min(b.size, stored.front().size));
    }
  }
  EXPECT_EQ(Bytes(s), mirror);
}

TEST(PackDataShared, ResetAndReleaseForgetStoredBlobs) {
  CProjPackDataShared s(64);
  const BYTE a[4] = {1, 2, 3, 4};
  // Eight bytes here put a at offset 8. If Reset kept that record, the later Add of a could answer
  // 8 where 4 is expected.
  const BYTE b[8] = {5, 6, 7, 8, 5, 6, 7, 8};
  s.Add(b, 8);
  s.Add(a, 4);
  s.Reset();
  EXPECT_EQ(s.Add(b, 4), 0u);  // the stale record of a at offset 8 is gone
  EXPECT_EQ(s.Add(a, 4), 4u);
  s.Release();
  EXPECT_EQ(s.Add(a, 4), 0u);
  EXPECT_EQ(s.GetSize(), 4u);
}

TEST(PackDataShared, ManyDistinctBlobsBeyondOneListStep) {
  CProjPackDataShared s(0);
  for (UINT i = 0; i < 1500; ++i) EXPECT_EQ(s.Add(&i, 4), 4 * i);
  for (UINT i = 0; i < 1500; i += 97) EXPECT_EQ(s.Add(&i, 4), 4 * i);
  EXPECT_EQ(s.GetSize(), 6000u);
}

TEST(PackDataShared, VirtualAddThroughBase) {
  CProjPackDataShared s(64);
  // Code that knows only the base class must get the sharing too. The aligned call finds the copy
  // at offset 0, so the length stays 2 without padding.
  CProjPackData& base = s;
  const BYTE a[2] = {1, 2};
  EXPECT_EQ(base.Add(a, 2), 0u);
  EXPECT_EQ(base.Add(a, 2), 0u);
  EXPECT_EQ(base.AddAligned(a, 2), 0u);
  EXPECT_EQ(s.GetSize(), 2u);
}

}  // namespace
