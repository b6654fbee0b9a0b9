// Repeated benchmarks whose check fails in one repetition, run under CTest
// (bench/main/fails_cleanly.cmake) to show that the benchmarks' main then
// ends by itself with exit status 1, naming them. The library's statistics
// over the repetitions crashed the program when the first repetition
// failed, and reported nothing of a failure after two passed ones.
#include <benchmark/benchmark.h>

#include "bench/main/repetitions.h"

namespace {

// The repetition counted by `repetition` numbered `failing` fails its
// check, after its rounds; the others pass, with a counter.
void FailInRepetition(benchmark::State& state, int& repetition, int failing) {
  if (EarlierRepetitionFailed(state)) return;
  const bool fails = repetition++ == failing;
  for (auto _ : state) {
  }
  state.counters["checked"] = 1;
  if (fails) FailRepetition(state, "its check failed");
}

void BM_FirstRepetitionFails(benchmark::State& state) {
  static int repetition = 0;
  FailInRepetition(state, repetition, 0);
}
BENCHMARK(BM_FirstRepetitionFails)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);

// Two pass, the third fails, and the two after it fail at once.
void BM_ThirdRepetitionFails(benchmark::State& state) {
  static int repetition = 0;
  FailInRepetition(state, repetition, 2);
}
BENCHMARK(BM_ThirdRepetitionFails)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);

// After them, a benchmark whose repetitions all pass is not named.
void BM_RepetitionsPass(benchmark::State& state) {
  static int repetition = 0;
  FailInRepetition(state, repetition, -1);
}
BENCHMARK(BM_RepetitionsPass)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
