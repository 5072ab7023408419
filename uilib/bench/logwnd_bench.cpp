// Memory of a log window that a peer floods with lines, through the path the
// links log on (PostBytes), beside a floor measured in the same run: the same
// hex lines kept in a plain std::deque<QString> that drops its oldest lines at
// the same bounds, the least that holds what the window shows. Each figure is
// the growth of the process's resident size over the flood. Short frames reach
// the bound on lines, runs of a full receive buffer the bound on characters;
// four times the lines must take the same memory. Run by hand, not a test.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QByteArray>
#include <chrono>
#include <cstdio>
#include <deque>
#include <vector>

#include "testapp.h"
#include "uilib/mylogwnd.h"
#include "uilib/wuxutil.h"

namespace {

using Clock = std::chrono::steady_clock;

// The process's resident size in bytes; 0 when it cannot be read.
double ResidentBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

struct Measure {
  double megabytes;
  double seconds;
};

// The growth of the resident size, and the time, of `fill`; what earlier runs
// freed is handed back to the system first.
template <class F>
Measure Flood(F&& fill) {
  malloc_trim(0);
  const double before = ResidentBytes();
  const auto t0 = Clock::now();
  fill();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return {(ResidentBytes() - before) / (1024.0 * 1024.0), seconds};
}

// The frame of line i: its first three bytes count the lines, so no two lines
// of a run are alike.
void Number(std::vector<BYTE>& frame, int i) {
  frame[0] = static_cast<BYTE>(i >> 16);
  frame[1] = static_cast<BYTE>(i >> 8);
  frame[2] = static_cast<BYTE>(i);
}

void BM_FloodLogWindow(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TestApp();
  const int lines = static_cast<int>(state.range(0));
  std::vector<BYTE> frame(static_cast<size_t>(state.range(1)), 0x5A);
  const int size = static_cast<int>(frame.size());
  {
    // What the first window and its first lines set up once (fonts, glyph
    // caches, the style) is no part of the lines' memory.
    CMyLogWnd warm;
    const BYTE register16[16] = {0xA5, 0x5A, 0x00, 0x0C, 0x82};
    for (int i = 0; i < CWuxLogWnd::kMaxLines; ++i) warm.PostBytes(4, register16, 16);
    QCoreApplication::processEvents();
  }
  Measure window{}, floor{};
  int kept = 0;
  for (auto _ : state) {
    {
      CMyLogWnd log;
      log.resize(600, 300);
      window = Flood([&] {
        for (int i = 0; i < lines; ++i) {
          Number(frame, i);
          log.PostBytes(4 + i % 2, frame.data(), size);
          // The event loop runs between a link's reports; what a change of the
          // scroll bars posts is handled there.
          if (i % 1000 == 999) QCoreApplication::processEvents();
        }
      });
      kept = log.GetLineCount();
    }
    {
      std::deque<QString> plain;
      qsizetype chars = 0;
      floor = Flood([&] {
        for (int i = 0; i < lines; ++i) {
          Number(frame, i);
          plain.push_back(CWuxUtil::ConvertByteToHexString(frame.data(), size));
          chars += plain.back().size();
          while (plain.size() > size_t{CWuxLogWnd::kMaxLines} || chars > CWuxLogWnd::kMaxChars) {
            chars -= plain.front().size();
            plain.pop_front();
          }
        }
      });
      benchmark::DoNotOptimize(plain.back());
    }
  }
  state.counters["lines_kept"] = kept;
  state.counters["window_MB"] = window.megabytes;
  state.counters["floor_MB"] = floor.megabytes;
  state.counters["x_floor"] = floor.megabytes > 0 ? window.megabytes / floor.megabytes : 0;
  state.counters["window_us_per_line"] = window.seconds / lines * 1e6;
  state.counters["floor_us_per_line"] = floor.seconds / lines * 1e6;
  state.counters["process_MB"] = ResidentBytes() / (1024.0 * 1024.0);
}

// Frames of 16 bytes (a register write); runs of a full receive buffer (8192
// bytes) discarded by the framer. Each at one and four times a flood.
BENCHMARK(BM_FloodLogWindow)
    ->Args({1'000'000, 16})
    ->Args({4'000'000, 16})
    ->Args({1'500, 8192})
    ->Args({6'000, 8192})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
