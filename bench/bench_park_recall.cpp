// Parking a 20-line sale and recalling it, on the storage folder of this
// till (`localhost`), each step with its journal, its record in media.mdb
// and its files durable on the disk, as the STORAGE key makes them; the
// counter "flushes" is the disk flushes (fsync, fdatasync) of one park or
// one recall, SQLite's included. Run on a disk-backed folder
// (ORVEX_BENCH_DIR, else the system's temporary folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/form1.h"
#include "app/till.h"
#include "bench/bench_flushes.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/config_file.h"
#include "common/fresh_databases.h"
#include "common/sale_record.h"
#include "platform/basic/date.h"
#include "platform/devices/ping.h"
#include "platform/files/text_file.h"

namespace {

constexpr int kLines = 20;

// SALE.NEW of an open sale of 20 items without VAT, as the keys write it.
std::string OpenSaleLines() {
  std::string lines;
  for (int line = 1; line <= kLines; ++line) {
    lines += "\"2\",\"PRODUCT 2\",1,12.5,1,0,0\r\n";
    lines += "\"0\",\"VAT\",0,0,1,0,0\r\n";
    lines += "\"0\",\"ITEMS\",0," + std::to_string(line) + ",1,0,0\r\n";
  }
  return lines;
}

class TillParks {
 public:
  explicit TillParks(benchmark::State& state) : data_(folder_.path()) {
    if (!OpenFreshBenchTill(data_, bench_)) state.SkipWithError("CONFIG.INI not written");
    AddNumberedProducts(till().veldo(), 2, [](db::Recordset& products, int) {
      products.SetField("preset_item", true);
      products.SetField("VAT", false);
    });
    till().pinger = &pinger_;
    form_.emplace(bench_->app, till());
    form_->Show();
    LogOnClerkOne(till());
    till().state.receipt_printer_name = "Receipt Printer";
  }

  // Outside the timing: the idle tick's work, then a sale open.
  bool OpenSale() {
    till().WriteBackGrownLogs();
    if (!files::WriteFileAtomically(SaleNewPath(data_), OpenSaleLines())) return false;
    form_->ResetSaleGrid();
    form_->RecoverInterruptedSale();
    return till().state.sale_active;
  }

  // STORAGE with the sale open: its name, or "" when it stayed open.
  std::string Park() {
    form_->Frame5.SetVisible(true);
    form_->Text5.SetText("");
    db::Recordset media = till().media().OpenRecordset("media");
    const std::string name = media.Field("posid").ToString() + media.Field("storage_num").ToString();
    form_->storage_Click();
    return till().state.sale_active ? "" : name;
  }

  // STORAGE with the name typed and no sale open: whether it is open again.
  bool Recall(const std::string& name) {
    form_->Frame5.SetVisible(true);
    form_->Text5.SetText(name);
    form_->storage_Click();
    return till().state.sale_active;
  }

  // Outside the timing: the recalled sale cancelled as CLEAR would leave it.
  void CloseRecalled() {
    std::filesystem::remove(SaleNewPath(data_));
    form_->ResetSaleGrid();
    form_->ResetSaleState(0);
    LogOnClerkOne(till());
  }

 private:
  Till& till() { return bench_->till; }

  BenchTempFolder folder_;
  files::DataDirectory data_;
  devices::FakePinger pinger_{{"localhost"}};
  std::optional<BenchTill> bench_;
  std::optional<Form1> form_;
};

void BM_ParkAndRecall(benchmark::State& state) {
  TillParks till(state);
  // The till's first park also makes what it keeps from then on (its
  // STORAGE folder): made first, uncounted, so a round counts what every
  // later park and recall costs.
  if (!till.OpenSale() || !till.Recall(till.Park())) state.SkipWithError("the first sale was not parked and recalled");
  till.CloseRecalled();
  long park_flushes = 0;
  long recall_flushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!till.OpenSale()) {
      state.SkipWithError("the sale was not opened");
      break;
    }
    state.ResumeTiming();
    const long before_park = flushes;
    const std::string name = till.Park();
    park_flushes += flushes - before_park;
    if (name.empty()) {
      state.SkipWithError("the sale was not parked");
      break;
    }
    const long before_recall = flushes;
    if (!till.Recall(name)) {
      state.SkipWithError("the sale was not recalled");
      break;
    }
    recall_flushes += flushes - before_recall;
    state.PauseTiming();
    till.CloseRecalled();
    state.ResumeTiming();
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["park_flushes"] = static_cast<double>(park_flushes) / rounds;
  state.counters["recall_flushes"] = static_cast<double>(recall_flushes) / rounds;
}
BENCHMARK(BM_ParkAndRecall)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(20));

}  // namespace
