// The rebuild of an interrupted sale at start-up: reading SALE.NEW once and
// filling the grid must stay quick for a sale of thousands of lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "app/form1.h"
#include "app/sale_recovery.h"
#include "app/till.h"
#include "common/fresh_databases.h"

namespace {

// A sale of `items` items of products 100 to 299 (bench_till.h's numbered
// products), each with its product-number line, a VAT and an ITEMS line.
void WriteSale(const std::filesystem::path& file, int items) {
  std::ofstream out(file, std::ios::binary);
  for (int n = 1; n <= items; ++n) {
    out << "\"" << 100 + n % 200 << "\",\"PRODUCT " << 100 + n % 200 << "\",1,12.5,4,1,0\r\n";
    out << "-1,\"[ " << 100 + n % 200 << " ]\",0,0,4,0,0\r\n";
    out << "\"0\",\"VAT\",0,1.63,4,0,0\r\n";
    out << "\"0\",\"ITEMS\",0," << n << ",4,0,0\r\n";
  }
}

void BM_ReadAndRebuild(benchmark::State& state) {
  BenchTempFolder folder;
  const std::filesystem::path file = folder.path() / "SALE.NEW";
  WriteSale(file, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const InterruptedSale sale = ReadInterruptedSale(file);
    benchmark::DoNotOptimize(RebuildSaleFromRecords(sale.records, TenderLabels{}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_ReadAndRebuild)->Arg(BenchSize(500))->Arg(BenchSize(2500))->Arg(BenchSize(5000))->Unit(benchmark::kMillisecond);

// The whole step as the sale screen's load runs it, grid included, on the
// till's databases (the VAT rate, the sale's products) held as it holds them.
void BM_RecoverIntoTheSaleScreen(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path());
  CreateFreshDatabases(data);
  BenchTill bench(data);
  Till& till = bench.till;
  AddNumberedProducts(till.veldo(), 300);
  WriteSale(folder.path() / "SALE.NEW", static_cast<int>(state.range(0)));
  Form1 form{bench.app, till};
  for (auto _ : state) {
    state.PauseTiming();
    form.ResetSaleGrid();
    till.state.grid_row = 1;
    till.state.balance_due = basic::Currency();
    state.ResumeTiming();
    form.RecoverInterruptedSale();
    if (!till.state.sale_active) state.SkipWithError("the sale was not rebuilt");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_RecoverIntoTheSaleScreen)->Arg(BenchSize(500))->Arg(BenchSize(2500))->Arg(BenchSize(5000))->Unit(benchmark::kMillisecond);

}  // namespace
