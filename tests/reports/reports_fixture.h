// A till on fresh databases with clerk 1 (every right) logged on, a test
// clock on 5 March 2026, scripted dialogs and a test printer, for the report
// menu and its reports.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "app/till.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

class ReportsTest : public ::testing::Test {
 protected:
  ReportsTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    common_test::CopyOfFreshDatabases(dir.data());
    till.OpenDatabases();
    LogOn(1);
  }

  // The clerk's rights copied from his row, as the logon does.
  void LogOn(int clerknum) {
    db::Recordset clerks = OpenClerkTable(till.media());
    ASSERT_TRUE(FindClerkRow(clerks, clerknum));
    CopyClerkRights(clerks, till.state);
    till.state.clerk_logged_on = true;
    till.state.clerk_number = static_cast<std::int16_t>(clerknum);
  }

  void SetField(std::string_view table, int row, std::string_view field, const basic::Variant& value) {
    db::Recordset rows = till.media().OpenRecordset(table);
    rows.SetAbsolutePosition(row - 1);
    rows.Edit();
    rows.SetField(field, value);
    rows.Update();
  }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{dir.data(), clock, TillServices{printers, spooler}};
};
