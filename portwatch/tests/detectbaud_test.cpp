// Baud detection against a module played on a pseudo-terminal's master, which
// answers only while the line runs at its own rate.
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <thread>

#include "appdlg.h"
#include "commlink.h"
#include "dlgdetectbaud.h"
#include "grab.h"
#include "platform/msgbox.h"
#include "pwtest.h"
#include "testapp.h"

namespace {

using Bytes = std::vector<BYTE>;

// A module on the master: it answers the read of 0xFF00 with the text "PWR-ON"
// when the line runs at its rate and the request's length fits its CRC setting;
// with `ack` it first acknowledges the request.
class Peer {
 public:
  Peer(int master, speed_t rate, bool crc, bool ack)
      : m_master(master), m_rate(rate), m_crc(crc), m_ack(ack), m_thread([this] { Run(); }) {}
  ~Peer() {
    m_stop = true;
    m_thread.join();
  }
  // The rates of the requests seen, and the first request.
  std::vector<speed_t> Rates() {
    std::lock_guard lock(m_lock);
    return m_rates;
  }
  Bytes FirstRequest() {
    std::lock_guard lock(m_lock);
    return m_first;
  }

 private:
  void Run() {
    Bytes buf;
    while (!m_stop) {
      pollfd p{m_master, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      BYTE chunk[256];
      const ssize_t n = read(m_master, chunk, sizeof chunk);
      if (n <= 0) {
        usleep(2000);  // the slave is closed between rates
        continue;
      }
      buf.insert(buf.end(), chunk, chunk + n);
      while (buf.size() >= 4 && buf.size() >= 4u + (buf[2] << 8 | buf[3])) {
        const size_t len = 4u + (buf[2] << 8 | buf[3]);
        Handle(Bytes(buf.begin(), buf.begin() + static_cast<long>(len)));
        buf.erase(buf.begin(), buf.begin() + static_cast<long>(len));
      }
    }
  }
  void Handle(const Bytes& request) {
    termios t{};
    tcgetattr(m_master, &t);
    const speed_t rate = cfgetospeed(&t);
    {
      std::lock_guard lock(m_lock);
      m_rates.push_back(rate);
      if (m_first.empty()) m_first = request;
    }
    const int c = m_crc ? 2 : 0;
    if (rate != m_rate || request.size() != 7u + c || request[4] != 0x82) return;
    // One write: a pseudo-terminal carries bytes at any rate, so an answer
    // written late would reach the probe of the next rate.
    Bytes answer;
    if (m_ack) Frame({0x82, 0xFF}, answer);
    Frame({0x82, 0xFF, 0x00, 'P', 'W', 'R', '-', 'O', 'N', 0x00}, answer);
    (void)!write(m_master, answer.data(), answer.size());
  }
  void Frame(const Bytes& body, Bytes& out) const {
    CProjComm order;
    out.insert(out.end(), {0xA5, 0x5A, 0x00, static_cast<BYTE>(body.size() + (m_crc ? 2 : 0))});
    out.insert(out.end(), body.begin(), body.end());
    if (m_crc) {
      BYTE tail[2];
      order.PutCmdCRC(CProjComm::CalcCmdCRC(body.data(), static_cast<ULONG>(body.size())), tail);
      out.insert(out.end(), tail, tail + 2);
    }
  }

  const int m_master;
  const speed_t m_rate;
  const bool m_crc;
  const bool m_ack;
  std::atomic<bool> m_stop{false};
  std::mutex m_lock;
  std::vector<speed_t> m_rates;
  Bytes m_first;
  std::thread m_thread;
};

TEST(DetectBaud, AcceptsTheReplyAtItsNul) {
  const Bytes reply{0xA5, 0x5A, 0x00, 0x0A, 0x82, 0xFF, 0x00, 'P', 'W', 'R', '-', 'O', 'N', 0x00};
  CProjComm order;
  for (int i = 0; i < static_cast<int>(reply.size()); ++i) {
    const auto step = CDlgDetectBaud::ProbeStep(reply.data(), i, 0xA5, 0x5A, order);
    EXPECT_EQ(step, i == 13 ? CDlgDetectBaud::Answered : CDlgDetectBaud::More) << i;
  }
  const struct {
    Bytes bytes;
    int failsAt;
  } bad[] = {
      {{0xA5, 0x00}, 1},
      {{0xA5, 0x5A, 0x00, 0x0A, 0x83}, 4},
      {{0xA5, 0x5A, 0x00, 0x0A, 0x82, 0x00, 0xFF}, 6},
  };
  for (const auto& b : bad)
    EXPECT_EQ(CDlgDetectBaud::ProbeStep(b.bytes.data(), b.failsAt, 0xA5, 0x5A, order), CDlgDetectBaud::Fail);
  order.SetCmdByteOrder(TRUE);
  const Bytes little{0xA5, 0x5A, 0x0A, 0x00, 0x82, 0x00, 0xFF};
  EXPECT_EQ(CDlgDetectBaud::ProbeStep(little.data(), 6, 0xA5, 0x5A, order), CDlgDetectBaud::More);
  Bytes longReply(126, 0x41);
  EXPECT_EQ(CDlgDetectBaud::ProbeStep(longReply.data(), 126, 0xA5, 0x5A, order), CDlgDetectBaud::Fail);
}

class DetectBaudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    ASSERT_TRUE(m_dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    SetMsgBoxPresenter([this](const QString& text, UINT) {
      m_messages << text;
      return IDOK;
    });
  }
  void TearDown() override { SetMsgBoxPresenter({}); }

