// The stock report form: the full stock report, the stock of a range of
// main groups and the stock of a range of PLU numbers, each on the page of
// backoffice/stock_page.h. It only reads.
#pragma once

#include "app/till.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

class Stock_report : public forms::Form {
 public:
  static constexpr int kDesignWidth = 9585;
  static constexpr int kDesignHeight = 4845;

  Stock_report(forms::Application& app, Till& till);

  // The captions come first, so FULL STOCK REPORT takes the focus at opening.
  forms::Label Label8{*this, "Label8"};
  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::OptionButton Option1{*this, "Option1"};
  forms::OptionButton Option2{*this, "Option2"};
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text1{*this, "Text1"};
  forms::Label Label5{*this, "Label5"};
  forms::TextBox Text2{*this, "Text2"};
  forms::OptionButton Option3{*this, "Option3"};
  forms::Label Label6{*this, "Label6"};
  forms::TextBox Text3{*this, "Text3"};
  forms::Label Label7{*this, "Label7"};
  forms::TextBox Text4{*this, "Text4"};
  forms::CommandButton Command2{*this, "Command2"};  // PRINT
  forms::CommandButton Command1{*this, "Command1"};  // EXIT

 private:
  void SetDesignValues();  // backoffice/stock_report_layout.cpp

  void Option1_Click() { ShowRangeFields(false, false); }
  void Option2_Click() { ShowRangeFields(true, false); }
  void Option3_Click() { ShowRangeFields(false, true); }
  void Command2_Click();
  void Command1_Click() { Unload(); }
  void ShowRangeFields(bool groups, bool plus);

  void PrintFullStockReport();
  void PrintGroupStockReport();
  void PrintPluRangeStockReport();

  Till* till_;
};

// Shows the stock report form modally and returns when EXIT has closed it.
void ShowStockReport(forms::Application& app, Till& till);
