/*
 * Keeps a grid's cells as one row-major vector of strings, plus a sparse map of cell colours keyed
 * by the same flat index, row * Cols + col. Layout setters validate the value and reshape that
 * storage. They then call ClampCurrentCell so that Row, Col and TopRow stay inside the grid. Cell
 * accessors go through CellIndex, which raises 381 outside the grid. Each change that takes effect
 * is announced through Changed as GridLayout, Cells, CurrentCell or TopIndex.
 */
#include "platform/forms/flex_grid.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/forms/text_utf8.h"

namespace forms {

namespace {
// The grid's own error numbers for a bad Row or Col, besides the shared ones.
RuntimeError InvalidRow() { return RuntimeError(30009, "Invalid Row value"); }
RuntimeError InvalidCol() { return RuntimeError(30010, "Invalid Col value"); }
}  // namespace

// Starts at 2 by 2, so texts_ holds 4 cells and columns_ holds 2, matching the defaults of rows_
// and cols_.
FlexGrid::FlexGrid(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlType::FlexGrid, true, vbWindowText,
              vbWindowBackground),
      texts_(2 * 2),
      columns_(2) {}

void FlexGrid::SetRows(int rows) {
    // Fewer rows than FixedRows, or a negative count, raises 380; the same count changes nothing.
    if (rows < fixed_rows_ || rows < 0) throw InvalidPropertyValue();
    if (rows == Rows()) return;
    // Because storage is row-major, adding or removing rows only appends or cuts at the end, so
    // every surviving cell keeps its place.
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols_);
    // Grown past its room, the grid keeps room to go on: a sale shown in
    // one go (a start, a recall) is followed by its next items, and a row
    // more would otherwise move every cell of a long sale again.
    if (cells > texts_.capacity()) texts_.reserve(std::max(cells + cells / 4, 2 * texts_.capacity()));
    texts_.resize(cells);
    // Colours of the cells cut off go with them; surviving cells keep their flat index, so no
    // remapping is needed.
    std::erase_if(colors_, [cells](const auto& colored) { return colored.first >= cells; });
    // A grid emptied after a long sale does not keep that sale's room.
    if (cells < texts_.capacity() / 4) {
        texts_.shrink_to_fit();
    }
    rows_ = rows;
    // This runs after rows_ is set because it clamps against Rows(); it may announce CurrentCell
    // or TopIndex before GridLayout is announced.
    ClampCurrentCell();
    Changed(Property::GridLayout);
}

// Each row's cells move to their places in rows of the new width.
void FlexGrid::SetCols(int cols) {
    if (cols < fixed_cols_ || cols < 0) throw InvalidPropertyValue();
    if (cols == cols_) return;
    const auto old_width = static_cast<std::size_t>(cols_);
    const auto width = static_cast<std::size_t>(cols);
    const std::size_t kept = std::min(old_width, width);
    // Unlike SetRows, a width change moves every cell, so the texts are rebuilt into a fresh
    // vector.
    std::vector<std::string> texts(static_cast<std::size_t>(rows_) * width);
    for (std::size_t row = 0; row < static_cast<std::size_t>(rows_); ++row) {
        // Moving empties the old strings, and texts_ is replaced below anyway.
        for (std::size_t col = 0; col < kept; ++col) texts[row * width + col] = std::move(texts_[row * old_width + col]);
    }
    std::unordered_map<std::size_t, Color> colors;
    for (const auto& [cell, color] : colors_) {
        // For example, going from 3 to 5 columns, cell 7 (row 2, column 1) becomes 2 * 5 + 1 = 11;
        // cells in dropped columns lose their colour.
        if (cell % old_width < kept) colors[cell / old_width * width + cell % old_width] = color;
    }
    texts_ = std::move(texts);
    colors_ = std::move(colors);
    cols_ = cols;
    // New columns get Column's default width and alignment.
    columns_.resize(width);
    ClampCurrentCell();
    Changed(Property::GridLayout);
}

void FlexGrid::SetFixedRows(int fixed_rows) {
    if (fixed_rows < 0 || fixed_rows > Rows()) throw InvalidPropertyValue();
    if (fixed_rows == fixed_rows_) return;
    fixed_rows_ = fixed_rows;
    ClampCurrentCell();
    Changed(Property::GridLayout);
}

void FlexGrid::SetFixedCols(int fixed_cols) {
    if (fixed_cols < 0 || fixed_cols > cols_) throw InvalidPropertyValue();
    if (fixed_cols == fixed_cols_) return;
    fixed_cols_ = fixed_cols;
    ClampCurrentCell();
    Changed(Property::GridLayout);
}

// The current cell and the top row stay inside the grid when it shrinks.
void FlexGrid::ClampCurrentCell() {
    const int old_row = row_;
    const int old_col = col_;
    // The max with 0 keeps clamp's bounds in order on an empty grid, where Row and Col go to 0
    // although no cell exists.
    row_ = std::clamp(row_, 0, std::max(Rows() - 1, 0));
    col_ = std::clamp(col_, 0, std::max(cols_ - 1, 0));
    if (row_ != old_row || col_ != old_col) Changed(Property::CurrentCell);
    // TopRow is kept among the scrollable rows; with none, it rests at FixedRows.
    const int top = std::clamp(top_row_, fixed_rows_, std::max(Rows() - 1, fixed_rows_));
    if (top != top_row_) {
        top_row_ = top;
        Changed(Property::TopIndex);
    }
}

