// A fresh sale screen per test: a test clock on 5 March 2026, scripted
// dialogs, a temporary data directory and the till that owns the state.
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
#include "tests/common/temp_data_dir.h"

class Form1Test : public ::testing::Test {
 protected:
  Form1Test() { clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5)); }

  // media.mdb with a Flags row whose named Yes/No fields are True (the
  // others False), as the back office leaves it.
  void SetFlags(std::initializer_list<const char*> true_fields) {
    if (!till.media) {
      till.media = db::Database::Create(dir.path("media.mdb"));
      db::TableDef flags{.name = "Flags", .fields = {}, .indexes = {}};
      for (const char* name : kFlagFields) {
        flags.fields.push_back(db::FieldDef{.name = name, .type = db::JetType::YesNo});
      }
      till.media->CreateTable(flags);
      db::Recordset row = till.media->OpenRecordset("Flags");
      row.AddNew();
      row.Update();
    }
    db::Recordset row = till.media->OpenRecordset("Flags");
    row.Edit();
    for (const char* name : kFlagFields) row.SetField(name, basic::Variant(false));
    for (const char* name : true_fields) row.SetField(name, basic::Variant(true));
    row.Update();
  }

  static constexpr const char* kFlagFields[] = {"printer_type", "printer_58mm", "group_search",
                                                "CLERK_PER_SALE", "eat_in"};

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  Till till{dir.data(), clock};
  Form1 form{app, till};
  SaleState& state = till.state;
};
