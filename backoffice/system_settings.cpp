/*
 * Form_Load copies the till's settings from the media table into the form: row 1 into the boxes,
 * row 2's receipt number into Text29, the happy-hour rows into the weekday boxes, and the
 * installed printers into both lists. It also records the POS number and both ports as loaded.
 * UPDATE / EXIT checks the clerk's right, runs the checks, confirms a changed POS number, stores
 * row 1, the happy hour and the start number, refreshes the till's POS number, and closes. A
 * double-click on a printer list writes that one field of row 1 at once.
 */
#include "backoffice/system_settings.h"

#include "backoffice/clerk_right.h"
#include "backoffice/table_rows.h"
#include "common/built_in_codes.h"
#include "common/media_tables.h"
#include "platform/basic/trim.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "printing/printer_selection.h"

namespace {

// These are 1-based positions in table order, as MoveToRow takes them.
constexpr int kSettingsRow = 1;
constexpr int kStartNumberRow = 2;

// A whole number as its field keeps it: halves to the even neighbour.
std::int32_t WholeValue(const forms::TextBox& box) { return basic::Variant(basic::Val(box.Text())).ToLong(); }

// A value outside 0 to 255 gives 0 rather than wrapping: "300" gives 0, and "12" gives 12.
std::uint8_t ByteValue(const forms::TextBox& box) {
  const double value = basic::Val(box.Text());
  return value < 0 || value > 255 ? 0 : static_cast<std::uint8_t>(WholeValue(box));
}

}  // namespace

// The design values come before the handlers are wired.
SystemSettings::SystemSettings(forms::Application& app, Till& till) : Form(app, "system"), till_(&till) {
  SetDesignValues();
  Command1.Click = [this] { Command1_Click(); };
  List1.DblClick = [this] { List1_DblClick(); };
  List2.DblClick = [this] { List2_DblClick(); };
}

void SystemSettings::Form_Load() {
  db::Recordset media = till_->media().OpenRecordset(kMediaTable);
  // With fewer than two rows, Text29 keeps whatever text it already has.
  if (MoveToRow(media, kStartNumberRow)) Text29.SetText(media.Field("receipt_number").ToString());
  if (MoveToRow(media, kSettingsRow)) ShowRowOne(media);
  // Taken after ShowRowOne, so it holds the POS number as loaded; ConfirmPosNumberChange compares
  // with it and restores it.
  ecr_id = ByteValue(Text1);
  // Both lists get the same printers in the same order.
  for (const std::string& printer : till_->printer.Printers()) {
    List1.AddItem(printer);
    List2.AddItem(printer);
  }
  ShowHappyHour();
  // The ports as loaded; UPDATE / EXIT compares with them to decide on the restart message.
  coma = ByteValue(Text24);
  comb = ByteValue(Text26);
}

void SystemSettings::ShowRowOne(db::Recordset& media) {
  auto show = [&media](forms::TextBox& box, std::string_view field) { box.SetText(media.Field(field).ToString()); };
  show(Text1, "posid");
  show(Text2, "VAT");
  show(Text3, "receipt_number");
  show(Text24, "Pole_disp_port");
  show(Text26, "scale_port");
  show(Text25, "round_value");
  show(Disc1, "discount_percent_1");
  show(Disc2, "discount_percent_2");
  show(Text23, "draw_code");
  // KitchenBoxes order maps Text18 to kp1 through Text22 to kp5.
  for (std::size_t i = 0; i < KitchenBoxes().size(); ++i) show(*KitchenBoxes()[i], "kp" + std::to_string(i + 1));
  // RefuseMyEntries resets to these values, and it lets an unchanged receipt number pass
  // unchecked.
  loaded_vat_ = Text2.Text();
  loaded_receipt_number_ = Text3.Text();
  Label16.SetCaption(media.Field("rcpt_printer").ToString());
  Label32.SetCaption(media.Field("label_prn_name").ToString());
  show(Text27, "storage_ip");
  show(Text28, "storage_back");
  // A null field counts as 0. A value of 1 to 4 checks the matching option, e.g. 3 checks Option3;
  // any other value leaves the options as they are.
  const std::int32_t emulation = media.Field("barcode_emulation").IsNull() ? 0 : media.Field("barcode_emulation").ToLong();
  if (emulation >= 1 && emulation <= 4) EmulationOptions()[static_cast<std::size_t>(emulation - 1)]->SetValue(true);
}

