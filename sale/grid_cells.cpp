#include "sale/grid_cells.h"

#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"

std::array<std::string, 4> GridCellsOf(const SaleRecord& line) {
  std::array<std::string, 4> cells;
  if (basic::Val(line.code) > 0) cells[0] = line.code;
  cells[1] = line.description;
  if (line.quantity != 0) cells[2] = basic::NumberText(line.quantity);
  if (line.amount != basic::Currency()) cells[3] = basic::Format(line.amount, " ###.00");
  return cells;
}
