// The product editor on fresh databases: a till with a test clock on
// 5 March 2026, scripted dialogs and a test printer, clerk 1 logged on with
// every right, and the form shown (not modally) so a test works its
// controls directly.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "app/clerk_passwords.h"
#include "app/till.h"
#include "catalogue/plu_form.h"
#include "platform/basic/clock.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/forms/user_input.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

using FieldValues = std::initializer_list<std::pair<std::string_view, basic::Variant>>;

class PluFormTest : public ::testing::Test {
 protected:
  PluFormTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    common_test::CopyOfFreshDatabases(dir.data());
    till.OpenDatabases();
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
  }

  // A product of main group 1 and sub group 1 keeping its own stock, with
  // the given fields set over that.
  void AddProduct(double number, FieldValues fields = {}) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", number);
    products.SetField("ProductName", "ITEM " + std::to_string(static_cast<long long>(number)));
    products.SetField("main_stk_item", number);
    products.SetField("group", "Group1");
    products.SetField("group_number", std::int16_t{1});
    products.SetField("groupb_name", "SALES");
    products.SetField("groupb_num", std::int16_t{1});
    products.SetField("cost", basic::Currency::FromInt(1));
    products.SetField("ratio1", std::int16_t{1});
    products.SetField("ratio2", std::int16_t{1});
    for (const auto& [field, value] : fields) products.SetField(field, value);
    products.Update();
  }

  // Row `row` (from 1, table order) of a table of either file.
  void SetField(std::string_view table, int row, std::string_view field, const basic::Variant& value) {
    db::Recordset rows = till.veldo().OpenRecordset(table);
    rows.SetAbsolutePosition(row - 1);
    rows.Edit();
    rows.SetField(field, value);
    rows.Update();
  }

  basic::Variant Product(double number, std::string_view field) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(number));
    return products.NoMatch() ? basic::Variant() : products.Field(field);
  }

  // Clerk 1's rights on the editor.
  void GiveRights(bool full, bool adjust_stock, bool print_barcodes) {
    SetField("clerk", 2, "plu_access", full);
    SetField("clerk", 2, "flag1", adjust_stock);
    SetField("clerk", 2, "flag2", print_barcodes);
  }

  PLU& Form() {
    if (!form) {
      form.emplace(app, till);
      form->Show();
      app.DoEvents();
    }
    return *form;
  }

  void Click(forms::Control& control) {
    ASSERT_TRUE(forms::ClickControl(control)) << control.FullName();
    app.DoEvents();
  }

  // Replaces the box's text as typing over its selected text would.
  void Enter(forms::TextBox& box, std::string_view text) {
    box.SetText(std::string(text));
  }

  void PressEnter(forms::Control& control) {
    control.SetFocus();
    ASSERT_TRUE(forms::PressKey(app, *forms::KeyByName("ENTER")));
    app.DoEvents();
  }

  // Queues OK for the next `count` message boxes.
  void AnswerOk(int count) {
    for (int i = 0; i < count; ++i) dialogs.QueueAnswer(forms::vbOK);
  }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{dir.data(), clock, TillServices{printers, spooler}};
  std::optional<PLU> form;
};