std::size_t FlexGrid::CellIndex(int row, int col) const {
    // Row and column are checked separately, because a column past the edge could still give a
    // flat index inside the vector.
    if (row < 0 || row >= Rows() || col < 0 || col >= cols_) throw InvalidPropertyArrayIndex();
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
}

// The reference points into texts_ and may go stale when Rows or Cols change.
const std::string& FlexGrid::TextMatrix(int row, int col) const { return texts_[CellIndex(row, col)]; }

void FlexGrid::SetTextMatrix(int row, int col, std::string text) {
    std::string& cell = texts_[CellIndex(row, col)];
    if (cell == text) return;
    cell = std::move(text);
    Changed(Property::Cells);
}

void FlexGrid::SetRow(int row) {
    if (row < 0 || row >= Rows()) throw InvalidRow();
    if (row == row_) return;
    row_ = row;
    Changed(Property::CurrentCell);
}

void FlexGrid::SetCol(int col) {
    if (col < 0 || col >= cols_) throw InvalidCol();
    if (col == col_) return;
    col_ = col;
    Changed(Property::CurrentCell);
}

void FlexGrid::SetCellBackColor(Color color) {
    const std::size_t cell = CellIndex(row_, col_);
    // Comparing through CellBackColorAt makes setting 0 on an uncoloured cell a no-change.
    if (CellBackColorAt(row_, col_) == color) return;
    // Since 0 means the grid's BackColor, it is kept by removing the entry rather than storing 0.
    if (color == 0) {
        colors_.erase(cell);
    } else {
        colors_[cell] = color;
    }
    Changed(Property::Cells);
}

Color FlexGrid::CellBackColorAt(int row, int col) const {
    const std::size_t cell = CellIndex(row, col);
    const auto colored = colors_.find(cell);
    return colored == colors_.end() ? 0 : colored->second;
}

void FlexGrid::CheckCol(int col) const {
    if (col < 0 || col >= cols_) throw InvalidPropertyArrayIndex();
}

int FlexGrid::ColWidth(int col) const {
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].width;
}

void FlexGrid::SetColWidth(int col, int width) {
    CheckCol(col);
    if (width < 0) throw InvalidPropertyValue();
    columns_[static_cast<std::size_t>(col)].width = width;
    Changed(Property::GridLayout);
}

int FlexGrid::ColAlignment(int col) const {
    CheckCol(col);
    return columns_[static_cast<std::size_t>(col)].alignment;
}

void FlexGrid::SetColAlignment(int col, int alignment) {
    CheckCol(col);
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral) throw InvalidPropertyValue();
    columns_[static_cast<std::size_t>(col)].alignment = alignment;
    Changed(Property::GridLayout);
}

void FlexGrid::SetTopRow(int row) {
    // Any existing row is accepted and then clamped: with one fixed row, 0 becomes 1. On an empty
    // grid, row 0 is also accepted.
    if (row < 0 || row >= std::max(Rows(), 1)) throw InvalidRow();
    row = std::clamp(row, fixed_rows_, std::max(Rows() - 1, fixed_rows_));
    if (row == top_row_) return;
    top_row_ = row;
    Changed(Property::TopIndex);
}

void FlexGrid::Clear() {
    // Cells are emptied in place, so the vector keeps its size and room; a Cells change is
    // announced even if the grid was already empty.
    for (std::string& text : texts_) text = std::string();
    colors_.clear();
    Changed(Property::Cells);
}

// The arrow keys move the current cell within the scrollable cells.
void FlexGrid::HandleKey(int key_code, int shift) {
    (void)shift;
    int row = row_;
    int col = col_;
    switch (key_code) {
        case vbKeyUp: --row; break;
        case vbKeyDown: ++row; break;
        case vbKeyLeft: --col; break;
        case vbKeyRight: ++col; break;
        default: return;
    }
    // A move into a fixed heading or off the edge is ignored: with one fixed row, Up from row 1
    // stays put.
    if (row < fixed_rows_ || row >= Rows() || col < fixed_cols_ || col >= cols_) return;
    // SetRow and SetCol each announce CurrentCell if their own value changes.
    SetRow(row);
    SetCol(col);
}

std::optional<std::string> FlexGrid::PropertyText(std::string_view property) const {
    auto is = [property](std::string_view name) { return EqualsIgnoringCase(property, name); };
    if (is("Rows")) return std::to_string(Rows());
    if (is("Cols")) return std::to_string(cols_);
    if (is("FixedRows")) return std::to_string(fixed_rows_);
    if (is("FixedCols")) return std::to_string(fixed_cols_);
    if (is("Row")) return std::to_string(row_);
    if (is("Col")) return std::to_string(col_);
    if (is("TopRow")) return std::to_string(top_row_);
    // Guarded because Text on an empty grid would raise 381; an empty grid reads as no text and
    // colour 0.
    if (is("Text")) return Rows() > 0 && cols_ > 0 ? Text() : std::string();
    if (is("CellBackColor")) {
        if (Rows() == 0 || cols_ == 0) return std::string("0");
        return std::to_string(static_cast<std::int32_t>(CellBackColor()));
    }
    // Names that are not the grid's own fall through to Control's lookup.
    return Control::PropertyText(property);
}

}  // namespace forms
