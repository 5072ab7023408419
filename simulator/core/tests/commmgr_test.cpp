/*
 * Drives the serial command handling from two sides: frames handed straight to Dispatch with the
 * port closed, and bytes sent through a pseudo-terminal to the open port. Both fixtures load a
 * small register image, and results are judged by the register values, the trend channels, the
 * bytes that come back and the lines a recording log window receives. The closed-port tests run on
 * one thread and can inspect the result at once. With the port open a worker frames and
 * acknowledges the input, and the frames are carried out only while the UI event loop runs, so
 * those tests wait for bytes or lines first. The channel buffer and the packet queue are also
 * tested alone, for their limits.
 */
#include <gtest/gtest.h>

#include "modelcore/core/reporter.h"
#include "platform/velcomport.h"
#include "simcore/commmgr.h"
#include "simtest.h"

namespace {

// Appends the CRC of everything behind the four bytes of header and LEN, low byte first whatever
// the link's byte order. LEN is not adjusted: where the CRC belongs to the frame, the caller's LEN
// must already count it, as in LEN 5 for command, two address bytes and two CRC bytes.
Bytes WithCrc(Bytes frame) {
  const unsigned short crc = CProjComm::CalcCmdCRC(frame.data() + 4, static_cast<ULONG>(frame.size() - 4));
  frame.push_back(static_cast<BYTE>(crc));
  frame.push_back(static_cast<BYTE>(crc >> 8));
  return frame;
}

// Wires log, link and registers together without opening a port. The image is global to the
// register API, so it is set for each test and taken away again afterwards.
class Link : public ::testing::Test {
 protected:
  void SetUp() override {
    TestCoreApp();
    log.SetWindow(&window);
    comm.SetLogSink(&log);
    // The addresses run on from 0x10 to 0x14 so that multi-register commands can cross types; the
    // gap, the write-only register and 0xFF0E are there to be refused or left unanswered.
    t.Add(0x0010, PRJ_REG_TYPE_U16, R | W, 0x1234, 0, 0xFFFF);
    t.AddF(0x0011, R | W, 0.0f, -10.0f, 10.0f);
    t.Add(0x0012, PRJ_REG_TYPE_U8, R | W, 0, 0, 100);
    // Limits are passed as raw bits, so the S8 minimum of -100 goes in as the byte 0x9C.
    t.Add(0x0013, PRJ_REG_TYPE_S8, R | W, 0, static_cast<uint8_t>(-100), 100);
    t.AddStr(0x0014, R | W, 8, "ab");
    t.Add(0x0016, PRJ_REG_TYPE_U8, R | W, 0, 0, 100);  // 0x0015 is a gap
    t.Add(0x0017, PRJ_REG_TYPE_U8, W, 0, 0, 100);      // not readable
    t.Add(0xFF0E, PRJ_REG_TYPE_U16, R | W, 0, 0, 0xFFFF);
    ASSERT_TRUE(t.Load(regs, &env));
    RegApiSetImage(&regs);
  }
  void TearDown() override {
    // Closes the link while the registers are still in place, and only then removes the image.
    comm.Close();
    RegApiSetImage(nullptr);
  }
  int Int(int addr) {
    // No test here expects -1, so a read that leaves v untouched cannot pass for a right value.
    int v = -1;
    RegGetInt(addr, &v);
    return v;
  }
  // Carries out one frame with the port closed; the lines it logs.
  std::vector<TestLogWindow::Line> Run(const Bytes& frame) {
    // Starts from an empty list so that index 0 is this frame's line; the copy returned below
    // survives the next call.
    window.lines.clear();
    comm.Dispatch(frame.data(), static_cast<int>(frame.size()));
    return window.lines;
  }

