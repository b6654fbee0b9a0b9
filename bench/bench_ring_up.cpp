// Ringing up one item by typed code on a catalogue of 100,000 products: the
// look-up, the checks, the grid and the sale state, and the item's lines
// appended to SALE.NEW and flushed to the disk. Run on a disk-backed folder
// (ORVEX_BENCH_DIR, else the system's temporary folder). Beside it, a plain
// append of as many bytes with a flush to the same disk: the floor an item
// cannot go below while every line is on the disk before the next key.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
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

void BM_RingUpTypedCode(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path());
  CreateFreshDatabases(data);
  if (!AppendMissingConfigBlocks(data)) state.SkipWithError("CONFIG.INI not written");
  BenchTill bench(data);
  forms::Application& app = bench.app;
  Till& till = bench.till;
  AddProducts(till.veldo());
  Form1 form{app, till};
  // CONFIG.INI as a running till meets it, written long before: a file
  // changed in the last two seconds is read again at every question.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  till.state.clerk_logged_on = true;
  till.state.clerk_number = 3;

  int items = 0;
  int code = 2;
  for (auto _ : state) {
    if (items % kItemsPerSale == 0) {
      state.PauseTiming();
      std::filesystem::remove(SaleNewPath(data));
      form.ResetSaleState(0);
      form.ResetSaleGrid();
      till.state.sale_item_count = 0;  // as a close leaves it
      state.ResumeTiming();
    }
    code = code * 7919 % kProducts + 1;  // spread over the whole table
    if (code == 1) code = 2;              // product 1 is the open-price department
    form.info.SetText(std::to_string(code));
    std::int16_t item_ref = -3;
    form.RingUpItem(item_ref);
    ++items;
    if (form.info.Text() != "PRODUCT " + std::to_string(code)) state.SkipWithError("the item was not rung up");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RingUpTypedCode)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

// An item writes four sale-file lines of about this many bytes in all.
constexpr std::size_t kItemBytes = 240;

void BM_PlainAppendAndSync(benchmark::State& state) {
  BenchTempFolder folder;
  const std::string file = (folder.path() / "APPEND.NEW").string();
  const std::string bytes(kItemBytes, 'x');
  int items = 0;
  for (auto _ : state) {
    if (items++ % kItemsPerSale == 0) {
      state.PauseTiming();
      std::filesystem::remove(file);
      state.ResumeTiming();
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fdatasync(fd) != 0) {
      state.SkipWithError("the append failed");
    }
    if (fd >= 0) ::close(fd);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainAppendAndSync)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

}  // namespace
