// The maintenance program's daily copies of both databases, as its first
// start of a day makes them after a day's run of the till (the till's files
// ended soundly, veldo.mdb holding 100,000 products): each database held
// alone and checked whole, copied under a temporary name and flushed,
// renamed to the day's name, the copies' folder flushed. Run on a
// disk-backed folder (ORVEX_BENCH_DIR, else the system's temporary folder).
// The counter "flushes" is the disk flushes (fsync, fdatasync) of both
// copies, SQLite's included; "flushes_a_file" the same for one database.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "bench/bench_flushes.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/fresh_databases.h"
#include "fenmar/daily_copies.h"
#include "platform/basic/date.h"

namespace {

const int kProducts = static_cast<int>(BenchSize(100000));
constexpr int kDatabases = 2;

void BM_DailyCopiesOfBothDatabases(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path());
  CreateFreshDatabases(data);
  {
    BenchTill bench(data);
    AddNumberedProducts(bench.till.veldo(), kProducts);
  }
  basic::Date day = basic::DateSerial(2026, 3, 5);
  long copy_flushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The day's run of the till before it: a commit of each file, a sound end.
    { BenchTill run(data); }
    day = basic::Date{day.serial + 1};
    const long before = flushes;
    state.ResumeTiming();
    const std::vector<DailyCopyFailure> failed = MakeDailyCopies(data, day, 0);
    state.PauseTiming();
    copy_flushes += flushes - before;
    if (!failed.empty()) state.SkipWithError(("no copy of " + failed.front().name + ": " + failed.front().reason).c_str());
    for (const char* name : {"media.mdb", "veldo.mdb"}) {
      if (!std::filesystem::is_regular_file(DailyCopyPath(data, name, day))) state.SkipWithError("a copy is missing");
    }
    // Last week's copies go, so the folder stays as small as a till's.
    std::error_code ignored;
    for (const char* name : {"media.mdb", "veldo.mdb"}) std::filesystem::remove(DailyCopyPath(data, name, day), ignored);
    state.ResumeTiming();
  }
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(copy_flushes), benchmark::Counter::kAvgIterations);
  state.counters["flushes_a_file"] =
      benchmark::Counter(static_cast<double>(copy_flushes) / kDatabases, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_DailyCopiesOfBothDatabases)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(5));

}  // namespace
