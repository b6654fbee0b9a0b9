// A till on fresh databases for the imports. tests: test clock,
// scripted dialogs, clerk 1 logged on, a form to put dialogs over, and
// helpers to read product and group rows back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/till.h"
#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"

class ImportsTest : public ::testing::Test {
 protected:
  ImportsTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    CreateFreshDatabases(dir.data());
    till.OpenDatabases();
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
  }

  // A field of the product with that number; Empty when there is none.
  basic::Variant Product(double number, std::string_view field) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(number));
    return products.NoMatch() ? basic::Variant() : products.Field(field);
  }

  std::int64_t Rows(std::string_view table) { return till.veldo().OpenRecordset(table).RecordCount(); }

  void AnswerYesAndCode() {
    dialogs.QueueAnswer(forms::vbYes);
    dialogs.QueueInput("5027");
  }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{dir.data(), clock, TillServices{printers, spooler}};
  forms::Form form{app, "Util"};
};
