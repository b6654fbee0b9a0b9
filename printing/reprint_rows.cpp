/*
 * Prints the SALE.OLD records of a reprint one by one. The till's VAT and ITEMS records are
 * skipped, and cash, change and subtotal are set in bold after an empty line. Each description
 * prints according to the receipt state, followed by its amount. After the item count the next
 * record is the receipt number, and then the sign-off, except in generic text.
 */
#include "printing/reprint_rows.h"

#include "platform/basic/format.h"
#include "platform/basic/trim.h"
#include "platform/basic/val.h"
#include "platform/print/utf8_text.h"
#include "printing/amount_positions.h"
#include "printing/blanks.h"

void ReprintRows::PrintRecord(const SaleRecord& record) {
  printer_.SetCurrentX(0);
  printer_.SetFontBold(false);
  const std::string& description = record.description;
  // The running VAT and item records are the till's own bookkeeping.
  if (description == "VAT" || description == "ITEMS") return;
  if (description == labels_.cash || description == labels_.change || description == "SUBTOTAL") {
    printer_.SetFontBold(true);
    printer_.Print();
  }
  PrintDescription(description);
  // Unlike the live receipt there is no spacer here: the record straight after the item count
  // prints as the receipt number.
  if (description == labels_.item_count) state_ = ReceiptRowState::receipt_number_row;
  const double code = basic::Val(record.code);
  if (record.quantity > 1 || record.quantity < -1) {
    // The amount of a line sold in a quantity is on the unit-price line below.
    printer_.Print();
  } else if (!(code > -3 && code <= -1)) {
    printer_.SetCurrentX(ReprintAmountX(record.amount.ToDouble(), mode_));
    printer_.Print(basic::Format(record.amount, "###.00"));
    if (record.amount >= basic::Currency()) printer_.SetFontBold(false);
  }
  if (code == -1 || code == -2) printer_.Print();
}

void ReprintRows::PrintDescription(const std::string& description) {
  switch (state_) {
    case ReceiptRowState::receipt_number_row: PrintReceiptNumber(description); return;
    case ReceiptRowState::sign_off_row: PrintSignOff(description); return;
    default: break;
  }
  if (mode_ == PrinterMode::narrow_58mm) {
    // Only 58 mm cuts the description, to 23 UTF-8 characters, and the record itself stays
    // unchanged.
    printer_.PrintStay(print::Utf8Prefix(description, 23));
  } else {
    printer_.PrintStay(description);
  }
}

void ReprintRows::PrintReceiptNumber(const std::string& description) {
  const std::string number(basic::Trim(description));
  if (mode_ == PrinterMode::generic_text) {
    printer_.PrintStay(Blanks(19) + number);
    state_ = ReceiptRowState::ordinary_row;
    return;
  }
  const bool wide = mode_ == PrinterMode::standard_80mm;
  // A blank row sets the bold number apart. The font then returns to the body size for the
  // sign-off.
  printer_.Print(Blanks(51));
  printer_.SetFontBold(true);
  printer_.SetFontSize(wide ? 11 : 9);
  printer_.PrintStay(Blanks(wide ? 27 : 23) + number);
  printer_.SetFontBold(false);
  printer_.SetFontSize(wide ? 8 : 7);
  state_ = ReceiptRowState::sign_off_row;
}

void ReprintRows::PrintSignOff(const std::string& description) {
  printer_.Print(Blanks(50));
  printer_.Print(Blanks(5) + description);
  state_ = ReceiptRowState::ordinary_row;
}