  TestLogWindow window;
  CLogMgr log;
  CCommMgr comm;
  CRegEnv env;
  TestRegs t;
  CRegMgr regs;
};

TEST_F(Link, DispatcherCarriesOutOrRefuses) {
  // One row holds a frame, the link settings it is sent under and the log it must leave. Registers
  // are not reset between rows.
  struct Case {
    const char* what;
    bool crc;
    bool little;
    Bytes frame;
    int kind;     // how the frame is logged
    Bytes reply;  // the Tx line after it, if any
  };
  // LEN counts the command and all that follows. The read of three registers from 0x12 answers
  // with 00 for the U8, 00 for the S8 and "ab" with its NUL: five value bytes plus command and
  // address give LEN 8. An accepted frame need not be answered: the read of 0xFF0E and the write
  // without value bytes log one LOG_RX line and no Tx line.
  const Case cases[] = {
      {"read, CRC off",
       false,
       false,
       {0xA5, 0x5A, 0x00, 0x03, 0x82, 0x00, 0x10},
       LOG_RX,
       {0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x10, 0x12, 0x34}},
      {"read, CRC on",
       true,
       false,
       WithCrc({0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x10}),
       LOG_RX,
       {0xA5, 0x5A, 0x00, 0x07, 0x82, 0x00, 0x10, 0x12, 0x34, 0x50, 0xAC}},
      {"read, little-endian", true, true, WithCrc({0xA5, 0x5A, 0x05, 0x00, 0x82, 0x10, 0x00}), LOG_RX,
       WithCrc({0xA5, 0x5A, 0x07, 0x00, 0x82, 0x10, 0x00, 0x34, 0x12})},
      {"read of a gap", false, false, {0xA5, 0x5A, 0x00, 0x03, 0x82, 0x00, 0x15}, LOG_RX_REFUSED, {}},
      {"read of an unreadable one", false, false, {0xA5, 0x5A, 0x00, 0x03, 0x82, 0x00, 0x17}, LOG_RX_REFUSED, {}},
      {"read with a byte too many", false, false, {0xA5, 0x5A, 0x00, 0x04, 0x82, 0x00, 0x10, 0x00}, LOG_RX_REFUSED, {}},
      {"read of 0xFF0E without focus: no reply", false, false, {0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x0E}, LOG_RX, {}},
      {"reads without a count byte",
       false,
       false,
       {0xA5, 0x5A, 0x00, 0x04, 0x83, 0x00, 0x12, 0x03},
       LOG_RX,
       {0xA5, 0x5A, 0x00, 0x08, 0x83, 0x00, 0x12, 0x00, 0x00, 'a', 'b', 0x00}},
      {"reads of COUNT 0", false, false, {0xA5, 0x5A, 0x00, 0x04, 0x83, 0x00, 0x12, 0x00}, LOG_RX_REFUSED, {}},
      {"reads over a gap", false, false, {0xA5, 0x5A, 0x00, 0x04, 0x83, 0x00, 0x14, 0x03}, LOG_RX_REFUSED, {}},
      {"reads over 0xFF0E", false, false, {0xA5, 0x5A, 0x00, 0x04, 0x83, 0xFF, 0x0E, 0x01}, LOG_RX_REFUSED, {}},
      {"write without value bytes", false, false, {0xA5, 0x5A, 0x00, 0x03, 0x80, 0x00, 0x10}, LOG_RX, {}},
      {"write too short for ADDR", false, false, {0xA5, 0x5A, 0x00, 0x02, 0x80, 0x00}, LOG_RX_REFUSED, {}},
      {"write with a byte too many",
       false,
       false,
       {0xA5, 0x5A, 0x00, 0x06, 0x80, 0x00, 0x12, 0x01, 0x02, 0x03},
       LOG_RX_REFUSED,
       {}},
      {"write out of range", false, false, {0xA5, 0x5A, 0x00, 0x04, 0x80, 0x00, 0x12, 0xC8}, LOG_RX_REFUSED, {}},
      {"write of a text without NUL",
       false,
       false,
       {0xA5, 0x5A, 0x00, 0x05, 0x80, 0x00, 0x14, 'x', 'y'},
       LOG_RX_REFUSED,
       {}},
      {"reserved", false, false, {0xA5, 0x5A, 0x00, 0x01, 0x85}, LOG_RX_REFUSED, {}},
      {"unknown", false, false, {0xA5, 0x5A, 0x00, 0x01, 0x99}, LOG_RX_REFUSED, {}},
      {"copy to itself", false, false, {0xA5, 0x5A, 0x00, 0x05, 0x84, 0x00, 0x12, 0x00, 0x12}, LOG_RX_REFUSED, {}},
      {"copy of a text into a number",
       false,
       false,
       {0xA5, 0x5A, 0x00, 0x05, 0x84, 0x00, 0x12, 0x00, 0x14},
       LOG_RX_REFUSED,
       {}},
      {"trend clear with a CRC", false, false, WithCrc({0xA5, 0x5A, 0x00, 0x02, 0x92, 0x01}), LOG_RX_REFUSED, {}},
      {"trend data without MASK", false, false, {0xA5, 0x5A, 0x00, 0x01, 0x90}, LOG_RX_REFUSED, {}},
  };
  for (const Case& c : cases) {
    comm.SetCrc(c.crc);
    // Turns LEN, address and values around, but not the CRC, as the little-endian row shows.
    comm.GetComm().SetCmdByteOrder(c.little);
    const auto lines = Run(c.frame);
    // Stops the test before lines[1] is read when the reply is absent.
    ASSERT_EQ(lines.size(), c.reply.empty() ? 1u : 2u) << c.what;
    EXPECT_EQ(lines[0].kind, c.kind) << c.what;
    // A refused frame is logged whole too, header and CRC included.
    EXPECT_EQ(lines[0].bytes, c.frame) << c.what;
    if (!c.reply.empty()) {
      EXPECT_EQ(lines[1].kind, LOG_TX) << c.what;
      EXPECT_EQ(lines[1].bytes, c.reply) << c.what;
    }
  }
  // Neither the refused writes nor the accepted write without value bytes changed anything; 0xC8
  // is 200, above the U8's maximum of 100.
  EXPECT_EQ(Int(0x10), 0x1234);
  EXPECT_EQ(Int(0x12), 0);
}

// Command 0x81 gives one start address, and each value takes as many bytes as the type of the
// register it lands in. In the first frame 2 + 4 + 1 value bytes plus command and address make LEN
// 10, and 3F C0 00 00 is 1.5.
TEST_F(Link, WritesOfSeveralRegisters) {
  // U16, R32 1.5 and U8 back to back.
  auto lines = Run({0xA5, 0x5A, 0x00, 0x0A, 0x81, 0x00, 0x10, 0x43, 0x21, 0x3F, 0xC0, 0x00, 0x00, 0x07});
  EXPECT_EQ(lines[0].kind, LOG_RX);
  EXPECT_EQ(Int(0x10), 0x4321);
  float f;
  RegGetFloat(0x11, &f);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(Int(0x12), 7);
  // The third value is out of range: the first two stay written.
  lines = Run({0xA5, 0x5A, 0x00, 0x0A, 0x81, 0x00, 0x10, 0x11, 0x11, 0x40, 0x00, 0x00, 0x00, 0xC8});
  EXPECT_EQ(lines[0].kind, LOG_RX_REFUSED);
  // A refused line does not mean that nothing was written: values go in one after the other and
  // are not rolled back at the first bad one.
  EXPECT_EQ(Int(0x10), 0x1111);
  RegGetFloat(0x11, &f);
  EXPECT_EQ(f, 2.0f);
  EXPECT_EQ(Int(0x12), 7);
  // S8 -5, then a text; copy of the S8 into the U8 is refused (negative), of the U16 accepted.
  lines = Run({0xA5, 0x5A, 0x00, 0x08, 0x81, 0x00, 0x13, 0xFB, 'h', 'i', 0x00});
  EXPECT_EQ(lines[0].kind, LOG_RX);
  // 0xFB is 251 as a plain byte and must be read back as signed.
  EXPECT_EQ(Int(0x13), -5);
  const char* text;
  RegGetString(0x14, &text);
  EXPECT_STREQ(text, "hi");
  // The copy command names the destination first, then the source: here 0x12 from 0x13.
  EXPECT_EQ(Run({0xA5, 0x5A, 0x00, 0x05, 0x84, 0x00, 0x12, 0x00, 0x13})[0].kind, LOG_RX_REFUSED);
  // Brings the source within the U8's range of 0 to 100; the 0x1111 left by the earlier write
  // would not fit.
  RegSetInt(0x10, 42, 0);
  EXPECT_EQ(Run({0xA5, 0x5A, 0x00, 0x05, 0x84, 0x00, 0x12, 0x00, 0x10})[0].kind, LOG_RX);
  EXPECT_EQ(Int(0x12), 42);
}

// Samples are dealt out in turn to the channels whose MASK bits are set, lowest bit first. MASK
// 0x05 means channels 0 and 2, so the bytes 0 to 5 become 0, 2, 4 and 1, 3, 5.
TEST_F(Link, TrendChannels) {
  Run({0xA5, 0x5A, 0x00, 0x08, 0x90, 0x05, 0, 1, 2, 3, 4, 5});
  BYTE out[16];
  ASSERT_EQ(comm.GetChannel(0)->CopyData(out, 16), 3);
  EXPECT_EQ(Bytes(out, out + 3), (Bytes{0, 2, 4}));
  ASSERT_EQ(comm.GetChannel(2)->CopyData(out, 16), 3);
  EXPECT_EQ(Bytes(out, out + 3), (Bytes{1, 3, 5}));
  // Clearing uses the same MASK and touches both channels filled above.
  Run({0xA5, 0x5A, 0x00, 0x02, 0x92, 0x05});
  EXPECT_EQ(comm.GetChannel(0)->GetFill(), 0);
  EXPECT_EQ(comm.GetChannel(2)->GetFill(), 0);
  // Seven bytes for two channels make three full rounds; a sample is stored only if every selected
  // channel gets one.
  Run({0xA5, 0x5A, 0x00, 0x09, 0x90, 0x05, 0, 1, 2, 3, 4, 5, 6});  // the seventh byte is ignored
  EXPECT_EQ(comm.GetChannel(0)->GetFill(), 3);
  EXPECT_EQ(comm.GetChannel(2)->GetFill(), 3);
  // 16-bit samples, stored as received; one channel takes all, an odd byte is ignored.
  Run({0xA5, 0x5A, 0x00, 0x07, 0x91, 0x80, 0x12, 0x34, 0x56, 0x78, 0x9A});
  ASSERT_EQ(comm.GetChannel(7)->CopyData(out, 16), 4);
  EXPECT_EQ(Bytes(out, out + 4), (Bytes{0x12, 0x34, 0x56, 0x78}));
  // MASK 0x03 deals two-byte samples: 00 01 goes to channel 0 and 00 02 to channel 1, which was
  // empty until now.
  Run({0xA5, 0x5A, 0x00, 0x06, 0x91, 0x03, 0x00, 0x01, 0x00, 0x02});
  ASSERT_EQ(comm.GetChannel(1)->CopyData(out, 16), 2);
  EXPECT_EQ(Bytes(out, out + 2), (Bytes{0x00, 0x02}));
  EXPECT_EQ(Run({0xA5, 0x5A, 0x00, 0x02, 0x90, 0x00})[0].kind, LOG_RX);  // MASK 0: nothing
}

// A channel keeps the newest samples up to its capacity and drops the oldest, whether the overflow
// comes from one large append or from several.
TEST(CurveChannel, WindowOfTheNewestSamples) {
  CCurveChannel c;
  c.SetCapacity(100);
  Bytes samples(200);
  for (int i = 0; i < 200; ++i) samples[i] = static_cast<BYTE>(i);
  c.Append(samples.data(), 200);
  BYTE out[2048];
  ASSERT_EQ(c.CopyData(out, 2048), 100);
  // 200 samples into 100 places leave the values 100 to 199.
  EXPECT_EQ(out[0], 100);
  EXPECT_EQ(out[99], 199);

  CCurveChannel d;
  // 2040 + 20 is 12 more than the default capacity of 2048, so the bytes 0 to 11 fall out and the
  // new ones begin at 2048 - 20 = 2028.
  Bytes first(2040, 1), next(20, 2);
  first[12] = 7;  // the first byte kept
  d.Append(first.data(), 2040);
  // Resets the flag so that the check below sees the second append alone, made when the buffer
  // overflows.
  d.ClearChanged();
  d.Append(next.data(), 20);
  EXPECT_TRUE(d.IsChanged());
  ASSERT_EQ(d.CopyData(out, 2048), 2048);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[2027], 1);
  EXPECT_EQ(out[2028], 2);
  EXPECT_EQ(out[2047], 2);

