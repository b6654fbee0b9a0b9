// The grid rows a recalled sale shows, every cell of every row in one text:
// a sale of tens of thousands of lines would otherwise hold four strings a
// row, several times the size of its file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RecalledGridRow {
  int row = 0;
  std::array<std::string, 4> cells;  // CODE, DESCRIPTION, QTY, PRICE
};

class RecalledGridRows {
 public:
  void Reserve(std::size_t rows, std::size_t text_size);

  // Adds grid row `row` with its four cells; false, adding nothing, when
  // the cells' text would grow past what a row can point into.
  bool Add(int row, const std::array<std::string_view, 4>& cells);

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // The grid row the n-th row goes on, and its cells.
  int RowNumber(std::size_t n) const { return rows_[n].row; }
  std::string_view Cell(std::size_t n, int column) const;
  // A copy of the n-th row.
  RecalledGridRow operator[](std::size_t n) const;
  RecalledGridRow front() const { return (*this)[0]; }

  bool operator==(const RecalledGridRows&) const = default;

 private:
  struct Row {
    int row = 0;
    std::array<std::uint32_t, 4> ends{};  // where each cell ends in cells_
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows_;
  std::string cells_;
};
