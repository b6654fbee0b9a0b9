// AppendGridRowToSale: the grid's current row becomes one line of SALE.NEW,
// so the file on disk always mirrors the open sale.
#include <cmath>
#include <limits>
#include <optional>

#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "sale/shown_amount.h"

namespace {

std::optional<float> QuantityOf(const std::string& cell) {
  const double value = basic::Val(cell);
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace

bool Form1::AppendGridRowToSale(const std::int16_t& info_flag) {
  const std::optional<SaleRecord> record = GridRowSaleRecord(info_flag);
  // A cell no sale line can hold is not written as some other value.
  if (!record) return false;
  return AppendToSale({*record}, {grid.Row()});
}

std::optional<SaleRecord> Form1::GridRowSaleRecord(const std::int16_t& info_flag) {
  SaleRecord record;
  grid.SetCol(0);
  record.code = info_flag == -1 ? "-1" : basic::NumberText(basic::Val(grid.Text()));
  grid.SetCol(1);
  record.description = grid.Text();
  grid.SetCol(2);
  const std::optional<float> quantity = QuantityOf(grid.Text());
  grid.SetCol(3);
  // As the cell shows it, so a recovered negative amount ("- 2.00") keeps its sign.
  const std::optional<basic::Currency> amount = ShownAmount(grid.Text());
  if (!quantity || !amount) return std::nullopt;
  record.quantity = *quantity;
  record.amount = *amount;
  record.clerk_no = state().clerk_number;
  record.printer = 0;
  record.barcode_flag = 0;
  return record;
}
