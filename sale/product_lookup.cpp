#include "sale/product_lookup.h"

#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"

namespace {

bool YesNo(const basic::Variant& value) { return value.ToString() == "True"; }

// A number field that is Null or cannot be read counts as 0, as the
// agreement acceptance writes it for empty fields.
double Number(const basic::Variant& value) {
  if (value.IsNull()) return 0;
  try {
    return value.ToDouble();
  } catch (const basic::TypeMismatchError&) {
    return 0;
  }
}

basic::Currency Money(const basic::Variant& value) {
  if (value.IsNull()) return basic::Currency();
  try {
    return value.ToCurrency();
  } catch (const basic::TypeMismatchError&) {
    return basic::Currency();
  }
}

template <typename Whole>
Whole WholeNumber(const basic::Variant& value, double low, double high) {
  const double number = Number(value);
  if (!(number >= low && number <= high)) return 0;
  return static_cast<Whole>(number);
}

SaleProduct ProductOf(const db::Recordset& row) {
  SaleProduct product;
  product.PRODUCTID = Number(row.Field("PRODUCTID"));
  product.ProductName = row.Field("ProductName").ToString();
  product.price1 = Money(row.Field("price1"));
  product.price2 = Money(row.Field("price2"));
  product.preset_item = YesNo(row.Field("preset_item"));
  product.scale_item = YesNo(row.Field("scale_item"));
  product.price_embedded = YesNo(row.Field("price_embedded"));
  product.weight_embedded = YesNo(row.Field("weight_embedded"));
  product.serial_num = YesNo(row.Field("serial_num"));
  product.VAT = YesNo(row.Field("VAT"));
  product.kp = WholeNumber<std::int16_t>(row.Field("kp"), -32768, 32767);
  product.main_stk_item = Number(row.Field("main_stk_item"));
  product.ratio2 = static_cast<float>(Number(row.Field("ratio2")));
  product.soh = static_cast<float>(Number(row.Field("soh")));
  const char* prep_fields[] = {"prep1", "prep2", "prep3", "prep4"};
  for (std::size_t n = 0; n < product.prep.size(); ++n) {
    product.prep[n] = WholeNumber<std::uint8_t>(row.Field(prep_fields[n]), 0, 255);
  }
  return product;
}

std::optional<SaleProduct> FirstMatch(db::Database& veldo, const char* field, const basic::Variant& value) {
  db::Recordset rows = veldo.OpenRecordset("Products", {{.field = field, .op = db::CompareOp::Like, .value = value}});
  if (rows.Eof()) return std::nullopt;
  return ProductOf(rows);
}

}  // namespace

std::string SaleProduct::NumberText() const { return basic::NumberText(PRODUCTID); }

basic::Currency SaleProduct::Price(std::string_view price_field) const {
  return price_field == "price2" ? price2 : price1;
}

std::optional<SaleProduct> FindProductByNumber(db::Database& veldo, double number) {
  return FirstMatch(veldo, "PRODUCTID", basic::Variant(number));
}

std::optional<SaleProduct> FindProductByName(db::Database& veldo, const std::string& name) {
  return FirstMatch(veldo, "ProductName", basic::Variant(name));
}
