#include "sale/filed_transaction.h"

#include <algorithm>

#include "platform/basic/val.h"

namespace {

bool IsInformationLine(const SaleRecord& record, std::string_view text) {
  return basic::Val(record.code) == -1 && record.description == text;
}

}  // namespace

FiledTransaction FiledTransactionOf(const std::vector<SaleRecord>& records) {
  if (records.size() == 1 && IsInformationLine(records.front(), kNoSaleText)) return FiledTransaction::kNoSale;
  const bool cancelled = std::any_of(records.begin(), records.end(), [](const SaleRecord& record) {
    return IsInformationLine(record, kSaleCancelledText);
  });
  return cancelled ? FiledTransaction::kCancelled : FiledTransaction::kNone;
}
