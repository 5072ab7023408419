// The receive queue and the frame finder, fed the way the UART interrupt feeds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

extern "C" {
#include "cmd_queue.h"
#include "cmd_queue_probe.h"
}

namespace {

using Bytes = std::vector<qdata>;

// The queue and the frame finder keep their state outside the fixture, so it is reset before each
// test.
class CmdQueue : public ::testing::Test {
 protected:
  void SetUp() override { queue_reset(); }
};

// Pushes `in` in chunks of `chunk` bytes (the queue holds 29) and after each chunk asks
// the finder until the queue is empty; returns the frames it found.
std::vector<Bytes> Feed(const Bytes& in, size_t chunk, qsize buf_len = 100) {
  std::vector<Bytes> frames;
  Bytes buffer(buf_len + 16, 0xEE);  // room behind buf_len shows any write past it
  for (size_t at = 0; at < in.size(); at += chunk) {
    for (size_t n = at; n < in.size() && n < at + chunk; ++n) queue_push(in[n]);
    while (qsize size = queue_find_cmd(buffer.data(), buf_len)) {
      EXPECT_LE(size, buf_len);
      // The frame is copied out because the next call writes into the same buffer.
      frames.emplace_back(buffer.begin(), buffer.begin() + size);
    }
  }
  for (size_t n = buf_len; n < buffer.size(); ++n) EXPECT_EQ(buffer[n], 0xEE) << "written past buf_len at " << n;
  return frames;
}

// A frame A5 5A LEN CMD with `len` - 1 body bytes that hold no header byte.
Bytes Frame(unsigned len, qdata cmd = 0x82) {
  // LEN counts the command and the body but not the first four bytes: Frame(3) is A5 5A 00 03 82
  // 01 02, seven bytes.
  Bytes f{0xA5, 0x5A, qdata(len >> 8), qdata(len & 0xFF), cmd};
  // The remainder stays below 0x50, so neither A5 nor 5A can turn up in the body.
  for (unsigned n = 1; n < len; ++n) f.push_back(qdata(n % 0x50));
  return f;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(CmdQueue, KeepsTwentyNineBytesAndDropsTheRest) {
  // The values 0 to 28 fill the queue and the push of 29 is lost; the pops below show that the
  // oldest bytes are kept.
  for (int n = 0; n < 30; ++n) queue_push(qdata(n));
  EXPECT_EQ(probe_queue_size(), 29);
  for (int n = 0; n < 29; ++n) {
    qdata byte = 0xEE;
    probe_queue_pop(&byte);
    EXPECT_EQ(byte, n);
  }
  EXPECT_EQ(probe_queue_size(), 0);
  // A pop from an empty queue must leave the caller's byte as it was.
  qdata untouched = 0x77;
  probe_queue_pop(&untouched);
  EXPECT_EQ(untouched, 0x77);
}

TEST_F(CmdQueue, IndicesWrapAroundTheSlots) {
  qdata byte = 0;
  // Three rounds move 51 bytes through a queue that holds 29, so the indices have to wrap on the
  // way.
  for (int round = 0; round < 3; ++round) {
    for (int n = 0; n < 17; ++n) queue_push(qdata(round * 17 + n));
    EXPECT_EQ(probe_queue_size(), 17);
    for (int n = 0; n < 17; ++n) {
      probe_queue_pop(&byte);
      EXPECT_EQ(byte, round * 17 + n);
    }
  }
  // This fill starts where the rounds left the indices, not at the first slot; the limit must
  // still be 29.
  for (int n = 0; n < 40; ++n) queue_push(qdata(n));
  EXPECT_EQ(probe_queue_size(), 29);
}

TEST_F(CmdQueue, ResetEmptiesTheQueueAndForgetsAPartFrame) {
  qdata buffer[100];
  for (qdata b : {0xA5, 0x5A, 0x00}) queue_push(b);
  EXPECT_EQ(queue_find_cmd(buffer, 100), 0);  // three bytes of a frame are held
  // These two would complete the frame A5 5A 00 01 01, but the reset comes before the finder sees
  // them.
  for (qdata b : {0x01, 0x01}) queue_push(b);
  queue_reset();
  EXPECT_EQ(probe_queue_size(), 0);
  // The same two bytes again: had the finder kept its three, this would now be reported as a frame
  // of five bytes.
  for (qdata b : {0x01, 0x01}) queue_push(b);
  EXPECT_EQ(queue_find_cmd(buffer, 100), 0);
  EXPECT_EQ(Feed(Frame(1), 29), std::vector<Bytes>{Frame(1)});
}

struct FinderCase {
  const char* name;
  Bytes in;
  std::vector<Bytes> frames;
};

// The parameter is the chunk size that Feed pushes between its calls of the finder.
class FrameFinder : public CmdQueue, public ::testing::WithParamInterface<size_t> {};

TEST_P(FrameFinder, CutsTheStreamIntoFrames) {
  const Bytes crc_frame{0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x10, 0x34, 0x12};
  // Feed's buffer length is 100, so Frame(96) with its 100 bytes just fits and Frame(97) with 101
  // does not.
  const FinderCase cases[] = {
      {"leading byte dropped",
       {0x00, 0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x00},
       {{0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x00}}},
      {"false start, then a frame", {0xA5, 0x11, 0xA5, 0x5A, 0x00, 0x01, 0x01}, {{0xA5, 0x5A, 0x00, 0x01, 0x01}}},
      {"stray A5 before a frame", {0xA5, 0xA5, 0x5A, 0x00, 0x01, 0x01}, {{0xA5, 0x5A, 0x00, 0x01, 0x01}}},
      {"LEN 0 dropped", Cat({{0xA5, 0x5A, 0x00, 0x00}, Frame(2)}), {Frame(2)}},
      {"CRC bytes stay in the frame", crc_frame, {crc_frame}},
      {"frames back to back", Cat({Frame(3), Frame(1), {0x00, 0x5A}, Frame(25)}), {Frame(3), Frame(1), Frame(25)}},
      {"largest frame that fits", Frame(96), {Frame(96)}},
      {"LEN 97 overflows, next frame found", Cat({Frame(97), Frame(4)}), {Frame(4)}},
  };
  // There is no reset between the cases, so a part frame left by one of them would spoil the next.
  for (const FinderCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Feed(c.in, GetParam()), c.frames);
    EXPECT_EQ(probe_queue_size(), 0);
  }
}

// 1 puts a break after each byte, 7 lets breaks fall inside headers and bodies, and 29 fills the
// queue. A larger chunk would lose bytes in the queue itself.
INSTANTIATE_TEST_SUITE_P(ChunkSizes, FrameFinder, ::testing::Values(1, 7, 29));

TEST_F(CmdQueue, FrameIsReturnedByTheCallThatStoresItsLastByte) {
  const Bytes frame = Frame(3);
  qdata buffer[100];
  // Frame(3) has seven bytes: six calls return 0 and the seventh returns 7.
  for (size_t n = 0; n < frame.size(); ++n) {
    queue_push(frame[n]);
    const qsize size = queue_find_cmd(buffer, 100);
    EXPECT_EQ(size, n + 1 == frame.size() ? frame.size() : 0) << "byte " << n;
  }
  EXPECT_EQ(Bytes(buffer, buffer + frame.size()), frame);
}

TEST_F(CmdQueue, BytesAfterAFrameWaitForTheNextCall) {
  // Seven bytes go in: a whole frame of five and the first two of another.
  for (qdata b : Cat({Frame(1), {0xA5, 0x5A}})) queue_push(b);
  qdata buffer[100];
  EXPECT_EQ(queue_find_cmd(buffer, 100), 5);
  EXPECT_EQ(probe_queue_size(), 2);
  // The finder takes the two waiting bytes in and reports nothing yet; the four pushed next
  // complete a frame with LEN 2, six bytes in all.
  EXPECT_EQ(queue_find_cmd(buffer, 100), 0);
  for (qdata b : {0x00, 0x02, 0x90, 0x07}) queue_push(b);
  EXPECT_EQ(queue_find_cmd(buffer, 100), 6);
  EXPECT_EQ(Bytes(buffer, buffer + 6), Bytes({0xA5, 0x5A, 0x00, 0x02, 0x90, 0x07}));
}

TEST(ByteOrderMacros, ReadBigEndianValues) {
  // From offset 1 the bytes 80 00 00 01 set the top bit of the result, the case where a shift done
  // in signed arithmetic would overflow. The macro is checked both as compiled in C, through the
  // probe, and as compiled here.
  const qdata bytes[] = {0x00, 0x80, 0x00, 0x00, 0x01, 0xFF};
  EXPECT_EQ(probe_ptr2u32(bytes + 1), 0x80000001u);
  EXPECT_EQ(PTR2U32(bytes + 1), 0x80000001u);
  EXPECT_EQ(PTR2U32(bytes + 2), 0x000001FFu);
  EXPECT_EQ(PTR2U16(bytes + 1), 0x8000);
  EXPECT_EQ(PTR2U16(bytes + 4), 0x01FF);
}

}  // namespace
