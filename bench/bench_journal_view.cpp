// The journal viewer opened on a day journal of 30,000 records (3,000 sales
// of ten lines): the file read, the last 30,000 records parsed and listed
// with a star row after each sale. Also the reprint of that journal.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "backoffice/jnl_view.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/fresh_databases.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

namespace {

constexpr int kSales = 3000;

std::vector<std::string> SaleLines(int receipt) {
  std::string number = std::to_string(receipt);
  number.insert(0, 5 - std::min<std::size_t>(5, number.size()), '0');
  return {
      R"("101","COKE 330ML",1,12.5,1,0,0)",
      R"("102","CHIPS",3,0,1,0,0)",
      R"("0","   3 @ 7.50",0,22.5,1,0,0)",
      R"("0","VAT",0,4.3,1,0,0)",
      R"("0","ITEMS",0,4,1,0,0)",
      R"("0","TOTAL",0,35,1,0,0)",
      R"("0","CASH",0,50,1,0,0)",
      R"("0","Item Count",0,4,1,0,0)",
      "\"-1\",\"                                   " + number + "\",0,0,1,0,0",
      R"("-1","#001  CLERK 1  2026/03/05  14:22:05",0,0,1,0,0)",
  };
}

struct JournalDay {
  JournalDay() {
    CreateFreshDatabases(data);
    bench.emplace(data);
    Till& till = bench->till;
    till.state.day_code = "5032026";
    std::vector<std::string> lines;
    for (int sale = 1; sale <= kSales; ++sale) {
      for (std::string& line : SaleLines(sale)) lines.push_back(std::move(line));
    }
    if (!files::EnsureDirectory(data.Resolve("JNL")) ||
        !files::AppendLines(data.Resolve("JNL\\5032026.TXT"), lines)) {
      std::abort();
    }
  }
  BenchTempFolder folder;
  files::DataDirectory data{folder.path()};
  std::optional<BenchTill> bench;
};

JournalDay& Day() {
  static JournalDay day;
  return day;
}

void BM_OpenJournalView(benchmark::State& state) {
  JournalDay& day = Day();
  for (auto _ : state) {
    jnl_view viewer(day.bench->app, day.bench->till);
    viewer.Load();
    // 8 listed rows and a star row a sale.
    if (viewer.ListView1.ItemCount() != kSales * 9) state.SkipWithError("not every sale listed");
    viewer.Unload();
  }
}
BENCHMARK(BM_OpenJournalView)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReprintJournal(benchmark::State& state) {
  JournalDay& day = Day();
  jnl_view viewer(day.bench->app, day.bench->till);
  viewer.Load();
  for (auto _ : state) viewer.Command8.Click.Raise();
}
BENCHMARK(BM_ReprintJournal)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
