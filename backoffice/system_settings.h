// The system settings (the form "system"): the till's own configuration in
// media row 1 (POS number, VAT, receipt number, serial ports, rounding,
// discounts, drawer kick, kitchen headings, printers, label language, the
// storage PCs), the start receipt number in row 2 and the happy-hour times
// of each weekday. UPDATE / EXIT checks the entries in a fixed order, stores
// them, asks for the code when the POS number changed, and closes; the two
// printer lists store their choice at once on a double-click.
//
// The class is not called `system` as the form is: that name is the C
// library's function.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/till.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"

class SystemSettings : public forms::Form {
 public:
  static constexpr int kWeekdays = 7;

  SystemSettings(forms::Application& app, Till& till);

  // The fixed captions of the form, drawn first.
  forms::ControlArray<forms::Label> Captions{*this, "Captions", {{0, 36}}};
  forms::Frame Frame1{*this, "Frame1"};  // HAPPY HOUR SETTINGS
  // Left column.
  forms::TextBox Text1{*this, "Text1"};    // posid
  forms::TextBox Text2{*this, "Text2"};    // VAT
  forms::TextBox Text3{*this, "Text3"};    // receipt_number of row 1
  forms::TextBox Text29{*this, "Text29"};  // receipt_number of row 2: the start number
  forms::TextBox Text24{*this, "Text24"};  // Pole_disp_port
  forms::TextBox Text26{*this, "Text26"};  // scale_port
  forms::TextBox Text25{*this, "Text25"};  // round_value
  forms::TextBox Disc1{*this, "Disc1"};    // discount_percent_1
  forms::TextBox Disc2{*this, "Disc2"};    // discount_percent_2
  forms::ListBox List1{*this, "List1"};    // installed printers: the receipt printer
  forms::Label Label16{*this, "Label16"};  // rcpt_printer
  // Middle: the happy hour, Sunday to Saturday (START, END, active).
  forms::TextBox Text4{*this, "Text4"};
  forms::TextBox Text5{*this, "Text5"};
  forms::CheckBox Check1{*this, "Check1"};
  forms::TextBox Text6{*this, "Text6"};
  forms::TextBox Text7{*this, "Text7"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::TextBox Text8{*this, "Text8"};
  forms::TextBox Text9{*this, "Text9"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::TextBox Text10{*this, "Text10"};
  forms::TextBox Text11{*this, "Text11"};
  forms::CheckBox Check4{*this, "Check4"};
  forms::TextBox Text12{*this, "Text12"};
  forms::TextBox Text13{*this, "Text13"};
  forms::CheckBox Check5{*this, "Check5"};
  forms::TextBox Text14{*this, "Text14"};
  forms::TextBox Text15{*this, "Text15"};
  forms::CheckBox Check6{*this, "Check6"};
  forms::TextBox Text16{*this, "Text16"};
  forms::TextBox Text17{*this, "Text17"};
  forms::CheckBox Check7{*this, "Check7"};
  forms::TextBox Text27{*this, "Text27"};  // storage_ip
  forms::TextBox Text28{*this, "Text28"};  // storage_back
  forms::TextBox Text18{*this, "Text18"};  // kp1 .. kp5
  forms::TextBox Text19{*this, "Text19"};
  forms::TextBox Text20{*this, "Text20"};
  forms::TextBox Text21{*this, "Text21"};
  forms::TextBox Text22{*this, "Text22"};
  forms::TextBox Text23{*this, "Text23"};  // draw_code
  // Right column.
  forms::ListBox List2{*this, "List2"};    // installed printers: the label printer
  forms::Label Label32{*this, "Label32"};  // label_prn_name
  forms::OptionButton Option1{*this, "Option1"};  // Godex DT2
  forms::OptionButton Option2{*this, "Option2"};  // PPLA
  forms::OptionButton Option3{*this, "Option3"};  // PPLB
  forms::OptionButton Option4{*this, "Option4"};  // EPL-LP2844
  forms::CommandButton Command1{*this, "Command1"};  // UPDATE / EXIT

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();
  void Command1_Click();  // UPDATE / EXIT
  void List1_DblClick();
  void List2_DblClick();

  // Steps of Form_Load.
  void ShowRowOne(db::Recordset& media);
  void ShowHappyHour();
  // Steps of UPDATE / EXIT (backoffice/system_settings_checks.cpp).
  bool RefuseRowOneEntries();
  bool RefuseMyEntries();
  bool Refuse(forms::TextBox& box, std::string_view message, const std::string& reset);
  void ConfirmPosNumberChange();
  bool RefuseHappyHour();
  bool StoreRowOne();
  bool StoreHappyHour();
  bool StoreStartReceiptNumber();
  // Writes one field of row 1 at once (a printer choice).
  bool StoreRowOneField(std::string_view field, const std::string& value);

  std::array<forms::TextBox*, kWeekdays> StartBoxes() {
    return {&Text4, &Text6, &Text8, &Text10, &Text12, &Text14, &Text16};
  }
  std::array<forms::TextBox*, kWeekdays> EndBoxes() {
    return {&Text5, &Text7, &Text9, &Text11, &Text13, &Text15, &Text17};
  }
  std::array<forms::CheckBox*, kWeekdays> ActiveBoxes() {
    return {&Check1, &Check2, &Check3, &Check4, &Check5, &Check6, &Check7};
  }
  std::array<forms::TextBox*, 5> KitchenBoxes() { return {&Text18, &Text19, &Text20, &Text21, &Text22}; }
  std::array<forms::OptionButton*, 4> EmulationOptions() { return {&Option1, &Option2, &Option3, &Option4}; }

  Till* till_;
  // As loaded: UPDATE / EXIT compares the final entries with them.
  std::uint8_t ecr_id = 0;
  std::uint8_t coma = 0;
  std::uint8_t comb = 0;
  std::string loaded_vat_;
  std::string loaded_receipt_number_;
};

void ShowSystemSettings(forms::Application& app, Till& till);
