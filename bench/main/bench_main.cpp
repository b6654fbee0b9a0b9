// The benchmarks' main: runs them as the library's own main does, and fails
// (exit status 1) when one of them failed. The library reports a run that
// called SkipWithError and exits 0 all the same, so a benchmark whose
// set-up or check failed would pass unnoticed in a script or under CTest.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The console's report, remembering every run that failed.
class FailureCountingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) failed_.push_back(run.benchmark_name() + ": " + run.error_message);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  const std::vector<std::string>& failed() const { return failed_; }

 private:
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
