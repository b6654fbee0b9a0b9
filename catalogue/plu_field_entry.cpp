// The product editor filled in from the keyboard: Enter in a box does its
// box's work and moves on to the next box. The PLU number box looks the
// product up (or, while adding, refuses a number in use); the prices supply
// their defaults and show their markups; the stock link switches the stock
// boxes; the VAT box recomputes both markups whenever it changes.
#include "catalogue/plu_form.h"
#include "catalogue/plu_form_parts.h"
#include "common/product_number.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/val.h"

using namespace plu_form_parts;

namespace {

constexpr int kEnter = 13;
constexpr int kCtrlD = 4;  // a scanner's end mark

}  // namespace

// The focus to the next box in tab order, its whole text selected.
void PLU::MoveOn() {
  SendKeys("{TAB}");
  DoEvents();
  if (forms::Control* next = ActiveControl()) SelectAllOf(*next);
}

void PLU::MoveOnKeyPress(int& key_ascii) {
  if (key_ascii != kEnter) return;
  key_ascii = 0;
  MoveOn();
}

void PLU::Text1_KeyPress(int& key_ascii) {
  if (key_ascii == kCtrlD) {
    // The scanner's start mark comes first: drop it, then act as on Enter.
    if (!Text1.Text().empty()) Text1.SetText(Text1.Text().substr(1));
  } else if (key_ascii != kEnter) {
    return;
  }
  key_ascii = 0;
  LookUpTypedNumber();
}

void PLU::LookUpTypedNumber() {
  const std::optional<double> typed = ProductNumberOf(Text1.Text());
  if (!typed) {
    MsgBox("Enter a numeric value for PLU Number");
    Text1.TrySetFocus();
    Text1.SetText("");
    return;
  }
  const std::string number = basic::NumberText(*typed);
  db::Recordset lookup = veldo().OpenRecordset("Products");
  lookup.FindFirst("PRODUCTID", db::CompareOp::Like, basic::Variant(*typed));
  if (state().plu_adding) {
    if (!lookup.NoMatch()) {
      MsgBox("Duplicate PLU Number");
      Text1.TrySetFocus();
      Text1.SetText("");
      return;
    }
  } else if (lookup.NoMatch()) {
    MsgBox("Item not found....");
    products().MoveFirst();
    ShowProductRecord();
    SelectWholeText(Text1);
    return;
  } else {
    products().FindFirst("PRODUCTID", db::CompareOp::Like, basic::Variant(*typed));
    ShowProductRecord();
  }
  if (basic::Val(stklink.Text()) == 0) stklink.SetText(number);
  SelectWholeText(Text2);
}

// A number the text reads as, but outside the product-number rule, is told as
// on the number box's Enter; a text that is no number is the trap's failure.
void PLU::RefuseProductNumber() {
  if (!basic::IsNumeric(Text1.Text())) return ReportSaveFailure();
  MsgBox("Enter a numeric value for PLU Number");
  Text1.TrySetFocus();
  DoEvents();
  SendKeys("{HOME}+{END}");
}

void PLU::Text2_KeyPress(int& key_ascii) {
  if (key_ascii != kEnter) return;
  key_ascii = 0;
  Text2.SetText(basic::UCase(Text2.Text()));
  MoveOn();
}

// Only the exact text "0" or nothing takes the default; "0.00" stays.
void PLU::Text4_KeyPress(int& key_ascii) {
  if (key_ascii != kEnter) return;
  key_ascii = 0;
  if (Text4.Text() == "0" || Text4.Text().empty()) Text4.SetText("1");
  MoveOn();
}

// Price 2 of 1 or less counts as unset and follows price 1.
void PLU::Text5_KeyPress(int& key_ascii) {
  if (key_ascii != kEnter) return;
  key_ascii = 0;
  if (basic::Val(Text6.Text()) <= 1 || Text6.Text().empty()) Text6.SetText(Text5.Text());
  DefaultCost();
  ShowMarkup(GP1, Text5, VatRate());
  MoveOn();
}

void PLU::Text6_KeyPress(int& key_ascii) {
  if (key_ascii != kEnter) return;
  key_ascii = 0;
  DefaultCost();
  ShowMarkup(GP2, Text6, VatRate());
  MoveOn();
}

// A markup needs a cost to divide by.
void PLU::DefaultCost() {
  if (basic::Val(Text4.Text()) == 0 || Text4.Text().empty()) Text4.SetText("0.01");
}

void PLU::stklink_KeyPress(int& key_ascii) {
  if (key_ascii != kEnter) return;
  key_ascii = 0;
  ApplyStockLinkRule();
  MoveOn();
}

void PLU::VAT_Click() {
  if (basic::Val(Text4.Text()) <= 0) {
    MsgBox("Cost price must be greater than zero...");
    return;
  }
  const int vat_rate = VatRate();
  ShowMarkup(GP1, Text5, vat_rate);
  ShowMarkup(GP2, Text6, vat_rate);
}
