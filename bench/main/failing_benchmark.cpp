// A benchmark that fails, run under CTest to show that the benchmarks' main
// exits non-zero when one does (the test is marked to fail).
#include <benchmark/benchmark.h>

namespace {

void BM_FailsItsCheck(benchmark::State& state) {
  for (auto _ : state) {
  }
  state.SkipWithError("its check failed");
}
BENCHMARK(BM_FailsItsCheck);

void BM_Passes(benchmark::State& state) {
  for (auto _ : state) {
  }
}
BENCHMARK(BM_Passes);

}  // namespace
