// The last item of the sale as CORR finds it on the grid, with its product.
#pragma once

#include <string>

#include "platform/basic/currency.h"
#include "sale/product_lookup.h"

struct ItemReversal {
  std::string code;      // the product number as the item row shows it
  std::string name;      // the item row's description
  float quantity = 0;    // the item row's quantity
  // The line amount stands on the "@" unit-price row under the item row.
  bool unit_price_row = false;
  std::string unit_price_text;
  // Preparation or text lines stood below the item.
  bool text_lines_below = false;
  basic::Currency amount;  // the line amount the grid shows
  SaleProduct product;
};
