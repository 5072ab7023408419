// For test helpers that create shared objects: SIGTERM, SIGINT and SIGHUP end them
// through their normal path, which unlinks what they made, instead of killing them
// with the objects left in /dev/shm. The signals are blocked from construction on
// (before any thread starts, so every thread inherits the mask) and read from a
// signalfd; none that arrives early is lost.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

class CStopSignals {
 public:
  CStopSignals() {
    sigemptyset(&m_set);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&m_set, sig);
    sigprocmask(SIG_BLOCK, &m_set, nullptr);
    m_fd = signalfd(-1, &m_set, SFD_CLOEXEC);
  }
  ~CStopSignals() {
    if (m_fd >= 0) close(m_fd);
  }
  CStopSignals(const CStopSignals&) = delete;
  CStopSignals& operator=(const CStopSignals&) = delete;

  // Waits until one of the signals arrives (its number) or `fd` becomes readable
  // or hangs up (0).
  int Wait(int fd) const {
    for (;;) {
      pollfd p[2] = {{m_fd, POLLIN, 0}, {fd, POLLIN, 0}};
      if (poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return 0;
      }
      if (p[0].revents & POLLIN) {
        signalfd_siginfo info{};
        if (read(m_fd, &info, sizeof info) == sizeof info) return static_cast<int>(info.ssi_signo);
      }
      if (p[1].revents) return 0;
    }
  }

  // Waits for a line (or the end) on standard input, or a signal: the signal's
  // number, or 0.
  int WaitForLine() const {
    for (;;) {
      if (const int sig = Wait(STDIN_FILENO)) return sig;
      char buffer[256];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return 0;
      for (ssize_t i = 0; i < n; ++i)
        if (buffer[i] == '\n') return 0;
    }
  }

 private:
  sigset_t m_set;
  int m_fd = -1;
};
