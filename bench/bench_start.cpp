// The till's start on a data directory already in use, from the program's
// start to the sale screen shown: the lock, the agreement's checks and
// repairs, the databases opened and checked, and the sale screen's load.
// Here on catalogues of 100,000 and 1,000,000 products, the first start
// (which repairs what the products were made with) left out of the figure.
// The timed part includes the sound end of each run (the databases closed
// and recorded), as a shop's till ends each evening. Beside it, the same
// start with the scan of every product for empty fields that each start
// made before (now only after an upgrade or an end that was not sound).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/product_repairs.h"
#include "app/startup.h"
#include "app/till.h"
#include "bench/bench_flushes.h"
#include "bench/bench_size.h"
#include "bench/bench_memory.h"
#include "bench/bench_temp_folder.h"
#include "common/database_close_record.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"

namespace {

// Products in one statement: the catalogue of a large shop in seconds.
void AddProducts(const files::DataDirectory& data, long long count) {
  db::Database veldo = db::Database::Open(VeldoDatabasePath(data));
  veldo.Execute(
      "WITH RECURSIVE n(x) AS (SELECT 2 UNION ALL SELECT x + 1 FROM n WHERE x < " + std::to_string(count + 1) +
      ") INSERT INTO main.\"Products\" (\"PRODUCTID\", \"ProductName\", \"price1\") "
      "SELECT x, 'PRODUCT ' || x, 125000 + x FROM n");
}

// One start up to the sale screen; false when it did not get there.
// `at_the_sale_screen` runs while the till shows it.
bool StartToTheSaleScreen(const files::DataDirectory& data, const std::function<void()>& at_the_sale_screen = {}) {
  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{data, clock, TillServices{printers, spooler}};
  TillProgram program{app, till};
  program.Start();
  app.DoEvents();
  if (!program.AcceptAgreement()) return false;
  app.DoEvents();
  if (program.sale_screen() == nullptr || !program.sale_screen()->Visible()) return false;
  if (at_the_sale_screen) at_the_sale_screen();
  return true;
}

// Fresh files with a catalogue of `products`, and the first start on them
// (which repairs what the products were made with); false when it did not
// reach the sale screen.
bool FirstStart(const files::DataDirectory& data, long long products) {
  CreateFreshDatabases(data);
  AddProducts(data, products);
  return StartToTheSaleScreen(data);
}

// The scan of every product for empty fields, on a connection of its own; it
// finds none and writes nothing, so the record of the last sound end holds.
void ScanProducts(const files::DataDirectory& data) {
  db::Database veldo = db::Database::Open(VeldoDatabasePath(data));
  (void)RepairProductNumberFields(veldo);
}

// A run that opens the files as the till does, commits a row to each and
// is killed, leaving its logs beside them.
void KilledRun(const files::DataDirectory& data) {
  const pid_t child = ::fork();
  if (child == 0) {
    db::Database databases = OpenTillDatabases(data, TillDatabaseOptions());
    databases.Execute("UPDATE Products SET rowid = rowid WHERE rowid = 1");
    databases.Execute("UPDATE media SET rowid = rowid WHERE rowid = 1");
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  (void)::waitpid(child, &status, 0);
}

enum class Before { kSoundEnd, kCrash, kSoundEndWithTheScan, kStartAfterACrash, kFilesMadeElsewhere, kKill };

// Each start follows a sound end of the one before, as at a shop's every
// morning; after a crash the record of that end is taken away first, so the
// start reads every page of both files through and repairs the products (as
// after a crash or files put back by hand).
void StartRepeatedly(benchmark::State& state, Before before) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path());
  if (!FirstStart(data, state.range(0))) state.SkipWithError("the first start did not reach the sale screen");
  long start_flushes = 0;
  long to_the_screen = 0;
  for (auto _ : state) {
    if (before == Before::kCrash || before == Before::kFilesMadeElsewhere || before == Before::kKill) {
      state.PauseTiming();
      std::filesystem::remove(data.Resolve(kDatabaseCloseRecordName));
      if (before == Before::kKill) KilledRun(data);
      if (before == Before::kFilesMadeElsewhere) {
        for (const char* marks : {"veldo.mdb-mark", "media.mdb-mark"}) std::filesystem::remove(data.Resolve(marks));
      }
      state.ResumeTiming();
    }
    if (before == Before::kSoundEndWithTheScan) ScanProducts(data);
    if (before == Before::kStartAfterACrash) {
      // The start after the crash, untimed; the one timed is the start after it.
      state.PauseTiming();
      std::filesystem::remove(data.Resolve(kDatabaseCloseRecordName));
      if (!StartToTheSaleScreen(data)) state.SkipWithError("the start after the crash did not reach the sale screen");
      state.ResumeTiming();
    }
    const long before_start = flushes;
    const bool shown = StartToTheSaleScreen(data, [&] { to_the_screen += flushes - before_start; });
    if (!shown) state.SkipWithError("the till did not reach the sale screen");
    start_flushes += flushes - before_start;
  }
  const auto per_start = [&](long count) { return static_cast<double>(count) / static_cast<double>(state.iterations()); };
  // The start and the sound end of the till it starts, together; and the
  // start alone, to the sale screen.
  state.counters["flushes"] = per_start(start_flushes);
  state.counters["start_flushes"] = per_start(to_the_screen);
}

