/*
 * Checks that RecalledGridRows, filled through Add with a row number and four cells, gives each
 * cell back unchanged through operator[], Cell and RowNumber, keeps rows in the order added, and
 * compares equal to a second container filled with the same rows.
 */
#include "tabs/recalled_grid_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Rows kept in one text give back each cell as it was added, the empty ones
// too, whatever stands before and after them.
TEST(RecalledGridRowsTest, EveryCellComesBackAsAdded) {
  // The row numbers skip 3, and row 2 and many single cells are empty strings, so the check covers
  // gaps and empty cells standing between filled ones.
  const std::vector<RecalledGridRow> added = {
      {1, {"101", "BURGER", "1", " 45.00"}},
      {2, {"", "", "", ""}},
      {4, {"", "SUBTOTAL", "", " 45.00"}},
      {5, {"", "CORRECTION", "", ""}},
      {6, {"", "BURGER", "", "- 45.00"}},
      {7, {"7", "", "2", ""}},
  };
  RecalledGridRows rows;
  rows.Reserve(2, 3);
  for (const RecalledGridRow& row : added) {
    ASSERT_TRUE(rows.Add(row.row, {row.cells[0], row.cells[1], row.cells[2], row.cells[3]}));
  }
  ASSERT_EQ(rows.size(), added.size());
  for (std::size_t n = 0; n < added.size(); ++n) {
    EXPECT_EQ(rows.RowNumber(n), added[n].row);
    EXPECT_EQ(rows[n].cells, added[n].cells) << n;
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(rows.Cell(n, column), added[n].cells[static_cast<std::size_t>(column)]) << n << " " << column;
    }
  }
  EXPECT_EQ(rows.front().row, 1);
  RecalledGridRows other;
  EXPECT_TRUE(other.empty());
  // An empty container differs from a filled one; after the same six Adds, with no Reserve call,
  // the two compare equal, so Reserve plays no part in equality.
  EXPECT_NE(rows, other);
  for (const RecalledGridRow& row : added) other.Add(row.row, {row.cells[0], row.cells[1], row.cells[2], row.cells[3]});
  EXPECT_EQ(rows, other);
}

}  // namespace
