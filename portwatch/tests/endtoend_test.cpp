// portwatch's link against the simulator's headless runner: two pseudo-terminals
// whose masters a relay joins stand for the cable between host and module. The
// module runs examples/hostlink, whose frames carry a CRC, with acknowledgements
// switched on in the test's copy.
#include <gtest/gtest.h>
#include <poll.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <thread>

#include "commlink.h"
#include "exampleproject.h"
#include "logmgr.h"
#include "logwnd.h"
#include "pwtest.h"
#include "testapp.h"

namespace {

using Lines = std::vector<std::pair<int, QString>>;

// Copies every byte between the two masters until it is destroyed.
class Relay {
 public:
  Relay(int a, int b) : m_thread([this, a, b] { Run(a, b); }) {}
  // The poll in Run times out after 20 ms, so an idle relay also sees the flag and the join
  // returns. The relay must end before the terminals whose descriptors it uses; declaring it after
  // them ensures that.
  ~Relay() {
    m_stop = true;
    m_thread.join();
  }

 private:
  void Run(int a, int b) {
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    while (!m_stop) {
      if (poll(fds, 2, 20) <= 0) continue;
      Copy(fds[0], b);
      Copy(fds[1], a);
    }
  }
  static void Copy(const pollfd& from, int to) {
    if (!(from.revents & POLLIN)) return;
    BYTE buf[4096];
    const ssize_t n = read(from.fd, buf, sizeof buf);
    // A write may take only part of the buffer, so it goes on from the first byte not yet written.
    for (ssize_t done = 0; n > 0 && done < n;) {
      const ssize_t w = write(to, buf + done, static_cast<size_t>(n - done));
      if (w > 0) done += w;
    }
  }

  // Declared before the thread, which starts in the constructor and reads this flag at once.
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// simhost's log lines ("kind bytes...") as {kind, bytes}, its "#" lines left out.
class ModuleLog {
 public:
  explicit ModuleLog(QProcess& process) : m_process(process) {}
  // Takes in what has arrived and returns all lines since the start, not just new ones; callers
  // remember an earlier size and look from there. An unfinished line stays in m_pending until its
  // newline comes, so a line split between two reads is parsed once and whole.
  const Lines& Read() {
    m_pending += m_process.readAllStandardOutput();
    for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0; m_pending.remove(0, end + 1)) {
      const QString line = QString::fromUtf8(m_pending.left(end));
      if (line.startsWith(QLatin1Char('#'))) continue;
      m_lines.emplace_back(line.section(QLatin1Char(' '), 0, 0).toInt(), line.section(QLatin1Char(' '), 1));
    }
    return m_lines;
  }

