// SAVE TAB on an account reopened with an item rung up: the closing rows in
// SALE.NEW, the posting in a commit of veldo.mdb and the bookings in a
// commit of media.mdb through their write-ahead logs, the lines on the
// account's file and the tab day journal, the receipt copy, the day journal
// and SALE.OLD, all durable on the disk. Run on a disk-backed folder
// (ORVEX_BENCH_DIR, else the system's temporary folder). The counter
// "flushes" is the disk flushes (fsync, fdatasync) of one save, SQLite's
// included: of a save on an account saved before that day, and of the
// first save of a day on an account opened for the first time (the
// account's file and the day's tab journal both new in TAB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/till.h"
#include "bench/bench_flushes.h"
#include "bench/bench_close_turns.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "app/till_activity_log.h"
#include "common/day_codes.h"
#include "common/sale_record.h"
#include "platform/basic/date.h"
#include "platform/files/text_file.h"

namespace {

constexpr int kAccount = 5;

class TillSaves {
 public:
  // `first_of_the_day`: each save the first of a new day on an account
  // opened for the first time (its file and the day's tab journal new), the
  // day's activity log and journal there from its earlier sales.
  TillSaves(benchmark::State& state, bool first_of_the_day)
      : data_(folder_.path()), first_of_the_day_(first_of_the_day) {
    if (!OpenFreshBenchTill(data_, bench_)) FailRepetition(state, "CONFIG.INI not written");
    AddNumberedProducts(till().veldo(), 2, [](db::Recordset& products, int) {
      products.SetField("preset_item", true);
      products.SetField("group_number", std::int16_t{1});
      products.SetField("groupb_num", std::int16_t{1});
    });
    till().media().Execute("UPDATE Flags SET TABS = -1");
    form_.emplace(bench_->app, till());
    form_->Show();
    LogOnClerkOne(till());
    till().state.receipt_printer_name = "Receipt Printer";
    // The account's file, the day's journals and their folders are there
    // from the first save.
    if (!OpenNextSale() || !Close()) FailRepetition(state, "the first save was not closed");
  }

  // Outside the timing: the idle tick's work, then the account opened and
  // an item rung up on it.
  bool OpenNextSale() {
    till().WriteBackGrownLogs();
    if (first_of_the_day_ && !StartTheNextDay()) return false;
    form_->Command14_Click();
    form_->Command1_Click(account_ - 1);
    form_->info.SetText("2");
    std::int16_t typed_code = -3;
    form_->RingUpItem(typed_code);
    return till().state.sale_active && std::filesystem::exists(SaleNewPath(data_));
  }

  // SAVE TAB; false when its sale stayed open.
  bool Close() {
    form_->Command27_Click();
    return !till().state.sale_active && !std::filesystem::exists(SaleNewPath(data_));
  }

 private:
  Till& till() { return bench_->till; }

  // The next day, its log and journal begun by its earlier sales, and the
  // next account, never opened before.
  bool StartTheNextDay() {
    bench_->clock.Set(basic::Date{bench_->clock.Now().serial + 1});
    ++account_;
    const std::string journal = "JNL\\" + JournalDayCode(bench_->clock.Now()) + ".TXT";
    return AppendActivityLog(till(), "POWER UP") &&
           files::AppendLines(data_.Resolve(journal), std::vector<std::string>{"\"-1\",\"NO SALE\",0,0,1,0,0"});
  }

  BenchTempFolder folder_;
  files::DataDirectory data_;
  std::optional<BenchTill> bench_;
  std::optional<Form1> form_;
  bool first_of_the_day_ = false;
  int account_ = kAccount;
};

void BM_TabSave(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  TillSaves saves(state, false);
  TimeCloses(state, saves);
}

void BM_FirstTabSaveOfTheDay(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  TillSaves saves(state, true);
  TimeCloses(state, saves);
}

BENCHMARK(BM_TabSave)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);
// Accounts 6 on, one a save: 20 of the 100.
BENCHMARK(BM_FirstTabSaveOfTheDay)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(BenchRounds(4))
    ->Repetitions(BenchRounds(5))
    ->ReportAggregatesOnly(true);

}  // namespace
