// PLU SEARCH on a catalogue of 100,000 products: the search frame opened
// (every product read and listed, sorted by name), and then one key of a
// five-letter prefix typed into the search box, each selecting the first
// entry that begins with the text so far. The same on the sale screen and
// on the product editor, whose list reads "NAME -  [number]".
#include <benchmark/benchmark.h>

#include <string>

#include "app/form1.h"
#include "app/till.h"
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

constexpr int kProducts = 100000;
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

void BM_OpenPluSearch(benchmark::State& state) {
  SearchScreen& screen = Screen();
  for (auto _ : state) {
    screen.form.Command19_Click();
    if (screen.form.List1.ListCount() != kProducts) state.SkipWithError("not every product listed");
  }
}
BENCHMARK(BM_OpenPluSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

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
  for (auto _ : state) {
    screen.editor.Command2.Click.Raise();
    if (screen.editor.Listbox1.ListCount() != kProducts) state.SkipWithError("not every product listed");
  }
}
BENCHMARK(BM_OpenEditorSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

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

}  // namespace
