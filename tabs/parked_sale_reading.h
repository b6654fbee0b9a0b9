// The one reading of a parked sale's lines. A parked sale comes from a
// shared folder any PC of the shop can write, so before a till takes it on,
// its lines are rung up again through the keys' own decisions
// (sale/sale_so_far.h): each line stands only where the key that writes
// such a line would have written it after the lines before it, and counts
// as that key counts it, and is written out as that key writes it. What is
// left to this reading is what the input itself must be: no control
// character, amounts and quantities a line can carry, an amount due within
// the counter's cap after every line. The VAT and the item count are the
// ring-up's; the file's own running lines are only checked, never taken.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/guarded_keys.h"
#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "sale/product_lookup.h"
#include "sale/sale_so_far.h"
#include "tabs/recalled_grid_rows.h"
#include "tender/booked_rows_rule.h"

struct ParkedSaleRules {
  // The product of a number; nothing when there is none.
  std::function<std::optional<SaleProduct>(double number)> find_product;
  basic::Currency vat_rate;  // in percent
  // Descriptions of tender lines and what only follows a tender.
  std::vector<std::string> tender_words;
  // The percentages of %DISC1 and %DISC2.
  double disc1_percentage = 0;
  double disc2_percentage = 0;
  // TAKE AWAY sells at level 2 (the take-away price option).
  bool take_away_price2 = false;
  // The clerk the recalled sale goes on for: its lines are written as his.
  std::int16_t clerk = 0;
};

// The sale's figures are those the keys gave its lines.
struct ParkedSaleReading : SaleFigures {
  // Empty when every line passes; else what is wrong, naming the line
  // ("line 3: a tender line").
  std::string refusal;

  RecalledGridRows rows;
  int next_grid_row = 1;

  // The guarded keys the lines were made with: for each, the keys any one
  // of which could have made it (a percentage may be %DISC1's or the %
  // Discount key's).
  std::vector<std::vector<GuardedKey>> keys_used;
  // The sale as this till's SALE.NEW holds it once recalled: the lines read,
  // with the running VAT and ITEMS lines the ring-up writes worked out.
  std::string sale_new_text;
  // A refund or a price override: the keys that give them want a clerk.
  bool needs_clerk = false;
  // The sale's voids and refunds, which the recall books, where the rule of
  // booked rows finds them in `sale_new_text` (tender/booked_rows_rule.h).
  std::vector<BookedLines> booked_rows;
};

// Reads the lines; the rows start at `first_row`.
ParkedSaleReading ReadParkedSaleLines(const std::vector<SaleRecord>& records, const ParkedSaleRules& rules,
                                      int first_row = 1);

// The parked sale's file read whole: every line a whole sale line (the last
// one ended too), at least one, none a receipt-number line (a close), then
// ReadParkedSaleLines. A file that is no sale file says "damaged" and
// `damaged` is set.
struct ParkedSaleFileReading {
  bool damaged = false;
  ParkedSaleReading reading;
};
ParkedSaleFileReading ReadParkedSaleFile(std::string_view content, const ParkedSaleRules& rules, int first_row = 1);

// The name a password prompt shows for a guarded key.
std::string_view GuardedKeyName(const GuardedKey& key);
