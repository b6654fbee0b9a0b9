/*
 * A form for editing one group row at a time from the main-group or sub-group table. Option1 and
 * Option2 pick the table, and each click reopens it into groups_. ShowGroupRecord copies the
 * current row into the boxes and records init_grp_no and grp_name, which SAVE later checks
 * against. SAVE runs RefuseSave, then WriteGroup in one transaction, then requeries and finds the
 * saved row again. Any SAVE press sets group_change, which makes EXIT on till number 1 send the
 * staged files.
 */
#include "catalogue/group_editor.h"

#include <initializer_list>

#include "backoffice/clerk_right.h"
#include "backoffice/field_entry.h"
#include "backoffice/form_keys.h"
#include "backoffice/send_staged_transfers.h"
#include "backoffice/transfer_frame.h"
#include "common/veldo_tables.h"
#include "exchange/group_transfer_line.h"
#include "exchange/transfer_staging.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/utf8.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"

namespace {

// The lookup and SAVE both refuse a value above this, so 100 itself passes both checks.
constexpr double kHighestGroupSaved = 100;
// WriteGroup cuts the stored name to this many characters, and RenameProducts receives the cut
// name.
constexpr std::size_t kNameLength = 20;

}  // namespace

// The layout is set before the handlers are bound; each handler is a lambda capturing this.
Groups::Groups(forms::Application& app, Till& till) : Form(app, "Groups"), till_(&till) {
  SetDesignValues();
  Option1.Click = [this] { Option1_Click(); };
  Option2.Click = [this] { Option2_Click(); };
  PREVIOUS.Click = [this] { PREVIOUS_Click(); };
  NEXT.Click = [this] { NEXT_Click(); };
  Text1.KeyPress = [this](int& key_ascii) { Text1_KeyPress(key_ascii); };
  Text2.KeyPress = [this](int& key_ascii) { Text2_KeyPress(key_ascii); };
  Text3.KeyPress = [this](int& key_ascii) { Text3_KeyPress(key_ascii); };
  SAVE.Click = [this] { SAVE_Click(); };
  Command1.Click = [this] { Command1_Click(); };
}

// Either branch opens the main-group table and shows a row before focus is placed. Clearing
// group_change means a new visit sends nothing until SAVE is pressed.
void Groups::Form_Load() {
  group_change = false;
  if (main_groups()) {
    Option1_Click();
  } else {
    Option1.SetValue(true);  // its Click shows the first main group
  }
  SelectFocusedBox(*this);
}

// Option1 set gives kGroupTable; anything else gives kGroupBTable.
std::string_view Groups::EditedTable() const { return main_groups() ? kGroupTable : kGroupBTable; }

// This replaces any earlier recordset, and with it its position, then shows the new current row.
void Groups::OpenEditedTable() {
  groups_.emplace(till_->veldo().OpenRecordset(EditedTable()));
  ShowGroupRecord();
}

// Both options go the same way, since main_groups() reads Option1's value when the table opens.
void Groups::Option1_Click() { OpenEditedTable(); }
void Groups::Option2_Click() { OpenEditedTable(); }

// A table emptied elsewhere has nothing to step through or find.
bool Groups::HasGroups() const { return groups_ && groups_->RecordCount() > 0; }

// Stepping past the last row reaches Eof and is moved back, so the form keeps showing a real row.
// For example, NEXT on row 5 of 5 leaves row 5 shown.
void Groups::NEXT_Click() {
  if (!HasGroups()) return;
  groups_->MoveNext();
  if (groups_->Eof()) groups_->MoveLast();
  ShowGroupRecord();
  Text2.TrySetFocus();
}

// This mirrors NEXT: stepping before the first row lands back on it.
void Groups::PREVIOUS_Click() {
  if (!HasGroups()) return;
  groups_->MovePrevious();
  if (groups_->Bof()) groups_->MoveFirst();
  ShowGroupRecord();
  Text2.TrySetFocus();
}

// With no recordset, or at Eof or Bof, the boxes and the remembered values stay as they were.
void Groups::ShowGroupRecord() {
  if (!groups_ || groups_->Eof() || groups_->Bof()) return;
  Text1.SetText(groups_->Field("groupid").ToString());
  Text2.SetText(groups_->Field("group_name").ToString());
  Text3.SetText(groups_->Field("Stock").ToString());
  // init_grp_no comes from the box text through Val. RefuseSave requires the typed number to equal
  // it.
  init_grp_no = static_cast<std::int16_t>(basic::Val(Text1.Text()));
  grp_name = Text2.Text();
}

void Groups::FocusAndSelect(forms::TextBox& box) {
  box.TrySetFocus();
  SelectFocusedBox(*this);
}

