// NO SALE and Cancel Sale, each filed whole across a crash
// (sale/filed_transaction.h): one commit of media.mdb books it and records
// the work that files it, then SALE.OLD (a NO SALE's), the day journal and
// SALE.NEW's removal, then the records go. Run on a disk-backed folder
// (ORVEX_BENCH_DIR, else the system's temporary folder). The counter
// "flushes" is the disk flushes (fsync, fdatasync) of one press; the sale a
// cancellation takes (two items) is rung outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/form1.h"
#include "app/till.h"
#include "bench/bench_flushes.h"
#include "bench/bench_close_turns.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/sale_record.h"
#include "platform/files/text_file.h"
#include "platform/forms/dialog_constants.h"

namespace {

enum class Key { kNoSale, kCancelSale };

class FiledTransactions {
 public:
  FiledTransactions(benchmark::State& state, Key key) : data_(folder_.path()), key_(key) {
    if (!OpenFreshBenchTill(data_, bench_)) FailRepetition(state, "CONFIG.INI not written");
    AddNumberedProducts(till().veldo(), 2, [](db::Recordset& product, int n) {
      product.SetField("preset_item", true);
      product.SetField("VAT", true);
      product.SetField("main_stk_item", static_cast<double>(n));
      product.SetField("ratio2", std::int32_t{1});
    });
    // The day's journal and SALE.OLD there already, as after its first sale.
    std::filesystem::create_directories(folder_.path() / "JNL");
    if (!files::WriteFileAtomically(data_.Resolve("JNL\\5032026.TXT"), "\"2\",\"PRODUCT 2\",1,12.5,1,0,0\r\n") ||
        !files::WriteFileAtomically(data_.Resolve("SALE.OLD"), "\"2\",\"PRODUCT 2\",1,12.5,1,0,0\r\n")) {
      FailRepetition(state, "the day's files not written");
    }
    form_.emplace(bench_->app, till());
    form_->Show();
    LogOnClerkOne(till());
    // One press first, so the figure is of a till at work, not of its first commits.
    if (!OpenNextSale() || !Close()) FailRepetition(state, "the first press failed");
  }

  // Outside the timing: the idle tick's work, and the sale to cancel rung;
  // before a NO SALE, SALE.OLD holding a sale, as after a close.
  bool OpenNextSale() {
    till().WriteBackGrownLogs();
    if (key_ == Key::kNoSale) {
      return files::WriteFileAtomically(data_.Resolve("SALE.OLD"), "\"2\",\"PRODUCT 2\",1,12.5,1,0,0\r\n") &&
             !till().state.sale_active;
    }
    for (int item = 0; item < 2; ++item) {
      form_->info.SetText("2");
      std::int16_t typed = -3;
      form_->RingUpItem(typed);
    }
    bench_->dialogs.QueueAnswer(forms::vbYes);
    return till().state.sale_active;
  }

  bool Close() {
    if (key_ == Key::kNoSale) {
      form_->Command9_Click();
    } else {
      form_->CancelSale_Click();
    }
    return !till().state.sale_active && !std::filesystem::exists(SaleNewPath(data_)) && !till().end_requested;
  }

 private:
  Till& till() { return bench_->till; }

  BenchTempFolder folder_;
  files::DataDirectory data_;
  Key key_;
  std::optional<BenchTill> bench_;
  std::optional<Form1> form_;
};

void BM_NoSale(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  FiledTransactions presses(state, Key::kNoSale);
  TimeCloses(state, presses);
}

void BM_CancelSale(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  FiledTransactions presses(state, Key::kCancelSale);
  TimeCloses(state, presses);
}

BENCHMARK(BM_NoSale)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);
BENCHMARK(BM_CancelSale)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

}  // namespace
