// The sample's PC program drives the simulator: both real programs, each on the
// slave side of its own pseudo-terminal, the test joining the two masters as a
// null-modem cable would. Afterwards the test reads the simulator's registers
// back over the protocol and compares its screen with one drawn by the
// simulator's core from what the sample's own loop wrote.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "exampleproject.h"
#include "modelcore/device/comm.h"
#include "simcore/appdata.h"
#include "simcore/pagescreen.h"
#include "simcore/regapi.h"
#include "testapp.h"
#include "testpty.h"

extern "C" {
#include "cmd_process.h"
#include "cmd_queue.h"
#include "main.h"
#include "stub_log.h"
}

namespace {

using Bytes = std::vector<BYTE>;

constexpr unsigned kSteps = 150;
constexpr int kTimeReg = 702;

// What the registers and the trend chart hold after the sample's loop has run.
struct SampleState {
  std::map<int, unsigned> regs;
  std::string time = "--:--:--";
  Bytes samples;  // channel 0
};

// The sample's own loop, run through its recording build, turn by turn.
SampleState RunSampleLoop(unsigned steps) {
  SampleState s;
  for (int a = 100; a < 120; ++a) s.regs[a] = 0;
  DEMO_STATE st = DEMO_STATE_INIT;
  run_segment = 1;
  queue_reset();
  for (unsigned n = 0; n < steps; ++n) {
    stub_log_clear();
    main_loop_step(&st);
    for (unsigned i = 0; const STUB_CALL* c = stub_log_at(i); ++i) {
      if (c->kind == STUB_write_reg_u8) s.regs[static_cast<int>(c->arg[0])] = c->arg[1];
      if (c->kind == STUB_write_reg_text) s.time.assign(reinterpret_cast<const char*>(c->bytes), c->size);
      if (c->kind == STUB_update_trendchart_dataU8) s.samples.insert(s.samples.end(), c->bytes, c->bytes + c->size);
    }
  }
  run_segment = 0;
  return s;
}

// A request of the host with the CRC the project asks for.
Bytes Request(Bytes body) {
  Bytes frame{0xA5, 0x5A, 0, static_cast<BYTE>(body.size() + 2)};
  frame.insert(frame.end(), body.begin(), body.end());
  const unsigned short crc = CProjComm::CalcCmdCRC(body.data(), static_cast<ULONG>(body.size()));
  frame.push_back(static_cast<BYTE>(crc & 0xFF));
  frame.push_back(static_cast<BYTE>(crc >> 8));
  return frame;
}

// Moves what one master has received to the other; true when anything moved.
bool Carry(int from, int to) {
  BYTE buf[4096];
  const ssize_t n = read(from, buf, sizeof buf);
  if (n <= 0) return false;
  for (ssize_t done = 0; done < n;) {
    const ssize_t w = write(to, buf + done, static_cast<size_t>(n - done));
    if (w > 0)
      done += w;
    else
      usleep(1000);
  }
  return true;
}

// Frames the module sends, cut at their headers and lengths.
class FrameReader {
 public:
  explicit FrameReader(TestPty& pty) : m_pty(pty) {}
  // The next reply whose command is `cmd`, skipping other frames and every
  // acknowledgement (LEN 4, which no reply has).
  Bytes Next(BYTE cmd) {
    Bytes found;
    PumpUntil([&] {
      BYTE buf[512];
      const ssize_t n = read(m_pty.Master(), buf, sizeof buf);
      if (n > 0) m_bytes.insert(m_bytes.end(), buf, buf + n);
      while (m_bytes.size() >= 5 && found.empty()) {
        if (m_bytes[0] != 0xA5 || m_bytes[1] != 0x5A) {
          m_bytes.erase(m_bytes.begin());
          continue;
        }
        const size_t size = ((size_t{m_bytes[2]} << 8) | m_bytes[3]) + 4;
        if (m_bytes.size() < size) break;
        if (m_bytes[4] == cmd && size != 8) found.assign(m_bytes.begin(), m_bytes.begin() + static_cast<long>(size));
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<long>(size));
      }
      return !found.empty();
    });
    return found;
  }

 private:
  TestPty& m_pty;
  Bytes m_bytes;
};

class NoWindow : public IScreenWindow {
 public:
  void InvalidateRect(const RECT&, bool) override {}
  void UpdateNow() override {}
  void SetScrollSize(SIZE) override {}
  void SetActive(bool) override {}
};

// The screen the simulator's core draws for the image holding `state`.
QImage ReferenceScreen(const QString& image, const SampleState& state) {
  std::unique_ptr<CAppData> app = CAppData::Create(QStringLiteral(PROJ_BIN_DIR));
  NoWindow window;
  CPageScreen screen(*app, &window);
  app->Runtime().Load(image);
  EXPECT_TRUE(app->Runtime().IsLoaded());
  for (const auto& [addr, value] : state.regs) RegSetUInt(addr, value, FALSE);
  RegSetString(kTimeReg, state.time.c_str(), FALSE);
  app->Comm().GetChannel(0)->Append(state.samples.data(), static_cast<int>(state.samples.size()));
  screen.OnTimer(1);
  const SIZE total = screen.GetTotalSize();
  QImage pixels;
  EXPECT_TRUE(screen.Compose({0, 0, total.cx, total.cy}, pixels));
  return pixels.convertToFormat(QImage::Format_RGB32);
}

