/*
 * Keeps one recordset over the prep table, opened at load. FindSet moves it to a set's row and
 * sets on_set_, and the list, the choice boxes and SAVE all work on whichever row it stands on.
 * SAVE checks the clerk's food_prep right and that a set is current, then writes in one
 * transaction, stages queued transfers on till 1, refills the list and returns to the first set.
 * EXIT on till 1 sends the staged file if SAVE ran.
 */
#include "backoffice/food_prep.h"

#include <exception>
#include <string>

#include "backoffice/clerk_right.h"
#include "backoffice/field_entry.h"
#include "backoffice/send_staged_transfers.h"
#include "common/veldo_tables.h"
#include "exchange/prep_transfer_line.h"
#include "exchange/transfer_staging.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/utf8.h"

namespace {

constexpr std::size_t kChoiceLength = 20;
// List position p holds set p + 1, for sets 1 to 20.
constexpr int kSets = 20;

// ChoiceField(3) gives "choice3".
std::string ChoiceField(int choice) { return "choice" + std::to_string(choice); }

// A null field shows as empty text.
std::string TextOf(const basic::Variant& value) { return value.IsNull() ? std::string() : value.ToString(); }

}  // namespace

food_prep::food_prep(forms::Application& app, Till& till) : Form(app, "food_prep"), till_(&till) {
  SetDesignValues();
  Combo1.Click = [this] { Combo1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Text1.On(&forms::TextBox::KeyPress, [this](int index, int& key_ascii) { Text1_KeyPress(index, key_ascii); });
}

void food_prep::Form_Load() {
  prep_change = false;
  sets_.emplace(till_->veldo().OpenRecordset(kPrepTable));
  FillSetList();
  // FillSetList leaves the recordset on set 20's row, or on no match, so set 1 is found again
  // before it is shown.
  on_set_ = FindSet(1);
  Combo1.SetText(on_set_ ? TextOf(sets_->Field("prep_name")) : std::string());
  ShowPrepChoices();
}

// Entry n-1 is set n, found by its number; a number without a row keeps
// its place as "no_group".
void food_prep::FillSetList() {
  Combo1.Clear();
  // Each FindSet moves the recordset, so after this loop it no longer stands on the set that was
  // shown.
  for (int n = 1; n <= kSets; ++n) Combo1.AddItem(FindSet(n) ? TextOf(sets_->Field("prep_name")) : "no_group");
}

bool food_prep::FindSet(int number) {
  sets_->FindFirst("Prep_No", db::CompareOp::Like, basic::Variant(static_cast<std::int32_t>(number)));
  return !sets_->NoMatch();
}

// Typing into the edit line changes only the name SAVE will write.
void food_prep::Combo1_Click() {
  const int position = Combo1.ListIndex();
  // ListIndex is negative when no entry is picked; the current set then stays.
  if (position < 0) return;
  // Position 4 picks set 5.
  on_set_ = FindSet(position + 1);
  ShowPrepChoices();
}

void food_prep::ShowPrepChoices() {
  for (int i = 1; i <= kPrepChoices; ++i) {
    // With no current set, every choice box is cleared.
    Text1(i - 1).SetText(on_set_ ? TextOf(sets_->Field(ChoiceField(i))) : std::string());
  }
}

void food_prep::Command2_Click() {
  if (!LoggedOnClerkHolds(*till_, "food_prep")) {
    MsgBox(kNoRightMessage);
    return;
  }
  // on_set_ is false when the picked number has no row, such as a "no_group" entry, and SAVE then
  // writes nothing.
  if (!on_set_) {
    MsgBox("There is no food preparation set of that number...");
    return;
  }
  if (!WriteSet()) return;
  if (till_->state.pos_number == 1) {
    const StagingResult staged = StageQueuedTransfers(till_->data, till_->media());
    // A staging failure is reported but the save stands, since the transaction has already
    // committed.
    if (!staged.ok) MsgBox("The change could not be staged for the other tills yet: " + staged.error);
  }
  // The list is refilled so a renamed set shows its new name. That moves the recordset, so
  // ShowFirstSet requeries it.
  FillSetList();
  ShowFirstSet();
  prep_change = true;
}

// The set and its line for the other tills go in one transaction: both or
// neither.
bool food_prep::WriteSet() {
  try {
    db::Transaction transaction(till_->veldo());
    sets_->Edit();
    sets_->SetField("prep_name", basic::UCase(Combo1.Text()));
    for (int i = 1; i <= kPrepChoices; ++i) {
      forms::TextBox& box = Text1(i - 1);
      // A choice longer than 20 characters is cut in its box too, so the box shows exactly what is
      // stored.
      if (basic::LeftChars(box.Text(), kChoiceLength) != box.Text()) {
        box.SetText(basic::LeftChars(box.Text(), kChoiceLength));
      }
      sets_->SetField(ChoiceField(i), box.Text());
    }
    sets_->Update();
    // The transfer line is built from the row after Update and queued inside the same transaction.
    if (till_->state.pos_number == 1) QueueTransferRecord(till_->media(), kPrepFile, PrepTransferLine(*sets_));
    transaction.Commit();
    return true;
  } catch (const std::exception& error) {
    // A pending edit is cancelled so the recordset is not left in edit mode after the failure.
    if (sets_->editMode() != db::EditMode::None) sets_->CancelUpdate();
    MsgBox(std::string("The food preparation set could not be saved: ") + error.what());
    return false;
  }
}

// After every save the form shows the first set, whichever was saved.
void food_prep::ShowFirstSet() {
  sets_->Requery();
  // After Requery the recordset stands on its first row; an empty table clears the form.
  on_set_ = !sets_->Eof();
  Combo1.SetText(on_set_ ? TextOf(sets_->Field("prep_name")) : std::string());
  ShowPrepChoices();
}

void food_prep::Command1_Click() {
  // prep_change is set only by SAVE, so EXIT sends nothing after a session without a save.
  if (till_->state.pos_number == 1 && prep_change) {
    SendStagedTransfers(*this, *till_, Frame4, Label38, kPrepFile, prep_change);
  }
  Unload();
}

void food_prep::Text1_KeyPress(int /*index*/, int& key_ascii) {
  if (key_ascii != kEnterKey) return;
  // The key is zeroed so the box itself never receives the Enter.
  key_ascii = 0;
  MoveOnAndSelect(*this);
}

void ShowFoodPrep(forms::Application& app, Till& till) {
  food_prep form(app, till);
  form.Show(forms::vbModal);
}
