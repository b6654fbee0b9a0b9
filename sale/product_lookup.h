// The Products row that item entry rings up, read once at its look-up: the
// fields the checks and the writing of the item use.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/basic/currency.h"
#include "platform/db/database.h"

struct SaleProduct {
  double PRODUCTID = 0;
  std::string ProductName;
  basic::Currency price1;
  basic::Currency price2;
  // Yes/No fields; a Null reads as False (neither is "True").
  bool preset_item = false;     // fixed price; false: open price
  bool scale_item = false;      // sold by weight or length
  bool price_embedded = false;  // "Use Scale": weighed on the scale
  bool weight_embedded = false; // its in-store barcode carries a weight
  bool serial_num = false;      // asks for a reference text
  bool VAT = false;             // the price includes VAT
  std::int16_t kp = 0;          // kitchen printer 0..5
  double main_stk_item = 0;
  float ratio2 = 0;             // sub units per unit
  float soh = 0;                // stock on hand in sub units
  std::array<std::uint8_t, 4> prep{};  // prep1 .. prep4: food-preparation sets

  // The product number as sale lines and the grid's CODE column carry it.
  std::string NumberText() const;
  // The price of level "price1" or "price2".
  basic::Currency Price(std::string_view price_field) const;
};

// The product numbered `number` ("ProductID Like '<number>'"); nothing when
// there is none.
std::optional<SaleProduct> FindProductByNumber(db::Database& veldo, double number);

// FindProductByNumber for a reading that looks up the products of many
// lines: the look-up made once, kept by the function (and its copies) for
// as long as the reading keeps it.
std::function<std::optional<SaleProduct>(double number)> ProductsByNumber(db::Database& veldo);

// The first product in table order whose name is `name` in any letter case
// ("ProductName Like '<name>'", the name taken literally).
std::optional<SaleProduct> FindProductByName(db::Database& veldo, const std::string& name);
