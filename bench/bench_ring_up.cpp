// Ringing up one item by typed code on a catalogue of 100,000 products: the
// look-up, the checks, the grid and the sale state, and the item's lines
// appended to SALE.NEW and flushed to the disk. Run on a disk-backed folder
// (ORVEX_BENCH_DIR, else the system's temporary folder). Beside it, a plain
// append of as many bytes with a flush to the same disk: the floor an item
// cannot go below while every line is on the disk before the next key; and
// the two taking turns, for the ratio of their times.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_thread_cpu.h"
#include "bench/bench_till.h"
#include "bench/main/repetitions.h"
#include "app/form1.h"
#include "app/till.h"
#include "common/config_file.h"
#include "common/fresh_databases.h"
#include "common/sale_record.h"
#include "platform/db/database.h"

namespace {

const int kProducts = static_cast<int>(BenchSize(100000));
// A sale of this many items is closed and a new one started (untimed), so
// the grid and SALE.NEW stay the size of real sales.
constexpr int kItemsPerSale = 40;

void AddProducts(db::Database& veldo) {
  AddNumberedProducts(veldo, kProducts, [](db::Recordset& products, int n) {
    products.SetField("price2", basic::Variant(basic::CCur(10.0)));
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("kp", std::int32_t{1});
    products.SetField("main_stk_item", static_cast<double>(n));
    products.SetField("ratio2", std::int32_t{1});
    products.SetField("soh", 100.0f);
  });
}

// A till at the sale screen over a fresh data directory, ringing up items
// by typed code, a new sale every kItemsPerSale items.
class ItemRingUps {
 public:
  ItemRingUps() : data_(folder_.path()) {
    CreateFreshDatabases(data_);
    configured_ = AppendMissingConfigBlocks(data_);
    bench_.emplace(data_);
    AddProducts(bench_->till.veldo());
    form_.emplace(bench_->app, bench_->till);
    LetTheSettingsSettle();
    bench_->till.state.clerk_logged_on = true;
    bench_->till.state.clerk_number = 3;
  }

  bool configured() const { return configured_; }

  // Starts a new sale when the last one is full; untimed.
  void StartSaleWhenFull() {
    if (items_ % kItemsPerSale != 0) return;
    std::filesystem::remove(SaleNewPath(data_));
    form_->ResetSaleState(0);
    form_->ResetSaleGrid();
    bench_->till.state.sale_item_count = 0;  // as a close leaves it
  }

  // Rings up the next item; false when it was not rung up.
  bool RingUpNext() {
    code_ = code_ * 7919 % kProducts + 1;  // spread over the whole table
    if (code_ == 1) code_ = 2;              // product 1 is the open-price department
    form_->info.SetText(std::to_string(code_));
    std::int16_t item_ref = -3;
    form_->RingUpItem(item_ref);
    ++items_;
    return form_->info.Text() == "PRODUCT " + std::to_string(code_);
  }

 private:
  BenchTempFolder folder_;
  files::DataDirectory data_;
  bool configured_ = false;
  std::optional<BenchTill> bench_;
  std::optional<Form1> form_;
  int items_ = 0;
  int code_ = 2;
};

void BM_RingUpTypedCode(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  ItemRingUps ring_ups;
  if (!ring_ups.configured()) FailRepetition(state, "CONFIG.INI not written");
  for (auto _ : state) {
    state.PauseTiming();
    ring_ups.StartSaleWhenFull();
    state.ResumeTiming();
    if (!ring_ups.RingUpNext()) {
      FailRepetition(state, "the item was not rung up");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RingUpTypedCode)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

// An item writes four sale-file lines of about this many bytes in all.
constexpr std::size_t kItemBytes = 240;

// The append a plain program makes for an item: open, write, flush, close.
class PlainAppends {
 public:
  bool AppendNext() {
    if (items_++ % kItemsPerSale == 0) std::filesystem::remove(file_);
    const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    const bool written = fd >= 0 && ::write(fd, bytes_.data(), bytes_.size()) == static_cast<ssize_t>(bytes_.size()) &&
                         ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return written;
  }

 private:
  BenchTempFolder folder_;
  const std::string file_ = (folder_.path() / "APPEND.NEW").string();
  const std::string bytes_ = std::string(kItemBytes, 'x');
  int items_ = 0;
};

void BM_PlainAppendAndSync(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  PlainAppends appends;
  for (auto _ : state) {
    if (!appends.AppendNext()) {
      FailRepetition(state, "the append failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainAppendAndSync)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

// The item and the plain append taking turns, so both meet the same disk
// and the same neighbours: the ratio of their processor times (the
// thread's own clock) and of their wall times is what is measured.
void BM_RingUpBesidePlainAppend(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  ItemRingUps ring_ups;
  PlainAppends appends;
  if (!ring_ups.configured()) FailRepetition(state, "CONFIG.INI not written");
  ThreadCpuTime till_cpu;
  ThreadCpuTime plain_cpu;
  double till_wall_us = 0;
  double plain_wall_us = 0;
  const auto since = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    ring_ups.StartSaleWhenFull();
    auto start = std::chrono::steady_clock::now();
    plain_cpu.Start();
    const bool appended = appends.AppendNext();
    plain_cpu.Stop();
    plain_wall_us += since(start);
    start = std::chrono::steady_clock::now();
    till_cpu.Start();
    const bool rung_up = ring_ups.RingUpNext();
    till_cpu.Stop();
    till_wall_us += since(start);
    if (!appended || !rung_up) {
      FailRepetition(state, appended ? "the item was not rung up" : "the append failed");
      break;
    }
  }
  state.counters["till_us"] = benchmark::Counter(till_cpu.Total(), benchmark::Counter::kAvgIterations);
  state.counters["plain_us"] = benchmark::Counter(plain_cpu.Total(), benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = till_cpu.Total() / plain_cpu.Total();
  state.counters["till_wall_us"] = benchmark::Counter(till_wall_us, benchmark::Counter::kAvgIterations);
  state.counters["plain_wall_us"] = benchmark::Counter(plain_wall_us, benchmark::Counter::kAvgIterations);
  state.counters["wall_ratio"] = till_wall_us / plain_wall_us;
}
BENCHMARK(BM_RingUpBesidePlainAppend)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5));

}  // namespace
