// The quick check of both databases that every start runs before the sale
// screen opens: it reads every page, so it grows with the catalogue. Here on
// a veldo.mdb of 100,000 products, from a fresh connection each time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "platform/db/database.h"

namespace {

const int kProducts = static_cast<int>(BenchSize(100'000));

void AddProducts(const files::DataDirectory& data) {
  db::Database veldo = db::Database::Open(VeldoDatabasePath(data));
  db::Transaction work(veldo);
  db::Recordset products = veldo.OpenRecordset("Products");
  for (int n = 0; n < kProducts; ++n) {
    products.AddNew();
    products.SetField("PRODUCTID", basic::Variant(6001000000000.0 + n * 7));
    products.SetField("ProductName", basic::Variant("PRODUCT " + std::to_string(n)));
    products.SetField("price1", basic::Variant(basic::Currency::FromRaw(125000 + n)));
    products.Update();
  }
  work.Commit();
}

void BM_QuickCheckOfBothDatabases(benchmark::State& state) {
  BenchTempFolder folder;
  CreateFreshDatabases(folder.data());
  AddProducts(folder.data());
  for (auto _ : state) {
    db::Database databases = OpenTillDatabases(folder.data());
    if (!CheckTillDatabases(databases).empty()) state.SkipWithError("sound files were found damaged");
  }
}
BENCHMARK(BM_QuickCheckOfBothDatabases)->Unit(benchmark::kMillisecond);

}  // namespace
