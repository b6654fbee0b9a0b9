/*
 * Turns a parked sale's records into the rows, VAT, item count and amount due that the sale screen
 * shows. It gives nothing when a row would reach the last grid row or an amount overflows.
 * IsSoundParkedSale runs the same conversion as its final check on a file's content.
 */
#include "tabs/recalled_sale.h"

#include <limits>

#include "app/sale_recovery.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

namespace {

// The largest int16 value, 32767, is the last grid row; reaching it makes RecalledSaleOf give
// nothing.
constexpr int kLastGridRow = std::numeric_limits<std::int16_t>::max();

// Totals, information and text lines show no code.
bool ShowsNoCode(const std::string& code) {
  const double value = basic::Val(code);
  return value == 0 || value == -1 || value == -2;
}

RecalledGridRow RowOf(const SaleRecord& record, int row) {
  RecalledGridRow line;
  line.row = row;
  if (!ShowsNoCode(record.code)) line.cells[0] = record.code;
  line.cells[1] = record.description;
  if (record.quantity != 0) line.cells[2] = basic::NumberText(record.quantity);
  if (record.amount != basic::Currency()) line.cells[3] = basic::Format(record.amount, " ###.00");
  return line;
}

void AddToBalance(const SaleRecord& record, const std::string& cash_word, basic::Currency& balance_due) {
  const std::string& description = record.description;
  // STILL DUE and SUBTOTAL lines are left out of the balance; tender lines subtract and any other
  // line adds, so a 5.00 item followed by a 5.00 CARD line leaves the balance at 0.
  if (description == "STILL DUE" || description == "SUBTOTAL") return;
  if (description == cash_word || description == "CARD" || description == "VOUCHER") {
    balance_due = balance_due - record.amount;
  } else {
    balance_due = balance_due + record.amount;
  }
}

}  // namespace

std::optional<RecalledSale> RecalledSaleOf(const std::vector<SaleRecord>& records, const std::string& cash_word,
                                           int first_row, basic::Currency balance_due) {
  RecalledSale sale;
  sale.balance_due = balance_due;
  int row = first_row;
  try {
    for (const SaleRecord& record : records) {
      // VAT and ITEMS lines take no grid row and only set the sale's VAT and item count; a later
      // line of either kind replaces an earlier one.
      if (record.description == "VAT") {
        sale.sale_vat = record.amount;
        continue;
      }
      if (record.description == "ITEMS") {
        sale.sale_item_count = basic::CInt(record.amount);
        continue;
      }
      // SUB TOTAL keeps one empty row above its line.
      if (record.description == "SUBTOTAL") ++row;
      // Checked before the row is added, so with first_row 1 the last row used is 32766.
      if (row >= kLastGridRow) return std::nullopt;
      sale.rows.push_back(RowOf(record, row));
      AddToBalance(record, cash_word, sale.balance_due);
      ++row;
    }
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
  sale.next_grid_row = row;
  return sale;
}

bool IsSoundParkedSale(std::string_view content, const std::string& cash_word) {
  // A file whose last line lacks its newline was cut short, so it is refused.
  if (content.empty() || !content.ends_with('\n')) return false;
  const SaleFileContents file = ParseSaleFile(content);
  if (file.records.empty() || !file.damaged.empty()) return false;
  for (const SaleRecord& record : file.records) {
    if (IsReceiptNumberLine(record)) return false;
  }
  // The trial starts from row 1 and a zero balance, as on an empty screen; only whether it
  // succeeds is kept.
  return RecalledSaleOf(file.records, cash_word, 1, basic::Currency()).has_value();
}