// Enter in the number box looks the group up.
void Groups::Text1_KeyPress(int& key_ascii) {
  // Only Enter is handled, and zeroing the key keeps it out of the box.
  if (key_ascii != kEnterKey) return;
  key_ascii = 0;
  const std::string typed = Text1.Text();
  // A non-numeric entry, or one above 100, is refused before any lookup.
  if (!basic::IsNumeric(typed) || basic::Val(typed) > kHighestGroupSaved) {
    MsgBox("Enter a numeric value for Group Number less than 100");
    FocusAndSelect(Text1);
    return;
  }
  if (!HasGroups()) return;
  // The search finds the first row whose groupid equals the typed value. For example, typing "7"
  // moves to group 7.
  groups_->FindFirst("groupid", db::CompareOp::Equal, basic::Variant(basic::Val(typed)));
  // When nothing matches, the first row is shown again, so the boxes and init_grp_no describe a
  // real row.
  if (groups_->NoMatch()) {
    MsgBox("Group not Found!!!");
    groups_->MoveFirst();
    ShowGroupRecord();
    FocusAndSelect(Text1);
    return;
  }
  ShowGroupRecord();
  MoveOnAndSelect(*this);
}

void Groups::Text2_KeyPress(int& key_ascii) {
  if (key_ascii != kEnterKey) return;
  key_ascii = 0;
  // On Enter the name is put in upper case before focus moves on.
  Text2.SetText(basic::UCase(Text2.Text()));
  MoveOnAndSelect(*this);
}

void Groups::Text3_KeyPress(int& key_ascii) {
  if (key_ascii != kEnterKey) return;
  key_ascii = 0;
  MoveOnAndSelect(*this);
}

void Groups::SAVE_Click() {
  // Any press, accepted or refused, arms the send at EXIT.
  group_change = true;
  // A refused save, or an empty table, writes nothing, though group_change is already set.
  if (RefuseSave() || !HasGroups()) return;
  const std::string name = basic::UCase(Text2.Text());
  Text2.SetText(name);
  // A non-numeric Stock entry becomes "0", so Val stores 0.
  if (!basic::IsNumeric(Text3.Text())) Text3.SetText("0");
  const auto number = static_cast<std::int16_t>(basic::Val(Text1.Text()));
  if (!WriteGroup(number, name)) return;
  MsgBox("Database Updated successfully...");
  // Requerying reloads the rows, and the search returns to the saved one, so the boxes show what
  // was stored, including the cut name.
  groups_->Requery();
  groups_->FindFirst("groupid", db::CompareOp::Equal, basic::Variant(number));
  ShowGroupRecord();
  FocusAndSelect(Text1);
  // On till number 1 the queued lines are staged after the commit. A staging failure is only
  // reported, and the row stays saved.
  if (till_->state.pos_number == 1) {
    const StagingResult staged = StageQueuedTransfers(till_->data, till_->media());
    if (!staged.ok) MsgBox("The change could not be staged for the other tills yet: " + staged.error);
  }
}

// The checks of SAVE in their order: the first that fails is told and
// nothing is stored.
bool Groups::RefuseSave() {
  // The clerk's right is checked first, so a clerk without it learns nothing about the entry.
  if (!LoggedOnClerkHolds(*till_, "group_access")) {
    MsgBox(kNoRightMessage);
    return true;
  }
  const std::string typed = Text1.Text();
  if (!basic::IsNumeric(typed)) {
    MsgBox("Please enter a valid group number");
    Text1.SetText("");
    FocusAndSelect(Text1);
    return true;
  }
  // WriteGroup edits the current row, so the number must stay that row's. For example, with 7
  // shown and 8 typed, the box is reset to 7.
  if (basic::Val(typed) != init_grp_no) {
    MsgBox("Group number cannot be changed....defaulting to initial value!!!");
    Text1.SetText(std::to_string(init_grp_no));
    FocusAndSelect(Text1);
    return true;
  }
  if (Text2.Text().empty()) {
    MsgBox("Please enter GROUP Name");
    Text2.TrySetFocus();
    return true;
  }
  // The other tills read the name from an unquoted comma line.
  if (Text2.Text().find_first_of(",\"") != std::string::npos) {
    MsgBox("A GROUP Name cannot hold a comma or a quote");
    Text2.TrySetFocus();
    return true;
  }
  // Since the number must equal the shown one, a shown row numbered above 100 cannot be saved.
  if (basic::Val(typed) > kHighestGroupSaved) {
    MsgBox("Duplicate Group Number or Blank Fields or Group Number greater than 99");
    Text1.TrySetFocus();
    return true;
  }
  return false;
}

