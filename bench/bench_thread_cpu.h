// The processor time of the benchmark's thread over the rounds it is
// started and stopped around, from the thread's own clock (exact, unlike
// the tick-sampled user and system times of getrusage, which at a
// millisecond a round land in the rounds' untimed parts as often as not).
#pragma once

#include <time.h>

class ThreadCpuTime {
 public:
  void Start() { start_ = Now(); }
  void Stop() { total_us_ += Now() - start_; }
  // In microseconds, all rounds together.
  double Total() const { return total_us_; }

 private:
  static double Now() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
  }

  double start_ = 0;
  double total_us_ = 0;
};
