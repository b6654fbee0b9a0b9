// The journal viewer opened on a day journal of 30,000 records (3,000 sales
// of ten lines): the file read, the last 30,000 records parsed and listed
// with a star row after each sale. Also the reprint of that journal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "backoffice/jnl_view.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/fresh_databases.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"
#include "programs/allocator_thresholds.h"

namespace {

const int kSales = static_cast<int>(BenchSize(3000));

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
    FixAllocatorThresholds();  // as the till does from its start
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
BENCHMARK(BM_OpenJournalView)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(10));

// What the viewer must tell of every line besides its texts, so the
// reference does it too: whether it is plain ASCII (else its text would be
// read as Windows-1252; this day has none), and whether the clerk, printer
// and barcode flag after the amount are whole numbers (else the line is
// damaged and shown as such, not misread).
bool IsAscii(std::string_view line) {
  unsigned char high_bits = 0;
  for (char c : line) high_bits |= static_cast<unsigned char>(c);
  return high_bits < 0x80;
}

bool EndsInWholeNumbers(const char* after_amount) {
  const char* at = after_amount;
  for (int value = 0; value < 3; ++value) {
    if (*at != ',') return false;
    char* end = nullptr;
    std::strtol(at + 1, &end, 10);
    if (end == at + 1) return false;
    at = end;
  }
  return *at == '\r' || *at == '\n' || *at == '\0';
}

// The reference: a plain program reading the same file whole, splitting its
// lines into the quoted description and the amount by hand, formatting the
// amount with snprintf and keeping the same rows (star rows included).
std::vector<std::vector<std::string>> PlainJournalRows(const std::filesystem::path& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return {};
  std::string text;
  char buffer[65536];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, got);
  std::fclose(in);
  std::vector<std::vector<std::string>> rows;
  int since_item_count = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    // "code","description",quantity,amount,...
    const std::size_t code_end = line.find('"', 1);
    const std::size_t description_end = line.find('"', code_end + 3);
    if (code_end == std::string_view::npos || description_end == std::string_view::npos || !IsAscii(line)) continue;
    const std::string code(line.substr(1, code_end - 1));
    std::string description(line.substr(code_end + 3, description_end - code_end - 3));
    if (description == "ITEMS" || description == "VAT") continue;
    char* after = nullptr;
    const double quantity = std::strtod(line.data() + description_end + 2, &after);
    const double amount = std::strtod(after + 1, &after);
    if (!EndsInWholeNumbers(after)) {
      rows.push_back({"*** DAMAGED LINE ***"});
      continue;
    }
    std::vector<std::string>& row = rows.emplace_back();
    row.push_back(description);
    if (quantity <= 1 && std::atof(code.c_str()) > -1) {
      char figure[32];
      std::snprintf(figure, sizeof figure, "%.2f", amount);
      row.push_back(figure[0] == '0' ? figure + 1 : figure);
    }
    if (since_item_count > 0) {
      ++since_item_count;
    } else if (description == "Item Count") {
      since_item_count = 1;
    }
    if (since_item_count == 3) {
      rows.push_back({std::string(80, '*')});
      since_item_count = 0;
    }
  }
  return rows;
}

// The viewer's rows as text and price ("" for none).
std::vector<std::vector<std::string>> ViewerRows(JournalDay& day) {
  jnl_view viewer(day.bench->app, day.bench->till);
  viewer.Load();
  std::vector<std::vector<std::string>> rows;
  for (int item = 1; item <= viewer.ListView1.ItemCount(); ++item) {
    std::vector<std::string>& row = rows.emplace_back(1, viewer.ListView1.ItemText(item));
    std::string price = viewer.ListView1.SubItem(item, 1);
    if (!price.empty()) row.push_back(std::move(price));
  }
  viewer.Unload();
  return rows;
}

void BM_PlainJournalRows(benchmark::State& state) {
  JournalDay& day = Day();
  // A fair reference lists what the viewer lists, row for row.
  if (PlainJournalRows(day.data.Resolve("JNL\\5032026.TXT")) != ViewerRows(day)) {
    state.SkipWithError("the plain rows are not the viewer's");
  }
  for (auto _ : state) {
    const auto rows = PlainJournalRows(day.data.Resolve("JNL\\5032026.TXT"));
    if (rows.size() != kSales * 9) state.SkipWithError("not every sale listed");
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_PlainJournalRows)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(10));

void BM_ReprintJournal(benchmark::State& state) {
  JournalDay& day = Day();
  jnl_view viewer(day.bench->app, day.bench->till);
  viewer.Load();
  for (auto _ : state) viewer.Command8.Click.Raise();
}
BENCHMARK(BM_ReprintJournal)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(5));

}  // namespace
