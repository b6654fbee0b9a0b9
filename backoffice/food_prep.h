// The food-preparation sets: twenty named lists of up to twenty choices that
// the sale screen offers after an item that names them. One set is shown at
// a time, picked from the list; SAVE writes it (its name in upper case, each
// choice cut to 20 characters) and, on the master till, stages it for the
// other tills (PREP.TXT), which EXIT then sends. The form never adds or
// deletes a set.
#pragma once

#include <optional>
#include <string_view>

#include "app/till.h"
#include "platform/db/recordset.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

inline constexpr std::string_view kPrepFile = "PREP.TXT";

class food_prep : public forms::Form {
 public:
  food_prep(forms::Application& app, Till& till);

  forms::Label Label1{*this, "Label1"};  // "Select Food Prep"
  forms::ComboBox Combo1{*this, "Combo1"};
  forms::ControlArray<forms::TextBox> Text1{*this, "Text1", {{0, 19}}};  // box i-1: choice i
  forms::CommandButton Command2{*this, "Command2"};  // SAVE
  forms::CommandButton Command1{*this, "Command1"};  // EXIT
  forms::Frame Frame4{*this, "Frame4"};              // FILE TRANSFER
  forms::ControlArray<forms::Label> Label38{*this, "Label38", {{0, 7}}};

  // SAVE was pressed since the form opened: on the master till the staged
  // file waits to be sent at EXIT.
  bool prep_change = false;

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();
  void SetTabOrder();
  void Combo1_Click();
  void Command2_Click();  // SAVE
  void Command1_Click();  // EXIT
  void Text1_KeyPress(int index, int& key_ascii);

  void FillSetList();
  bool FindSet(int number);
  void ShowFirstSet();
  void ShowPrepChoices();
  bool WriteSet();

  Till* till_;
  std::optional<db::Recordset> sets_;  // Data1
  bool on_set_ = false;                // sets_ stands on the current set's row
};

void ShowFoodPrep(forms::Application& app, Till& till);