  d.SetCapacity(3000);  // ignored
  EXPECT_EQ(d.GetCapacity(), 2048);
  CCurveChannel e;
  e.Append(samples.data(), 200);
  // Shrinking a filled channel trims it at once, without waiting for the next append.
  e.SetCapacity(100);
  EXPECT_EQ(e.GetFill(), 100);
  // Zero is a valid capacity, unlike 3000: the channel is emptied and then takes nothing.
  e.SetCapacity(0);
  e.Append(samples.data(), 5);
  EXPECT_EQ(e.GetFill(), 0);
}

TEST(PacketQueue, HoldsAtMost8191) {
  CPacketQueue q;
  // Only the address matters; the same pointer may be queued any number of times.
  BYTE b;
  int pushed = 0;
  while (q.Push(&b)) ++pushed;
  EXPECT_EQ(pushed, 8191);
  // One Pop frees one place, so the next Push succeeds and the queue is full again with 8191
  // entries. Pop answers null when empty, which ends the loop below.
  EXPECT_EQ(q.Pop(), &b);
  EXPECT_TRUE(q.Push(&b));
  int popped = 0;
  while (q.Pop()) ++popped;
  EXPECT_EQ(popped, 8191);
}

// ---- Over a real pseudo-terminal pair ------------------------------------------

