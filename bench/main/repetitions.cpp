#include "bench/main/repetitions.h"

#include <utility>

namespace {

// The library calls the benchmarks as plain functions, one repetition a
// call: what one repetition leaves to the next can only be kept here.
std::optional<std::string>& RunningBenchmarkFailure() {
  static std::optional<std::string> failure;
  return failure;
}

}  // namespace

void FailRepetition(benchmark::State& state, const char* why) {
  std::optional<std::string>& failure = RunningBenchmarkFailure();
  if (!failure) failure = why;
  state.SkipWithError(why);
}

bool EarlierRepetitionFailed(benchmark::State& state) {
  const std::optional<std::string>& failure = RunningBenchmarkFailure();
  if (!failure) return false;
  state.SkipWithError(failure->c_str());
  // Through the loop, which then runs no round, so that the run counts the
  // iterations the others were given: the library's statistics check that
  // every repetition has as many (a run failed before it counts none).
  for (auto _ : state) {
  }
  return true;
}

std::optional<std::string> TakeRepetitionFailure() { return std::exchange(RunningBenchmarkFailure(), std::nullopt); }
