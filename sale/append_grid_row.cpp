// AppendGridRowToSale: the grid's current row becomes one line of SALE.NEW,
// so the file on disk always mirrors the open sale.
#include <cmath>
#include <limits>
#include <optional>

#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/amount_shown.h"
#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

namespace {

std::optional<float> QuantityOf(const std::string& cell) {
  const double value = basic::Val(cell);
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

// The amount as the cell shows it, so a negative amount of a recovered sale
// ("- 2.00") keeps its sign.
std::optional<basic::Currency> AmountOf(const std::string& cell) {
  try {
    return basic::AmountShown(cell);
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
}

}  // namespace

bool Form1::AppendGridRowToSale(const std::int16_t& info_flag) {
  SaleRecord record;
  grid.SetCol(0);
  record.code = info_flag == -1 ? "-1" : basic::NumberText(basic::Val(grid.Text()));
  grid.SetCol(1);
  record.description = grid.Text();
  grid.SetCol(2);
  const std::optional<float> quantity = QuantityOf(grid.Text());
  grid.SetCol(3);
  const std::optional<basic::Currency> amount = AmountOf(grid.Text());
  // A cell no sale line can hold is not written as some other value.
  if (!quantity || !amount) return false;
  record.quantity = *quantity;
  record.amount = *amount;
  record.clerk_no = state().clerk_number;
  record.printer = 0;
  record.barcode_flag = 0;
  return AppendSaleRecord(SaleNewPath(till().data), record);
}
