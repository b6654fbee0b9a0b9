/*
 * Snapshots the sale state, the grid's size, cursor and scroll position, the PRICE O/R caption and
 * the first four cells of up to three rows; Restore writes them all back.
 */
#include "sale/item_write_undo.h"

ItemWriteUndo::ItemWriteUndo(Form1& form)
    : form_(form),
      state_(form.state()),
      rows_(form.grid.Rows()),
      row_(form.grid.Row()),
      col_(form.grid.Col()),
      top_row_(form.grid.TopRow()),
      override_caption_(form.Command25.Caption()) {
  // The quantity line and a VOID or REFUND marker above the next row, and
  // the next row itself.
  const forms::FlexGrid& grid = form.grid;
  // For example, a grid_row of 5 saves rows 3, 4 and 5, skipping fixed rows and rows past the end.
  for (int row = state_.grid_row - 2; row <= state_.grid_row; ++row) {
    if (row < grid.FixedRows() || row >= grid.Rows()) continue;
    Row saved{.row = row, .cells = {}};
    for (int col = 0; col < 4 && col < grid.Cols(); ++col) {
      saved.cells[col] = {.text = grid.TextMatrix(row, col), .back_color = grid.CellBackColorAt(row, col)};
    }
    saved_rows_.push_back(saved);
  }
}

void ItemWriteUndo::Restore() {
  forms::FlexGrid& grid = form_.grid;
  form_.state() = state_;
  // The row count goes back first, so rows the item added are dropped.
  grid.SetRows(rows_);
  for (const Row& saved : saved_rows_) {
    for (int col = 0; col < 4 && col < grid.Cols(); ++col) {
      grid.SetTextMatrix(saved.row, col, saved.cells[col].text);
      // Back colour applies to the current cell, so each cell is selected first.
      grid.SetRow(saved.row);
      grid.SetCol(col);
      grid.SetCellBackColor(saved.cells[col].back_color);
    }
  }
  // Only now is the cursor put back, after the loop has moved it.
  grid.SetRow(row_);
  grid.SetCol(col_);
  grid.SetTopRow(top_row_);
  form_.Command25.SetCaption(override_caption_);
}
