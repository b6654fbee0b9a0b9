// A failed check ends a repeated benchmark: its later repetitions fail at
// once with the same error.
//
// The benchmark library (1.7, Debian 12's) computes a repeated benchmark's
// statistics with the first repetition's list of statistics, which a failed
// run does not carry: a first repetition that failed and two later ones
// that passed crash the program (a null pointer in ComputeStats). And once
// two repetitions passed, a benchmark that reports its aggregates only
// reports the statistics of those alone, so one that failed after them went
// unseen and the program passed. So the checks of a repeated benchmark fail
// through FailRepetition, the benchmark starts with EarlierRepetitionFailed,
// and the benchmarks' main takes the failure when the benchmark's runs are
// reported. (Repetitions run one benchmark after another, as by default:
// interleaved, a failure would end the next benchmark's too.)
#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

// Fails this repetition of the running benchmark and every later one. The
// first failure is kept, as the library keeps a run's first error.
void FailRepetition(benchmark::State& state, const char* why);

// True when an earlier repetition of the running benchmark failed: this one
// has then failed at once with the same error, and the benchmark returns
// without building its world or setting counters.
bool EarlierRepetitionFailed(benchmark::State& state);

// The running benchmark's failure, if it had one; the next one starts clean.
std::optional<std::string> TakeRepetitionFailure();
