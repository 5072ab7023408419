// Shared pieces of portwatch's tests: the event loop, a pseudo-terminal whose
// master plays the module, and the lines of a log window.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "uilib/wuxlogwnd.h"

// Test failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Runs the event loop until done() holds; gives up after a generous limit so a
// broken link fails the test instead of hanging it.
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 15000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    usleep(500);
  }
  return true;
}

// A pseudo-terminal: the code under test opens the slave path, the test holds the master.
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
  bool Write(const std::vector<BYTE>& b) {
    return write(m_master, b.data(), b.size()) == static_cast<ssize_t>(b.size());
  }
  // Reads n bytes while the event loop runs; fewer when they do not come.
  std::vector<BYTE> Read(size_t n) {
    std::vector<BYTE> got;
    PumpUntil([&] {
      BYTE buf[4096];
      const ssize_t r = read(m_master, buf, std::min(sizeof buf, n - got.size()));
      if (r > 0) got.insert(got.end(), buf, buf + r);
      return got.size() >= n;
    });
    return got;
  }

 private:
  int m_master = -1;
  QString m_slave;
};

// The log's lines as {kind, text}.
inline std::vector<std::pair<int, QString>> LogLines(const CWuxLogWnd& log) {
  std::vector<std::pair<int, QString>> lines;
  for (int i = 0; i < log.GetLineCount(); ++i) lines.emplace_back(log.GetLineKind(i), log.GetLineText(i));
  return lines;
}

// Waits until the log holds at least n lines.
inline bool WaitLines(const CWuxLogWnd& log, int n) {
  return PumpUntil([&] { return log.GetLineCount() >= n; });
}
