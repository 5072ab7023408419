// portwatch's link against the simulator's headless runner: two pseudo-terminals
// whose masters a relay joins stand for the cable between host and module.
#include <gtest/gtest.h>
#include <poll.h>

#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "commlink.h"
#include "imagefile.h"
#include "logmgr.h"
#include "logwnd.h"
#include "pwtest.h"
#include "testapp.h"

namespace {

// Copies every byte between the two masters until it is destroyed.
class Relay {
 public:
  Relay(int a, int b) : m_thread([this, a, b] { Run(a, b); }) {}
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
    for (ssize_t done = 0; n > 0 && done < n;) {
      const ssize_t w = write(to, buf + done, static_cast<size_t>(n - done));
      if (w > 0) done += w;
    }
  }

  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// A small image: register 0x0000 holds 7 as a 16-bit value.
QString WriteImage(const QTemporaryDir& dir) {
  TestImageFile file;
  file.resources[PRJ_RES_MAIN] = TestMainData{}.Build();
  PRJ_FONT font{0, 1, 1252, 0, 8, 0, 16, 0, 1, 0, 16, kPrjNone32, 0};
  file.resources[PRJ_RES_FONT_TABLE] = TableSection(std::vector<PRJ_FONT>{font});
  file.resources[PRJ_RES_FONT_DATA] = Bytes(16, 0xFF);
  return file.Save(dir.filePath(QStringLiteral("link.vrkbin")));
}

TEST(EndToEnd, AReadOfARegisterIsAnsweredBySimhost) {
  TestApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString image = WriteImage(dir);
  ASSERT_FALSE(image.isEmpty());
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
    out += simhost.readAllStandardOutput();
    return out.contains("# serving") || simhost.state() == QProcess::NotRunning;
  })) << out.constData();
  ASSERT_TRUE(out.contains("# serving")) << out.constData();

  CLogWnd log;
  CLogMgr logMgr;
  logMgr.SetWindow(&log);
  CCommLink link;
  link.SetLogMgr(&logMgr);
  ASSERT_TRUE(link.Start(host.SlavePath(), 115200));
  link.BuildReadReg(0x0000);
  link.Send(link.GetCommand().data(), static_cast<int>(link.GetCommand().size()));
  ASSERT_TRUE(WaitLines(log, 2));
  const std::vector<std::pair<int, QString>> expected{{1, "A5 5A 00 03 82 00 00"}, {4, "A5 5A 00 05 82 00 00 00 07"}};
  EXPECT_EQ(LogLines(log), expected);
  link.Close();

  simhost.terminate();
  EXPECT_TRUE(simhost.waitForFinished(15000));
  EXPECT_EQ(simhost.exitCode(), 0);
}

}  // namespace