// The row, the products' copies of a changed name and the lines for the
// other tills are written in one transaction: all of them or none.
bool Groups::WriteGroup(std::int16_t number, const std::string& name) {
  // The uncut name is kept for the comparison with grp_name, and only the stored copy is cut.
  const std::string stored_name = basic::LeftChars(name, kNameLength);
  try {
    db::Transaction transaction(till_->veldo());
    groups_->Edit();
    groups_->SetField("groupid", number);
    groups_->SetField("group_name", stored_name);
    groups_->SetField("Stock", static_cast<float>(basic::Val(Text3.Text())));
    groups_->Update();
    // Products are renamed only when the typed name differs from the name read.
    if (name != grp_name) RenameProducts(number, stored_name);
    // Staging happens inside the transaction on till number 1, so its lines are written with the
    // row.
    if (till_->state.pos_number == 1) StageGroup(number, stored_name);
    transaction.Commit();
    return true;
  } catch (const db::DbError& error) {
    // The edit begun on the current row is dropped before the error is shown.
    groups_->CancelUpdate();
    MsgBox(std::string("The group could not be saved: ") + error.what());
    return false;
  }
}

void Groups::RenameProducts(std::int16_t number, const std::string& name) {
  // Main groups set "group" where "group_number" matches; sub groups set "groupb_name" where
  // "groupb_num" matches. The name is bound first, then the number.
  const char* sql = main_groups() ? R"(UPDATE "Products" SET "group" = ? WHERE "group_number" = ?)"
                                  : R"(UPDATE "Products" SET "groupb_name" = ? WHERE "groupb_num" = ?)";
  till_->veldo().Execute(sql, {basic::Variant(name), basic::Variant(number)});
}

void Groups::StageGroup(std::int16_t number, const std::string& name) {
  // GROUP.TXT takes main groups and GROUPB.TXT takes sub groups, each given a line built by
  // GroupTransferLine.
  QueueTransferRecord(till_->media(), main_groups() ? "GROUP.TXT" : "GROUPB.TXT",
                      GroupTransferLine(number, name));
}

void Groups::Command1_Click() {
  // The send runs only on till number 1 and only after a SAVE press. The form unloads either way.
  if (till_->state.pos_number == 1 && group_change) SendStagedGroups();
  Unload();
}

// Both files in one visit of each till; a file not staged is not looked for
// on the till.
void Groups::SendStagedGroups() {
  // Each till's line reads, for example, "POS 3 ...FILES COPIED SUCCESSFULLY".
  StagedSend send{{"GROUP.TXT", "GROUPB.TXT"}, DeliveryOrder::kStagedFirst, [](int till) {
                    return "POS " + std::to_string(till) + " ...FILES COPIED SUCCESSFULLY";
                  }};
  SendStagedTransfers(*this, *till_, Frame4, Label38, send, group_change);
}

void Groups::SetDesignValues() {
  SetCaption("Groups");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, 7935, 5475);
  Option1.SetCaption("Main Group");
  Option1.Move(600, 360, 2175, 375);
  Option2.SetCaption("Sub Group");
  Option2.Move(3360, 360, 2175, 375);
  Label1.SetCaption("Group Number");
  Label1.Move(600, 1080, 1815, 315);
  Text1.Move(2520, 1080, 1335, 375);
  Label2.SetCaption("Group Name");
  Label2.Move(600, 1680, 1815, 315);
  Text2.Move(2520, 1680, 3855, 375);
  Label3.SetCaption("Group Stock");
  Label3.Move(600, 2280, 1815, 315);
  Text3.Move(2520, 2280, 1335, 375);
  Label3.SetVisible(false);
  // The Stock box stays hidden, but SAVE still reads it and stores its value.
  Text3.SetVisible(false);
  const std::array<std::pair<forms::CommandButton*, const char*>, 4> keys = {
      {{&PREVIOUS, "PREVIOUS"}, {&NEXT, "NEXT"}, {&SAVE, "SAVE"}, {&Command1, "EXIT"}}};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    StyleFormKey(*keys[i].first, keys[i].second, 9.75f);
    // The four keys sit 1800 apart at 360, 2160, 3960 and 5760, each 1695 wide.
    keys[i].first->Move(360 + 1800 * static_cast<int>(i), 3360, 1695, 975);
  }
  LayOutTransferFrame(Frame4, Label38, 240, 120, 7335, 4815);
  SetTabOrder();
}

void Groups::SetTabOrder() {
  int index = 0;
  // The boxes come first, then the keys, then the options, with indexes 0 to 8.
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &Text1, &Text2, &Text3, &SAVE, &NEXT, &PREVIOUS, &Command1, &Option1, &Option2}) {
    control->SetTabIndex(index++);
  }
}

void ShowGroupEditor(forms::Application& app, Till& till) {
  Groups form(app, till);
  form.Show(forms::vbModal);
}
