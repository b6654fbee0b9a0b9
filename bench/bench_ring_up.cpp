// Ringing up one item by typed code on a catalogue of 100,000 products: the
// look-up, the checks, the grid and the sale state, and the item's lines
// appended to SALE.NEW and flushed to the disk. Run on a disk-backed folder
// (ORVEX_BENCH_DIR, else the system's temporary folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_temp_folder.h"
#include "app/form1.h"
#include "app/till.h"
#include "common/config_file.h"
#include "common/fresh_databases.h"
#include "common/sale_record.h"
#include "platform/basic/clock.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"

namespace {

constexpr int kProducts = 100000;
// A sale of this many items is closed and a new one started (untimed), so
// the grid and SALE.NEW stay the size of real sales.
constexpr int kItemsPerSale = 40;

void AddProducts(db::Database& veldo) {
  db::Transaction transaction(veldo);
  db::Recordset products = veldo.OpenRecordset("Products");
  for (int n = 2; n <= kProducts; ++n) {
    products.AddNew();
    products.SetField("PRODUCTID", static_cast<double>(n));
    products.SetField("ProductName", "PRODUCT " + std::to_string(n));
    products.SetField("price1", basic::Variant(basic::CCur(12.5)));
    products.SetField("price2", basic::Variant(basic::CCur(10.0)));
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("kp", std::int32_t{1});
    products.SetField("main_stk_item", static_cast<double>(n));
    products.SetField("ratio2", std::int32_t{1});
    products.SetField("soh", 100.0f);
    products.Update();
  }
  transaction.Commit();
}

void BM_RingUpTypedCode(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path());
  CreateFreshDatabases(data);
  if (!AppendMissingConfigBlocks(data)) state.SkipWithError("CONFIG.INI not written");
  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{data, clock, TillServices{printers, spooler}};
  till.OpenDatabases();
  AddProducts(till.veldo());
  Form1 form{app, till};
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
BENCHMARK(BM_RingUpTypedCode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
