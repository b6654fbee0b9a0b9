/*
 * Prints the sale grid as the body of a receipt. The labels and options are read once and handed
 * to ReceiptRows, whose PrintRow the caller runs for each row in order. Each row prints a
 * description and an amount placed by its size. A small state machine walks the closing rows: the
 * item count row, one spacer row, the receipt number, then the sign-off. Voucher rows are tallied
 * along the way, and the receipt number line is kept for the caller.
 */
#include "printing/receipt_rows.h"

#include <cmath>

#include "common/config_file.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/rounding.h"
#include "platform/basic/trim.h"
#include "platform/basic/val.h"
#include "platform/basic/variant.h"
#include "platform/print/utf8_text.h"
#include "printing/amount_positions.h"
#include "printing/blanks.h"
#include "printing/receipt_number_file.h"
#include "sale/shown_amount.h"

namespace {

constexpr int kDescription = 1;
constexpr int kCode = 0;
constexpr int kQty = 2;
constexpr int kPrice = 3;

// A PRICE cell's amount as the grid shows it, the recovered "- 2.00" form
// included; a cell beyond any amount counts as none.
basic::Currency Amount(const std::string& cell) { return ShownAmount(cell).value_or(basic::Currency()); }

}  // namespace

ReceiptOptions ReadReceiptOptions(const files::DataDirectory& data, ConfigCache& config) {
  // Only the exact text YES turns an option on, so "yes" or any other value leaves it off.
  const auto yes = [&](std::string_view key) { return config.Value(data, key) == "YES"; };
  return ReceiptOptions{yes("PRINT_PLU_NUMBER_ON_RECEIPT"), yes("LEAVE_A_LINE_AFTER_EVERY_ITEM"),
                        yes("BOLD_ORDER_NUMBER")};
}

ReceiptRows::ReceiptRows(print::Printer& printer, forms::FlexGrid& grid, PrinterMode mode, ReceiptLabels labels,
                         ReceiptOptions options)
    : printer_(printer), grid_(grid), mode_(mode), labels_(std::move(labels)), options_(options) {}

std::string ReceiptRows::Cell(int row, int col) const {
  // A row outside the grid or a column past the last gives an empty cell. So reading the row below
  // the last row finds no amount.
  if (row < 0 || row >= grid_.Rows() || col >= grid_.Cols()) return {};
  return grid_.TextMatrix(row, col);
}

bool ReceiptRows::IsBoldWord(const std::string& description) const {
  return description == labels_.change || description == labels_.eft || description == labels_.card ||
         description == labels_.voucher || description == labels_.cash || description == "SUBTOTAL";
}

void ReceiptRows::PrintRow(int row) {
  printer_.SetCurrentX(0);
  printer_.SetFontBold(false);
  const std::string description = Cell(row, kDescription);
  if (IsBoldWord(description)) printer_.SetFontBold(true);
  // An item count or VAT of nothing is left off the receipt, but an item
  // count left off still marks where the receipt number and sign-off follow
  // (a settled account's visit counts no items), so neither is lost.
  const bool count_or_vat = description == labels_.item_count || description == labels_.vat;
  // A price cell with no readable amount also counts as zero, so such an item count or VAT row is
  // dropped too.
  if (count_or_vat && Amount(Cell(row, kPrice)) == basic::Currency()) {
    if (description == labels_.item_count) state_ = ReceiptRowState::after_item_count;
    return;
  }
  PrintDescription(row, description);
  // The row printed right after the item count is the spacer. Once it is out, the next printed row
  // is taken as the receipt number.
  if (state_ == ReceiptRowState::after_item_count) state_ = ReceiptRowState::receipt_number_row;
  if (description == labels_.item_count) state_ = ReceiptRowState::after_item_count;
  // A '<' in the description marks a voucher line. Rows before the first ticket row still print
  // but are not tallied again.
  if (description.find('<') != std::string::npos && row >= first_ticket_row_) TallyVoucher(row);
  PrintAmount(row, description);
}

void ReceiptRows::PrintDescription(int row, const std::string& description) {
  switch (state_) {
    case ReceiptRowState::ordinary_row:
    case ReceiptRowState::after_item_count: PrintOrdinaryDescription(row, description); break;
    case ReceiptRowState::receipt_number_row: PrintReceiptNumber(description); break;
    case ReceiptRowState::sign_off_row: PrintSignOff(description); break;
  }
}

void ReceiptRows::PrintOrdinaryDescription(int row, const std::string& description) {
  if (mode_ == PrinterMode::generic_text) {
    printer_.PrintStay(description);
    return;
  }
  const std::size_t width = mode_ == PrinterMode::standard_80mm ? 28 : 23;
  // Length and cut are counted in UTF-8 characters. On 58 mm a 30-character description becomes
  // its first 23, and the grid keeps the shortened text afterwards.
  if (print::Utf8Length(description) > width) {
    grid_.SetTextMatrix(row, kDescription, std::string(print::Utf8Prefix(description, width)));
  }
  printer_.PrintStay(grid_.TextMatrix(row, kDescription));
}

