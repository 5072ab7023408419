// The sample's PC program drives the simulator: both real programs, each on the
// slave side of its own pseudo-terminal, the test joining the two masters as a
// null-modem cable would, and now and then putting a read of its own between
// the sample's frames, so that the sample receives and prints the module's
// replies; the sample is held while the module answers such a read. Afterwards
// the test reads the simulator's registers back over the protocol and compares
// its screen with one drawn by the simulator's core from what the sample's own
// loop wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "exampleproject.h"
#include "modelcore/device/comm.h"
#include "simcore/appdata.h"
#include "simcore/pagescreen.h"
#include "simcore/regapi.h"
#include "simhostprocess.h"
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

// Twelve rounds of 50 turns: the eleventh writes the registers 110 and 120.
constexpr unsigned kSteps = 600;
constexpr int kTimeReg = 702;
constexpr int kFirstReg = 100, kLastReg = 120;  // the counters the sample writes
constexpr int kFramesPerRead = 40;              // the sample's frames between two of the test's reads

// What the registers and the trend chart hold after the sample's loop has run,
// and how many frames it sent.
struct SampleState {
  std::map<int, unsigned> regs;
  std::string time = "--:--:--";
  Bytes samples;  // channel 0
  int frames = 0;
};

// The sample's own loop, run through its recording build, turn by turn.
SampleState RunSampleLoop(unsigned steps) {
  SampleState s;
  for (int a = kFirstReg; a <= kLastReg; ++a) s.regs[a] = 0;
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
      // One frame each: a single sample, or a text or value far below a frame's limit.
      s.frames +=
          c->kind == STUB_write_reg_u8 || c->kind == STUB_write_reg_text || c->kind == STUB_update_trendchart_dataU8;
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

void WriteAll(int to, const BYTE* bytes, size_t n) {
  for (size_t done = 0; done < n;) {
    const ssize_t w = write(to, bytes + done, n - done);
    if (w > 0)
      done += static_cast<size_t>(w);
    else
      usleep(1000);
  }
}

// One direction of the cable: what one master receives goes to the other in
// whole frames (cut at their headers' lengths), counted.
class Line {
 public:
  Line(int from, int to) : m_from(from), m_to(to) {}
  // Carries what has arrived; false when nothing had (the other end has nothing
  // more, or is closed).
  bool Carry() {
    BYTE buf[4096];
    ssize_t n;
    while ((n = read(m_from, buf, sizeof buf)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return false;
    m_bytes.insert(m_bytes.end(), buf, buf + n);
    while (m_bytes.size() >= 4) {
      const size_t size = ((size_t{m_bytes[2]} << 8) | m_bytes[3]) + 4;
      if (m_bytes.size() < size) break;
      WriteAll(m_to, m_bytes.data(), size);
      m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<long>(size));
      ++m_frames;
    }
    return true;
  }
  // Puts a frame of the test's own between the whole frames carried.
  void Send(const Bytes& frame) { WriteAll(m_to, frame.data(), frame.size()); }
  int Frames() const { return m_frames; }

 private:
  int m_from, m_to;
  Bytes m_bytes;
  int m_frames = 0;
};

// Stops the sample until the end of the scope; false from Held() when it had
// ended instead. Stopped, it sends nothing more: once the test has read its
// master empty, it has every frame the sample wrote.
class SampleHold {
 public:
  explicit SampleHold(QProcess& sample) : m_pid(static_cast<pid_t>(sample.processId())) {
    siginfo_t info{};
    if (m_pid <= 0 || kill(m_pid, SIGSTOP) != 0) return;
    // WNOWAIT: an ended sample is left for QProcess to collect.
    while (waitid(P_PID, static_cast<id_t>(m_pid), &info, WSTOPPED | WEXITED | WNOWAIT | __WALL) != 0 &&
           errno == EINTR) {
    }
    m_held = info.si_pid == m_pid && info.si_code == CLD_STOPPED;
  }
  ~SampleHold() {
    if (m_held) kill(m_pid, SIGCONT);
  }
  SampleHold(const SampleHold&) = delete;
  SampleHold& operator=(const SampleHold&) = delete;
  bool Held() const { return m_held; }

 private:
  pid_t m_pid;
  bool m_held = false;
};

// The frames the sample printed that are not whole: a header, a LEN that
// counts the bytes after it, the command 0x83 and a CRC over the body.
QStringList BrokenFrames(const QString& printed) {
  QStringList broken;
  static const QRegularExpression line(QStringLiteral("^frame((?: [0-9A-F]{2})*)$"),
                                       QRegularExpression::MultilineOption);
  for (auto it = line.globalMatch(printed); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    Bytes b;
    for (const QString& hex : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      b.push_back(static_cast<BYTE>(hex.toUInt(nullptr, 16)));
    const bool whole = b.size() >= 7 && b[0] == 0xA5 && b[1] == 0x5A && ((size_t{b[2]} << 8 | b[3]) + 4) == b.size() &&
                       b[4] == 0x83 &&
                       CProjComm::CalcCmdCRC(b.data() + 4, static_cast<ULONG>(b.size() - 6)) ==
                           (b[b.size() - 2] | b[b.size() - 1] << 8);
    if (!whole) broken << m.captured(0);
  }
  return broken;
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
  TestPty host, module;  // the sample's end and the simulator's end of the cable

  SimhostProcess sim(image, dir.filePath(QStringLiteral("screen.png")), module.SlavePath());
  ASSERT_TRUE(sim.Serving()) << sim.Log().toStdString() << sim.Errors().toStdString();

  // The sample leaves in the wait of its last turn, before it looks at its
  // queue again: it prints a reply it received in an earlier turn's wait. So a
  // read goes in while the sample is held, and only before it has sent every
  // frame of its turns up to the last but one (its next wait is then that of an
  // earlier turn); it stays held until the reply has been carried to it.
  const int lastReadBefore = RunSampleLoop(kSteps - 1).frames;
  QProcess sample;
  sample.start(QStringLiteral(PROJ_BIN_DIR "/../tools/mcu_sample_pc"),
               {QStringLiteral("--port"), host.SlavePath(), QStringLiteral("--crc"), QStringLiteral("--steps"),
                QString::number(kSteps)});
  ASSERT_TRUE(sample.waitForStarted());
  Line toModule(host.Master(), module.Master()), toHost(module.Master(), host.Master());
  int reads = 0, nextRead = kFramesPerRead;
  bool answered = true;
  ASSERT_TRUE(PumpUntil(
      [&] {
        while (toModule.Carry() || toHost.Carry()) {
        }
        if (toModule.Frames() >= nextRead) {
          const SampleHold hold(sample);
          while (toModule.Carry()) {
          }
          if (hold.Held() && toModule.Frames() < lastReadBefore) {
            toModule.Send(Request({0x83, 0x00, kFirstReg, 4}));
            ++reads;
            answered = PumpUntil(
                [&] {
                  while (toHost.Carry()) {
                  }
                  return toHost.Frames() == reads;
                },
                120000);
          }
          nextRead = toModule.Frames() + kFramesPerRead;
        }
        return Stopped(sample) || !answered;
      },
      120000));
  ASSERT_TRUE(answered) << "the module did not answer read " << reads;
  const QString sampleOut = QString::fromLatin1(sample.readAllStandardOutput());
  EXPECT_EQ(sample.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(sample.exitCode(), 0) << sample.readAllStandardError().toStdString();
  EXPECT_TRUE(sampleOut.contains(QStringLiteral("# steps %1 ").arg(kSteps))) << sampleOut.toStdString();

  // The sample's finder cut every reply to the test's reads out of its queue
  // whole, CRC included, and printed nothing else: the module sends no
  // acknowledgements that would overflow the sample's 29-byte queue.
  EXPECT_GE(reads, 20);
  EXPECT_EQ(BrokenFrames(sampleOut).join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_EQ(sampleOut.count(QStringLiteral("\nframe ")), reads) << sampleOut.toStdString();

  // The simulator holds what the sample's loop wrote.
  const SampleState expected = RunSampleLoop(kSteps);
  FrameReader reader(module);
  constexpr int kCount = kLastReg - kFirstReg + 1;
  ASSERT_TRUE(module.Write(Request({0x83, 0x00, kFirstReg, kCount})));
  const Bytes values = reader.Next(0x83);
  ASSERT_EQ(values.size(), 4u + 3 + kCount + 2);  // header, 0x83 and ADDR, values, CRC
  for (int a = kFirstReg; a <= kLastReg; ++a)
    EXPECT_EQ(values[7 + a - kFirstReg], expected.regs.at(a)) << "register " << a;
  EXPECT_NE(expected.regs.at(kLastReg), 0u);  // the round that writes 120 was run
  ASSERT_TRUE(module.Write(Request({0x82, kTimeReg >> 8, kTimeReg & 0xFF})));
  const Bytes time = reader.Next(0x82);
  ASSERT_GE(time.size(), 7u + expected.time.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(time.data() + 7)), expected.time);
  EXPECT_NE(expected.time, "--:--:--");

  // Its screen is the one its core draws for that state: the counters, the time
  // and the sine wave on the trend chart. Redraws run on the refresh timer, so
  // the picture is asked for again until it has caught up.
  const QImage reference = ReferenceScreen(image, expected);
  const QImage shown = sim.ScreenWhen([&](const QImage& s) { return s == reference; });
  QDir().mkpath(QStringLiteral(PROJ_GRAB_DIR));
  shown.save(QStringLiteral(PROJ_GRAB_DIR "/hostlink_screen.png"));
  EXPECT_EQ(shown, reference);
  // Chart of (20, 160)-(660, 440) on the page, 5 pixels of border around it.
  int curve = 0;
  for (int y = 165; y < 445; ++y)
    for (int x = 25; x < 665; ++x) curve += qRed(shown.pixel(x, y)) > 150 && qGreen(shown.pixel(x, y)) < 60;
  EXPECT_GT(curve, 320) << "the sine wave is not on the chart";  // one point for each of its 320 samples at least

  // Every frame of the sample was carried out: nothing refused or discarded.
  EXPECT_EQ(sim.Stop(), 0);
  EXPECT_FALSE(sim.Log().contains("\n7 ")) << sim.Log().toStdString();
  EXPECT_FALSE(sim.Log().contains("\n6 ")) << sim.Log().toStdString();
}

}  // namespace
