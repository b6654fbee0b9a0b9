/*
 * Edits one row of the logo table at a time: header row 1 or footer row 2, each with five text
 * lines and two flags. Form_Load reads the clerk's right once, locks the boxes when it is missing,
 * and shows the header row. Each button first writes the boxes back into the row shown through
 * StoreShownRow, and moves on only when that succeeded, so a failed store leaves the edits on
 * screen. shown_row_ records which row the boxes came from, and it changes only when ShowRow
 * reached its row.
 */
#include "backoffice/logo_form.h"

#include <array>
#include <string>

#include "backoffice/clerk_right.h"
#include "backoffice/form_keys.h"
#include "backoffice/table_rows.h"
#include "common/media_tables.h"
#include "platform/db/db_error.h"
#include "platform/forms/color.h"

namespace {

const std::array<const char*, 5> kLineFields = {"logo1", "logo2", "logo3", "logo4", "logo5"};

}  // namespace

LOGO::LOGO(forms::Application& app, Till& till) : Form(app, "LOGO"), till_(&till) {
  SetDesignValues();
  Command1.Click = [this] { Command1_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

// Without the logo right the rows are shown but cannot be changed, and
// SAVE/EXIT only closes.
void LOGO::Form_Load() {
  may_change_ = LoggedOnClerkHolds(*till_, "logo_access");
  for (forms::TextBox* line : Lines()) line->SetLocked(!may_change_);
  Check1.SetEnabled(may_change_);
  Check2.SetEnabled(may_change_);
  ShowRow(kHeaderRow);
}

// Moving to a row, also to the one shown, first stores the edits.
void LOGO::Command1_Click() {
  if (StoreShownRow()) ShowRow(kHeaderRow);
}

void LOGO::Command3_Click() {
  if (StoreShownRow()) ShowRow(kFooterRow);
}

void LOGO::Command2_Click() {
  if (!may_change_) {
    Unload();
    return;
  }
  // When the store fails, the form stays open with the edits still in the boxes.
  if (!StoreShownRow()) return;
  ShowRow(kHeaderRow);
  if (Text1.Text().empty()) {
    MsgBox("Please enter a valid store name for LINE 1...");
    return;
  }
  Unload();
}

void LOGO::ShowRow(int position) {
  db::Recordset logo = till_->media().OpenRecordset(kLogoTable);
  // When the row cannot be reached, the boxes keep their texts and shown_row_ is unchanged, so a
  // later store writes them back to the row they came from.
  if (!MoveToRow(logo, position)) return;
  shown_row_ = position;
  for (std::size_t i = 0; i < kLineFields.size(); ++i) Lines()[i]->SetText(logo.Field(kLineFields[i]).ToString());
  Check1.SetValue(IsYes(logo, "print_upper") ? forms::vbChecked : forms::vbUnchecked);
  Check2.SetValue(IsYes(logo, "print_lower") ? forms::vbChecked : forms::vbUnchecked);
}

bool LOGO::StoreShownRow() {
  if (!may_change_) return true;
  try {
    db::Recordset logo = till_->media().OpenRecordset(kLogoTable);
    // A missing row counts as stored, so it never blocks moving to another row or leaving.
    if (!MoveToRow(logo, shown_row_)) return true;
    logo.Edit();
    for (std::size_t i = 0; i < kLineFields.size(); ++i) logo.SetField(kLineFields[i], Lines()[i]->Text());
    logo.SetField("print_upper", Check1.Value() == forms::vbChecked);
    logo.SetField("print_lower", Check2.Value() == forms::vbChecked);
    logo.Update();
    return true;
  } catch (const db::DbError& error) {
    MsgBox(std::string("The receipt header and footer could not be stored: ") + error.what());
    return false;
  }
}

void LOGO::SetDesignValues() {
  SetCaption("LOGO");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, 7725, 7200);
  const std::array<forms::Label*, 5> labels = {&Label1, &Label2, &Label3, &Label4, &Label5};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int top = 600 + 600 * static_cast<int>(i);
    labels[i]->SetCaption("LINE " + std::to_string(i + 1));
    labels[i]->Move(480, top, 1215, 285);
    Lines()[i]->Move(1920, top, 4335, 375);
    Lines()[i]->SetMaxLength(i == 0 ? 29 : 40);
  }
  Check1.SetCaption("Print Upper Logo");
  Check1.Move(480, 3600, 3000, 315);
  Check2.SetCaption("Use Graphic Logo");
  Check2.Move(480, 4080, 3000, 315);
  const std::array<std::pair<forms::CommandButton*, const char*>, 3> keys = {
      {{&Command1, "HEADER"}, {&Command3, "FOOTER"}, {&Command2, "SAVE/EXIT"}}};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    StyleFormKey(*keys[i].first, keys[i].second, 8.25f);
    // The three keys stand side by side, at x 480, 2760 and 5040.
    keys[i].first->Move(480 + 2280 * static_cast<int>(i), 4440, 2055, 855);
  }
}

void ShowLogoForm(forms::Application& app, Till& till) {
  LOGO form(app, till);
  form.Show(forms::vbModal);
}
