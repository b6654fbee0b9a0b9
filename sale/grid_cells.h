// The row a sale line shows as when a sale is read again (the recall, the
// start): one view of the lines, as the keys show them at the counter.
#pragma once

#include <array>
#include <string>

#include "common/sale_record.h"

// The CODE, DESCRIPTION, QTY and PRICE cells: a product's number alone shows
// in CODE (the sale file's own rows, numbered 0 and below, show none).
std::array<std::string, 4> GridCellsOf(const SaleRecord& line);
