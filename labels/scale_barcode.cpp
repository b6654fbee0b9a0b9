#include "labels/scale_barcode.h"

#include <cmath>

#include "backoffice/clerk_right.h"
#include "common/media_tables.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

namespace {

constexpr const char* kDefaults[] = {"4", "1", "5", "1"};

// A box that holds a whole number; the fields are whole, so 4.5 is refused
// as no number rather than stored cut. A large number is a number: the
// range checks name its field.
bool HoldsWholeNumber(const forms::TextBox& box) {
  if (!basic::IsNumeric(box.Text())) return false;
  const double value = basic::Val(box.Text());
  return value == std::floor(value);
}

// Compared as the number it is, so no value is cut to fit an int first.
bool Within(const forms::TextBox& box, int low, int high) {
  const double value = basic::Val(box.Text());
  return value >= low && value <= high;
}

// Only for boxes already checked to lie in their ranges.
int WholeValue(const forms::TextBox& box) { return static_cast<int>(basic::Val(box.Text())); }

}  // namespace

Scale_barcode::Scale_barcode(forms::Application& app, Till& till) : Form(app, "Scale_barcode"), till_(&till) {
  SetDesignValues();
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
}

void Scale_barcode::Form_Load() {
  Data1.emplace(till_->media().OpenRecordset(kScaleTable));
  // The rows ship with the database; without one there is nothing to edit.
  const bool rows = !Data1->Eof();
  for (forms::CommandButton* key : {&Command1, &Command2, &Command3}) key->SetEnabled(rows);
  if (rows) {
    Data1->MoveFirst();
    ShowRow();
  }
}

// PREVIOUS: the first row stays current.
void Scale_barcode::Command1_Click() {
  Data1->MovePrevious();
  if (Data1->Bof()) Data1->MoveNext();
  ShowRow();
}

// NEXT: the last row stays current.
void Scale_barcode::Command2_Click() {
  Data1->MoveNext();
  if (Data1->Eof()) Data1->MovePrevious();
  ShowRow();
}

void Scale_barcode::Command3_Click() {
  if (!LoggedOnClerkHolds(*till_, "barcode_setup")) {
    MsgBox(kNoRightMessage);
    return;
  }
  if (const std::optional<Refusal> refusal = CheckBoxes()) {
    MsgBox(refusal->message);
    ResetToDefaults();
    if (refusal->focus != nullptr) {
      refusal->focus->SetFocus();
      DoEvents();
      SendKeys("{Home}+{End}");
    }
    return;
  }
  StoreBoxes();
  MsgBox("Database Updated Successfully...");
}

void Scale_barcode::Command4_Click() { Unload(); }

void Scale_barcode::ShowRow() {
  const std::int32_t prefix = Data1->Field("prefix_code").ToLong();
  Label1.SetCaption(prefix == 2 ? "0" + basic::NumberText(prefix) : basic::NumberText(prefix));
  Text1.SetText(Data1->Field("barcode").ToString());
  Text2.SetText(Data1->Field("Check1").ToString());
  Text3.SetText(Data1->Field("price").ToString());
  Text4.SetText(Data1->Field("Check2").ToString());
}

std::optional<Scale_barcode::Refusal> Scale_barcode::CheckBoxes() {
  for (const forms::TextBox* box : {&Text1, &Text2, &Text3, &Text4}) {
    if (!HoldsWholeNumber(*box)) return Refusal{"Fields must contain numeric values...Resetting to Defaults..."};
  }
  if (!Within(Text3, 4, 6)) {
    return Refusal{"Price field must be 4, 5 or 6 digits...Resetting to Defaults...",
                   &Text3};
  }
  if (!Within(Text1, 4, 6)) {
    return Refusal{"Barcode field must be 4, 5 or 6 digits...Resetting to Defaults...",
                   &Text1};
  }
  if (!Within(Text2, 0, 1) || !Within(Text4, 0, 1)) {
    return Refusal{"Check Digit Fields can either be a 0 or 1...Resetting to Defaults..."};
  }
  if (WholeValue(Text1) + WholeValue(Text2) + WholeValue(Text3) + WholeValue(Text4) != 11) {
    return Refusal{
        "Total length of Barcode must be = to 13 Digits...This includes 2 digits for the Prefix code...Resetting "
        "to Defaults..."};
  }
  return std::nullopt;
}

void Scale_barcode::ResetToDefaults() {
  Text1.SetText(kDefaults[0]);
  Text2.SetText(kDefaults[1]);
  Text3.SetText(kDefaults[2]);
  Text4.SetText(kDefaults[3]);
}

void Scale_barcode::StoreBoxes() {
  Data1->Edit();
  Data1->SetField("barcode", std::int32_t{WholeValue(Text1)});
  Data1->SetField("Check1", std::int32_t{WholeValue(Text2)});
  Data1->SetField("price", std::int32_t{WholeValue(Text3)});
  Data1->SetField("Check2", std::int32_t{WholeValue(Text4)});
  Data1->Update();
}

void ShowScaleBarcode(forms::Application& app, Till& till) {
  Scale_barcode form(app, till);
  form.Show(forms::vbModal);
}
