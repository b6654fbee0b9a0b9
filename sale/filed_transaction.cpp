/*
 * Recognises a NO SALE or a cancelled sale from SALE.NEW's lines, and gives the day-journal lines
 * that transaction files.
 */
#include "sale/filed_transaction.h"

#include <algorithm>

#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "tender/day_journal_lines.h"

namespace {

bool IsInformationLine(const SaleRecord& record, std::string_view text) {
  // The code is compared as a number through Val, and the description must match exactly.
  return basic::Val(record.code) == -1 && record.description == text;
}

}  // namespace

FiledTransaction FiledTransactionOf(const std::vector<SaleRecord>& records) {
  // A NO SALE must be a lone line, while a cancellation line anywhere in the sale marks it
  // cancelled.
  if (records.size() == 1 && IsInformationLine(records.front(), kNoSaleText)) return FiledTransaction::kNoSale;
  const bool cancelled = std::any_of(records.begin(), records.end(), [](const SaleRecord& record) {
    return IsInformationLine(record, kSaleCancelledText);
  });
  return cancelled ? FiledTransaction::kCancelled : FiledTransaction::kNone;
}

std::vector<std::string> FiledJournalLines(FiledTransaction kind, std::vector<SaleRecord> records) {
  if (kind == FiledTransaction::kCancelled) {
    for (SaleRecord& record : records) record.quantity = basic::Round(record.quantity);
  }
  return SaleRecordLines(records);
}
