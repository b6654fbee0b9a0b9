// The texts of the sale screen's five modifier keys: the one row of the
// Modifier table. UPDATE / EXIT always stores and closes.
#pragma once

#include <array>

#include "app/till.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

class MODIFIERS : public forms::Form {
 public:
  MODIFIERS(forms::Application& app, Till& till);

  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};  // Modifier1: PLU + 1000
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text4{*this, "Text4"};
  forms::Label Label5{*this, "Label5"};
  forms::TextBox Text5{*this, "Text5"};  // Modifier5: PLU + 5000
  forms::CommandButton Update{*this, "Update"};  // UPDATE / EXIT

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();
  void Text_KeyPress(forms::TextBox& box, int& key_ascii);
  void Update_Click();
  std::array<forms::TextBox*, 5> Boxes() { return {&Text1, &Text2, &Text3, &Text4, &Text5}; }

  Till* till_;
};

void ShowModifierEditor(forms::Application& app, Till& till);
