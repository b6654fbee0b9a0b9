/*
 * Builds the four grid cells of a sale line and tells which line is the reversed line CORR writes.
 * GridCellViewsOf does the work: CODE and DESCRIPTION are views into the line itself, while QTY
 * and PRICE are formatted into two buffers the caller owns, so the views stay valid only while the
 * line and those buffers live. GridCellsOf turns the views into owned strings, and IsReversedLine
 * judges a line by its neighbours.
 */
#include "sale/grid_cells.h"

#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "sale/sale_so_far.h"

namespace {

bool IsCorrectionLine(const SaleRecord& line) {
  return std::string_view(line.code) == "-1" && std::string_view(line.description) == "CORRECTION";
}

bool IsPriceLine(const SaleRecord& line) { return line.description.starts_with("@"); }

}  // namespace

std::array<std::string, 4> GridCellsOf(const SaleRecord& line, bool reversed) {
  std::string quantity;
  std::string price;
  const std::array<std::string_view, 4> views = GridCellViewsOf(line, LineCodeOf(line), reversed, quantity, price);
  // The last two cells are moved out of the buffers rather than copied from their views; a braced
  // list runs left to right, so the first two copies are made first.
  return {std::string(views[0]), std::string(views[1]), std::move(quantity), std::move(price)};
}

std::array<std::string_view, 4> GridCellViewsOf(const SaleRecord& line, double code, bool reversed,
                                                std::string& quantity, std::string& price) {
  std::array<std::string_view, 4> cells;
  // A code of 0 or below, or a reversed line, leaves CODE empty.
  if (code > 0 && !reversed) cells[0] = line.code;
  cells[1] = line.description;
  quantity.clear();
  if (!reversed) AppendQuantityCell(quantity, line.quantity);
  cells[2] = quantity;
  price.clear();
  // An amount of exactly zero leaves PRICE empty rather than showing ".00".
  if (line.amount != basic::Currency()) price = basic::Format(line.amount, " ###.00");
  cells[3] = price;
  return cells;
}

void AppendQuantityCell(std::string& cell, float quantity) {
  if (quantity != 0) basic::AppendNumberText(cell, quantity);
}

std::string QuantityCell(float quantity) {
  std::string cell;
  AppendQuantityCell(cell, quantity);
  return cell;
}

bool IsReversedLine(const std::vector<SaleRecord>& lines, std::size_t n) {
  if (n == 0 || n >= lines.size()) return false;
  if (IsCorrectionLine(lines[n - 1])) return !(n + 1 < lines.size() && IsPriceLine(lines[n + 1]));
  // In that case n = 6 is accepted instead.
  return n >= 2 && IsCorrectionLine(lines[n - 2]) && IsPriceLine(lines[n]);
}
