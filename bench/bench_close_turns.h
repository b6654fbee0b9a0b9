// How the close benchmarks time a close: each round opens the next sale
// untimed (`OpenNextSale`) and times its close alone (`Close`), counting its
// disk flushes; or the till's close and a plain program's take turns, so
// both meet the same disk and the same neighbours, and the ratio of their
// processor times, the median close's of each, is what is measured (its
// time column then holds both closes and the sales opened between them),
// failing the run past 1.5 times. A failure ends the benchmark's
// repetitions (bench/main/repetitions.h). Include bench_flushes.h first.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_size.h"
#include "bench/bench_thread_cpu.h"
#include "bench/main/repetitions.h"

// How many times the plain program's processor time a close may take.
constexpr double kMostTimesThePlainProgram = 1.5;

// A mark a trace of the program shows (strace -e trace=access,...), so the
// file work of the closes alone can be compared with a plain program's.
inline void TraceMark(const char* what) { (void)::access(what, F_OK); }

template <class Closes>
void TimeCloses(benchmark::State& state, Closes& closes) {
  long close_flushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!closes.OpenNextSale()) {
      FailRepetition(state, "the sale was not opened");
      break;
    }
    const long before = flushes;
    TraceMark("-- the close begins --");
    state.ResumeTiming();
    const bool closed = closes.Close();
    state.PauseTiming();
    TraceMark("-- the close ends --");
    close_flushes += flushes - before;
    if (!closed) {
      FailRepetition(state, "the sale was not closed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(close_flushes), benchmark::Counter::kAvgIterations);
}

// The middle value of `values` (none: 0).
inline double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <class TillCloses, class PlainCloses>
void TimeClosesInTurns(benchmark::State& state, TillCloses& till, PlainCloses& plain) {
  // Each close's processor time, so that a close a neighbour slowed weighs
  // no more than any other: the ratio is of the two medians.
  std::vector<double> till_us;
  std::vector<double> plain_us;
  for (auto _ : state) {
    if (!plain.OpenNextSale() || !till.OpenNextSale()) {
      FailRepetition(state, "the sale was not opened");
      break;
    }
    ThreadCpuTime plain_cpu;
    plain_cpu.Start();
    const bool plain_closed = plain.Close();
    plain_cpu.Stop();
    if (!plain_closed) {
      FailRepetition(state, "the plain close failed");
      break;
    }
    ThreadCpuTime till_cpu;
    TraceMark("-- the close begins --");
    till_cpu.Start();
    const bool closed = till.Close();
    till_cpu.Stop();
    TraceMark("-- the close ends --");
    if (!closed) {
      FailRepetition(state, "the sale was not closed");
      break;
    }
    plain_us.push_back(plain_cpu.Total());
    till_us.push_back(till_cpu.Total());
  }
  const double till_median = MedianOf(till_us);
  const double plain_median = MedianOf(plain_us);
  state.counters["till_us"] = till_median;
  state.counters["plain_us"] = plain_median;
  const double ratio = plain_median > 0 ? till_median / plain_median : 0;
  state.counters["ratio"] = ratio;
  // The till's own work beyond the plain program's is held to half of it.
  // One round of the sanitized build under the tests times nothing.
  if (ratio > kMostTimesThePlainProgram && !BenchSmokeRun()) {
    std::fprintf(stderr, "till %g us, plain %g us a close (median of %zu): %g times\n", till_median, plain_median,
                 till_us.size(), ratio);
    FailRepetition(state, "the till's CPU is more than 1.5 times the plain program's");
  }
}
