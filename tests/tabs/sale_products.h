// Products for the tests that ring sales up key by key.
#pragma once

#include <string>

#include "platform/basic/rounding.h"
#include "platform/db/database.h"

namespace sale_test {

// Adds one Products row: the fields are set between AddNew and Update, price1 and price2 are
// stored as Currency through CCur, and the VAT, preset and scale flags are stored as given.
inline void AddProduct(db::Database& veldo, double id, const char* name, double price1, double price2, bool vat,
                       bool preset, bool scale) {
  db::Recordset products = veldo.OpenRecordset("Products");
  products.AddNew();
  products.SetField("PRODUCTID", id);
  products.SetField("ProductName", std::string(name));
  products.SetField("price1", basic::Variant(basic::CCur(price1)));
  products.SetField("price2", basic::Variant(basic::CCur(price2)));
  products.SetField("preset_item", preset);
  products.SetField("VAT", vat);
  products.SetField("scale_item", scale);
  products.Update();
}

}  // namespace sale_test