class RecordingReporter : public CProjTextReporter {
 public:
  // Nothing is counted or deleted, because the test owns the reporter as a local object.
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  // Records the message instead of showing it and answers at once, so no test waits for a user.
  // Styles and texts share their index.
  int Show(UINT style, const QString& text) override {
    styles.push_back(style);
    texts.push_back(text);
    return IDOK;
  }
  std::vector<UINT> styles;
  std::vector<QString> texts;
};

// Adds a pseudo-terminal: the link opens the slave end like a serial port and the test plays the
// device at the master end.
class PtyLink : public Link {
 protected:
  void Open(bool crc, bool ack) {
    // Both settings are in place before the port opens, so the first byte received is already
    // judged by them.
    comm.SetCrc(crc);
    comm.SetAck(ack);
    ASSERT_FALSE(pty.SlavePath().isEmpty());
    ASSERT_TRUE(comm.Open(pty.SlavePath(), 115200));
  }
  // Lines appear only while this thread's event loop runs, so the wait pumps it. It accepts more
  // than n lines, as several frames may be handled in one go.
  bool WaitLines(size_t n) {
    return PumpUntil([&] { return window.lines.size() >= n; });
  }
  // TearDown closes the port before the members are destroyed, so the pair outlives its use.
  TestPty pty;
};

