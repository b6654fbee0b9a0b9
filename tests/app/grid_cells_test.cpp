// The cells a sale line shows as a row when a sale is read again: a
// product's number alone in CODE, CORR's reversed line without code or
// quantity.
#include "sale/grid_cells.h"

#include <gtest/gtest.h>

namespace {

SaleRecord Line(std::string code, std::string description, float quantity, std::int64_t cents) {
  SaleRecord line;
  line.code = std::move(code);
  line.description = std::move(description);
  line.quantity = quantity;
  line.amount = basic::Currency::FromRaw(cents * 100);
  return line;
}

TEST(GridCells, OnlyAProductsNumberShowsInCode) {
  struct Case {
    SaleRecord line;
    bool reversed;
    std::array<std::string, 4> cells;
  } cases[] = {
      {Line("101", "BURGER", 1, 4500), false, {"101", "BURGER", "1", " 45.00"}},
      {Line("101", "BURGER", -1, -4500), true, {"", "BURGER", "", "- 45.00"}},
      {Line("101", "3   X  BURGER", 3, 0), false, {"101", "3   X  BURGER", "3", ""}},
      {Line("0", "@  45.00", 0, 13500), false, {"", "@  45.00", "", " 135.00"}},
      {Line("-1", "VOID", 0, 0), false, {"", "VOID", "", ""}},
      {Line("-3", "Discount 10%", 0, -450), false, {"", "Discount 10%", "", "- 4.50"}},
      {Line("101", "BURGER", 0.5f, 2250), false, {"101", "BURGER", ".5", " 22.50"}},
      // A code that only starts with a number names no product: the
      // reading of the lines takes it as none, and so does the row.
      {Line("12abc", "X", 1, 100), false, {"", "X", "1", " 1.00"}},
      {Line(" 101 ", "X", 1, 100), false, {" 101 ", "X", "1", " 1.00"}},
  };
  for (const Case& c : cases) EXPECT_EQ(GridCellsOf(c.line, c.reversed), c.cells) << c.line.code << " " << c.line.description;
}

}  // namespace
