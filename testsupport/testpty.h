// A pseudo-terminal pair for serial tests: the code under test opens the slave
// path, the test holds the master (non-blocking) and plays the other end.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/wintypes.h"

// Runs the event loop until done() holds; gives up after a generous limit so a
// broken link fails the test instead of hanging it.
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 15000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    usleep(200);
  }
  return true;
}

class TestPty {
 public:
  TestPty() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0) {
      m_slave = QString::fromLocal8Bit(ptsname(m_master));
      fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
  }
  ~TestPty() {
    if (m_master >= 0) close(m_master);
  }
  TestPty(const TestPty&) = delete;
  TestPty& operator=(const TestPty&) = delete;

  const QString& SlavePath() const { return m_slave; }
  int Master() const { return m_master; }

  // Writes every byte, running the event loop while the line is full; false when
  // the master refuses them for good.
  bool Write(const std::vector<BYTE>& b) {
    size_t done = 0;
    return PumpUntil([&] {
      const ssize_t w = write(m_master, b.data() + done, b.size() - done);
      if (w > 0) done += static_cast<size_t>(w);
      return done == b.size();
    });
  }
  // Reads n bytes while the event loop runs; fewer when they do not come.
  std::vector<BYTE> Read(size_t n, int limitMs = 15000) {
    std::vector<BYTE> got;
    PumpUntil(
        [&] {
          BYTE buf[4096];
          const ssize_t r = read(m_master, buf, std::min(sizeof buf, n - got.size()));
          if (r > 0) got.insert(got.end(), buf, buf + r);
          return got.size() >= n;
        },
        limitMs);
    return got;
  }

 private:
  int m_master = -1;
  QString m_slave;
};
