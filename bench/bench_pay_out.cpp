// A pay out of 12.50, the whole of it: PAY OUT armed (its line the first of
// a new SALE.NEW), the amount taken, the reason typed and the keyboard's
// ENTER, which closes it: the reason line and the closing rows in SALE.NEW,
// the day's paid-out file's
// line, the bookings in a commit of media.mdb through its write-ahead log,
// one receipt to the test printer, the receipt copy, the day journal and
// SALE.OLD, all durable on the disk. Run on a disk-backed folder
// (ORVEX_BENCH_DIR, else the system's temporary folder). The counter
// "flushes" is the disk flushes (fsync, fdatasync) of one pay out, SQLite's
// included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "app/form1.h"
#include "app/till.h"
#include "bench/bench_flushes.h"
#include "bench/bench_close_turns.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/sale_record.h"

namespace {

class TillPayOuts {
 public:
  // `first_done`: the day's first pay out made, outside the timing.
  TillPayOuts(benchmark::State& state, bool first_done) : data_(folder_.path()) {
    if (!OpenFreshBenchTill(data_, bench_)) FailRepetition(state, "CONFIG.INI not written");
    form_.emplace(bench_->app, till());
    form_->Show();
    LogOnClerkOne(till());
    till().state.receipts_on = true;
    till().state.receipt_printer_name = "Receipt Printer";
    // The day's paid-out file and the journal are there from the first.
    if (first_done && (!OpenNextSale() || !Close())) FailRepetition(state, "the first pay out was not closed");
  }

  // Outside the timing: the idle tick's work.
  bool OpenNextSale() {
    till().WriteBackGrownLogs();
    return !till().state.sale_active;
  }

  // The whole pay out: PAY OUT armed, the amount taken, the reason typed
  // and ENTER; false when it stayed open.
  bool Close() {
    form_->PO_Click();
    form_->info.SetText("12.5");
    form_->PO_Click();
    if (!till().state.pay_out_mode) return false;
    form_->Text1.SetText("MILK");
    form_->CompletePayOut();
    return !till().state.sale_active && !std::filesystem::exists(SaleNewPath(data_));
  }

 private:
  Till& till() { return bench_->till; }

  BenchTempFolder folder_;
  files::DataDirectory data_;
  std::optional<BenchTill> bench_;
  std::optional<Form1> form_;
};

void BM_PayOut(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  TillPayOuts pay_outs(state, true);
  TimeCloses(state, pay_outs);
}

// The first pay out of a day, on a till that has closed nothing that day:
// a new till each round, made outside the timing.
void BM_FirstPayOutOfTheDay(benchmark::State& state) {
  long first_flushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<TillPayOuts> pay_outs;
    pay_outs.emplace(state, false);
    const long before = flushes;
    TraceMark("-- the close begins --");
    state.ResumeTiming();
    const bool closed = pay_outs->Close();
    state.PauseTiming();
    TraceMark("-- the close ends --");
    first_flushes += flushes - before;
    pay_outs.reset();
    state.ResumeTiming();
    if (!closed) {
      state.SkipWithError("the pay out was not closed");
      break;
    }
  }
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(first_flushes), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_PayOut)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstPayOutOfTheDay)->Unit(benchmark::kMicrosecond)->Iterations(BenchRounds(5));

}  // namespace
