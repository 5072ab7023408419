// The serial worker's decision on the front of its receive buffer: frames, what
// is no frame, and the ACK that a checked CRC owes.
#include <gtest/gtest.h>

#include "commworker.h"
#include "simtest.h"

namespace {

// Each row is one look at the front of the receive buffer, without port or thread. A count
// includes the four bytes of header and LEN: LEN 5 gives 9, and LEN 0 drops 4 and leaves the 0x11
// behind it.
TEST(ReceiveDecision, FramesDiscardsAndAcks) {
  using D = CRxDecision;
  struct Case {
    const char* name;
    Bytes rx;
    // With checked set, the CRC of this front frame was verified on an earlier look, so it is
    // passed on without a second ACK.
    bool crc, ack, checked;
    ProjFrameStep::Action action;
    int count;
    D::Ack reply;
  } cases[] = {
      {"half a frame", {0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00}, true, true, false, ProjFrameStep::Wait, 0, D::NoAck},
      {"no command", {0xA5, 0x5A, 0x00, 0x00, 0x11}, true, true, false, ProjFrameStep::Discard, 4, D::NoAck},
      {"too short for its CRC", {0xA5, 0x5A, 0x00, 0x02, 0x82, 0x00}, true, true, false, ProjFrameStep::Discard, 6,
       D::NoAck},
      {"good CRC", {0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x10, 0xD0, 0x24}, true, true, false, ProjFrameStep::Frame, 9,
       D::AckGood},
      {"wrong CRC", {0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x10, 0xD0, 0x25}, true, true, false,
       ProjFrameStep::Discard, 9, D::AckBad},
      {"wrong CRC, no ACKs", {0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x10, 0xD0, 0x25}, true, false, false,
       ProjFrameStep::Discard, 9, D::NoAck},
      {"checked before", {0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x10, 0xD0, 0x24}, true, true, true,
       ProjFrameStep::Frame, 9, D::NoAck},
      {"a command without CRC", {0xA5, 0x5A, 0x00, 0x02, 0x90, 0x01}, true, true, false, ProjFrameStep::Frame, 6,
       D::NoAck},
      {"CRC off", {0xA5, 0x5A, 0x00, 0x03, 0x82, 0x00, 0x10}, false, true, false, ProjFrameStep::Frame, 7, D::NoAck},
  };
  for (const Case& c : cases) {
    CLinkSettings settings;
    // A CRC length of 0 turns the check off, and then no ACK is owed even with ACKs enabled.
    settings.crcLength = c.crc ? 2 : 0;
    settings.ack = c.ack;
    const CRxDecision d = DecideRx(c.rx, settings, c.checked);
    EXPECT_EQ(d.step.action, c.action) << c.name;
    // While waiting nothing is consumed, so the count is not compared.
    if (c.action != ProjFrameStep::Wait) {
      EXPECT_EQ(d.step.count, c.count) << c.name;
    }
    EXPECT_EQ(d.ack, c.reply) << c.name;
  }
}

}  // namespace