void ReceiptRows::PrintReceiptNumber(const std::string& description) {
  const std::string number(basic::Trim(description));
  const bool bold_number = mode_ != PrinterMode::generic_text && options_.bold_order_number;
  if (mode_ == PrinterMode::standard_80mm && bold_number) {
    printer_.SetFontSize(12);
    printer_.SetFontBold(true);
    printer_.Print(Blanks(26) + number);
    printer_.SetFontSize(8);
    printer_.SetFontBold(false);
  } else if (mode_ == PrinterMode::standard_80mm) {
    printer_.Print(Blanks(33) + number);
  } else if (mode_ == PrinterMode::narrow_58mm && bold_number) {
    printer_.SetFontSize(11);
    printer_.SetFontBold(false);
    printer_.Print(Blanks(17) + number);
    printer_.SetFontSize(7);
  } else if (mode_ == PrinterMode::narrow_58mm) {
    printer_.PrintStay(Blanks(28) + number);
  } else {
    printer_.PrintStay(Blanks(19) + number);
  }
  // Generic text has no sign-off handling, so the row after the number prints as an ordinary row.
  state_ = mode_ == PrinterMode::generic_text ? ReceiptRowState::ordinary_row : ReceiptRowState::sign_off_row;
  // The 80 mm layout stores the number bare and the others quoted, so "00124" is kept as 124 or as
  // "00124".
  receipt_number_line_ =
      mode_ == PrinterMode::standard_80mm ? BareReceiptNumber(number) : QuotedReceiptNumber(number);
}

void ReceiptRows::PrintSignOff(const std::string& description) {
  if (mode_ == PrinterMode::narrow_58mm) {
    printer_.Print(Blanks(30));
    printer_.Print(Blanks(5) + description);
  } else {
    printer_.Print(description);
  }
  state_ = ReceiptRowState::ordinary_row;
}

// A voucher sold in a quantity has its line amount in the row below it. A
// cell no amount or count fits in counts nothing.
void ReceiptRows::TallyVoucher(int row) {
  vouchers_.seen = true;
  try {
    const double quantity = basic::Val(Cell(row, kQty));
    // CInt can raise OverflowError for a huge quantity. The catch below then leaves the row out of
    // the tally, but seen stays set.
    std::int16_t count = basic::CInt(quantity);
    basic::Currency unit = vouchers_.last_unit;
    // A quantity of 1, -1 or 0 takes its own price. A negative price with quantity 0 counts as one
    // returned voucher.
    if (quantity == 1 || quantity == -1 || quantity == 0) {
      unit = Amount(Cell(row, kPrice));
      if (unit < basic::Currency() && count == 0) count = -1;
    } else if (quantity > 1 || quantity < -1) {
      // Quantity 3 with 30.00 on the row below gives a unit of 10.00. A fractional quantity
      // between -1 and 1, other than 0, keeps the previous unit.
      unit = Amount(Cell(row + 1, kPrice)) / static_cast<std::int64_t>(count);
    }
    // The unit is kept positive while the count carries the sign. It is remembered for a later
    // fractional quantity.
    if (unit < basic::Currency()) unit = -unit;
    vouchers_.last_unit = unit;
    vouchers_.Add(unit, count);
  } catch (const basic::OverflowError&) {
  }
}

void ReceiptRows::PrintAmount(int row, const std::string& description) {
  const std::string price = Cell(row, kPrice);
  const double value = Amount(price).ToDouble();
  printer_.SetCurrentX(ReceiptAmountX(value, mode_));
  // On the item count row the count prints as the grid holds it rather than as money. A negative
  // count takes the money path instead.
  if (value >= 0 && state_ == ReceiptRowState::after_item_count) {
    printer_.Print(price);  // the count as the grid holds it
    return;
  }
  // Non-negative amounts are reformatted with two decimals, so 5 prints as 5.00. Negative amounts
  // print as the grid shows them.
  printer_.Print(value >= 0 ? basic::Format(basic::Variant(price), "###0.00") : price);
  if (options_.print_plu_number && basic::Val(Cell(row, kCode)) > 0) {
    printer_.Print("[ " + Cell(row, kCode) + " ]");
  }
  // With the option on, an '@' line and a line with a positive quantity each get a row of blanks
  // after them. A negative amount gets one row.
  if (options_.leave_line_after_item && !price.empty()) {
    if (value >= 0) {
      if (description.find('@') != std::string::npos) printer_.Print(Blanks(10));
      if (basic::Val(Cell(row, kQty)) > 0) printer_.Print(Blanks(10));
    } else {
      printer_.Print(Blanks(11));
    }
  }
  if (value >= 0) printer_.SetFontBold(false);
}
