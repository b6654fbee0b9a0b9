// The PLU.CSV import of 100,000 products of 16 columns, as the IMPORT key of
// the Import window runs it once its prompts are answered: the file read and
// every line checked, then the products stored in one transaction, the key's
// caption counting them. Each run starts from fresh databases. Run on a
// disk-backed folder (ORVEX_BENCH_DIR, else the system's temporary folder).
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <memory>
#include <string>

#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/fresh_databases.h"
#include "platform/forms/user_input.h"
#include "utilities/import_form.h"

namespace {

const int kProducts = static_cast<int>(BenchSize(100000));

std::string PluCsv() {
  std::string csv;
  for (int n = 2; n < kProducts + 2; ++n) {
    const std::string number = std::to_string(n);
    csv += number + ",\"PRODUCT " + number + "\"," + std::to_string(1 + n % 20) + ",450,1250,1300," +
           std::to_string(n % 6) + ",Y,Y,Y,N,N,N,0," + std::to_string(1 + n % 10) + "," + std::to_string(1 + n % 200) +
           "\r\n";
  }
  return csv;
}

void BM_PluCsvImportOfOneHundredThousandProducts(benchmark::State& state) {
  const std::string csv = PluCsv();
  for (auto _ : state) {
    state.PauseTiming();
    BenchTempFolder folder;
    CreateFreshDatabases(folder.data());
    std::ofstream(folder.path() / "plu.csv", std::ios::binary) << csv;
    auto bench = std::make_unique<BenchTill>(folder.data());
    {
      db::Recordset clerks = bench->till.media().OpenRecordset("clerk");
      clerks.SetAbsolutePosition(1);
      clerks.Edit();
      clerks.SetField("utilities_access", true);
      clerks.Update();
    }
    bench->till.state.clerk_logged_on = true;
    bench->till.state.clerk_number = 1;
    // Made after the till and let go before it: its controls leave the
    // till's application as they go.
    std::optional<Import> form(std::in_place, bench->app, bench->till);
    form->Show();
    bench->dialogs.QueueAnswer(forms::vbOK);
    bench->dialogs.QueueAnswer(forms::vbYes);
    bench->dialogs.QueueInput("5027");
    bench->dialogs.QueueAnswer(forms::vbOK);
    state.ResumeTiming();
    forms::ClickControl(form->Command1);
    state.PauseTiming();
    if (bench->till.veldo().OpenRecordset("Products").RecordCount() != kProducts + 1) {
      state.SkipWithError("the products were not all stored");
    }
    form->Unload();
    form.reset();
    bench.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PluCsvImportOfOneHundredThousandProducts)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(3));

}  // namespace
