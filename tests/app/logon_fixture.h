// The sale screen loaded on fresh databases, with clerks whose passwords are
// set as the clerk editor stores them (hashed), and the input a user gives.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "common/password_hash.h"
#include "platform/forms/keys.h"
#include "platform/forms/user_input.h"
#include "tests/app/form1_fixture.h"

class LogonTest : public Form1Test {
 protected:
  LogonTest() { UseFreshDatabases(); }

  // The clerk row `clerknum` (rows 0..99 of a fresh table are clerks 0..99):
  // its name, logon password and authorisation password ("" for none).
  void SetClerk(int clerknum, const std::string& name, const std::string& logon, const std::string& authorisation) {
    db::Recordset clerk = till.media().OpenRecordset("clerk");
    clerk.SetAbsolutePosition(clerknum);
    clerk.Edit();
    clerk.SetField("clerk_name", basic::Variant(name));
    clerk.SetField("clerk_pass", basic::Variant(logon.empty() ? "" : HashPassword(ClerkPasswordText(logon))));
    clerk.SetField("pass_auth", basic::Variant(authorisation.empty() ? "" : HashPassword(authorisation)));
    clerk.Update();
  }

  void SetClerkField(int clerknum, const char* field, const basic::Variant& value) {
    db::Recordset clerk = till.media().OpenRecordset("clerk");
    clerk.SetAbsolutePosition(clerknum);
    clerk.Edit();
    clerk.SetField(field, value);
    clerk.Update();
  }

  // BUTTONS.INF with 55 records, password flags as given (record -> flag).
  void WriteButtons(const std::map<int, int>& password_flags) {
    std::string text;
    for (int n = 1; n <= 55; ++n) {
      const auto flag = password_flags.find(n);
      text += std::to_string(n) + ",\"K" + std::to_string(n) + "\",1,0," +
              std::to_string(flag == password_flags.end() ? 0 : flag->second) + "\r\n";
    }
    dir.Write("BUTTONS.INF", text);
  }

  void ShowSaleScreen() {
    form.Show();
    ASSERT_TRUE(dialogs.Messages().empty());
  }

  // What the user does, each followed by the message loop's turn.
  void Type(forms::Control& control, std::string_view text) {
    ASSERT_TRUE(forms::TypeInto(control, text));
    app.DoEvents();
  }
  void TypeHere(std::string_view text) {
    ASSERT_TRUE(forms::TypeText(app, text));
    app.DoEvents();
  }
  void Press(std::string_view key_name) {
    ASSERT_TRUE(forms::PressKey(app, *forms::KeyByName(key_name)));
    app.DoEvents();
  }
  void PressKeyCode(int key_code) {
    ASSERT_TRUE(forms::PressKey(app, forms::KeyStroke{key_code, 0, 0}));
    app.DoEvents();
  }
  void Click(forms::Control& control) {
    ASSERT_TRUE(forms::ClickControl(control));
    app.DoEvents();
  }

  // The two steps of CLERK ID with a typed password.
  void LogOn(std::string_view clerk, std::string_view password) {
    Type(form.info, clerk);
    Click(form.Command23);
    Type(form.Text2, password);
    Click(form.Command23);
  }

  std::string ActivityLog() { return dir.Exists("log/5032026.txt") ? dir.Read("log/5032026.txt") : ""; }
};
