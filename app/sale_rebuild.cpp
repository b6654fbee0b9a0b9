// The interrupted sale worked out from the lines of SALE.NEW, before the
// sale screen shows any of it, so a value that cannot be held stops nothing
// half-way.
#include <algorithm>
#include <limits>

#include "app/sale_recovery.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/grid_cells.h"
#include "sale/sale_so_far.h"

namespace {

// Grid rows are numbered in 16 bits on the sale screen.
constexpr int kLastGridRow = std::numeric_limits<std::int16_t>::max();

RebuiltGridLine GridLineOf(const SaleRecord& record, int row, bool reversed) {
  RebuiltGridLine line;
  line.row = row;
  const std::array<std::string, 4> cells = GridCellsOf(record, reversed);
  std::copy(cells.begin(), cells.end(), line.cells);
  return line;
}

}  // namespace

std::optional<RebuiltSale> RebuildSaleFromRecords(const std::vector<SaleRecord>& records, const SaleLineRules& rules,
                                                  std::string* problem) {
  auto refuse = [problem](const char* reason) -> std::optional<RebuiltSale> {
    if (problem != nullptr) *problem = reason;
    return std::nullopt;
  };
  if (records.empty()) return refuse("the file holds no sale lines");

  RebuiltSale sale;
  // At most one grid line a record: room for all of them once, not by doubling.
  sale.lines.reserve(records.size());
  sale.clerk_number = records.front().clerk_no;
  int grid_row = 1;
  for (std::size_t n = 0; n < records.size(); ++n) {
    const SaleRecord& record = records[n];
    const std::optional<int> row = TakeGridRow(record, LineCodeOf(record), grid_row);
    if (!row) continue;
    sale.lines.push_back(GridLineOf(record, *row, IsReversedLine(records, n)));
    if (grid_row > kLastGridRow) return refuse("more lines than a sale can hold");
  }
  SaleSoFar so_far;
  try {
    so_far = ReadSaleSoFar(records, rules);
  } catch (const basic::OverflowError&) {
    return refuse("an amount or item count out of range");
  }
  static_cast<SaleFigures&>(sale) = so_far;
  sale.tendered = so_far.tendered;
  sale.next_grid_row = static_cast<std::int16_t>(grid_row);
  return sale;
}

SaleLineRules SaleLineRulesOf(const TenderLabels& labels) {
  SaleLineRules rules;
  rules.tender_words = {labels.cash, labels.eft, "CARD", "VOUCHER"};
  return rules;
}

std::optional<RebuiltSale> RebuildSaleFromRecords(const std::vector<SaleRecord>& records,
                                                  const TenderLabels& labels, std::string* problem) {
  return RebuildSaleFromRecords(records, SaleLineRulesOf(labels), problem);
}
