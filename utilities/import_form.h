// "Import Data from CSV file": the window of the PLU.CSV import, opened by
// the utilities' "Import CSV file" key. IMPORT fills the Products table from
// plu.csv in the data directory; its caption counts the records while they
// are stored. EXIT is the only way out.
#pragma once

#include <cstdint>
#include <string>

#include "app/till.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"

class Import : public forms::Form {
 public:
  Import(forms::Application& app, Till& till);

  forms::CommandButton Command1{*this, "Command1"};  // IMPORT
  forms::CommandButton Command2{*this, "Command2"};  // EXIT
  forms::CheckBox Check1{*this, "Check1"};           // price fields with a decimal point
  forms::CheckBox Check2{*this, "Check2"};           // 1st line holds headings
  forms::Label Label1{*this, "Label1"};              // the heading over the column list
  forms::Label Label2{*this, "Label2"};              // beside Check2
  forms::Label Label3{*this, "Label3"};              // beside Check1
  // One label per column of the file (0 = column 1), and the code lists of
  // columns 7 (kitchen printer), 14 (barcode type) and 15 (key colour).
  forms::ControlArray<forms::Label> Label4{*this, "Label4", {{0, 15}}};
  forms::ControlArray<forms::Label> Label5{*this, "Label5", {{0, 5}}};
  forms::ControlArray<forms::Label> Label6{*this, "Label6", {{0, 1}}};
  forms::ControlArray<forms::Label> Label7{*this, "Label7", {{0, 9}}};

 private:
  void SetDesignValues();  // utilities/import_form_layout.cpp

  void Command1_Click();  // IMPORT
  void Command2_Click();  // EXIT

  // The caption while records are stored, shown on the screen now and then,
  // so a long file does not wait on the screen.
  void ShowProgress(std::int64_t count, bool now);

  Till* till_;
  std::int64_t shown_at_ms_ = 0;
};

void ShowImportForm(forms::Application& app, Till& till);