// A run's first commit of each database file, after a sound end as each
// morning, and a later commit: the first flushes the run's mark (its
// -mark file and the file's header) and the log SQLite makes anew (its
// header and the data directory). Counted a file.
void BM_FirstCommitOfARun(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path());
  if (!FirstStart(data, state.range(0))) state.SkipWithError("the first start did not reach the sale screen");
  long first = 0;
  long later = 0;
  for (auto _ : state) {
    db::Database databases = OpenTillDatabases(data, TillDatabaseOptions());
    for (long* count : {&first, &later}) {
      const long before = flushes;
      databases.Execute("UPDATE Products SET rowid = rowid WHERE rowid = 2");
      databases.Execute("UPDATE media SET rowid = rowid WHERE rowid = 1");
      *count += flushes - before;
    }
  }
  const auto per_file = [&](long count) { return static_cast<double>(count) / static_cast<double>(2 * state.iterations()); };
  state.counters["first_commit_flushes"] = per_file(first);
  state.counters["later_commit_flushes"] = per_file(later);
}
BENCHMARK(BM_FirstCommitOfARun)->Arg(BenchSize(100'000))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToTheSaleScreen(benchmark::State& state) { StartRepeatedly(state, Before::kSoundEnd); }
BENCHMARK(BM_StartToTheSaleScreen)->Arg(BenchSize(100'000))->Arg(BenchSize(1'000'000))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartWithTheProductScan(benchmark::State& state) { StartRepeatedly(state, Before::kSoundEndWithTheScan); }
BENCHMARK(BM_StartWithTheProductScan)->Arg(BenchSize(100'000))->Arg(BenchSize(1'000'000))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartAfterACrash(benchmark::State& state) { StartRepeatedly(state, Before::kCrash); }
BENCHMARK(BM_StartAfterACrash)->Arg(BenchSize(100'000))->Arg(BenchSize(1'000'000))->Unit(benchmark::kMillisecond)->UseRealTime();

// A start after a run that was killed with its logs holding its last commits.
void BM_StartAfterAKill(benchmark::State& state) { StartRepeatedly(state, Before::kKill); }
BENCHMARK(BM_StartAfterAKill)->Arg(BenchSize(100'000))->Unit(benchmark::kMillisecond)->UseRealTime();

// A start on files brought from elsewhere: no record of a sound end and
// no marks beside them.
void BM_StartOnFilesMadeElsewhere(benchmark::State& state) { StartRepeatedly(state, Before::kFilesMadeElsewhere); }
BENCHMARK(BM_StartOnFilesMadeElsewhere)->Arg(BenchSize(100'000))->Unit(benchmark::kMillisecond)->UseRealTime();

// The second start after a crash: the first made the checks and repairs
// and ended soundly, so this one is a normal start.
void BM_SecondStartAfterACrash(benchmark::State& state) { StartRepeatedly(state, Before::kStartAfterACrash); }
BENCHMARK(BM_SecondStartAfterACrash)
    ->Arg(BenchSize(100'000))
    ->Arg(BenchSize(1'000'000))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the till holds at the sale screen: the process's resident memory
// there and its peak since the start began, on catalogues of 1,000 to
// 1,000,000 products (the benchmark program's own memory included, the
// same at each).
void BM_ResidentAtTheSaleScreen(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path());
  if (!FirstStart(data, state.range(0))) state.SkipWithError("the first start did not reach the sale screen");
  double resident = 0;
  double peak = 0;
  for (auto _ : state) {
    malloc_trim(0);
    ResetPeakResident();
    const bool shown = StartToTheSaleScreen(data, [&] {
      resident = ResidentMegabytes();
      peak = PeakResidentMegabytes();
    });
    if (!shown) state.SkipWithError("the till did not reach the sale screen");
  }
  state.counters["resident_MB"] = resident;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ResidentAtTheSaleScreen)
    ->Arg(BenchSize(1'000))
    ->Arg(BenchSize(100'000))
    ->Arg(BenchSize(1'000'000))
    ->Iterations(BenchRounds(3))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
