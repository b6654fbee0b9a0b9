/*
 * Merges an account's lines into one line per product number and sums the totals rows by
 * description. Each record feeds the totals first; a record whose code reads above zero then joins
 * any earlier line for the same product, adding its quantity and amount.
 */
#include "tabs/consolidated_bill_lines.h"

#include <algorithm>

#include "platform/basic/val.h"

namespace {

void AddTotals(const SaleRecord& record, const TabBillWords& words, ConsolidatedBill& bill) {
  const std::string& description = record.description;
  if (description == words.vat_incl) bill.vat += record.amount;
  // Assigned, not added, so a later NEW BALANCE row replaces an earlier one.
  if (description == "NEW BALANCE") bill.new_balance = record.amount;
  if (description == words.cash) bill.cash += record.amount;
  if (description == words.card) bill.card += record.amount;
  if (description == words.voucher) bill.voucher += record.amount;
  if (description == words.eft) bill.eft += record.amount;
  if (description.find("Discount") != std::string::npos) bill.discount += record.amount;
}

}  // namespace

ConsolidatedBill ConsolidateTabLines(const std::vector<SaleRecord>& records, const TabBillWords& words) {
  ConsolidatedBill bill;
  for (std::size_t index = 0; index < records.size(); ++index) {
    const SaleRecord& record = records[index];
    AddTotals(record, words, bill);
    const double plu = basic::Val(record.code);
    if (!(plu > 0)) continue;
    basic::Currency amount = record.amount;
    if (record.quantity != 1 && record.quantity != -1) {
      // Example: quantity 3 takes the next row's amount and skips that row; on the last record the
      // amount is 0.
      amount = index + 1 < records.size() ? records[++index].amount : basic::Currency();
    }
    auto line = std::find_if(bill.lines.begin(), bill.lines.end(),
                             [plu](const ConsolidatedBillLine& l) { return l.plu == plu; });
    if (line == bill.lines.end()) {
      bill.lines.push_back({plu, record.description, record.quantity, amount});
    } else {
      line->quantity += record.quantity;
      line->amount += amount;
    }
  }
  return bill;
}
