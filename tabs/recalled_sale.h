// A recalled parked sale as the sale screen shows it: its grid rows, the
// amount due, the VAT and the item count, worked out from the lines of its
// file before anything on the screen changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sale_record.h"
#include "platform/basic/currency.h"

struct RecalledGridRow {
  int row = 0;
  std::array<std::string, 4> cells;  // CODE, DESCRIPTION, QTY, PRICE
};

struct RecalledSale {
  std::vector<RecalledGridRow> rows;
  int next_grid_row = 1;
  basic::Currency balance_due;
  basic::Currency sale_vat;
  std::int16_t sale_item_count = 0;
};

// Rows start at `first_row`; `balance_due` starts from the amount already due
// (0, as no sale is open). `cash_word` is the cash tender's word of this till;
// cash, "CARD" and "VOUCHER" lines pay the sale down. Nothing when an amount
// leaves the range of money or the rows the range of the grid.
std::optional<RecalledSale> RecalledSaleOf(const std::vector<SaleRecord>& records, const std::string& cash_word,
                                           int first_row, basic::Currency balance_due);

// True when every line of a parked sale's file is a whole sale line (the last
// one ended too), there is at least one, none closes a sale, and the sale can
// be shown (RecalledSaleOf): only such a file becomes this till's SALE.NEW.
bool IsSoundParkedSale(std::string_view content, const std::string& cash_word);
