// Peak resident memory, in KiB: the kernel's high-water mark of a process's
// resident size, which the process's reaper receives when it ends. The one
// way the tests and benchmarks measure memory: a program they start (builder)
// is measured as it ends, and work of their own runs in a child forked for it,
// measured against a child that does nothing, so that what the test process
// already held does not count.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

// waitpid for the child `pid` (flags and result as there, EINTR retried); once
// it has ended, `peakKiB` receives the largest resident size it reached.
inline pid_t WaitForChild(pid_t pid, int* status, int flags, long* peakKiB) {
  rusage usage{};
  pid_t done;
  while ((done = wait4(pid, status, flags, &usage)) < 0 && errno == EINTR) {
  }
  if (done > 0) *peakKiB = usage.ru_maxrss;
  return done;
}

// The peak resident size of `work` run in a child forked for it (which ends
// without running this process's exit handlers), above that of a child that
// does nothing; -1 when a child could not be had or did not end normally. The
// code the work runs counts as it is paged in. `work` must not need another
// thread of this process.
inline long ForkedGrowthKiB(const std::function<void()>& work) {
  malloc_trim(0);  // memory this process freed would otherwise be reused unseen
  const auto peak = [](const std::function<void()>& run) {
    const pid_t child = fork();
    if (child < 0) return -1L;
    if (child == 0) {
      run();
      _exit(0);
    }
    int status = 0;
    long kib = -1;
    if (WaitForChild(child, &status, 0, &kib) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1L;
    return kib;
  };
  const long idle = peak([] {});
  const long busy = peak(work);
  return idle < 0 || busy < 0 ? -1 : std::max(busy - idle, 0L);
}
