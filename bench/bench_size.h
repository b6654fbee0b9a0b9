// How big the benchmarks' worlds are. Under the tests (ORVEX_BENCH_SMOKE
// set, as CTest sets it) every benchmark runs once, briefly, on the
// sanitized build: each size of a thousand or more a thousandth of itself,
// each fixed number of rounds or repetitions one. Their checks still run,
// so a benchmark that no longer works fails there, not first in a figure.
#pragma once

#include <cstdint>
#include <cstdlib>

inline bool BenchSmokeRun() {
  static const bool smoke = std::getenv("ORVEX_BENCH_SMOKE") != nullptr;
  return smoke;
}

inline std::int64_t BenchSize(std::int64_t size) {
  return BenchSmokeRun() && size >= 1000 ? size / 1000 : size;
}

inline std::int64_t BenchRounds(std::int64_t rounds) { return BenchSmokeRun() ? 1 : rounds; }
