#include "sale/grid_row_map.h"

#include <algorithm>

void GridRowMap::Place(int line_row, int grid_row) {
  // Rows cut off again (a refused key's lines) are shown no longer.
  std::erase_if(anchors_, [&](const Anchor& anchor) {
    return anchor.line_row >= line_row || anchor.grid_row >= grid_row;
  });
  // A row following on from the last placed ones needs no place of its own.
  const int last_offset = anchors_.empty() ? 0 : anchors_.back().grid_row - anchors_.back().line_row;
  if (grid_row - line_row == last_offset) return;
  anchors_.push_back({line_row, grid_row});
}

std::optional<int> GridRowMap::LineRowAt(int grid_row, int next_line_row) const {
  // Before the first placed lines the grid shows the reading as it is numbered.
  int line_row = grid_row;
  int line_row_limit = anchors_.empty() ? next_line_row : std::min(anchors_.front().line_row, next_line_row);
  for (std::size_t n = 0; n < anchors_.size() && anchors_[n].grid_row <= grid_row; ++n) {
    line_row = anchors_[n].line_row + (grid_row - anchors_[n].grid_row);
    line_row_limit = n + 1 < anchors_.size() ? std::min(anchors_[n + 1].line_row, next_line_row) : next_line_row;
  }
  if (line_row < 1 || line_row >= line_row_limit) return std::nullopt;
  return line_row;
}
