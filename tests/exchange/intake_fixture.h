// A till of its own for the intake tests: a fresh data directory with its
// databases, a test clock standing on 5 March 2026, and helpers to put files
// where the master till or another program would leave them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "app/till.h"
#include "common/activity_log.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/db/recordset.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace intake_test {

using Fields = std::initializer_list<std::pair<const char*, basic::Variant>>;

class IntakeTest : public ::testing::Test {
 protected:
  IntakeTest() : clock(basic::DateTime(2026, 3, 5, 14, 32, 5)) {
    common_test::CopyOfFreshDatabases(dir.data());
    till.emplace(dir.data(), clock, TillServices{printers, spooler});
    till->OpenDatabases();
  }

  void AddProduct(double id, Fields fields) {
    db::Recordset products = till->veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", id);
    for (const auto& [name, value] : fields) products.SetField(name, value);
    products.Update();
  }

  void SetProduct(double id, Fields fields) {
    db::Recordset products = Product(id);
    products.Edit();
    for (const auto& [name, value] : fields) products.SetField(name, value);
    products.Update();
  }

  db::Recordset Product(double id) {
    db::Recordset products = till->veldo().OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(id));
    return products;
  }

  bool HasProduct(double id) { return !Product(id).NoMatch(); }

  std::string ProductText(double id, const char* field) { return Product(id).Field(field).ToString(); }

  // A row of a table found by a whole-number key.
  db::Recordset Row(const char* table, const char* key, int number) {
    db::Recordset rows = till->veldo().OpenRecordset(table);
    rows.FindFirst(key, db::CompareOp::Equal, basic::Variant(static_cast<std::int32_t>(number)));
    return rows;
  }

  std::string Log() { return dir.Read("log/5032026.txt"); }

  common_test::TempDataDir dir;
  basic::TestClock clock;
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  std::optional<Till> till;
};

}  // namespace intake_test
