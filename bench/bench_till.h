// What the benchmarks share: a till over a data directory with the services
// a test gives it, and a catalogue of numbered products.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "app/till.h"
#include "bench/bench_size.h"
#include "common/config_file.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"

// A till with its databases open, before any form is made.
struct BenchTill {
  explicit BenchTill(const files::DataDirectory& data) : till{data, clock, TillServices{printers, spooler}} {
    till.OpenDatabases(TillDatabaseOptions());  // as the running till holds them
    // A run's first commit of each file also makes the run's log mark
    // durable (2 flushes a file, once a run): made here, so a benchmark
    // counts what every later commit costs.
    till.veldo().Execute("UPDATE Products SET rowid = rowid WHERE rowid = 1");
    till.media().Execute("UPDATE media SET rowid = rowid WHERE rowid = 1");
  }
  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till;
};

// A fresh data directory (both databases, CONFIG.INI) with a till over it at
// the benchmarks' sale time; false when CONFIG.INI could not be written.
[[nodiscard]] inline bool OpenFreshBenchTill(const files::DataDirectory& data, std::optional<BenchTill>& bench) {
  CreateFreshDatabases(data);
  const bool configured = AppendMissingConfigBlocks(data);
  bench.emplace(data);
  bench->clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
  return configured;
}

// Outside the measure: CONFIG.INI as a running till meets it, written long
// before. A file changed in the last two seconds is read again at every
// question (common/config_cache.h), which no till at its counter does. The
// sanitized build's one round under the tests times nothing and skips it.
inline void LetTheSettingsSettle() {
  if (!BenchSmokeRun()) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

// Clerk 1 logged on at POS 1 with every right the clerk table gives it.
inline void LogOnClerkOne(Till& till) {
  db::Recordset clerks = OpenClerkTable(till.media());
  FindClerkRow(clerks, 1);
  CopyClerkRights(clerks, till.state);
  till.state.clerk_logged_on = true;
  till.state.clerk_number = 1;
  till.state.pos_number = 1;
}

// Products 2 to `last` in one transaction (product 1 is the fresh files'
// open-price department): number, "PRODUCT n", 12.50, then what `more` sets.
inline void AddNumberedProducts(db::Database& veldo, int last,
                                const std::function<void(db::Recordset&, int)>& more = {}) {
  db::Transaction transaction(veldo);
  db::Recordset products = veldo.OpenRecordset("Products");
  for (int n = 2; n <= last; ++n) {
    products.AddNew();
    products.SetField("PRODUCTID", static_cast<double>(n));
    products.SetField("ProductName", "PRODUCT " + std::to_string(n));
    products.SetField("price1", basic::Variant(basic::CCur(12.5)));
    if (more) more(products, n);
    products.Update();
  }
  transaction.Commit();
}
