// Posting one product line of a closed sale into its Products row: the sold
// quantity and sales total by the line's kind, the product's own stock, its
// combo components and its linked stock item.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "platform/db/recordset.h"
#include "tender/stock_moves.h"

// What the group totals take from a posted product line.
struct PostedLine {
  std::int16_t group_number = 0;
  std::int16_t groupb_num = 0;
  std::int16_t whole_units = 0;  // the quantity as read, to the nearest whole number
  basic::Currency line_amount;
};

struct ProductLine {
  const SaleRecord* line = nullptr;
  // The amount of the follow-on line ("@  " unit price) under a line sold in
  // a quantity above 1, when there is one.
  const SaleRecord* follow_on = nullptr;
  bool price2_in_effect = false;
};

// True when a product line takes its amount from the follow-on line under it
// (and so consumes it): every line sold in a quantity other than 1, whatever
// its kind and sign, shows its total there.
bool TakesFollowOnAmount(const SaleRecord& line);

// The fields of a Products row a posting reads: the set a caller finds the
// row in reads these with it (a product has a hundred fields).
inline constexpr std::string_view kPostedProductFields[] = {
    "PRODUCTID",    "group_number",   "groupb_num",  "preset_item", "scale_item",     "price1",
    "qty_sold_P1",  "qty_sold_P2",    "sales_today", "sales_today_p2", "main_stk_item", "ratio2",
    "soh",          "price_or_qty",   "price_or",    "link_plu_active", "prod_item",    "amt_to_deduct"};

// Posts `line` into `product` (its Products row, found by the caller), then
// the combo and linked-stock deductions. The product's row is saved.
PostedLine PostProductLine(const StockPosting& posting, db::Recordset& product, const ProductLine& line);
