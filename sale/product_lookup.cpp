/*
 * Reads Products rows into SaleProduct values and converts each field leniently: a Yes/No field is
 * true only when its text is "True", and a Null or unreadable number reads as 0. ProductFinder
 * opens a row finder on one key field, fetching the fields in ProductField order, and Find turns
 * the first matching row into a SaleProduct. FindProductByNumber and FindProductByName open a new
 * finder on each call, while ProductsByNumber keeps one finder for every call of the function it
 * returns.
 */
#include "sale/product_lookup.h"

#include <array>
#include <memory>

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
  // Like Number: a Null or unreadable price reads as a default Currency instead of failing the
  // look-up.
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
  // The negated test also turns NaN into 0, and an out-of-range value reads as 0 instead of
  // wrapping: a kp of 40000 or a prep of 300 each become 0.
  if (!(number >= low && number <= high)) return 0;
  return static_cast<Whole>(number);
}

// The fields a sale reads of a product, in the order ProductOf takes them.
enum ProductField : std::size_t {
  // Each enumerator indexes both kProductFields and row.Field, so the two lists must keep the same
  // order; kFieldCount sizes the array.
  kNumber, kName, kPrice1, kPrice2, kPreset, kScale, kPriceEmbedded, kWeightEmbedded, kSerialNumber, kVat,
  kKitchenPrinter, kMainStockItem, kRatio2, kStockOnHand, kPrep1, kPrep2, kPrep3, kPrep4, kFieldCount
};
constexpr std::array<std::string_view, kFieldCount> kProductFields = {
    "PRODUCTID", "ProductName", "price1", "price2", "preset_item", "scale_item", "price_embedded",
    "weight_embedded", "serial_num", "VAT", "kp", "main_stk_item", "ratio2", "soh",
    "prep1", "prep2", "prep3", "prep4"};

SaleProduct ProductOf(const db::RowFinder& row) {
  SaleProduct product;
  product.PRODUCTID = Number(row.Field(kNumber));
  product.ProductName = row.Field(kName).ToString();
  product.price1 = Money(row.Field(kPrice1));
  product.price2 = Money(row.Field(kPrice2));
  product.preset_item = YesNo(row.Field(kPreset));
  product.scale_item = YesNo(row.Field(kScale));
  product.price_embedded = YesNo(row.Field(kPriceEmbedded));
  product.weight_embedded = YesNo(row.Field(kWeightEmbedded));
  product.serial_num = YesNo(row.Field(kSerialNumber));
  product.VAT = YesNo(row.Field(kVat));
  product.kp = WholeNumber<std::int16_t>(row.Field(kKitchenPrinter), -32768, 32767);
  product.main_stk_item = Number(row.Field(kMainStockItem));
  product.ratio2 = static_cast<float>(Number(row.Field(kRatio2)));
  product.soh = static_cast<float>(Number(row.Field(kStockOnHand)));
  // The four prep fields sit next to each other from kPrep1, so kPrep1 + n reaches prep1 through
  // prep4.
  for (std::size_t n = 0; n < product.prep.size(); ++n) {
    product.prep[n] = WholeNumber<std::uint8_t>(row.Field(kPrep1 + n), 0, 255);
  }
  return product;
}

// The first product in table order whose `key` is `value`.
class ProductFinder {
 public:
  ProductFinder(db::Database& veldo, std::string_view key)
      : rows_(veldo.OpenRowFinder("Products", key, kProductFields)) {}

  std::optional<SaleProduct> Find(const basic::Variant& value) {
    if (!rows_.Find(value)) return std::nullopt;
    return ProductOf(rows_);
  }

 private:
  db::RowFinder rows_;
};

}  // namespace

std::string SaleProduct::NumberText() const { return basic::NumberText(PRODUCTID); }

basic::Currency SaleProduct::Price(std::string_view price_field) const {
  // Any name other than "price2", such as "" or "price3", gives price1.
  return price_field == "price2" ? price2 : price1;
}

std::optional<SaleProduct> FindProductByNumber(db::Database& veldo, double number) {
  return ProductFinder(veldo, "PRODUCTID").Find(basic::Variant(number));
}

std::function<std::optional<SaleProduct>(double number)> ProductsByNumber(db::Database& veldo) {
  // Shared ownership lets every copy of the returned function use this one finder, and keeps it
  // alive while any copy exists.
  auto finder = std::make_shared<ProductFinder>(veldo, "PRODUCTID");
  return [finder](double number) { return finder->Find(basic::Variant(number)); };
}

std::optional<SaleProduct> FindProductByName(db::Database& veldo, const std::string& name) {
  return ProductFinder(veldo, "ProductName").Find(basic::Variant(name));
}
