// "Clear_Totals": the clearing of totals and stock, opened by the settings
// menu's "Initialize System" key. Two boxes choose what is cleared; both
// start unticked at every opening. Its close box closes it like EXIT.
#pragma once

#include "app/till.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"

class Clear_Totals : public forms::Form {
 public:
  static constexpr int kDesignWidth = 10725;
  static constexpr int kDesignHeight = 5625;

  Clear_Totals(forms::Application& app, Till& till);

  forms::Label Label1{*this, "Label1"};            // SELECT ITEMS TO CLEAR
  forms::Label Label2{*this, "Label2"};            // Clear all TOTALS and TABS
  forms::CheckBox totalchk{*this, "totalchk"};
  forms::Label Label3{*this, "Label3"};            // Reset Stock to ZERO
  forms::CheckBox stkchk{*this, "stkchk"};
  forms::CommandButton Command1{*this, "Command1"};  // Clear Selected Items
  forms::CommandButton Command2{*this, "Command2"};  // EXIT

 private:
  void SetDesignValues();  // utilities/clear_totals_layout.cpp

  void totalchk_Click();
  void stkchk_Click();
  void Command1_Click();
  void Command2_Click();

  // A ticked box's label shows white on red, an unticked one black on green.
  static void ShowTick(const forms::CheckBox& box, forms::Label& label);
  // The closing message for the boxes as they are ticked now.
  const char* ClosingMessage() const;

  Till* till_;
};

// Shows the window modally; it returns when it is closed.
void ShowClearTotals(forms::Application& app, Till& till);
