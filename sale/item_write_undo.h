// What writing one item may change before its lines are on the disk: the
// sale state, the grid's quantity and item rows and the PRICE O/R caption.
// Taken before the item is written and put back when its lines cannot be
// saved, so a refused item leaves the sale exactly as it was.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/form1.h"

class ItemWriteUndo {
 public:
  explicit ItemWriteUndo(Form1& form);
  void Restore();

 private:
  struct Cell {
    std::string text;
    forms::Color back_color = 0;
  };
  struct Row {
    int row = 0;
    std::array<Cell, 4> cells;
  };

  Form1& form_;
  SaleState state_;
  int rows_ = 0;
  int row_ = 0;
  int col_ = 0;
  int top_row_ = 0;
  std::vector<Row> saved_rows_;
  std::string override_caption_;
};
