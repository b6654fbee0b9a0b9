// A till on fresh databases with clerk 1 (every right) logged on, a test
// clock on 5 March 2026 and scripted dialogs, for the data utilities.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "app/till.h"
#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"

class UtilitiesTest : public ::testing::Test {
 protected:
  UtilitiesTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    CreateFreshDatabases(dir.data());
    till.OpenDatabases();
    LogOn(1);
  }

  void LogOn(int clerknum) {
    db::Recordset clerks = OpenClerkTable(till.media());
    ASSERT_TRUE(FindClerkRow(clerks, clerknum));
    CopyClerkRights(clerks, till.state);
    till.state.clerk_logged_on = true;
    till.state.clerk_number = static_cast<std::int16_t>(clerknum);
  }

  // Row `row` (from 1, in table order) of a table of either database.
  void Set(std::string_view table, int row, std::string_view field, const basic::Variant& value) {
    db::Recordset rows = till.media().OpenRecordset(table);
    rows.SetAbsolutePosition(row - 1);
    rows.Edit();
    rows.SetField(field, value);
    rows.Update();
  }
  basic::Variant Get(std::string_view table, int row, std::string_view field) {
    db::Recordset rows = till.media().OpenRecordset(table);
    rows.SetAbsolutePosition(row - 1);
    return rows.Field(field);
  }
  void AddProduct(double number, const std::string& name) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", number);
    products.SetField("ProductName", name);
    products.Update();
  }
  std::int64_t Rows(std::string_view table) { return till.media().OpenRecordset(table).RecordCount(); }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{dir.data(), clock, TillServices{printers, spooler}};
};
