// The interrupted sale worked out from the lines of SALE.NEW, before the
// sale screen shows any of it, so a value that cannot be held stops nothing
// half-way.
#include <limits>

#include "app/sale_recovery.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

namespace {

// Grid rows are numbered in 16 bits on the sale screen.
constexpr int kLastGridRow = std::numeric_limits<std::int16_t>::max();

bool IsTotalOrInformationCode(const std::string& code) {
  const double value = basic::Val(code);
  return value == 0 || value == -1;
}

RebuiltGridLine GridLineOf(const SaleRecord& record, int row) {
  RebuiltGridLine line;
  line.row = row;
  if (!IsTotalOrInformationCode(record.code)) line.cells[0] = record.code;
  line.cells[1] = record.description;
  if (record.quantity != 0) line.cells[2] = basic::NumberText(record.quantity);
  if (record.amount != basic::Currency()) line.cells[3] = basic::Format(record.amount, " ###.00");
  return line;
}

bool IsTender(const std::string& description, const TenderLabels& labels) {
  return description == labels.cash || description == labels.eft || description == "CARD" ||
         description == "VOUCHER";
}

void AddLine(const SaleRecord& record, const TenderLabels& labels, RebuiltSale& sale, int& grid_row) {
  const std::string& description = record.description;
  // SUB TOTAL leaves one empty row before its line.
  if (description == "SUBTOTAL") ++grid_row;
  sale.lines.push_back(GridLineOf(record, grid_row));
  // SUBTOTAL, STILL DUE and an account's TOTAL DUE only repeat the running
  // balance.
  if (description == "TIP") sale.tendered = true;
  if (description != "SUBTOTAL" && description != "STILL DUE" && description != "TOTAL DUE") {
    if (IsTender(description, labels)) {
      sale.balance_due -= record.amount;
      sale.tendered = true;
    } else {
      sale.balance_due += record.amount;
    }
  }
  ++grid_row;
}

// Counts a void or refund line: the item line after a "VOID" or "REFUND"
// marker, whose amount stands on it or, under a quantity, on its "@" line.
class VoidRefundCount {
public:
  void Add(const SaleRecord& record, RebuiltSale& sale) {
    const double code = basic::Val(record.code);
    if (code == -1 && (record.description == "VOID" || record.description == "REFUND")) {
      marker_ = record.description == "VOID" ? Marker::kVoid : Marker::kRefund;
      return;
    }
    if (marker_ == Marker::kNone) return;
    if (code > 0) {
      ++(marker_ == Marker::kVoid ? sale.void_count : sale.refund_count);
      if (record.quantity == 1.0f || record.quantity == -1.0f) return Book(record.amount, sale);
      awaiting_unit_line_ = true;
    } else if (awaiting_unit_line_ && code == 0 && record.description.starts_with("@")) {
      Book(record.amount, sale);
    }
  }

private:
  enum class Marker { kNone, kVoid, kRefund };
  void Book(basic::Currency amount, RebuiltSale& sale) {
    (marker_ == Marker::kVoid ? sale.void_amount : sale.refund_amount) += amount;
    marker_ = Marker::kNone;
    awaiting_unit_line_ = false;
  }
  Marker marker_ = Marker::kNone;
  bool awaiting_unit_line_ = false;
};

}  // namespace

std::optional<RebuiltSale> RebuildSaleFromRecords(const std::vector<SaleRecord>& records,
                                                  const TenderLabels& labels, std::string* problem) {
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
  VoidRefundCount voids_and_refunds;
  try {
    for (const SaleRecord& record : records) {
      voids_and_refunds.Add(record, sale);
      if (record.description == "VAT") {
        sale.sale_vat = record.amount;
      } else if (record.description == "ITEMS") {
        sale.sale_item_count = basic::CInt(record.amount);
      } else {
        AddLine(record, labels, sale, grid_row);
        if (grid_row > kLastGridRow) return refuse("more lines than a sale can hold");
      }
    }
  } catch (const basic::OverflowError&) {
    return refuse("an amount or item count out of range");
  }
  sale.next_grid_row = static_cast<std::int16_t>(grid_row);
  return sale;
}
