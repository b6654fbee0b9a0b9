// Which row of the sale's reading each row of the counter's grid shows. The
// reading numbers the lines as a rebuilt grid shows them (SUB TOTAL's empty
// row above it included); at the counter some rows show no line (the empty
// row a tender leaves above its own, a reopened account's saved lines), so
// a clicked row is looked up here, never taken as the reading's number.
#pragma once

#include <optional>
#include <vector>

class GridRowMap {
 public:
  // The lines read from reading row `line_row` on stand from grid row
  // `grid_row` on, one row each. What stood there before goes.
  void Place(int line_row, int grid_row);
  // The reading row grid row `grid_row` shows, of the `next_line_row` - 1
  // rows the reading holds; nothing for a row that shows no line.
  std::optional<int> LineRowAt(int grid_row, int next_line_row) const;
  // The grid shows the reading row for row (a new sale, a rebuilt one).
  void Clear() { anchors_.clear(); }

 private:
  struct Anchor {
    int line_row = 0;
    int grid_row = 0;
  };
  // In rising order of both rows.
  std::vector<Anchor> anchors_;
};
