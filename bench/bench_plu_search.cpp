// PLU SEARCH on a catalogue of 100,000 products: the search frame opened
// (every product read and listed, sorted by name), and then one key of a
// five-letter prefix typed into the search box, each selecting the first
// entry that begins with the text so far. The same on the sale screen and
// on the product editor, whose list reads "NAME -  [number]". Beside them,
// the reference: the same rows of a copy of the same file read by a plain
// query, formatted with snprintf into one buffer and sorted without regard
// to case by qsort and strcasecmp, all in plain C.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/till.h"
#include "bench/bench_size.h"
#include "bench/bench_page_cache.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "catalogue/plu_form.h"
#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"

namespace {

const int kProducts = static_cast<int>(BenchSize(100000));
constexpr const char* kPrefix = "QUIRK";

// Names spread over the alphabet, so the list is sorted for real.
std::string ProductName(int n) {
  std::string name;
  for (int value = n * 7919 % 456976; name.size() < 4; value /= 26) name += static_cast<char>('A' + value % 26);
  return name + " " + std::to_string(n);
}

void AddProducts(db::Database& veldo) {
  AddNumberedProducts(veldo, kProducts, [](db::Recordset& products, int n) {
    products.SetField("ProductName", n == kProducts / 2 ? std::string(kPrefix) + " CAKE" : ProductName(n));
  });
}

struct SearchScreen {
  SearchScreen() {
    CreateFreshDatabases(data);
    till.OpenDatabases();
    AddProducts(till.veldo());
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 3;
    editor.Load();
    std::filesystem::copy_file(data.Resolve("veldo.mdb"), folder.path() / "reference.db");
  }
  BenchTempFolder folder;
  files::DataDirectory data{folder.path()};
  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{data, clock, TillServices{printers, spooler}};
  Form1 form{app, till};
  PLU editor{app, till};
};

SearchScreen& Screen() {
  static SearchScreen screen;
  return screen;
}

// Each benchmark of a whole list opens it once first, untimed, as the
// plain C reference reads its rows once first: the pages and the memory of
// a list are then where a till that has shown it before has them.
void BM_OpenPluSearch(benchmark::State& state) {
  SearchScreen& screen = Screen();
  screen.form.Command19_Click();
  for (auto _ : state) {
    screen.form.Command19_Click();
    if (screen.form.List1.ListCount() != kProducts) state.SkipWithError("not every product listed");
  }
}
BENCHMARK(BM_OpenPluSearch)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(5));

// The letter keys of the prefix, one select per key, on the open list.
void BM_TypePrefixKey(benchmark::State& state) {
  SearchScreen& screen = Screen();
  screen.form.Command19_Click();
  std::size_t typed = 0;
  for (auto _ : state) {
    if (typed == 0) {
      state.PauseTiming();
      screen.form.Text3.SetText("");
      screen.form.List1.SetListIndex(-1);
      state.ResumeTiming();
    }
    screen.form.Command31_Click(kPrefix[typed] - 54);
    typed = (typed + 1) % 5;
    if (typed == 0 && screen.form.List1.Text().rfind(kPrefix, 0) != 0) state.SkipWithError("prefix not selected");
  }
}
BENCHMARK(BM_TypePrefixKey)->Unit(benchmark::kMillisecond);

void BM_OpenEditorSearch(benchmark::State& state) {
  SearchScreen& screen = Screen();
  screen.editor.Command2.Click.Raise();
  for (auto _ : state) {
    screen.editor.Command2.Click.Raise();
    if (screen.editor.Listbox1.ListCount() != kProducts) state.SkipWithError("not every product listed");
  }
}
BENCHMARK(BM_OpenEditorSearch)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(5));

void BM_TypeEditorPrefixKey(benchmark::State& state) {
  SearchScreen& screen = Screen();
  screen.editor.Command2.Click.Raise();
  std::size_t typed = 0;
  for (auto _ : state) {
    if (typed == 0) {
      state.PauseTiming();
      screen.editor.Textbox1.SetText("");
      screen.editor.Listbox1.SetListIndex(-1);
      state.ResumeTiming();
    }
    screen.editor.Textbox1.SetText(screen.editor.Textbox1.Text() + kPrefix[typed]);
    typed = (typed + 1) % 5;
    if (typed == 0 && screen.editor.Listbox1.Text().rfind(kPrefix, 0) != 0) state.SkipWithError("prefix not selected");
  }
}
BENCHMARK(BM_TypeEditorPrefixKey)->Unit(benchmark::kMillisecond);

// The plain C list: entries side by side in one buffer, sorted by pointer.
struct PlainList {
  std::vector<char> text;
  std::vector<std::size_t> starts;
  std::vector<const char*> sorted;
};

int CompareEntries(const void* a, const void* b) {
  const char* left = *static_cast<const char* const*>(a);
  const char* right = *static_cast<const char* const*>(b);
  const int order = strcasecmp(left, right);
  if (order != 0) return order;
  return left < right ? -1 : left > right ? 1 : 0;  // stable: table order
}

void ReadPlainList(sqlite3* file, PlainList& list) {
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(file, "SELECT ProductName, price1 FROM Products ORDER BY rowid", -1, &query, nullptr);
  char entry[512];
  while (sqlite3_step(query) == SQLITE_ROW) {
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    const long long price = sqlite3_column_int64(query, 1);  // 1/10,000
    const long long cents = (price + 50) / 100;
    const int length = cents >= 100 ? std::snprintf(entry, sizeof entry, "%s -  [R %lld.%02lld ]", name ? name : "",
                                                    cents / 100, cents % 100)
                                    : std::snprintf(entry, sizeof entry, "%s -  [R .%02lld ]", name ? name : "", cents);
    list.starts.push_back(list.text.size());
    list.text.insert(list.text.end(), entry, entry + length + 1);
  }
  sqlite3_finalize(query);
  for (const std::size_t start : list.starts) list.sorted.push_back(list.text.data() + start);
  std::qsort(list.sorted.data(), list.sorted.size(), sizeof(const char*), CompareEntries);
}

void BM_PlainCSearchList(benchmark::State& state) {
  SearchScreen& screen = Screen();
  sqlite3* file = nullptr;
  if (sqlite3_open_v2((screen.folder.path() / "reference.db").c_str(), &file, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    state.SkipWithError("reference copy not opened");
  }
  sqlite3_exec(file, TillPageCache("main").c_str(), nullptr, nullptr, nullptr);
  PlainList warm;
  ReadPlainList(file, warm);  // the pages in memory, as the till holds them
  for (auto _ : state) {
    PlainList list;  // made anew, as the till makes its list
    ReadPlainList(file, list);
    if (list.sorted.size() != static_cast<std::size_t>(kProducts)) state.SkipWithError("not every product listed");
    benchmark::DoNotOptimize(list.sorted.data());
  }
  sqlite3_close(file);
}
BENCHMARK(BM_PlainCSearchList)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(5));

}  // namespace
