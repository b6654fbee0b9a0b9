// A till's intake of a PLU.TXT of 100,000 lines, the whole catalogue as the
// master sends it after a GENERATE: every product found and its catalogue
// fields replaced, in one transaction, the file deleted. Run on a
// disk-backed folder (ORVEX_BENCH_DIR, else the system's temporary folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/fresh_databases.h"
#include "exchange/plu_transfer_line.h"
#include "exchange/transfer_intake.h"

namespace {

const int kProducts = static_cast<int>(BenchSize(100000));

// The master's lines for every product, price 1 at 13 + `round`.
std::string WholeCatalogue(db::Database& veldo, int round) {
  std::string file;
  db::Recordset products = veldo.OpenRecordset("Products");
  for (; !products.Eof(); products.MoveNext()) {
    std::string line = PluTransferLine(0, products);
    // price1 is the sixth value.
    std::size_t start = 0;
    for (int value = 1; value < 6; ++value) start = line.find(',', start) + 1;
    line.replace(start, line.find(',', start) - start, std::to_string(13 + round));
    file += line + "\r\n";
  }
  return file;
}

void BM_IntakeOfAWholeCatalogue(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path() / "VELDO");
  std::filesystem::create_directories(data.root() / "IN");
  CreateFreshDatabases(data);
  BenchTill bench(data);
  Till& till = bench.till;
  AddNumberedProducts(till.veldo(), kProducts, [](db::Recordset& products, int n) {
    products.SetField("group", "Group1");
    products.SetField("cost", basic::Variant(basic::CCur(6.0)));
    products.SetField("price2", basic::Variant(basic::CCur(14.0)));
    products.SetField("main_stk_item", static_cast<double>(n));
    products.SetField("ratio2", std::int16_t{1});
    products.SetField("photo", "NONE");
    products.SetField("groupb_name", "SALES");
  });
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string file = WholeCatalogue(till.veldo(), round);
    std::ofstream(data.root() / "IN" / "PLU.TXT", std::ios::binary) << file;
    state.ResumeTiming();
    const FileIntakeResult result = TakeInProducts(till);
    state.PauseTiming();
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.MoveLast();
    if (result.outcome != IntakeOutcome::kTakenIn ||
        products.Field("price1").ToCurrency() != basic::Currency::FromInt(13 + round)) {
      state.SkipWithError("the file was not taken in");
    }
    ++round;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_IntakeOfAWholeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(3));

}  // namespace
