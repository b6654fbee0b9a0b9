// Clerk logon: CLERK ID in two steps (clerk number, then password), and the
// card logon that a swipe ending in `info` starts.
#include <string>

#include "app/card_swipe.h"
#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "app/form1.h"
#include "app/till_activity_log.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

namespace {

// Card data of this length or more cannot be a logon password, which has at
// most four digits.
constexpr std::size_t kCardDataTooLong = 5;

}  // namespace

void Form1::WireLogonAndKeyboard() {
  Command23.Click = [this] { Command23_Click(); };
  info.Change = [this] { info_Change(); };
  info.KeyPress = [this](int& key_ascii) { info_KeyPress(key_ascii); };
  Text2.Change = [this] { Text2_Change(); };
  Text5.Change = [this] { Text5_Change(); };
}

void Form1::Command23_Click() {
  const SaleState& s = state();
  if (s.sale_active || s.tab_open) {
    MsgBox("CLERK cannot be changed in a sale...");
    return;
  }
  if (s.login == 0) {
    TakeClerkNumber();
  } else {
    CheckClerkPassword();
  }
}

void Form1::TakeClerkNumber() {
  SaleState& s = state();
  const std::string entry = info.Text();
  const double number = basic::Val(entry);
  if (basic::IsNumeric(entry) && number >= 1 && number <= 99) {
    s.login = 1;
    s.clerkcode = static_cast<std::uint8_t>(basic::CInt(number));
    info.SetText("Enter Password");
    Text2.SetVisible(true);
    // Typing goes into the masked box, never in the clear into `info`; the
    // sale keypad types there too while the password is awaited.
    Text2.TrySetFocus();
    return;
  }
  info.SetText("Enter a CLERK code between 1 to 99");
  ClearClerkRights(s);
  s.clerk_number = 999;
  info.TrySetFocus();
  info.SelectAll();
}

void Form1::CheckClerkPassword() {
  const SaleState& s = state();
  Text2.TrySetFocus();
  if (s.login == 2) MsgBox("Press OK to continue");
  db::Recordset clerks = OpenClerkTable(till().media());
  const bool right = HoldsSwipeEnd(Text2.Text())
                         ? FindClerkOfCard(clerks)
                         : FindClerkRow(clerks, s.clerkcode) && ClerkPasswordIsRight(clerks, Text2.Text());
  if (right) {
    LogClerkOn(clerks);
  } else {
    RefuseClerkPassword();
  }
}

// A card that matches no clerk is a failed logon: it never stands for the
// password "0" of the clerk number given last.
bool Form1::FindClerkOfCard(db::Recordset& clerks) {
  const std::string data = CardData(Text2.Text());
  if (data.empty() || data.size() >= kCardDataTooLong) return false;
  return FindClerkByCard(clerks, data);
}

void Form1::RefuseClerkPassword() {
  SaleState& s = state();
  MsgBox(" INCORRECT PASSWORD....");
  info.SetText("ENTER CLERK ID ...");
  ClearClerkRights(s);  // the clerk number stays as it was
  Text2.SetText("");
  Text2.SetVisible(false);
  info.TrySetFocus();
  s.login = 0;
  DoEvents();
  SendKeys("{Home}+{End}");
}

void Form1::LogClerkOn(const db::Recordset& clerk) {
  SaleState& s = state();
  const basic::Variant name_field = clerk.Field("clerk_name");
  const std::string name = name_field.IsNull() ? std::string() : name_field.ToString();
  Text2.SetText("");
  Text2.SetVisible(false);
  // A "?" in the clerk's name is no card swipe.
  showing_welcome_ = true;
  info.SetText("Welcome  " + name);
  showing_welcome_ = false;
  if (s.eat_in_state != 0) Frame3.SetVisible(true);
  info.TrySetFocus();
  info.SelectAll();
  // A log that cannot be written does not stop the clerk's work; it is said.
  const std::optional<std::string> not_logged = AppendActivityLogOrWhyNot(till(), name + "   logged ON  ");
  s.clerk_number = static_cast<std::int16_t>(clerk.Field("clerknum").ToLong());
  CopyClerkRights(clerk, s);
  s.clerk_logged_on = true;
  s.clerk_from_rebuilt_sale = false;
  s.login = 0;
  info.TrySetFocus();
  Timer1.SetEnabled(true);
  if (not_logged) MsgBox(*not_logged);
}

void Form1::info_Change() {
  const std::string text = info.Text();
  // Scanner codes and card tracks both begin with ";": a track is a secret,
  // so machine input never shows in the clear.
  const std::string mask = text.starts_with(';') ? "*" : "";
  if (info.PasswordChar() != mask) info.SetPasswordChar(mask);

  const SaleState& s = state();
  if (showing_welcome_ || !HoldsSwipeEnd(text) || s.authorize != 0) return;
  if (!s.sale_active && !s.tab_open) {
    StartCardLogon();
  } else {
    info.SetText("");  // no clerk can log on during a sale: the swipe is dropped
    info.TrySetFocus();
  }
}

void Form1::StartCardLogon() {
  state().login = 2;
  Text2.SetVisible(true);
  Text2.SetText(info.Text());
  info.SetText("");
  Command23_Click();
}

// After a clerk number the focus is in the password box, so a card swiped
// then ends there: it logs on by card as a swipe into `info` does, and is
// dropped during a sale or a tab.
bool Form1::TookCardSwipeOfLogon() {
  const SaleState& s = state();
  if (s.login != 1 || s.authorize != 0 || !HoldsSwipeEnd(Text2.Text())) return false;
  if (s.sale_active || s.tab_open) {
    Text2.SetText("");
    Text2.TrySetFocus();
    return true;
  }
  state().login = 2;
  info.SetText("");
  Command23_Click();
  return true;
}