// An ACK is a frame of its own: the command echoed, FF for a good CRC or 00 for a bad one, and its
// own CRC, 8 bytes in all. The read therefore yields 8 + 11 = 19 bytes and the write just 8.
TEST_F(PtyLink, ReadWriteAndDamagedCrcWithAck) {
  Open(true, true);
  pty.Write({0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x10, 0xD0, 0x24});
  EXPECT_EQ(pty.Read(19), (Bytes{0xA5, 0x5A, 0x00, 0x04, 0x82, 0xFF, 0x21, 0x50,  // the ACK first
                                 0xA5, 0x5A, 0x00, 0x07, 0x82, 0x00, 0x10, 0x12, 0x34, 0x50, 0xAC}));
  pty.Write({0xA5, 0x5A, 0x00, 0x07, 0x80, 0x00, 0x10, 0x12, 0x34, 0x29, 0x6C});
  EXPECT_EQ(pty.Read(8), (Bytes{0xA5, 0x5A, 0x00, 0x04, 0x80, 0xFF, 0x20, 0x30}));
  // The CRC bytes are those of the frame before, but the value is now 0x5566.
  pty.Write({0xA5, 0x5A, 0x00, 0x07, 0x80, 0x00, 0x10, 0x55, 0x66, 0x29, 0x6C});
  EXPECT_EQ(pty.Read(8), (Bytes{0xA5, 0x5A, 0x00, 0x04, 0x80, 0x00, 0x60, 0x70}));
  // Three ACKs have gone out, yet there are just four lines: ACKs are not logged.
  ASSERT_TRUE(WaitLines(4));
  EXPECT_EQ(window.lines[0].kind, LOG_RX);
  EXPECT_EQ(window.lines[1].kind, LOG_TX);
  EXPECT_EQ(window.lines[2].kind, LOG_RX);
  EXPECT_EQ(window.lines[3].kind, LOG_RX_DISCARDED);
  EXPECT_EQ(Int(0x10), 0x1234);  // the damaged write changed nothing
  // Nothing else was sent: the next bytes are the next reply.
  pty.Write(WithCrc({0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x12}));
  // The 8 bytes of the ACK are skipped; the reply behind them is 4 bytes of header and LEN plus
  // LEN 6.
  const Bytes got = pty.Read(8 + 10);
  EXPECT_EQ(Bytes(got.begin() + 8, got.end()), WithCrc({0xA5, 0x5A, 0x00, 0x06, 0x82, 0x00, 0x12, 0x00}));
}