 private:
  QProcess& m_process;
  QByteArray m_pending;
  Lines m_lines;
};

// The lines from index `from` on; `from` must not exceed the size.
Lines Tail(const Lines& lines, size_t from) { return Lines(lines.begin() + static_cast<long>(from), lines.end()); }

struct LinkCase {
  const char* what;
  std::function<void(CCommLink&)> build;  // makes the link's command
  const char* request;                    // the frame as both ends log it
  int moduleKind;                         // simhost's kind for it: 5 carried out, 7 refused, 6 discarded
  const char* ack;                        // the acknowledgement portwatch receives
  const char* reply;                      // the module's reply, or nothing
};

// An array rather than a pointer, so sizeof counts the terminating zero: 9 bytes, which with
// command, register and CRC make the LEN of 0x0E.
const BYTE kTime[] = "12:34:56";

// Run in order on one module: later reads show what earlier writes did.
const LinkCase kCases[] = {
    {"0x80 writes register 100",
     [](CCommLink& l) {
       // LEN 6 is one command byte, two for register 100 (0x0064), this value and two for the CRC.
       const BYTE v = 0x2A;
       l.BuildWriteReg(100, &v, 1);
     },
     "A5 5A 00 06 80 00 64 2A 82 FB", 5, "A5 5A 00 04 80 FF 20 30", nullptr},
    {"0x82 reads it back", [](CCommLink& l) { l.BuildReadReg(100); }, "A5 5A 00 05 82 00 64 D0 03", 5,
     "A5 5A 00 04 82 FF 21 50", "A5 5A 00 06 82 00 64 2A 83 43"},
    {"0x81 writes registers 101 to 103",
     [](CCommLink& l) {
       const BYTE v[] = {1, 2, 3};
       l.BuildWriteRegs(101, v, 3);
     },
     "A5 5A 00 08 81 00 65 01 02 03 10 67", 5, "A5 5A 00 04 81 FF 21 A0", nullptr},
    {"0x83 reads the three", [](CCommLink& l) { l.BuildReadRegs(101, 3); }, "A5 5A 00 06 83 00 65 03 42 F1", 5,
     "A5 5A 00 04 83 FF 20 C0", "A5 5A 00 08 83 00 65 01 02 03 11 85"},
    {"0x84 copies register 100 to 104", [](CCommLink& l) { l.BuildCopyReg(100, 104); },
     "A5 5A 00 07 84 00 68 00 64 54 29", 5, "A5 5A 00 04 84 FF 22 F0", nullptr},
    {"0x82 of the copy", [](CCommLink& l) { l.BuildReadReg(104); }, "A5 5A 00 05 82 00 68 D0 06", 5,
     "A5 5A 00 04 82 FF 21 50", "A5 5A 00 06 82 00 68 2A 86 43"},
    {"a U8 register refuses two value bytes",
     [](CCommLink& l) {
       // The acknowledgement still carries FF: it says that the frame arrived intact, not that the
       // write was carried out. The refusal shows only in the module's log, as kind 7, and the
       // last case reads 2A again.
       const BYTE v[] = {1, 2};
       l.BuildWriteReg(100, v, 2);
     },
     "A5 5A 00 07 80 00 64 01 02 E4 50", 7, "A5 5A 00 04 80 FF 20 30", nullptr},
    {"a read of register 200, which does not exist", [](CCommLink& l) { l.BuildReadReg(200); },
     "A5 5A 00 05 82 00 C8 D0 7E", 7, "A5 5A 00 04 82 FF 21 50", nullptr},
    {"0x80 writes the text register 702", [](CCommLink& l) { l.BuildWriteReg(702, kTime, sizeof kTime); },
     "A5 5A 00 0E 80 02 BE 31 32 3A 33 34 3A 35 36 00 F5 08", 5, "A5 5A 00 04 80 FF 20 30", nullptr},
    {"0x82 reads the text", [](CCommLink& l) { l.BuildReadReg(702); }, "A5 5A 00 05 82 02 BE 50 F8", 5,
     "A5 5A 00 04 82 FF 21 50", "A5 5A 00 0E 82 02 BE 31 32 3A 33 34 3A 35 36 00 0C CF"},
    {"a read whose CRC is corrupted",
     [](CCommLink& l) {
       l.BuildReadReg(100);
       std::vector<BYTE> frame = l.GetCommand();
       // Turns the final CRC byte from 03 into 04. The module then acknowledges with 00 in place
       // of FF and sends no reply.
       frame.back() ^= 0x07;
       l.SetCommand(frame.data(), static_cast<int>(frame.size()));
     },
     "A5 5A 00 05 82 00 64 D0 04", 6, "A5 5A 00 04 82 00 61 10", nullptr},
    {"the refused write changed nothing", [](CCommLink& l) { l.BuildReadReg(100); }, "A5 5A 00 05 82 00 64 D0 03", 5,
     "A5 5A 00 04 82 FF 21 50", "A5 5A 00 06 82 00 64 2A 83 43"},
};

// The steps depend on each other: the settings are patched before the project is compiled, the
// simulator must be serving before the link sends, and the cases run in table order because they
// share the module's registers.
TEST(EndToEnd, EveryCommandAgainstSimhostWithCrcAndAcknowledgements) {
  TestApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = CopyExample(dir.path(), QStringLiteral("hostlink"));
  QFile params(dir.path() + QStringLiteral("/config/initparams.xml"));
  ASSERT_TRUE(params.open(QIODevice::ReadOnly));
  QByteArray xml = params.readAll();
  params.close();
  // Without this check a changed example would make the replacement do nothing, and the missing
  // acknowledgements would show up only later as timeouts.
  ASSERT_TRUE(xml.contains("<CmdACK>0</CmdACK>"));
  xml.replace("<CmdACK>0</CmdACK>", "<CmdACK>1</CmdACK>");
  ASSERT_TRUE(params.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(params.write(xml), xml.size());
  params.close();
  const QString image = CompileProjectFile(project);
  ASSERT_TRUE(QFile::exists(image));
  TestPty module, host;
  ASSERT_FALSE(module.SlavePath().isEmpty());
  ASSERT_FALSE(host.SlavePath().isEmpty());
  Relay relay(module.Master(), host.Master());

  QProcess simhost;
  simhost.start(QStringLiteral(PROJ_TOOLS_DIR "/simhost"),
                {QStringLiteral("--image"), image, QStringLiteral("--port"), module.SlavePath()});
  QByteArray out;
  ASSERT_TRUE(PumpUntil([&] {
    simhost.waitForReadyRead(10);
    // Peeking leaves the output in the process's buffer, so ModuleLog can still read it from the
    // beginning. The wait also ends if the simulator stops, instead of running to the time limit.
    out = simhost.peek(1 << 16);
    return out.contains("# serving") || simhost.state() == QProcess::NotRunning;
  })) << out.constData();
  // Confirms that the patched setting reached the image and that CRC and byte order are those the
  // link uses below.
  ASSERT_TRUE(out.contains("# link header A5 5A crc 1 ack 1 order big")) << out.constData();
  ModuleLog moduleLog(simhost);

  CLogWnd log;
  CLogMgr logMgr;
  logMgr.SetWindow(&log);
  CCommLink link;
  link.SetLogMgr(&logMgr);
  // Must agree with the module's CRC setting, or its frames would have the wrong length for the
  // other end.
  link.SetCrcLength(2);
  ASSERT_TRUE(link.Start(host.SlavePath(), 115200));
  // Running total of module lines accounted for; each case adds just the number it expects, so the
  // final check finds any surplus.
  size_t moduleTotal = moduleLog.Read().size();  // what it logged while loading
  for (const LinkCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Lines hostLines{{LOG_KIND_TX, c.request}, {LOG_KIND_RX, c.ack}};
    // The module logs the request under its verdict and then its reply, but the acknowledgement
    // appears only in the host's log.
    Lines moduleLines{{c.moduleKind, c.request}};
    if (c.reply) {
      hostLines.emplace_back(LOG_KIND_RX, c.reply);
      moduleLines.emplace_back(4, c.reply);
    }
    // Both logs keep growing over the cases, so their sizes before the send mark where this case's
    // lines begin.
    const size_t hostFrom = LogLines(log).size(), moduleFrom = moduleLog.Read().size();
    c.build(link);
    link.Send(link.GetCommand().data(), static_cast<int>(link.GetCommand().size()));
    // Waits for at least the expected number of lines on both sides, since the two logs fill
    // independently. The comparisons afterwards take the whole tails, so an extra line already
    // present fails too.
    ASSERT_TRUE(PumpUntil([&] {
      simhost.waitForReadyRead(10);
      return moduleLog.Read().size() >= moduleFrom + moduleLines.size() &&
             LogLines(log).size() >= hostFrom + hostLines.size();
    })) << "module: "
        << ::testing::PrintToString(Tail(moduleLog.Read(), moduleFrom))
        << "\nhost: " << ::testing::PrintToString(Tail(LogLines(log), hostFrom));
    // A line that comes late shows in the next case.
    EXPECT_EQ(Tail(moduleLog.Read(), moduleFrom), moduleLines);
    EXPECT_EQ(Tail(LogLines(log), hostFrom), hostLines);
    moduleTotal += moduleLines.size();
  }
  link.Close();

  // Asks the simulator to end; the exit code of 0 shows that it shut down in order and was not
  // killed by the signal.
  simhost.terminate();
  EXPECT_TRUE(simhost.waitForFinished(15000));
  EXPECT_EQ(simhost.exitCode(), 0);
  EXPECT_EQ(Tail(moduleLog.Read(), moduleTotal), Lines()) << "nothing after the last case";
}

}  // namespace
