// Helpers for the sale screen's load tests: rows of the fresh databases set
// as a test needs them.
#pragma once

#include <string>

#include "platform/basic/variant.h"
#include "platform/db/database.h"

namespace sale_screen_test {

// Sets one field of the row at `position` (counted from 0) of a table.
inline void SetField(db::Database& database, const char* table, int position, const char* field,
                     const basic::Variant& value) {
  db::Recordset rows = database.OpenRecordset(table);
  rows.SetAbsolutePosition(position);
  rows.Edit();
  rows.SetField(field, value);
  rows.Update();
}

struct Product {
  double id;
  std::string name;
  basic::Variant photo = basic::Variant("NONE");
  basic::Variant colour = basic::Variant(std::int32_t{0x00C0FF});
};

inline void AddProduct(db::Database& veldo, const Product& product) {
  db::Recordset products = veldo.OpenRecordset("Products");
  products.AddNew();
  products.SetField("PRODUCTID", product.id);
  products.SetField("ProductName", product.name);
  products.SetField("photo", product.photo);
  products.SetField("Button_color", product.colour);
  products.Update();
}

inline basic::Variant ProductField(db::Database& veldo, double id, const char* field) {
  db::Recordset products = veldo.OpenRecordset("Products");
  products.FindFirst("PRODUCTID", db::CompareOp::Like, basic::Variant(id));
  return products.NoMatch() ? basic::Variant() : products.Field(field);
}

}  // namespace sale_screen_test