void SystemSettings::ShowHappyHour() {
  db::Recordset hours = till_->media().OpenRecordset(kHappyHourTable);
  // The first row is Sunday. If the table has fewer than seven rows, the later days keep the
  // design text "0000".
  for (std::size_t day = 0; day < kWeekdays && !hours.Eof(); ++day, hours.MoveNext()) {
    StartBoxes()[day]->SetText(hours.Field("start").ToString());
    EndBoxes()[day]->SetText(hours.Field("End").ToString());
    ActiveBoxes()[day]->SetValue(IsYes(hours, "active") ? forms::vbChecked : forms::vbUnchecked);
  }
}

void SystemSettings::Command1_Click() {
  // Without the right, the form closes and nothing is stored.
  if (!LoggedOnClerkHolds(*till_, "system_access")) {
    MsgBox(kNoRightMessage);
    Unload();
    return;
  }
  // A refusal ends the handler before anything is stored and leaves the form open on the refused
  // box.
  if (RefuseRowOneEntries() || RefuseMyEntries()) return;
  // This runs after the checks and before storing, so a wrong code stores the loaded POS number.
  ConfirmPosNumberChange();
  if (!StoreRowOne()) return;
  // The happy hour is only checked after row 1 is written, so a refused time leaves row 1 already
  // stored.
  if (RefuseHappyHour() || !StoreHappyHour()) return;
  db::Recordset media = till_->media().OpenRecordset(kMediaTable);
  // Reread from the stored row, so the till takes the POS number exactly as it was written.
  if (MoveToRow(media, kSettingsRow)) till_->state.pos_number = static_cast<std::uint8_t>(media.Field("posid").ToLong());
  if (!StoreStartReceiptNumber()) return;
  // For example, a pole display port loaded as 3 and stored as 4 brings up the message; the form
  // closes either way.
  if (ByteValue(Text24) != coma || ByteValue(Text26) != comb) {
    MsgBox("COM PORT has been changed...Please restart application for changes to take effect...");
  }
  Unload();
}

// The code is asked and checked before anything is stored; a wrong one (or
// Cancel) keeps the POS number the form was opened with.
void SystemSettings::ConfirmPosNumberChange() {
  // The text is compared as a number, so "05" against 5 asks for no code.
  if (basic::Val(Text1.Text()) == ecr_id) return;
  const std::string typed = MaskedInputBox("Enter Password to change POS number", "Password Required", "0");
  if (BuiltInCodeMatches(PosNumberCode(till_->site), typed)) {
    MsgBox("Pos number changed successfully...");
    return;
  }
  MsgBox("Incorrect password entered....defaulting to original POS number");
  Text1.SetText(std::to_string(ecr_id));
}

bool SystemSettings::StoreRowOne() {
  int emulation = 0;
  for (std::size_t i = 0; i < EmulationOptions().size() && emulation == 0; ++i) {
    if (EmulationOptions()[i]->Value()) emulation = static_cast<int>(i) + 1;
  }
  // An empty PC name is stored as "localhost".
  if (Text27.Text().empty()) Text27.SetText("localhost");
  if (Text28.Text().empty()) Text28.SetText("localhost");
  try {
    db::Recordset media = till_->media().OpenRecordset(kMediaTable);
    // A missing row 1 counts as success: nothing is stored and the handler goes on.
    if (!MoveToRow(media, kSettingsRow)) return true;
    media.Edit();
    // WholeValue rounds, but the checks have already required a whole number from 1 to 20.
    media.SetField("posid", static_cast<std::uint8_t>(WholeValue(Text1)));
    media.SetField("VAT", basic::Variant(basic::Val(Text2.Text())).ToCurrency());
    media.SetField("receipt_number", WholeValue(Text3));
    media.SetField("Pole_disp_port", static_cast<std::int16_t>(WholeValue(Text24)));
    media.SetField("scale_port", static_cast<std::int16_t>(WholeValue(Text26)));
    media.SetField("round_value", static_cast<std::int16_t>(WholeValue(Text25)));
    media.SetField("discount_percent_1", static_cast<std::int16_t>(WholeValue(Disc1)));
    media.SetField("discount_percent_2", static_cast<std::int16_t>(WholeValue(Disc2)));
    media.SetField("draw_code", Text23.Text());
    for (std::size_t i = 0; i < KitchenBoxes().size(); ++i) {
      media.SetField("kp" + std::to_string(i + 1), KitchenBoxes()[i]->Text());
    }
    if (emulation != 0) media.SetField("barcode_emulation", static_cast<std::int16_t>(emulation));
    media.SetField("storage_ip", std::string(basic::Trim(Text27.Text())));
    media.SetField("storage_back", std::string(basic::Trim(Text28.Text())));
    media.Update();
    return true;
  } catch (const db::DbError& error) {
    MsgBox(std::string("The settings could not be stored: ") + error.what());
    return false;
  }
}

