// "Barcode Labels": the label printer chosen from the installed printers by a
// double-click, stored as media.label_prn_name, the name every later "Print
// Label" opens. It has no EXIT key: the window's close box closes it.
#pragma once

#include <optional>

#include "app/till.h"
#include "platform/db/recordset.h"
#include "platform/forms/check_box.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"

class Barcode_label : public forms::Form {
 public:
  static constexpr int kDesignWidth = 7695;
  static constexpr int kDesignHeight = 4230;

  Barcode_label(forms::Application& app, Till& till);

  forms::Label Label1{*this, "Label1"};  // Select Barcode Label Printer
  forms::Label Label3{*this, "Label3"};  // Double Click on the Printer below to Select
  forms::ListBox List1{*this, "List1"};  // the installed printers
  forms::Label Label4{*this, "Label4"};  // Active Label Printer
  forms::Label Label2{*this, "Label2"};  // the stored label printer
  forms::CheckBox Check1{*this, "Check1"};  // nothing reads it
  forms::Label Label5{*this, "Label5"};  // Shelf Edge

 private:
  void SetDesignValues();  // labels/barcode_label_layout.cpp

  void Form_Load() override;
  void List1_DblClick();
  // Enter on a chosen entry, for the keyboard: the same as a double-click.
  void List1_KeyPress(int& key_ascii);

  Till* till_;
  std::optional<db::Recordset> Data1;
};

// Shows the form modally; it returns when its close box has closed it.
void ShowBarcodeLabel(forms::Application& app, Till& till);
