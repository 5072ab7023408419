/*
 * Drives a CCommLink from outside and judges it by the command it holds, the bytes it sends and
 * the lines it leaves in a log window. The fixture joins link, log manager and window, so
 * decisions about sending and framing can be read back as pairs of a kind and hex text. Builders
 * and framer are first tested with the port closed, by direct calls to AppendRx and ParseRx. Later
 * tests open the link on a pseudo-terminal, where input and hang-ups arrive while the test waits.
 */
#include <gtest/gtest.h>

#include "commlink.h"
#include "logmgr.h"
#include "logwnd.h"
#include "pwtest.h"
#include "testapp.h"
#include "uilib/wuxutil.h"

namespace {

using Bytes = std::vector<BYTE>;

QString Hex(const Bytes& b) { return CWuxUtil::ConvertByteToHexString(b.data(), static_cast<int>(b.size())); }
QString Hex(const std::vector<BYTE>& b, size_t from, size_t n) {
  return CWuxUtil::ConvertByteToHexString(b.data() + from, static_cast<int>(n));
}

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_logMgr.SetWindow(&m_log);
    m_link.SetLogMgr(&m_logMgr);
  }
  QString Command() const { return Hex(m_link.GetCommand()); }

  // Order matters: TestApp() runs before the log window is constructed, and destruction goes
  // backwards, so the link goes before the log manager and window it was given.
  QApplication* m_app = TestApp();
  CLogWnd m_log;
  CLogMgr m_logMgr;
  CCommLink m_link;
};

// LEN counts everything after itself: a register read has 3 bytes (82 00 10), or 5 with a CRC.
// Little-endian order turns both LEN and the register numbers round, and a copy puts the target
// before the source. Trend frames get no CRC even when it is switched on.
TEST_F(LinkTest, BuildersMakeTheFramesOfTheProtocol) {
  const Bytes four{0x00, 0x64, 0x00, 0xC8};
  const BYTE two[] = {0x01, 0x02};
  // A trend frame spends two bytes of LEN on command and channel, so 0xFFFD samples give exactly
  // 0xFFFF, while one more would overflow the 16-bit field and leaves an empty command.
  const Bytes most(0xFFFD, 0x11), tooMany(0xFFFE, 0x11);
  struct Case {
    const char* name;
    bool crc, little;
    std::function<void(CCommLink&)> build;
    const char* frame;
  } cases[] = {
      {"read", false, false, [](CCommLink& l) { l.BuildReadReg(0x0010); }, "A5 5A 00 03 82 00 10"},
      {"read with CRC", true, false, [](CCommLink& l) { l.BuildReadReg(0x0010); }, "A5 5A 00 05 82 00 10 D0 24"},
      {"copy little-endian", false, true, [](CCommLink& l) { l.BuildCopyReg(0x0001, 0x0002); },
       "A5 5A 05 00 84 02 00 01 00"},
      {"trend 16", false, false, [&](CCommLink& l) { l.BuildTrendChartData(0x05, four.data(), 4, 16); },
       "A5 5A 00 06 91 05 00 64 00 C8"},
      {"trend 16, CRC on", true, false, [&](CCommLink& l) { l.BuildTrendChartData(0x05, four.data(), 4, 16); },
       "A5 5A 00 06 91 05 00 64 00 C8"},
      {"trend 8 without samples", false, false, [](CCommLink& l) { l.BuildTrendChartData(0x01, nullptr, 0, 8); },
       "A5 5A 00 02 90 01"},
      {"trend with as many samples as LEN counts", false, false,
       [&](CCommLink& l) { l.BuildTrendChartData(0x01, most.data(), static_cast<int>(most.size()), 8); },
       nullptr},
      {"trend with more samples than LEN counts", false, false,
       [&](CCommLink& l) { l.BuildTrendChartData(0x01, tooMany.data(), static_cast<int>(tooMany.size()), 8); }, ""},
      {"write", false, false, [&](CCommLink& l) { l.BuildWriteReg(0x0010, two, 2); }, "A5 5A 00 05 80 00 10 01 02"},
      {"write several", false, false, [&](CCommLink& l) { l.BuildWriteRegs(0x0010, two, 2); },
       "A5 5A 00 05 81 00 10 01 02"},
      {"read several", false, false, [](CCommLink& l) { l.BuildReadRegs(0x1234, 3); }, "A5 5A 00 04 83 12 34 03"},
      {"read none", false, false, [](CCommLink& l) { l.BuildReadRegs(0x1234, 0); }, ""},
      {"write nothing", false, false, [&](CCommLink& l) { l.BuildWriteReg(0x0010, two, 0); }, ""},
  };
  for (const Case& c : cases) {
    m_link.SetCrcLength(c.crc ? 2 : 0);
    m_link.SetByteOrder(c.little);
    // Puts in a known command first, so an expected empty frame proves that the builder cleared it
    // and did not just return early.
    m_link.SetCommand(two, 2);
    c.build(m_link);
    if (!c.frame) {  // too long to spell out: its head and size
      ASSERT_EQ(m_link.GetCommand().size(), 4u + 0xFFFF) << c.name;
      EXPECT_EQ(Hex(m_link.GetCommand(), 0, 6), QStringLiteral("A5 5A FF FF 90 01")) << c.name;
      continue;
    }
    EXPECT_EQ(Command(), QString::fromLatin1(c.frame)) << c.name;
  }
}

