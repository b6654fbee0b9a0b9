// The one reading of a parked sale's lines. A parked sale comes from a
// shared folder any PC of the shop can write, so before a till takes it on,
// each line passes the check the key that writes such a line makes at the
// counter, and the sale's figures are worked out from the lines the way
// ringing them up works them out:
// - an item line names a product by the product-number rule; a unit price
//   none of the product's price levels gives is a price override (PRICE O/R's
//   limits, right and guard); a line taking money back is a void (the VOID
//   key's rule of what the sale holds) or a refund, under that key's right
//   and guard, and counted as one;
// - a discount line is what a discount key gives on an earlier line of the
//   sale (its limits and guard) and never takes the amount due below zero;
// - CORR's lines take back the last item once;
// - marker, text and information lines carry no amount, no text holds a
//   control character, and no line is a tender (by its description,
//   whatever its code): a till parks no sale once a tender was applied;
// - the VAT is the ring-up's, and a VAT line of the file that disagrees with
//   it by more than a cent refuses the file; the file's figure is never taken;
// - the amount due stays within the counter's cap after every line.
// The check of a recall and the sale shown are both this one reading.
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

struct ParkedSaleRules {
  // The product of a number; nothing when there is none.
  std::function<std::optional<SaleProduct>(double number)> find_product;
  basic::Currency vat_rate;  // in percent
  // Descriptions of tender lines and what only follows a tender.
  std::vector<std::string> tender_words;
  // The percentages of %DISC1 and %DISC2.
  double disc1_percentage = 0;
  double disc2_percentage = 0;
};

struct RecalledGridRow {
  int row = 0;
  std::array<std::string, 4> cells;  // CODE, DESCRIPTION, QTY, PRICE
};

struct ParkedSaleReading {
  // Empty when every line passes; else what is wrong, naming the line
  // ("line 3: a tender line").
  std::string refusal;

  std::vector<RecalledGridRow> rows;
  int next_grid_row = 1;
  basic::Currency balance_due;
  basic::Currency sale_vat;
  std::int16_t sale_item_count = 0;
  std::uint8_t void_count = 0;
  basic::Currency void_amount;  // negative, as the void lines show it
  std::uint8_t refund_count = 0;
  basic::Currency refund_amount;  // negative

  // The guarded keys the lines were made with: for each, the keys any one
  // of which could have made it (a percentage may be %DISC1's or the %
  // Discount key's).
  std::vector<std::vector<GuardedKey>> keys_used;
  // A refund or a price override: the keys that give them want a clerk.
  bool needs_clerk = false;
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
