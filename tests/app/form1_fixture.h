// A fresh sale screen per test: a test clock on 5 March 2026, scripted
// dialogs, a test printing system and spooler, a temporary data directory
// and the till that owns the state.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "app/form1.h"
#include "app/till.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

class Form1Test : public ::testing::Test {
 protected:
  Form1Test() { clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5)); }

  // veldo.mdb and media.mdb as a new till has them, opened by the till.
  void UseFreshDatabases() {
    if (till.databases_open()) return;
    common_test::CopyOfFreshDatabases(dir.data());
    till.OpenDatabases();
  }

  // The Flags row with the named Yes/No fields True and the others False.
  void SetFlags(std::initializer_list<const char*> true_fields) {
    UseFreshDatabases();
    db::Recordset row = till.media().OpenRecordset("Flags");
    row.Edit();
    for (const char* name : kFlagFields) row.SetField(name, basic::Variant(false));
    for (const char* name : true_fields) row.SetField(name, basic::Variant(true));
    row.Update();
  }

  static constexpr const char* kFlagFields[] = {"printer_type", "printer_58mm", "group_search", "CLERK_PER_SALE",
                                                "eat_in",       "take_away_p2", "TABS"};

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers{{"Receipt Printer", "EPSON TM-T20"}};
  print::RecordingSpooler spooler;
  Till till{dir.data(), clock, TillServices{printers, spooler}};
  Form1 form{app, till};
  SaleState& state = till.state;
};
