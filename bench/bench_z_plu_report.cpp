// The Z PLU report with its day roll on a catalogue of 100,000 products, a
// day's sales on 5,000 of them: the report printed and filed in the day's
// zplu file (flushed to disk), the day's counters rolled into the sales
// history and the Z2 period in one transaction. Each run is the first Z PLU
// of its date, so every product with a history shifts it. Run on a
// disk-backed folder (ORVEX_BENCH_DIR, else the system's temporary folder).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "bench/bench_memory.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/fresh_databases.h"
#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "reports/report_menu.h"

namespace {

constexpr int kProducts = 100000;
constexpr int kSold = 5000;

// Every 20th product sold some at both prices and one at an overridden
// price; the media PLU totals hold the day's rounding and discounts.
void BookTheDay(db::Database& databases) {
  db::Transaction transaction(databases);
  databases.Execute("UPDATE Products SET sales_today = ?1, qty_sold_P1 = 3, sales_today_p2 = ?2, qty_sold_P2 = 1,"
                    " price_or = ?3, price_or_qty = 1 WHERE rowid % 20 = 0",
                    {basic::CCur(37.5), basic::CCur(14.0), basic::CCur(10.0)});
  databases.Execute("UPDATE media SET rounding_plu = ?1, disctot_plu = ?2, disc_vat = ?2 WHERE rowid = 1",
                    {basic::CCur(1.2), basic::CCur(35.0)});
  transaction.Commit();
}

// Clerk 1 logged on at POS 1 with every right the clerk table gives it.
void LogOnClerkOne(Till& till) {
  db::Recordset clerks = OpenClerkTable(till.media());
  FindClerkRow(clerks, 1);
  CopyClerkRights(clerks, till.state);
  till.state.clerk_logged_on = true;
  till.state.clerk_number = 1;
  till.state.pos_number = 1;
}

void BM_ZPluReportWithTheDayRoll(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path() / "VELDO");
  std::filesystem::create_directories(data.root());
  CreateFreshDatabases(data);
  BenchTill bench(data);
  Till& till = bench.till;
  AddNumberedProducts(till.veldo(), kProducts, [](db::Recordset& products, int) {
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("price2", basic::Variant(basic::CCur(14.0)));
    products.SetField("cost", basic::Variant(basic::CCur(6.0)));
  });
  LogOnClerkOne(till);
  Reports menu(bench.app, till);
  menu.Load();

  int day = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BookTheDay(till.media());
    bench.clock.Set(basic::DateTime(2026, 3, 1 + day++, 22, 30, 0));
    state.ResumeTiming();
    menu.ZPLU.Click.Raise();
    state.PauseTiming();
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.SetAbsolutePosition(kSold);
    if (products.Field("sales_today").ToCurrency() != basic::Currency() || !bench.dialogs.Messages().empty()) {
      state.SkipWithError("the day was not rolled");
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZPluReportWithTheDayRoll)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// 500 products sold, spread over the catalogue, each written alone, so that
// the booking reads none of the others.
void BookFiveHundredSales(db::Database& databases, int products) {
  db::Transaction transaction(databases);
  for (int n = 1; n <= 500; ++n) {
    databases.Execute("UPDATE Products SET sales_today = ?1, qty_sold_P1 = 3, sales_today_p2 = ?2, qty_sold_P2 = 1,"
                      " price_or = ?3, price_or_qty = 1 WHERE rowid = ?4",
                      {basic::CCur(37.5), basic::CCur(14.0), basic::CCur(10.0),
                       basic::Variant(std::int32_t{n * (products / 500)})});
  }
  transaction.Commit();
}

// The same report with 500 products sold in a catalogue of 10,000, 100,000
// or 1,000,000. The catalogue is made by a connection of its own, closed
// before the till opens the files, so the till starts with none of it in
// memory, as after a start; the peak of resident memory during the report
// is reported.
void BM_ZPluReportFiveHundredSold(benchmark::State& state) {
  const int products = static_cast<int>(state.range(0));
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path() / "VELDO");
  std::filesystem::create_directories(data.root());
  CreateFreshDatabases(data);
  {
    db::Database veldo = OpenTillDatabases(data, TillDatabaseOptions());
    AddNumberedProducts(veldo, products, [](db::Recordset& product, int) {
      product.SetField("preset_item", true);
      product.SetField("price2", basic::Variant(basic::CCur(14.0)));
      product.SetField("cost", basic::Variant(basic::CCur(6.0)));
    });
  }
  malloc_trim(0);
  auto bench = std::make_unique<BenchTill>(data);
  Till& till = bench->till;
  LogOnClerkOne(till);
  Reports menu(bench->app, till);
  menu.Load();

  double peak = 0;
  int day = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BookFiveHundredSales(till.media(), products);
    bench->clock.Set(basic::DateTime(2026, 3, 1 + day++, 22, 30, 0));
    ResetPeakResident();
    state.ResumeTiming();
    menu.ZPLU.Click.Raise();
    state.PauseTiming();
    peak = std::max(peak, PeakResidentMegabytes());
    if (!bench->dialogs.Messages().empty()) state.SkipWithError("the day was not rolled");
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ZPluReportFiveHundredSold)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
