// How the close benchmarks time a close: each round opens the next sale
// untimed (`OpenNextSale`) and times its close alone (`Close`), counting its
// disk flushes; or the till's close and a plain program's take turns, so
// both meet the same disk and the same neighbours, and the ratio of their
// processor times is what is measured (its time column then holds both
// closes and the sales opened between them). Include bench_flushes.h first.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/bench_thread_cpu.h"

// A mark a trace of the program shows (strace -e trace=access,...), so the
// file work of the closes alone can be compared with a plain program's.
inline void TraceMark(const char* what) { (void)::access(what, F_OK); }

template <class Closes>
void TimeCloses(benchmark::State& state, Closes& closes) {
  long close_flushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!closes.OpenNextSale()) {
      state.SkipWithError("the sale was not opened");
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
      state.SkipWithError("the sale was not closed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(close_flushes), benchmark::Counter::kAvgIterations);
}

template <class TillCloses, class PlainCloses>
void TimeClosesInTurns(benchmark::State& state, TillCloses& till, PlainCloses& plain) {
  ThreadCpuTime till_cpu;
  ThreadCpuTime plain_cpu;
  for (auto _ : state) {
    if (!plain.OpenNextSale() || !till.OpenNextSale()) {
      state.SkipWithError("the sale was not opened");
      break;
    }
    plain_cpu.Start();
    const bool plain_closed = plain.Close();
    plain_cpu.Stop();
    if (!plain_closed) {
      state.SkipWithError("the plain close failed");
      break;
    }
    till_cpu.Start();
    const bool closed = till.Close();
    till_cpu.Stop();
    if (!closed) {
      state.SkipWithError("the sale was not closed");
      break;
    }
  }
  state.counters["till_us"] = benchmark::Counter(till_cpu.Total(), benchmark::Counter::kAvgIterations);
  state.counters["plain_us"] = benchmark::Counter(plain_cpu.Total(), benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = till_cpu.Total() / plain_cpu.Total();
}
