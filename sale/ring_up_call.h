// The values one call of Form1::RingUpItem works with, from the look-up to
// the last line written. Nothing of it outlives the call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "sale/product_lookup.h"

struct RingUpCall {
  // CONFIG.INI, read at the start of every call.
  std::string start_reference;   // START_REFERENCE_FOR_SALE
  std::string print_plu_number;  // PRINT_PLU_NUMBER_ON_RECEIPT

  std::string price_field = "price1";  // "price2" while level 2 is in effect
  std::optional<SaleProduct> product;  // the product found, if any

  // An in-store barcode decoded: 1 on every line written for the item.
  std::uint8_t barcode_flag = 0;
  // The barcode's price, or for a weight barcode its weight in kilograms
  // until the weight is priced.
  basic::Currency barcode_price;
  basic::Currency barcode_weight_kg;

  bool not_allowed = false;         // refused by the barcode check
  bool unknown_barcode = false;     // an in-store prefix without a usable layout
  bool open_price_missing = false;  // an open-price product without a price

  // Worked out while the item is written.
  bool ask_reference = false;       // the reference entry opens once written
  bool quantity_line = false;       // written as a quantity line and its follow-on line
  bool voided = false;              // the item is a VOID line
  bool refunded = false;            // the item is a REFUND line
  basic::Currency line_amount;      // the amount of the item (or follow-on) line
  basic::Currency unit_price;
  std::string pole_text;            // the customer display's line
  std::vector<SaleRecord> records;  // the item's sale lines, in file order
  int first_row = 0;                // the grid row of the first of them
};