TEST_F(PtyLink, FramerOverTheWire) {
  Open(true, false);
  // Garbage without H1, then a frame; a lone H1 at the end waits for the rest
  // and the byte before it goes without a line (the worker frames all it has
  // read before it reads again).
  pty.Write({0x11, 0x22, 0x33, 0xA5, 0x5A, 0x00, 0x01, 0x85, 0x01, 0xA5});
  ASSERT_TRUE(WaitLines(2));
  EXPECT_EQ(window.lines[0].kind, LOG_RX_DISCARDED);
  EXPECT_EQ(window.lines[0].bytes, (Bytes{0x11, 0x22, 0x33}));
  EXPECT_EQ(window.lines[1].kind, LOG_RX_REFUSED);
  // Joins the A5 still waiting from the write before. LEN 3 leaves one byte for the command, so 00
  // 12 is taken as its CRC.
  pty.Write({0x5A, 0x00, 0x03, 0x82, 0x00, 0x12});  // CRC on: 0x82 needs LEN 5
  ASSERT_TRUE(WaitLines(3));
  EXPECT_EQ(window.lines[2].kind, LOG_RX_DISCARDED);  // bad CRC
  EXPECT_EQ(window.lines[2].bytes, (Bytes{0xA5, 0x5A, 0x00, 0x03, 0x82, 0x00, 0x12}));
  // A header announcing LEN 3000 loses its two bytes; scanning goes on behind them.
  pty.Write({0xA5, 0x5A, 0x0B, 0xB8, 0xA5, 0x5A, 0x00, 0x02, 0x92, 0x01});
  // LEN 0x0BB8 is 3000. The rejected header makes one line, the two bytes that now lead to no
  // header a second, and the intact frame behind them a third.
  ASSERT_TRUE(WaitLines(6));
  EXPECT_EQ(window.lines[3].bytes, (Bytes{0xA5, 0x5A}));
  EXPECT_EQ(window.lines[4].bytes, (Bytes{0x0B, 0xB8}));
  EXPECT_EQ(window.lines[5].kind, LOG_RX);
  // LEN 0 and a CRC frame too short for its CRC are dropped without an ACK.
  pty.Write({0xA5, 0x5A, 0x00, 0x00, 0xA5, 0x5A, 0x00, 0x02, 0x80, 0x00});
  // The first loses just its four bytes; the second has LEN 2, while a command and its CRC need 3.
  ASSERT_TRUE(WaitLines(8));
  EXPECT_EQ(window.lines[6].kind, LOG_RX_DISCARDED);
  EXPECT_EQ(window.lines[7].kind, LOG_RX_DISCARDED);
}

TEST_F(PtyLink, ClosedPortLogsAndSendsNothing) {
  const Bytes show = {0xA5, 0x5A, 0x00, 0x01, 0x99};
  comm.Send(show.data(), 5);
  // With the port closed the frame still gets its Tx line, although no byte leaves.
  ASSERT_EQ(window.lines.size(), 1u);
  EXPECT_EQ(window.lines[0].kind, LOG_TX);
  comm.SetHeader(0xA5, 0x5A);
  Open(false, false);
  pty.Write({0xA5, 0x5A, 0x00, 0x03, 0x82, 0x00, 0x12});
  // The reply is the first thing on the wire, so the frame sent while closed was not kept for
  // later.
  EXPECT_EQ(pty.Read(8), (Bytes{0xA5, 0x5A, 0x00, 0x04, 0x82, 0x00, 0x12, 0x00}));
  // A frame beyond the pool's largest block is not queued: an error line.
  window.lines.clear();
  const Bytes huge(20000, 0x55);
  comm.Send(huge.data(), static_cast<int>(huge.size()));
  // The error line stands alone: a frame that could not be queued gets no Tx line.
  ASSERT_EQ(window.lines.size(), 1u);
  EXPECT_EQ(window.lines[0].kind, LOG_ERROR);
}