// The seven weekdays are stored together or not at all.
bool SystemSettings::StoreHappyHour() {
  try {
    db::Transaction transaction(till_->media());
    db::Recordset hours = till_->media().OpenRecordset(kHappyHourTable);
    for (std::size_t day = 0; day < kWeekdays && !hours.Eof(); ++day, hours.MoveNext()) {
      hours.Edit();
      hours.SetField("start", StartBoxes()[day]->Text());
      hours.SetField("End", EndBoxes()[day]->Text());
      hours.SetField("active", ActiveBoxes()[day]->Value() == forms::vbChecked);
      hours.Update();
    }
    // The commit runs only after every row has been updated.
    transaction.Commit();
    return true;
  } catch (const db::DbError& error) {
    MsgBox(std::string("The happy hour could not be stored: ") + error.what());
    return false;
  }
}

bool SystemSettings::StoreStartReceiptNumber() {
  // A start number of 0 is accepted by the checks but stored as 1, both in the box and in row 2.
  if (WholeValue(Text29) == 0) Text29.SetText("1");
  try {
    db::Recordset media = till_->media().OpenRecordset(kMediaTable);
    if (!MoveToRow(media, kStartNumberRow)) return true;
    media.Edit();
    media.SetField("receipt_number", WholeValue(Text29));
    media.Update();
    return true;
  } catch (const db::DbError& error) {
    MsgBox(std::string("The start receipt number could not be stored: ") + error.what());
    return false;
  }
}

// Both printer lists use this. A missing row 1 returns true, so the caption is still updated.
bool SystemSettings::StoreRowOneField(std::string_view field, const std::string& value) {
  try {
    db::Recordset media = till_->media().OpenRecordset(kMediaTable);
    if (!MoveToRow(media, kSettingsRow)) return true;
    media.Edit();
    media.SetField(field, value);
    media.Update();
    return true;
  } catch (const db::DbError& error) {
    MsgBox(std::string("The printer could not be stored: ") + error.what());
    return false;
  }
}

// The receipt printer is stored at once and made current when it is there.
void SystemSettings::List1_DblClick() {
  if (!LoggedOnClerkHolds(*till_, "system_access")) {
    MsgBox(kNoRightMessage);
    return;
  }
  // With nothing selected the name is empty, and the empty name is stored.
  const std::string name = List1.ListIndex() >= 0 ? List1.List(List1.ListIndex()) : "";
  if (!StoreRowOneField("rcpt_printer", name)) return;
  Label16.SetCaption(name);
  // The name is stored and shown even when selecting the printer fails; the till's state changes
  // only on success.
  if (SelectPrinterByName(till_->printer, name)) till_->state.receipt_printer_name = name;
}

// The label printer is opened by this name when labels print.
void SystemSettings::List2_DblClick() {
  if (!LoggedOnClerkHolds(*till_, "system_access")) {
    MsgBox(kNoRightMessage);
    return;
  }
  const std::string name = List2.ListIndex() >= 0 ? List2.List(List2.ListIndex()) : "";
  // Only the stored name changes; the till's state is not touched here.
  if (!StoreRowOneField("label_prn_name", name)) return;
  Label32.SetCaption(name);
}

void ShowSystemSettings(forms::Application& app, Till& till) {
  // The form lives on the stack, and Show returns once Unload has closed it.
  SystemSettings form(app, till);
  form.Show(forms::vbModal);
}
