#include "tabs/parked_sale_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/amount_limit.h"
#include "common/product_number.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/utf8.h"
#include "platform/basic/val.h"
#include "sale/grid_cells.h"

namespace {

using basic::Currency;

constexpr int kLastGridRow = std::numeric_limits<std::int16_t>::max();

RecalledGridRow RowOf(const SaleRecord& record, int row, bool reversed) {
  return {row, GridCellsOf(record, reversed)};
}

// What the file itself must be, whatever key a line stands for.
std::optional<std::string> InputRefusal(const SaleRecord& record) {
  if (basic::HoldsControlCharacter(record.code) || basic::HoldsControlCharacter(record.description)) {
    return "a value holds a control character";
  }
  if (!std::isfinite(record.quantity) || std::fabs(record.quantity) > kLargestQuantity) {
    return "the quantity is out of range";
  }
  if (BeyondAmountLimit(record.amount)) return "the amount is out of range";
  return std::nullopt;
}

SaleLineRules LineRulesOf(const ParkedSaleRules& rules) {
  SaleLineRules line_rules;
  line_rules.find_product = rules.find_product;
  line_rules.vat_rate = rules.vat_rate;
  line_rules.tender_words = rules.tender_words;
  line_rules.disc1_percentage = rules.disc1_percentage;
  line_rules.disc2_percentage = rules.disc2_percentage;
  line_rules.strict = true;
  line_rules.clerk = rules.clerk;
  return line_rules;
}

// Reads every line; the reason of the first that refuses the sale.
std::optional<std::string> ReadLines(const std::vector<SaleRecord>& records, SaleLineReader& reader,
                                     std::size_t& n) {
  for (n = 0; n < records.size(); ++n) {
    const SaleRecord& record = records[n];
    if (auto refusal = InputRefusal(record)) return refusal;
    if (auto refusal = reader.Read(record, n + 1 < records.size() ? &records[n + 1] : nullptr)) return refusal;
    if (BeyondAmountLimit(reader.sale().balance_due)) return "the sale's total is out of range";
  }
  n = records.empty() ? 0 : records.size() - 1;
  return reader.Finish();
}

// The rows the sale screen shows of the lines as the keys write them.
std::optional<std::string> ShowRows(const std::vector<SaleRecord>& written, ParkedSaleReading& result) {
  int row = result.next_grid_row;
  for (std::size_t n = 0; n < written.size(); ++n) {
    const SaleRecord& record = written[n];
    if (!ShowsAsGridRow(record)) continue;
    // SUB TOTAL keeps one empty row above its line.
    if (IsSubtotalLine(record)) ++row;
    if (row >= kLastGridRow) return "more lines than a sale can hold";
    result.rows.push_back(RowOf(record, row, IsReversedLine(written, n)));
    ++row;
  }
  result.next_grid_row = row;
  return std::nullopt;
}

}  // namespace

ParkedSaleReading ReadParkedSaleLines(const std::vector<SaleRecord>& records, const ParkedSaleRules& rules,
                                      int first_row) {
  ParkedSaleReading result;
  result.next_grid_row = first_row;
  SaleLineReader reader(LineRulesOf(rules));
  // At most one row a line: room for all of them once.
  result.rows.reserve(records.size());
  std::size_t n = 0;
  std::optional<std::string> refusal;
  try {
    refusal = ReadLines(records, reader, n);
  } catch (const basic::OverflowError&) {
    refusal = "an amount is out of range";
  }
  if (!refusal) refusal = ShowRows(reader.written(), result);
  if (refusal) {
    result.refusal = "line " + std::to_string(n + 1) + ": " + *refusal;
    return result;
  }
  static_cast<SaleFigures&>(result) = reader.sale();
  result.keys_used = reader.counted().keys;
  result.needs_clerk = reader.counted().needs_clerk;
  for (const SaleRecord& line : reader.written()) result.sale_new_text += FormatSaleRecord(line) + "\r\n";
  return result;
}

ParkedSaleFileReading ReadParkedSaleFile(std::string_view content, const ParkedSaleRules& rules, int first_row) {
  ParkedSaleFileReading file;
  const SaleFileContents contents = ParseSaleFile(content);
  file.damaged = content.empty() || !content.ends_with('\n') || contents.records.empty() || !contents.damaged.empty() ||
                 std::any_of(contents.records.begin(), contents.records.end(), IsReceiptNumberLine);
  if (!file.damaged) file.reading = ReadParkedSaleLines(contents.records, rules, first_row);
  return file;
}

std::string_view GuardedKeyName(const GuardedKey& key) {
  switch (key.code) {
    case kRefundKey.code: return "REFUND";
    case kVoidKey.code: return "VOID";
    case kPriceOverrideKey.code: return "PRICE O/R";
    case kPriceShiftKey.code: return "PRICE SHIFT";
    case kDiscount1Key.code: return "%DISC1";
    case kDiscount2Key.code: return "%DISC2";
    case kPercentDiscountKey.code: return "% DISCOUNT";
    case kRandDiscountKey.code: return "RAND DISCOUNT";
    default: return "";
  }
}
