#include "exchange/irc_form.h"

#include "backoffice/clerk_right.h"
#include "common/media_tables.h"
#include "platform/db/db_error.h"
#include "platform/devices/address_check.h"
#include "platform/forms/application.h"

namespace {

constexpr int kTills = 8;
constexpr forms::Color kGreen = forms::RGB(0, 255, 0);
constexpr forms::Color kRed = forms::RGB(255, 0, 0);

bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

// Row `index` + 1 of the irc table, for a change.
db::Recordset IrcRow(Till& till, int index) {
  db::Recordset irc = till.media().OpenRecordset(kIrcTable);
  irc.SetAbsolutePosition(index);
  irc.Edit();
  return irc;
}

}  // namespace

IRC::IRC(forms::Application& app, Till& till) : Form(app, "IRC"), till_(&till) {
  SetDesignValues();
  Text1.On(&forms::Control::LostFocus, [this](int index) { Text1_LostFocus(index); });
  Check1.On(&forms::Control::LostFocus, [this](int index) { Check1_LostFocus(index); });
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command6.Click = [this] { Command6_Click(); };
  Command7.Click = [this] { Command7_Click(); };
  Command8.Click = [this] { Command8_Click(); };
}

void IRC::Form_Load() {
  Frame4.SetVisible(false);
  db::Recordset irc = till_->media().OpenRecordset(kIrcTable);
  for (int i = 0; i < kTills && !irc.Eof(); ++i, irc.MoveNext()) {
    if (irc.Field("active").ToString() == "True") Check1(i).SetValue(forms::vbChecked);
    Text1(i).SetText(irc.Field("ip").IsNull() ? "" : irc.Field("ip").ToString());
  }
}

// The right is asked where the table is written, not only by the menu.
bool IRC::Allowed() { return LoggedOnClerkHolds(*till_, "communications"); }

bool IRC::AddressFits(int index) const {
  const std::string& address = Text1(index).Text();
  return address.empty() || devices::IsTillAddress(address);
}

// An address is stored only when it checks as an IPv4 address or a PC name:
// it is pinged and its share opened later.
bool IRC::AddressRefused(int index) {
  if (AddressFits(index)) return false;
  const std::string& address = Text1(index).Text();
  MsgBox("POS " + std::to_string(index + 1) + ": \"" + address + "\" is not an IP address or a PC name");
  return true;
}

// A ticked row with an address takes part at that address; any other row
// does not, and keeps its stored address.
void IRC::SaveRow(int index) {
  db::Recordset irc = IrcRow(*till_, index);
  const bool takes_part = !Text1(index).Text().empty() && Ticked(Check1(index));
  if (takes_part) irc.SetField("ip", Text1(index).Text());
  irc.SetField("active", takes_part);
  irc.Update();
}

// As Status Check stores a row: the tick and the address as they stand.
void IRC::SaveRowAsChecked(int index) {
  db::Recordset irc = IrcRow(*till_, index);
  irc.SetField("active", Ticked(Check1(index)));
  irc.SetField("ip", Text1(index).Text());
  irc.Update();
}

// Quietly: a refused address is told by the keys that store every row.
void IRC::Text1_LostFocus(int index) {
  if (!IsLoaded() || !Allowed()) return;
  if (Ticked(Check1(index)) && !AddressFits(index)) return;
  try {
    SaveRow(index);
  } catch (const db::DbError& error) {
    MsgBox(std::string("The tills could not be saved: ") + error.what());
  }
}

void IRC::Check1_LostFocus(int index) { Text1_LostFocus(index); }

void IRC::Command3_Click() {
  if (!Allowed()) {
    MsgBox(kNoRightMessage);
    Unload();
    return;
  }
  for (int i = 0; i < kTills; ++i) {
    if (Ticked(Check1(i)) && AddressRefused(i)) {
      Text1(i).TrySetFocus();
      return;
    }
  }
  // All eight rows or none; the form closes either way, so it is never stuck.
  try {
    db::Transaction transaction(till_->media());
    for (int i = 0; i < kTills; ++i) SaveRow(i);
    transaction.Commit();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The tills could not be saved: ") + error.what());
  }
  Unload();
}

void IRC::Command2_Click() {
  if (!Allowed()) {
    MsgBox(kNoRightMessage);
    return;
  }
  Label12.SetVisible(true);
  for (int i = 0; i < kTills; ++i) {
    Label3(i).SetCaption("");
    Label3(i).SetBackColor(forms::vbButtonFace);
  }
  std::vector<bool> refused(kTills, false);
  try {
    for (int i = 0; i < kTills; ++i) {
      refused[i] = AddressRefused(i);
      if (!refused[i]) SaveRowAsChecked(i);
    }
  } catch (const db::DbError& error) {
    MsgBox(std::string("The tills could not be saved: ") + error.what());
  }
  // Row 1 is this till: saved, never tested.
  for (int i = 1; i < kTills; ++i) {
    if (refused[i] || Text1(i).Text().empty() || !Ticked(Check1(i))) continue;
    const bool online = till_->Reachable(Text1(i).Text());
    Label3(i).SetCaption("POS  " + std::to_string(i + 1) + (online ? "   ONLINE" : "   OFFLINE"));
    Label3(i).SetBackColor(online ? kGreen : kRed);
  }
  Label12.SetVisible(false);
}

// The key is never shown; it works out the check digit of one EAN-13 code.
void IRC::Command1_Click() {
  const std::string code = "5449000009746";
  int odd = 0;
  int even = 0;
  for (int position = 1; position <= 12; ++position) {
    const int digit = code[static_cast<std::size_t>(position - 1)] - '0';
    (position % 2 == 0 ? odd : even) += digit;
  }
  odd *= 3;
  MsgBox("Total Odd   " + std::to_string(odd));
  MsgBox("TOTAL EVEN   " + std::to_string(even));
  const int last = (odd + even) % 10;
  MsgBox("check digit  " + std::to_string(last == 0 ? 0 : 10 - last));
}

void ShowIrcForm(forms::Application& app, Till& till) {
  if (!LoggedOnClerkHolds(till, "communications")) {
    app.MsgBox(kNoRightMessage);
    return;
  }
  IRC form(app, till);
  form.Show(forms::vbModal);
}
