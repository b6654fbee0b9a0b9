// The store's on/off options: the one row of the Flags table as check
// boxes. UPDATE / EXIT keeps the two printer layouts exclusive, puts five of
// the options into the sale state at once and stores the row.
#pragma once

#include <array>
#include <utility>

#include "app/till.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"

class FLAG : public forms::Form {
 public:
  FLAG(forms::Application& app, Till& till);

  // Top to bottom as they stand on the form.
  forms::Label Label1{*this, "Label1"};
  forms::CheckBox Check1{*this, "Check1"};  // CLERK_PER_SALE
  forms::Label Label2{*this, "Label2"};
  forms::CheckBox Check2{*this, "Check2"};  // printer_type: the generic text layout
  forms::Label Label8{*this, "Label8"};
  forms::CheckBox Check8{*this, "Check8"};  // printer_58mm
  forms::Label Label3{*this, "Label3"};
  forms::CheckBox Check3{*this, "Check3"};  // TABS
  forms::Label Label4{*this, "Label4"};
  forms::CheckBox Check4{*this, "Check4"};  // Print_nonstk_item
  forms::Label Label5{*this, "Label5"};
  forms::CheckBox Check5{*this, "Check5"};  // group_search, not offered
  forms::Label Label6{*this, "Label6"};
  forms::CheckBox Check6{*this, "Check6"};  // eat_in
  forms::Label Label7{*this, "Label7"};
  forms::CheckBox Check7{*this, "Check7"};  // take_away_p2
  forms::CommandButton Command1{*this, "Command1"};  // UPDATE / EXIT

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();
  void Check2_Click();
  void Check8_Click();
  void Command1_Click();  // UPDATE / EXIT

  void ApplyToSaleState();
  bool StoreRow();
  // Each box with its field of the Flags row.
  std::array<std::pair<forms::CheckBox*, const char*>, 8> Boxes();

  Till* till_;
};

void ShowFlagForm(forms::Application& app, Till& till);
