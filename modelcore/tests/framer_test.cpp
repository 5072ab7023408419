/*
 * Checks the function that looks at the received bytes and decides on a single next step: wait for
 * more, throw bytes away, or take a frame. A frame is two header bytes, a two-byte length LEN and
 * LEN more bytes. The function reports the action and a byte count, and leaves the buffer itself
 * to the caller.
 */
#include "modelcore/device/framer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
  const char* what;
  std::vector<BYTE> rx;
  bool littleEndian;
  ProjFrameStep::Action action;
  int count;
};

TEST(ProjFramer, OneDecisionPerPass) {
  // A frame counts 4 + LEN bytes: LEN 3 gives 7, and the 0xEE behind it is left for the next pass.
  // The longest LEN, 0x07FC = 2044, makes 2048 bytes in all. With a longer LEN just the two header
  // bytes go, so the search resumes right behind them.
  const Case cases[] = {
      {"empty", {}, false, ProjFrameStep::Wait, 0},
      {"garbage without H1", {0x11, 0x22, 0x33}, false, ProjFrameStep::Discard, 3},
      {"garbage before a frame", {0x11, 0x22, 0xA5, 0x5A, 0x00, 0x01, 0x85}, false, ProjFrameStep::Discard, 2},
      {"lone H1 waits", {0xA5}, false, ProjFrameStep::Wait, 0},
      {"bytes before a lone H1 go unreported", {0x11, 0x22, 0xA5}, false, ProjFrameStep::Drop, 2},
      {"H1 not followed by H2", {0xA5, 0x11, 0xA5, 0x5A}, false, ProjFrameStep::Discard, 1},
      {"H1 H1 H2 drops the first", {0xA5, 0xA5, 0x5A}, false, ProjFrameStep::Discard, 1},
      {"header without LEN waits", {0xA5, 0x5A, 0x00}, false, ProjFrameStep::Wait, 0},
      {"LEN 3000 loses its header", {0xA5, 0x5A, 0x0B, 0xB8, 0x82}, false, ProjFrameStep::Discard, 2},
      {"LEN 2044 is the largest", {0xA5, 0x5A, 0x07, 0xFC}, false, ProjFrameStep::Wait, 0},
      {"LEN 2045 is too long", {0xA5, 0x5A, 0x07, 0xFD}, false, ProjFrameStep::Discard, 2},
      {"part of a frame waits", {0xA5, 0x5A, 0x00, 0x03, 0x82, 0x00}, false, ProjFrameStep::Wait, 0},
      {"whole frame", {0xA5, 0x5A, 0x00, 0x03, 0x82, 0x00, 0x10, 0xEE}, false, ProjFrameStep::Frame, 7},
      {"LEN 0 is a frame of four", {0xA5, 0x5A, 0x00, 0x00}, false, ProjFrameStep::Frame, 4},
      {"little-endian LEN", {0xA5, 0x5A, 0x03, 0x00, 0x82, 0x10, 0x00}, true, ProjFrameStep::Frame, 7},
      {"little-endian LEN 3000", {0xA5, 0x5A, 0xB8, 0x0B}, true, ProjFrameStep::Discard, 2},
  };
  for (const Case& c : cases) {
    // A new object for each case, so that the byte order of one does not carry over to the next.
    CProjComm order;
    order.SetCmdByteOrder(c.littleEndian);
    const ProjFrameStep s = ProjNextFrameStep(c.rx, 0xA5, 0x5A, order);
    EXPECT_EQ(s.action, c.action) << c.what;
    EXPECT_EQ(s.count, c.count) << c.what;
  }
}

TEST(ProjFramer, OtherHeaderBytes) {
  CProjComm order;
  const std::vector<BYTE> rx = {0xA5, 0x5A, 0x12, 0x34, 0x00, 0x01, 0x85};
  EXPECT_EQ(ProjNextFrameStep(rx, 0x12, 0x34, order).action, ProjFrameStep::Discard);
  EXPECT_EQ(ProjNextFrameStep(rx, 0x12, 0x34, order).count, 2);
  // Does what a caller does after Discard 2: without those bytes, the next pass finds the frame.
  const std::vector<BYTE> frame(rx.begin() + 2, rx.end());
  EXPECT_EQ(ProjNextFrameStep(frame, 0x12, 0x34, order).action, ProjFrameStep::Frame);
}

}  // namespace
