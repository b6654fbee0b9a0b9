// The thread's processor time split into its own code (user) and the
// kernel's work for it (system), as counters beside the benchmark's total:
// two programs writing the same files share the kernel's part, so the
// user part shows what one does beyond the other.
#pragma once

#include <sys/resource.h>

#include <benchmark/benchmark.h>

class CpuSplit {
 public:
  void Start() { start_ = Now(); }
  void Stop() {
    const rusage now = Now();
    user_us_ += Microseconds(now.ru_utime) - Microseconds(start_.ru_utime);
    system_us_ += Microseconds(now.ru_stime) - Microseconds(start_.ru_stime);
  }
  // In microseconds, all rounds together.
  double User() const { return user_us_; }
  double Total() const { return user_us_ + system_us_; }
  // Per iteration, in microseconds.
  void Report(benchmark::State& state) const {
    state.counters["user_us"] = benchmark::Counter(user_us_, benchmark::Counter::kAvgIterations);
    state.counters["system_us"] = benchmark::Counter(system_us_, benchmark::Counter::kAvgIterations);
  }

 private:
  static rusage Now() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
  }
  static double Microseconds(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); }

  rusage start_{};
  double user_us_ = 0;
  double system_us_ = 0;
};
