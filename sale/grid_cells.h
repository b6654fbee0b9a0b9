// The row a sale line shows as when a sale is read again (the recall, the
// start): one view of the lines, as the keys show them at the counter.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/sale_record.h"

// The CODE, DESCRIPTION, QTY and PRICE cells: a product's number alone shows
// in CODE (the sale file's own rows, numbered 0 and below, show none), and
// CORR's reversed line shows only its text and amount, as CORR shows it.
std::array<std::string, 4> GridCellsOf(const SaleRecord& line, bool reversed = false);
// The same cells seen in place: CODE and DESCRIPTION in `line`, QTY and
// PRICE in `quantity` and `price`, which are written over. `code` is the
// line's LineCodeOf, which a long sale's reading has worked out already; its
// rows are made without a text copied per cell.
std::array<std::string_view, 4> GridCellViewsOf(const SaleRecord& line, double code, bool reversed,
                                                std::string& quantity, std::string& price);

// The QTY cell of a line of `quantity` units, appended to `cell`: nothing
// for 0, which a line without units carries.
void AppendQuantityCell(std::string& cell, float quantity);
std::string QuantityCell(float quantity);

// Whether line `n` is the reversed line CORR writes: right after its
// CORRECTION line, or after the copy of the item line that stands between
// them when the item has an "@" line.
bool IsReversedLine(const std::vector<SaleRecord>& lines, std::size_t n);
