// The serial link at line rate: a host thread writes register writes into a
// pseudo-terminal at 921600 baud's byte rate (92160 bytes/s); the link frames
// them on its worker and carries them out on this thread. Reported beside the
// line-rate floor of the same run: the wall time against the time the bytes
// take on the line, and the process's CPU time over its wall time.
#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>
#include <thread>

#include "simcore/commmgr.h"
#include "simtest.h"

namespace {

constexpr double kLineBytesPerSecond = 921600.0 / 10;  // 8N1: ten bits a byte
constexpr int kFrameBytes = 9;

double Now(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

class CountingLog : public ILogWindow {
 public:
  void AppendBytes(int kind, const BYTE*, int) override { carried += kind == LOG_RX; }
  void AppendText(int, const QString&) override {}
  int carried = 0;
};

// Writes `frames` 0x80 writes of register 0x0010, each due when the line would
// have carried the bytes before it; sleeps in 1 ms steps.
void Host(int master, int frames) {
  const double start = Now(CLOCK_MONOTONIC);
  int sent = 0;
  BYTE batch[kFrameBytes * 256];
  timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  while (sent < frames) {
    const double due = (Now(CLOCK_MONOTONIC) - start) * kLineBytesPerSecond / kFrameBytes;
    int n = 0;
    while (sent < frames && sent < due && n < 256) {
      const BYTE f[kFrameBytes] = {
          0xA5, 0x5A, 0x00, 0x05, 0x80, 0x00, 0x10, static_cast<BYTE>(sent >> 8), static_cast<BYTE>(sent)};
      std::memcpy(batch + n * kFrameBytes, f, kFrameBytes);
      ++n;
      ++sent;
    }
    size_t done = 0;
    while (done < static_cast<size_t>(n) * kFrameBytes) {
      const ssize_t w = write(master, batch + done, n * kFrameBytes - done);
      if (w > 0)
        done += static_cast<size_t>(w);
      else {
        pollfd p{master, POLLOUT, 0};
        poll(&p, 1, 1);
      }
    }
    next.tv_nsec += 1000000;
    if (next.tv_nsec >= 1000000000) {
      next.tv_nsec -= 1000000000;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
}

void BM_RegisterWritesAtLineRate(benchmark::State& state) {
  TestCoreApp();
  const int frames = static_cast<int>(state.range(0));
  TestRegs t;
  t.Add(0x0010, PRJ_REG_TYPE_U16, TestRegs::R | TestRegs::W, 0xFFFF, 0, 0xFFFF);
  CRegMgr regs;
  t.Load(regs, nullptr);
  RegApiSetImage(&regs);
  for (auto _ : state) {
    TestPty pty;
    CountingLog window;
    CLogMgr log;
    log.SetWindow(&window);
    CCommMgr comm;
    comm.SetLogSink(&log);
    if (!comm.Open(pty.SlavePath(), 921600)) {
      state.SkipWithError("the link did not open");
      break;
    }
    const double wall0 = Now(CLOCK_MONOTONIC), cpu0 = Now(CLOCK_PROCESS_CPUTIME_ID);
    std::thread host(Host, pty.Master(), frames);
    while (window.carried < frames) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double wall = Now(CLOCK_MONOTONIC) - wall0, cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    host.join();
    state.SetIterationTime(wall);
    const double line = frames * kFrameBytes / kLineBytesPerSecond;
    state.counters["line_s"] = line;
    state.counters["wall_s"] = wall;
    state.counters["wall_over_line"] = wall / line;
    state.counters["cpu_pct_of_core"] = 100.0 * cpu / wall;
    state.counters["frames_per_s"] = frames / wall;
    int last = -1;
    RegGetInt(0x0010, &last);
    if (last != (frames - 1) % 65536) state.SkipWithError("a frame was not carried out");
  }
  RegApiSetImage(nullptr);
}
BENCHMARK(BM_RegisterWritesAtLineRate)->Arg(20480)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