// Unlike too many samples or a count of zero, which empty the command, a width other than 8 or 16
// leaves the previous command in place.
TEST_F(LinkTest, AWrongTrendWidthKeepsTheCommand) {
  m_link.BuildReadReg(1);
  const QString before = Command();
  m_link.BuildTrendChartData(1, nullptr, 0, 12);
  EXPECT_EQ(Command(), before);
}

TEST_F(LinkTest, HeaderAndCrcOfALongWrite) {
  m_link.SetHeader(0x34, 0x12);
  m_link.SetCrcLength(2);
  const Bytes data(300, 0xAB);
  m_link.BuildWriteReg(0x0020, data.data(), 300);
  const std::vector<BYTE>& c = m_link.GetCommand();
  ASSERT_EQ(c.size(), 4u + 3 + 300 + 2);
  EXPECT_EQ(Hex(c, 0, 4), QStringLiteral("34 12 01 31"));  // LEN 305
  // The CRC covers the 303 bytes from the command byte on, without header and LEN, and is appended
  // low byte first.
  const unsigned short crc = CProjComm::CalcCmdCRC(c.data() + 4, 303);
  EXPECT_EQ(c[c.size() - 2], crc & 0xFF);
  EXPECT_EQ(c[c.size() - 1], crc >> 8);
}

// The framer's decisions as the log shows them.
TEST_F(LinkTest, ReceivedBytesAreReportedAsFramesAndStrayRuns) {
  // Kind 4 is a complete frame and kind 6 a run of stray bytes. A LEN of 0x0800 is not waited for:
  // the header is given up as stray, then the rest. A LEN of 3 with one byte received keeps all
  // five bytes waiting.
  struct Case {
    Bytes rx;
    std::vector<std::pair<int, QString>> lines;
    // Bytes still buffered once ParseRx has nothing more to do.
    int left;
  } cases[] = {
      {{0x11, 0x22, 0xA5, 0x5A, 0x00, 0x02, 0x90, 0x01}, {{6, "11 22"}, {4, "A5 5A 00 02 90 01"}}, 0},
      {{0x33, 0xA5, 0x5A, 0x08, 0x00}, {{6, "33"}, {6, "A5 5A"}, {6, "08 00"}}, 0},
      {{0xA5}, {}, 1},
      {{0x01, 0x02, 0xA5}, {}, 1},
      {{0xA5, 0x5A, 0x00, 0x03, 0x82}, {}, 5},
      {{0xA5, 0x11, 0x22}, {{6, "A5"}, {6, "11 22"}}, 0},
  };
  for (const Case& c : cases) {
    // Cases share one link, so bytes that an earlier case left waiting must go, or they would be
    // joined to this case's input.
    m_link.DropRx(m_link.GetRxCount());
    m_log.ClearAll();
    m_link.AppendRx(c.rx.data(), static_cast<int>(c.rx.size()));
    // A call handles at most one step, such as one stray run or one frame, so it is repeated until
    // it returns false.
    while (m_link.ParseRx()) {
    }
    EXPECT_EQ(LogLines(m_log), c.lines) << Hex(c.rx).toStdString();
    EXPECT_EQ(m_link.GetRxCount(), c.left) << Hex(c.rx).toStdString();
  }
}

TEST_F(LinkTest, ALoneHeaderByteWaitsForTheRest) {
  const Bytes first{0x01, 0xA5};
  const Bytes rest{0x5A, 0x00, 0x02, 0x90, 0x01};
  m_link.AppendRx(first.data(), 2);
  while (m_link.ParseRx()) {
  }
  // A5 was kept from the first delivery, so these five bytes complete the frame.
  m_link.AppendRx(rest.data(), 5);
  while (m_link.ParseRx()) {
  }
  const std::vector<std::pair<int, QString>> expected{{4, "A5 5A 00 02 90 01"}};  // 01 went unreported
  EXPECT_EQ(LogLines(m_log), expected);
}

