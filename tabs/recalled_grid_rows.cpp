/*
 * Packs every row's four cells into one shared text, cells_, with each Row keeping only its grid
 * row number and where each cell ends in that text. Add appends the cells and records their ends,
 * and Cell rebuilds a cell's start from the end just before it, in the same row or the row before.
 */
#include "tabs/recalled_grid_rows.h"

#include <limits>

void RecalledGridRows::Reserve(std::size_t rows, std::size_t text_size) {
  rows_.reserve(rows);
  cells_.reserve(text_size);
}

bool RecalledGridRows::Add(int row, const std::array<std::string_view, 4>& cells) {
  std::size_t size = cells_.size();
  for (const std::string_view cell : cells) size += cell.size();
  // Ends are stored as uint32, so a row that would push the text past that range is refused before
  // anything is appended, and cells_ and rows_ stay unchanged.
  if (size > std::numeric_limits<std::uint32_t>::max()) return false;
  Row added;
  added.row = row;
  for (std::size_t column = 0; column < cells.size(); ++column) {
    cells_ += cells[column];
    added.ends[column] = static_cast<std::uint32_t>(cells_.size());
  }
  rows_.push_back(added);
  return true;
}

std::string_view RecalledGridRows::Cell(std::size_t n, int column) const {
  const Row& row = rows_[n];
  const std::size_t end = row.ends[static_cast<std::size_t>(column)];
  // A cell starts where the previous one ends: if row 0 has ends {3,10,11,16}, row 1's CODE cell
  // starts at 16.
  const std::size_t start = column > 0 ? row.ends[static_cast<std::size_t>(column) - 1]
                            : n > 0    ? rows_[n - 1].ends.back()
                                       : 0;
  return std::string_view(cells_).substr(start, end - start);
}

RecalledGridRow RecalledGridRows::operator[](std::size_t n) const {
  RecalledGridRow copy;
  copy.row = rows_[n].row;
  for (int column = 0; column < 4; ++column) copy.cells[static_cast<std::size_t>(column)] = Cell(n, column);
  return copy;
}
