// The receipt header and footer: the two rows of the logo table, one shown
// at a time. The store name (LINE 1 of the header) is required: the form
// cannot be left without one.
#pragma once

#include "app/till.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

class LOGO : public forms::Form {
 public:
  static constexpr int kHeaderRow = 1;
  static constexpr int kFooterRow = 2;

  LOGO(forms::Application& app, Till& till);

  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::Label Label4{*this, "Label4"};
  forms::Label Label5{*this, "Label5"};
  forms::TextBox Text1{*this, "Text1"};  // LINE 1: logo1
  forms::TextBox Text2{*this, "Text2"};
  forms::TextBox Text3{*this, "Text3"};
  forms::TextBox Text4{*this, "Text4"};
  forms::TextBox Text5{*this, "Text5"};
  forms::CheckBox Check1{*this, "Check1"};  // Print Upper Logo: print_upper
  forms::CheckBox Check2{*this, "Check2"};  // Use Graphic Logo: print_lower
  forms::CommandButton Command1{*this, "Command1"};  // HEADER
  forms::CommandButton Command3{*this, "Command3"};  // FOOTER
  forms::CommandButton Command2{*this, "Command2"};  // SAVE/EXIT

  int shown_row() const { return shown_row_; }

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();
  void Command1_Click();  // HEADER
  void Command3_Click();  // FOOTER
  void Command2_Click();  // SAVE/EXIT

  void ShowRow(int position);
  // Writes the boxes into the row shown; false (told) when it could not.
  bool StoreShownRow();
  std::array<forms::TextBox*, 5> Lines() { return {&Text1, &Text2, &Text3, &Text4, &Text5}; }

  Till* till_;
  int shown_row_ = kHeaderRow;
  bool may_change_ = false;  // the logged-on clerk holds the logo right
};

void ShowLogoForm(forms::Application& app, Till& till);