TEST_F(LinkTest, SendingWhileClosedIsLoggedAsNotSent) {
  const Bytes b{0xA5, 0x5A, 0x00, 0x01};
  m_link.Send(b.data(), 4);
  // An empty send leaves no line, which is why just one is expected below.
  m_link.Send(b.data(), 0);
  const std::vector<std::pair<int, QString>> expected{{2, "A5 5A 00 01"}};
  EXPECT_EQ(LogLines(m_log), expected);
}

// Over a pseudo-terminal: commands go out in order, replies come back framed,
// and a hang-up of the line closes the link with a line in the log.
TEST_F(LinkTest, AnOpenLinkSendsAndReceives) {
  TestPty pty;
  ASSERT_FALSE(pty.SlavePath().isEmpty());
  EXPECT_FALSE(m_link.Start(QString(), 115200));
  EXPECT_FALSE(m_link.Start(QStringLiteral("/dev/no-such-port"), 115200));
  ASSERT_TRUE(m_link.Start(pty.SlavePath(), 115200));
  EXPECT_TRUE(m_link.IsOpen());
  m_link.BuildReadReg(0x0010);
  // A copy, so the expected bytes do not depend on what the link's command becomes later.
  const Bytes cmd = m_link.GetCommand();
  const Bytes other{0x01, 0x02, 0x03};
  m_link.Send(cmd.data(), static_cast<int>(cmd.size()));
  m_link.Send(other.data(), 3);
  Bytes expected = cmd;
  expected.insert(expected.end(), other.begin(), other.end());
  // The terminal carries a plain byte stream, so the two sends are compared as one joined run;
  // this also proves their order.
  EXPECT_EQ(pty.Read(expected.size()), expected);

  // One stray byte, then a reply whose LEN of 5 covers 82 00 10 and the value 00 07; no CRC length
  // has been set here.
  ASSERT_TRUE(pty.Write({0x11, 0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x10, 0x00, 0x07}));
  // Two lines for the sends, one for the stray byte and one for the frame.
  ASSERT_TRUE(WaitLines(m_log, 4));
  const std::vector<std::pair<int, QString>> lines{
      {1, "A5 5A 00 03 82 00 10"}, {1, "01 02 03"}, {6, "11"}, {4, "A5 5A 00 05 82 00 10 00 07"}};
  EXPECT_EQ(LogLines(m_log), lines);

  m_link.Close();
  EXPECT_FALSE(m_link.IsOpen());
  m_link.Send(other.data(), 3);
  EXPECT_EQ(m_log.GetLineKind(m_log.GetLineCount() - 1), 2);
}

TEST_F(LinkTest, AFailingPortClosesTheLink) {
  bool told = false;
  // Set before the port opens, so that no failure can go by untold.
  m_link.SetOnFailed([&] { told = true; });
  {
    TestPty pty;
    ASSERT_TRUE(m_link.Start(pty.SlavePath(), 115200));
  }  // the master goes: the line hangs up
  // The hang-up is noticed while events are pumped, not inside the block above, so the link may
  // still count as open until then.
  ASSERT_TRUE(PumpUntil([&] { return told; }));
  EXPECT_FALSE(m_link.IsOpen());
  ASSERT_TRUE(WaitLines(m_log, 1));
  // Kind 0 is a plain text line without a Tx or Rx tag.
  EXPECT_EQ(m_log.GetLineKind(0), 0);
  EXPECT_TRUE(m_log.GetLineText(0).contains(QStringLiteral("出错")));
}

TEST(LogTags, KindsOneToSixHaveTheirTags) {
  struct Case {
    int kind;
    const char* text;
    QRgb background, foreground;
  } cases[] = {
      {1, "Tx", qRgb(0, 0, 255), qRgb(255, 255, 255)}, {2, "Tx", qRgb(255, 255, 0), qRgb(0, 0, 0)},
      {3, "Tx", qRgb(255, 0, 0), qRgb(255, 255, 255)}, {4, "Rx", qRgb(0, 192, 0), qRgb(255, 255, 255)},
      {5, "Rx", qRgb(255, 255, 0), qRgb(0, 0, 0)},     {6, "Rx", qRgb(255, 0, 0), qRgb(255, 255, 255)},
  };
  for (const Case& c : cases) {
    const CLogWnd::Tag* tag = CLogWnd::TagOf(c.kind);
    ASSERT_NE(tag, nullptr);
    EXPECT_STREQ(tag->text, c.text);
    EXPECT_EQ(tag->background, c.background);
    EXPECT_EQ(tag->foreground, c.foreground);
  }
  // Kinds just outside 1 to 6 give null, so a caller must test the pointer before using it.
  EXPECT_EQ(CLogWnd::TagOf(0), nullptr);
  EXPECT_EQ(CLogWnd::TagOf(7), nullptr);
}

}  // namespace