  // Runs the detection on its own until it ends; its result. A module that does
  // not answer costs the deadline at each rate; an answer that comes after it
  // reaches the next rate's probe, which no check below depends on.
  int Detect(CCommLink& link, CDlgDetectBaud& dlg) {
    dlg.SetProbeDeadline(150);
    dlg.open();
    EXPECT_TRUE(PumpUntil([&] { return !dlg.isVisible(); }));
    return dlg.result();
  }

  QTemporaryDir m_dir;
  QStringList m_messages;
  TestPty m_pty;
};

TEST_F(DetectBaudTest, FindsTheModuleAt9600AndOpensThePortThere) {
  Peer peer(m_pty.Master(), B9600, false, false);
  CAppDlgHooks hooks;
  hooks.enumPorts = [] { return QStringList{QStringLiteral("ttyS0")}; };
  CAppDlg dlg(hooks);
  dlg.Link().SetCommand(Bytes{0x01, 0x02}.data(), 2);
  dlg.findChild<QComboBox*>(QStringLiteral("1003"))->setEditText(m_pty.SlavePath());
  dlg.findChild<QPushButton*>(QStringLiteral("1008"))->click();  // runs until it ends

  EXPECT_EQ(peer.Rates(), (std::vector<speed_t>{B115200, B9600}));
  EXPECT_EQ(peer.FirstRequest(), (Bytes{0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x00}));
  EXPECT_TRUE(dlg.Link().IsOpen());
  EXPECT_EQ(dlg.findChild<QComboBox*>(QStringLiteral("1004"))->currentText(), QStringLiteral("9600"));
  EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("1005"))->text(), QStringLiteral("关闭串口"));
  EXPECT_EQ(dlg.Link().GetCommand(), (Bytes{0x01, 0x02}));
  termios t{};
  ASSERT_EQ(tcgetattr(m_pty.Master(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_TRUE(m_messages.isEmpty());
  dlg.reject();
}

TEST_F(DetectBaudTest, ModulesThatDoNotAnswerTheProbeAreNotFound) {
  CProjComm order;
  const BYTE body[] = {0x82, 0xFF};
  ASSERT_NE(CProjComm::CalcCmdCRC(body, 2) & 0xFF, 0) << "the acknowledgement would pass";
  const struct { bool moduleCrc, ack, ourCrc; } cases[] = {{true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    Peer peer(m_pty.Master(), B9600, c.moduleCrc, c.ack);
    CCommLink link;
    link.SetCrcLength(c.ourCrc ? 2 : 0);
    CDlgDetectBaud dlg(nullptr, m_pty.SlavePath(), link);
    EXPECT_EQ(Detect(link, dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.GetFoundRate(), 0);
    EXPECT_TRUE(link.GetCommand().empty());
    // The module reads the last probe in its own time.
    EXPECT_TRUE(PumpUntil([&] { return peer.Rates().size() == CDlgDetectBaud::kRates.size(); })) << peer.Rates().size();
  }
}

TEST_F(DetectBaudTest, CancelStopsBeforeTheNextRate) {
  Peer peer(m_pty.Master(), B9600, false, false);
  CCommLink link;
  CDlgDetectBaud dlg(nullptr, m_pty.SlavePath(), link);
  dlg.SetProbeDeadline(60000);  // only Cancel ends this probe
  dlg.open();
  ASSERT_TRUE(PumpUntil([&] { return peer.Rates().size() == 1; }));
  dlg.reject();
  ASSERT_TRUE(PumpUntil([&] { return !dlg.isVisible(); }));
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(peer.Rates().size(), 1u);
  EXPECT_EQ(dlg.GetFoundRate(), 0);

  // A second Cancel while it stops ends it at once.
  CDlgDetectBaud again(nullptr, m_pty.SlavePath(), link);
  again.SetProbeDeadline(60000);
  again.open();
  ASSERT_TRUE(PumpUntil([&] { return peer.Rates().size() == 2; }));
  again.reject();
  again.reject();
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(again.result(), QDialog::Rejected);
}

TEST_F(DetectBaudTest, Grab) {
  CCommLink link;
  CDlgDetectBaud dlg(nullptr, QStringLiteral("/dev/no-such-port"), link);
  dlg.findChild<QLabel*>(QStringLiteral("1040"))->setText(QStringLiteral("......"));
  EXPECT_TRUE(GrabShows(dlg, QStringLiteral("portwatch_detectbaud"), QStringLiteral("正在检测波特率")));
  dlg.reject();
  dlg.reject();
}

}  // namespace
