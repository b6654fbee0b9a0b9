#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// FlexGrid's ColAlignment values.
inline constexpr int flexAlignLeftTop = 0;
inline constexpr int flexAlignLeftCenter = 1;
inline constexpr int flexAlignLeftBottom = 2;
inline constexpr int flexAlignCenterTop = 3;
inline constexpr int flexAlignCenterCenter = 4;
inline constexpr int flexAlignCenterBottom = 5;
inline constexpr int flexAlignRightTop = 6;
inline constexpr int flexAlignRightCenter = 7;
inline constexpr int flexAlignRightBottom = 8;
inline constexpr int flexAlignGeneral = 9;

// The sale grid: the subset of FlexGrid the sale screen uses. It has a
// current cell (Row, Col); Text and CellBackColor work on it, TextMatrix on
// any cell. Rows and Cols may grow or shrink; cells that stay keep their
// text. Rows and columns are counted from 0, fixed (heading) ones first.
// Errors as FlexGrid raises them: 30009 for a bad Row, 30010 for a bad Col,
// 381 for a cell outside the grid, 380 for other bad values.
class FlexGrid : public Control {
public:
    FlexGrid(Form& form, std::string name, int index = -1);

    int Rows() const { return rows_; }
    void SetRows(int rows);  // not fewer than FixedRows
    int Cols() const { return cols_; }
    void SetCols(int cols);  // not fewer than FixedCols
    int FixedRows() const { return fixed_rows_; }
    void SetFixedRows(int fixed_rows);
    int FixedCols() const { return fixed_cols_; }
    void SetFixedCols(int fixed_cols);

    const std::string& TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, std::string text);

    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);
    // The current cell's text.
    const std::string& Text() const { return TextMatrix(row_, col_); }
    void SetText(std::string text) { SetTextMatrix(row_, col_, std::move(text)); }

    // The current cell's own back colour; 0 means "the grid's BackColor",
    // as in FlexGrid.
    Color CellBackColor() const { return CellBackColorAt(row_, col_); }
    void SetCellBackColor(Color color);
    Color CellBackColorAt(int row, int col) const;

    int ColWidth(int col) const;  // twips
    void SetColWidth(int col, int width);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);

    // The first scrollable row in view.
    int TopRow() const { return top_row_; }
    // Clamped to the scrollable rows.
    void SetTopRow(int row);

    // Empties every cell, headings included, and drops the cell colours;
    // Rows, Cols and the current cell stay.
    void Clear();

    std::optional<std::string> PropertyText(std::string_view property) const override;

protected:
    void HandleKey(int key_code, int shift) override;

private:
    struct Column {
        int width = 960;
        int alignment = flexAlignGeneral;
    };

    // The place of a cell in texts_ (and colors_); 381 outside the grid.
    std::size_t CellIndex(int row, int col) const;
    void CheckCol(int col) const;
    void ClampCurrentCell();

    // Every cell's text, row after row, and apart from them the cells' own
    // back colours, held only once a cell has one: a recalled sale fills
    // tens of thousands of rows and colours none, and a row of strings
    // costs no allocation of its own.
    std::vector<std::string> texts_;
    // Only the cells coloured, by their place: the first VOID of a long
    // recalled sale colours one cell, not room for every cell of the sale.
    std::unordered_map<std::size_t, Color> colors_;
    std::vector<Column> columns_;
    int rows_ = 2;
    int cols_ = 2;
    int fixed_rows_ = 1;
    int fixed_cols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int top_row_ = 1;
};

}  // namespace forms
