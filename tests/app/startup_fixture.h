// A fresh till per test for the start-up: a test clock on 5 March 2026 at
// 14:32:05, scripted dialogs, test printers, a temporary data directory, and
// the program object that runs splash, agreement and sale screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/startup.h"
#include "app/till.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() { clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5)); }

  // The store name the sale screen needs to finish its load, set in the
  // databases the agreement's load has just made or upgraded.
  void SetStoreName(std::string_view name) {
    db::Recordset logo = till.media().OpenRecordset("logo");
    logo.Edit();
    logo.SetField("logo1", basic::Variant(std::string(name)));
    logo.Update();
  }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{dir.data(), clock, TillServices{printers, spooler}};
  TillProgram program{app, till};
};

// One run of the till on `dir`, from its start to its end at the close of
// the scope.
struct TillRun {
  explicit TillRun(const common_test::TempDataDir& dir) : till{dir.data(), clock, TillServices{printers, spooler}} {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
  }
  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till;
  TillProgram program{app, till};
};
