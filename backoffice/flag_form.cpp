/*
 * Shows the single Flags row as eight check boxes and stores it back. Boxes() pairs each box with
 * its field, and loading, storing and the layout all use it, so its order must match the label
 * order in SetDesignValues. UPDATE / EXIT checks the logged-on clerk's flag_access right, refuses
 * both printer layouts ticked, stores the row, and only then copies five options into the till's
 * sale state before closing.
 */
#include "backoffice/flag_form.h"

#include <string>

#include "backoffice/clerk_right.h"
#include "backoffice/form_keys.h"
#include "backoffice/table_rows.h"
#include "common/media_tables.h"
#include "platform/db/db_error.h"

namespace {

// Any value other than vbChecked reads as unticked.
bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

}  // namespace

FLAG::FLAG(forms::Application& app, Till& till) : Form(app, "FLAG"), till_(&till) {
  SetDesignValues();
  Check2.Click = [this] { Check2_Click(); };
  Check8.Click = [this] { Check8_Click(); };
  Command1.Click = [this] { Command1_Click(); };
}

std::array<std::pair<forms::CheckBox*, const char*>, 8> FLAG::Boxes() {
  return {{{&Check1, "CLERK_PER_SALE"},
           {&Check2, "printer_type"},
           {&Check8, "printer_58mm"},
           {&Check3, "TABS"},
           {&Check4, "Print_nonstk_item"},
           {&Check5, "group_search"},
           {&Check6, "eat_in"},
           {&Check7, "take_away_p2"}}};
}

void FLAG::Form_Load() {
  db::Recordset flags = till_->media().OpenRecordset(kFlagsTable);
  // With no Flags row, the boxes keep their design values.
  if (flags.Eof()) return;
  for (auto& [box, field] : Boxes()) box->SetValue(IsYes(flags, field) ? forms::vbChecked : forms::vbUnchecked);
}

// Ticking one printer layout unticks the other; that untick raises the other
// box's Click, which then finds nothing to do.
void FLAG::Check2_Click() {
  if (Ticked(Check2) && Ticked(Check8)) Check8.SetValue(forms::vbUnchecked);
}

void FLAG::Check8_Click() {
  if (Ticked(Check8) && Ticked(Check2)) Check2.SetValue(forms::vbUnchecked);
}

void FLAG::Command1_Click() {
  // Without the right the form closes and nothing is stored.
  if (!LoggedOnClerkHolds(*till_, "flag_access")) {
    MsgBox(kNoRightMessage);
    Unload();
    return;
  }
  // Both boxes are cleared and the form stays open, so one printer layout must be chosen again
  // before anything is stored.
  if (Ticked(Check2) && Ticked(Check8)) {
    MsgBox("Please select only one of the printer options");
    Check2.SetValue(forms::vbUnchecked);
    Check8.SetValue(forms::vbUnchecked);
    return;
  }
  // A failed store keeps the form open and leaves the sale state untouched, because
  // ApplyToSaleState runs only after the row is stored.
  if (!StoreRow()) return;
  ApplyToSaleState();
  Unload();
}

void FLAG::ApplyToSaleState() {
  SaleState& state = till_->state;
  state.generic_printer = Ticked(Check2);
  state.paper_58mm = Ticked(Check8);
  state.tabs_enabled = Ticked(Check3);
  // Check1, Check4 and Check5 are stored in the row but not applied to the sale state here.
  state.eat_in_state = Ticked(Check6) ? 4 : 0;
  state.take_away_price2 = Ticked(Check7);
}

bool FLAG::StoreRow() {
  try {
    db::Recordset flags = till_->media().OpenRecordset(kFlagsTable);
    // With no row there is nothing to store, and the save still counts as done, so the sale state
    // is applied.
    if (flags.Eof()) return true;
    flags.Edit();
    // Every box is written, including the hidden Check5, which keeps the value it was loaded with.
    for (auto& [box, field] : Boxes()) flags.SetField(field, Ticked(*box));
    flags.Update();
    return true;
  } catch (const db::DbError& error) {
    MsgBox(std::string("The flags could not be stored: ") + error.what());
    return false;
  }
}

void FLAG::SetDesignValues() {
  SetCaption("FLAGS");
  SetControlBox(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, 4740, 5670);
  const std::array<std::pair<forms::Label*, const char*>, 8> labels = {{{&Label1, "Clerk Logon after every sale "},
                                                                        {&Label2, "Use GENERIC / TEXT printer (80mm)"},
                                                                        {&Label8, "Use 57mm printer "},
                                                                        {&Label3, "Use TAB FEATURE"},
                                                                        {&Label4, "Print Non Stock Items in PLU Report"},
                                                                        {&Label5, "Use Group Search Only"},
                                                                        {&Label6, "PROMPT for EAT IN / TAKE AWAY"},
                                                                        {&Label7, "TAKE AWAY to be sold at PRICE 2"}}};
  // Row tops per box: a wider gap follows the first row, and the hidden Check5 at 2640 leaves a
  // blank row.
  constexpr std::array kTops = {240, 1080, 1440, 1920, 2280, 2640, 3000, 3360};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i].first->SetCaption(labels[i].second);
    labels[i].first->Move(240, kTops[i], 3495, 315);
    // Boxes()[i] is the box of labels[i], because both arrays list the options in the same order.
    Boxes()[i].first->Move(3840, kTops[i], 255, 255);
  }
  // The group search option is kept as stored, not offered.
  Label5.SetVisible(false);
  Check5.SetVisible(false);
  StyleFormKey(Command1, "UPDATE / EXIT", 9.75f);
  Command1.Move(1080, 4080, 2535, 855);
}

void ShowFlagForm(forms::Application& app, Till& till) {
  // The form lives only for the modal show.
  FLAG form(app, till);
  form.Show(forms::vbModal);
}