TEST_F(PtyLink, OpeningAndReopening) {
  RecordingReporter reporter;
  comm.SetReporter(&reporter);
  // A blank name fails silently, while a name that cannot be opened fails with one message.
  EXPECT_FALSE(comm.Open(QStringLiteral("  "), 115200));
  EXPECT_TRUE(reporter.texts.empty());
  EXPECT_FALSE(comm.Open(QStringLiteral("no-such-port-here"), 115200));
  ASSERT_EQ(reporter.texts.size(), 1u);
  EXPECT_EQ(reporter.styles[0], MB_ICONERROR);
  EXPECT_TRUE(reporter.texts[0].contains(QStringLiteral("打开串口失败")));
  EXPECT_FALSE(comm.IsOpen());

  Open(false, false);
  EXPECT_TRUE(comm.IsOpen());
  const BYTE sample[] = {1, 2, 3};
  comm.GetChannel(4)->Append(sample, 3);
  comm.Close();
  EXPECT_FALSE(comm.IsOpen());
  // Closing empties the channels. They still accept samples afterwards, which gives the reopening
  // below something to clear.
  EXPECT_EQ(comm.GetChannel(4)->GetFill(), 0);
  comm.GetChannel(4)->Append(sample, 3);
  EXPECT_TRUE(comm.Open(pty.SlavePath(), 9600));  // reopen empties the channels too
  EXPECT_EQ(comm.GetChannel(4)->GetFill(), 0);
  // A bare name is put under /dev/, a full path is used as it stands.
  EXPECT_EQ(CVelComPort::DevicePath(QStringLiteral("ttyS3")), QStringLiteral("/dev/ttyS3"));
  EXPECT_EQ(CVelComPort::DevicePath(QStringLiteral("/dev/pts/7")), QStringLiteral("/dev/pts/7"));
}

// The queue between worker and UI holds 8191 packets, so with the UI stalled one of 8192 frames
// has to be lost and reported. The self-copy suits this because it is refused: it leaves one line
// and sends no reply that would mix with the ACKs counted here.
TEST_F(PtyLink, StalledUiThreadLosesThe8192ndFrame) {
  Open(true, true);
  const Bytes copy = WithCrc({0xA5, 0x5A, 0x00, 0x07, 0x84, 0x00, 0x12, 0x00, 0x12});  // refused
  Bytes burst;
  for (int i = 0; i < 8192; ++i) burst.insert(burst.end(), copy.begin(), copy.end());
  // The UI's event loop does not run meanwhile. The worker acknowledges each
  // frame before it hands the frame over; the ACK of a last frame with a bad
  // CRC therefore means that all 8192 frames before it were handed over.
  Bytes bad = copy;
  bad.back() ^= 0xFF;
  burst.insert(burst.end(), bad.begin(), bad.end());
  size_t written = 0, acked = 0;
  // Writing and reading alternate, since both directions have limited buffers: sending all 8193
  // frames of 11 bytes without draining the 8-byte ACKs could block both sides.
  while (acked < 8193 * 8u) {
    if (written < burst.size()) {
      const ssize_t w = write(pty.Master(), burst.data() + written, burst.size() - written);
      if (w > 0) written += static_cast<size_t>(w);
    }
    BYTE buf[4096];
    const ssize_t r = read(pty.Master(), buf, sizeof buf);
    if (r > 0) acked += static_cast<size_t>(r);
    // With nothing to read, waits up to 5 ms for input instead of spinning.
    if (r <= 0) {
      pollfd p{pty.Master(), POLLIN, 0};
      poll(&p, 1, 5);
    }
  }
  // Only now does the event loop run and work off the queue.
  ASSERT_TRUE(PumpUntil([&] { return window.Count(LOG_ERROR) == 1; }));
  EXPECT_EQ(window.Count(LOG_RX_REFUSED), 8191);
}

}  // namespace
