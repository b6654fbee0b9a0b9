// "Instore Barcode Setup": the field lengths of each in-store barcode prefix
// (table scale of media.mdb), one row at a time. The form edits the shipped
// rows; it never adds or deletes one. Only SAVE writes, after its checks.
#pragma once

#include <optional>
#include <string>

#include "app/till.h"
#include "platform/db/recordset.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

class Scale_barcode : public forms::Form {
 public:
  static constexpr int kDesignWidth = 7560;
  static constexpr int kDesignHeight = 4755;

  Scale_barcode(forms::Application& app, Till& till);

  forms::Label Label4{*this, "Label4"};  // BARCODE FORMAT
  forms::Label Label5{*this, "Label5"};  // the layout hint
  forms::Label Label6{*this, "Label6"};  // the worked example
  forms::Label Label13{*this, "Label13"};
  forms::Label Label14{*this, "Label14"};
  forms::Label Label15{*this, "Label15"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::Label Label1{*this, "Label1"};  // the row's prefix
  forms::TextBox Text1{*this, "Text1"};  // barcode: article-number length
  forms::TextBox Text2{*this, "Text2"};  // Check1
  forms::TextBox Text3{*this, "Text3"};  // price: price/weight length
  forms::TextBox Text4{*this, "Text4"};  // Check2
  forms::CommandButton Command1{*this, "Command1"};  // PREVIOUS
  forms::CommandButton Command2{*this, "Command2"};  // NEXT
  forms::CommandButton Command3{*this, "Command3"};  // SAVE
  forms::CommandButton Command4{*this, "Command4"};  // EXIT

 private:
  void SetDesignValues();  // labels/scale_barcode_layout.cpp

  void Form_Load() override;
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

  void ShowRow();
  // The first failed check's message, and the box to focus after the reset.
  struct Refusal {
    std::string message;
    forms::TextBox* focus = nullptr;
  };
  std::optional<Refusal> CheckBoxes();
  void ResetToDefaults();
  void StoreBoxes();

  Till* till_;
  std::optional<db::Recordset> Data1;
};

// Shows the form modally; it returns when EXIT has closed it.
void ShowScaleBarcode(forms::Application& app, Till& till);
