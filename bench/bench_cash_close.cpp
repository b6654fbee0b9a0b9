// The close of a 30-line cash sale on a catalogue of 100,000 products: the
// tender, the closing rows, the bookings and the posting in one transaction,
// the receipt to the test printer, the receipt copy, the day journal and
// SALE.OLD, all durable on the disk. Run on a disk-backed folder
// (ORVEX_BENCH_DIR, else the system's temporary folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "app/form1.h"
#include "app/till.h"
#include "common/config_file.h"
#include "common/fresh_databases.h"
#include "common/sale_record.h"
#include "platform/basic/date.h"
#include "platform/db/database.h"
#include "platform/files/text_file.h"

namespace {

constexpr int kProducts = 100000;
constexpr int kLinesPerSale = 30;

void AddProducts(db::Database& veldo) {
  AddNumberedProducts(veldo, kProducts, [](db::Recordset& products, int n) {
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("main_stk_item", static_cast<double>(n));
    products.SetField("ratio2", std::int32_t{1});
    products.SetField("soh", 100.0f);
    products.SetField("group_number", static_cast<std::int16_t>(1 + n % 20));
    products.SetField("groupb_num", static_cast<std::int16_t>(1 + n % 10));
  });
}

// SALE.NEW of an open sale of 30 products spread over the catalogue.
std::string OpenSale(int& code) {
  std::string lines;
  for (int line = 1; line <= kLinesPerSale; ++line) {
    code = code * 7919 % kProducts + 1;
    if (code == 1) code = 2;  // product 1 is the open-price department
    lines += "\"" + std::to_string(code) + "\",\"PRODUCT " + std::to_string(code) + "\",1,12.5,3,0,0\r\n";
    lines += "\"0\",\"VAT\",0," + std::to_string(line) + ".5351,3,0,0\r\n";
    lines += "\"0\",\"ITEMS\",0," + std::to_string(line) + ",3,0,0\r\n";
  }
  return lines;
}

void BM_CashCloseOf30Lines(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path());
  CreateFreshDatabases(data);
  if (!AppendMissingConfigBlocks(data)) state.SkipWithError("CONFIG.INI not written");
  BenchTill bench(data);
  bench.clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
  forms::Application& app = bench.app;
  Till& till = bench.till;
  AddProducts(till.veldo());
  Form1 form{app, till};
  till.state.receipts_on = true;
  till.state.pos_number = 1;

  int code = 2;
  for (auto _ : state) {
    state.PauseTiming();
    form.ResetSaleGrid();
    if (!files::WriteFileAtomically(SaleNewPath(data), OpenSale(code))) state.SkipWithError("SALE.NEW not written");
    form.RecoverInterruptedSale();
    state.ResumeTiming();
    form.TenderCash(basic::Currency::FromInt(1000));
    if (till.state.sale_active || std::filesystem::exists(SaleNewPath(data))) {
      state.SkipWithError("the sale was not closed");
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CashCloseOf30Lines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