bool Stopped(QProcess& p) { return p.state() == QProcess::NotRunning; }

TEST(HostLink, SampleDrivesSimulatorOverPseudoTerminals) {
  TestApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString image = CompileExample(dir.path() + QStringLiteral("/project"), QStringLiteral("hostlink"));
  const QString png = dir.filePath(QStringLiteral("screen.png"));
  TestPty host, module;  // the sample's end and the simulator's end of the cable

  QProcess sim;
  sim.start(QStringLiteral(PROJ_BIN_DIR "/../tools/simhost"),
            {QStringLiteral("--image"), image, QStringLiteral("--port"), module.SlavePath(), QStringLiteral("--png"),
             png});
  QByteArray simOut;
  ASSERT_TRUE(PumpUntil([&] {
    sim.waitForReadyRead(10);
    simOut += sim.readAllStandardOutput();
    return simOut.contains("# serving") || Stopped(sim);
  })) << simOut.toStdString();
  ASSERT_TRUE(simOut.contains("# serving")) << simOut.toStdString() << sim.readAllStandardError().toStdString();

  QProcess sample;
  sample.start(QStringLiteral(PROJ_BIN_DIR "/../tools/mcu_sample_pc"),
               {QStringLiteral("--port"), host.SlavePath(), QStringLiteral("--crc"), QStringLiteral("--steps"),
                QString::number(kSteps)});
  ASSERT_TRUE(PumpUntil(
      [&] {
        while (Carry(host.Master(), module.Master()) || Carry(module.Master(), host.Master())) {
        }
        return Stopped(sample);
      },
      60000));
  const QString sampleOut = QString::fromLatin1(sample.readAllStandardOutput());
  EXPECT_EQ(sample.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(sample.exitCode(), 0) << sample.readAllStandardError().toStdString();
  EXPECT_TRUE(sampleOut.contains(QStringLiteral("# steps %1 ").arg(kSteps))) << sampleOut.toStdString();

  // The module acknowledged the sample's writes, and the sample's finder cut at
  // least one acknowledgement out of its queue whole, CRC included.
  const Bytes ackBody{0x80, 0xFF};
  const unsigned short ackCrc = CProjComm::CalcCmdCRC(ackBody.data(), 2);
  const QString ack = QString::asprintf("frame A5 5A 00 04 80 FF %02X %02X", ackCrc & 0xFF, ackCrc >> 8);
  EXPECT_TRUE(sampleOut.contains(ack)) << sampleOut.toStdString();

  // The simulator holds what the sample's loop wrote.
  const SampleState expected = RunSampleLoop(kSteps);
  FrameReader reader(module);
  ASSERT_TRUE(module.Write(Request({0x83, 0x00, 100, 20})));
  const Bytes values = reader.Next(0x83);
  ASSERT_EQ(values.size(), 4u + 3 + 20 + 2);  // header, 0x83 and ADDR, values, CRC
  for (int a = 100; a < 120; ++a) EXPECT_EQ(values[7 + a - 100], expected.regs.at(a)) << "register " << a;
  ASSERT_TRUE(module.Write(Request({0x82, kTimeReg >> 8, kTimeReg & 0xFF})));
  const Bytes time = reader.Next(0x82);
  ASSERT_GE(time.size(), 7u + expected.time.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(time.data() + 7)), expected.time);
  EXPECT_NE(expected.time, "--:--:--");

  // Its screen is the one its core draws for that state: the counters, the time
  // and the sine wave on the trend chart. Redraws run on the refresh timer, so
  // the picture is asked for again until it has caught up.
  const QImage reference = ReferenceScreen(image, expected);
  QImage shown;
  PumpUntil([&] {
    QFile::remove(png);
    ::kill(static_cast<pid_t>(sim.processId()), SIGUSR1);
    PumpUntil([&] { return QFile::exists(png); }, 5000);
    shown = QImage(png).convertToFormat(QImage::Format_RGB32);
    if (shown == reference) return true;
    usleep(100000);
    return false;
  });
  QDir().mkpath(QStringLiteral(PROJ_GRAB_DIR));
  shown.save(QStringLiteral(PROJ_GRAB_DIR "/hostlink_screen.png"));
  EXPECT_EQ(shown, reference);
  // Chart of (20, 160)-(660, 440) on the page, 5 pixels of border around it.
  int curve = 0;
  for (int y = 165; y < 445; ++y)
    for (int x = 25; x < 665; ++x) curve += qRed(shown.pixel(x, y)) > 150 && qGreen(shown.pixel(x, y)) < 60;
  EXPECT_GT(curve, static_cast<int>(kSteps)) << "the sine wave is not on the chart";

  // Every frame of the sample was carried out: nothing refused or discarded.
  sim.terminate();
  ASSERT_TRUE(sim.waitForFinished(15000));
  simOut += sim.readAllStandardOutput();
  EXPECT_EQ(sim.exitCode(), 0);
  EXPECT_FALSE(simOut.contains("\n7 ")) << simOut.toStdString();
  EXPECT_FALSE(simOut.contains("\n6 ")) << simOut.toStdString();
}

}  // namespace
