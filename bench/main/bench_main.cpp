// The benchmarks' main: runs them as the library's own main does, and fails
// (exit status 1) when one of them failed. The library reports a run that
// called SkipWithError and exits 0 all the same, so a benchmark whose
// set-up or check failed would pass unnoticed in a script or under CTest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/main/repetitions.h"

namespace {

// The console's report, remembering every benchmark that failed: its runs
// that failed and, as a repeated benchmark that reports its aggregates only
// hands over none of its own runs once two passed, the failure its checks
// kept (bench/main/repetitions.h).
class FailureCountingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) Remember(run.benchmark_name() + ": " + run.error_message);
    }
    const std::optional<std::string> kept = TakeRepetitionFailure();
    if (kept && !runs.empty()) Remember(runs.front().run_name.str() + ": " + *kept);
    ConsoleReporter::ReportRuns(runs);
  }

  const std::vector<std::string>& failed() const { return failed_; }

 private:
  // Once each: the repetitions of a benchmark fail alike.
  void Remember(const std::string& failure) {
    if (std::find(failed_.begin(), failed_.end(), failure) == failed_.end()) failed_.push_back(failure);
  }

  std::vector<std::string> failed_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FailureCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const std::string& failure : reporter.failed()) std::fprintf(stderr, "FAILED %s\n", failure.c_str());
  return reporter.failed().empty() ? 0 : 1;
}
