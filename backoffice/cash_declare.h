// The cash declaration: the clerk counts the drawer by denomination before
// the X or Z financial report, types the card and voucher totals, and EXIT
// prints the declaration into the report's open document. Nothing is stored:
// the report menu keeps the counted figures only until a report holding
// them has gone to the printer.
#pragma once

#include "app/till.h"
#include "platform/basic/currency.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

// The figures a declaration printed.
struct CashDeclaration {
  basic::Currency cash;
  basic::Currency card;
  basic::Currency voucher;
};

// Prints a declaration into the open document of the report's printer, as
// EXIT does; the caller ends the document.
void PrintCashDeclaration(Till& till, const CashDeclaration& declared);

class Cash_Declare : public forms::Form {
 public:
  static constexpr int kDesignWidth = 11610;
  static constexpr int kDesignHeight = 9435;
  // Rows 0..13: 1c up to R200; Text2(14) is the cash total.
  static constexpr int kDenominations = 14;

  Cash_Declare(forms::Application& app, Till& till);

  // What EXIT printed; zeros before it.
  const CashDeclaration& Declared() const { return declared_; }

  // Headings and row captions; declared first, so the boxes and EXIT take
  // the tab order below.
  forms::Label Label1{*this, "Label1"};  // CURRENCY
  forms::Label Label2{*this, "Label2"};  // QUANTITY
  forms::Label Label3{*this, "Label3"};  // TOTAL
  forms::ControlArray<forms::Label> Label4{*this, "Label4", {{0, 13}}};  // 1c .. R200
  forms::Label Label5{*this, "Label5"};  // CASH
  forms::Label Label6{*this, "Label6"};  // CREDIT CARDS
  forms::Label Label7{*this, "Label7"};  // VOUCHERS
  // Tab order: the counts, the two typed totals, EXIT, then the values.
  forms::ControlArray<forms::TextBox> Text1{*this, "Text1", {{0, 13}}};
  forms::TextBox Text3{*this, "Text3"};
  forms::TextBox Text4{*this, "Text4"};
  forms::CommandButton Command1{*this, "Command1"};
  forms::ControlArray<forms::TextBox> Text2{*this, "Text2", {{0, 14}}};

 protected:
  void Form_Load() override;

 private:
  void SetDesignValues();  // backoffice/cash_declare_layout.cpp

  void Text1_KeyPress(int index, int& key_ascii);
  void Text3_KeyPress(int& key_ascii) { TypedTotal_KeyPress(Text3, key_ascii); }
  void Text4_KeyPress(int& key_ascii) { TypedTotal_KeyPress(Text4, key_ascii); }
  void Command1_Click();

  void TypedTotal_KeyPress(forms::TextBox& box, int& key_ascii);
  void RefuseNumber(forms::TextBox& box);
  void MoveToNextBox();
  void AddUpCash();

  Till* till_;
  CashDeclaration declared_;
};

// Shows the cash declaration modally and returns when EXIT has closed it,
// with the figures it printed.
CashDeclaration ShowCashDeclaration(forms::Application& app, Till& till);
