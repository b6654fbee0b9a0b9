#include "tender/product_posting.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/veldo_tables.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "sale/sale_so_far.h"
#include "tender/combo_stock.h"
#include "tender/money_field.h"

namespace {

constexpr float kQuantityLimit = 99999999.0f;
constexpr int kComboSlots = 6;

enum class LineKind { kPriceList, kOverride, kOpenPrice };

// By the mark the key wrote after the product's name, never by a name that
// merely holds its text.
LineKind KindOf(const db::Recordset& product, const SaleRecord& line) {
  if (!product.Field("preset_item").ToBool()) return LineKind::kOpenPrice;
  return MarkedOverride(line.description) ? LineKind::kOverride : LineKind::kPriceList;
}

float SingleField(const db::Recordset& row, const char* field) {
  return static_cast<float>(row.Field(field).ToDouble());
}

std::int16_t WholeUnits(float quantity) {
  if (!(std::fabs(quantity) < 32767.0f)) return quantity < 0 ? -32768 : 32767;
  return basic::CInt(static_cast<double>(quantity));
}

bool KeepsOwnStock(const db::Recordset& product) {
  return product.Field("main_stk_item").ToDouble() == product.Field("PRODUCTID").ToDouble();
}

// Own stock: soh less quantity x ratio2, worked in double precision.
void DeductOwnStock(const StockPosting& posting, db::Recordset& product, float quantity, bool rounded) {
  const double deduction = static_cast<double>(quantity) * product.Field("ratio2").ToDouble();
  double soh = product.Field("soh").ToDouble() - deduction;
  if (rounded) soh = basic::Round(soh, 3);
  product.SetField("soh", static_cast<float>(soh));
  AppendStockMove(posting, product.Field("PRODUCTID").ToDouble(), basic::NumberText(deduction));
}

// A weighed line of exactly one unit carries its weight only in its amount.
float WeighedQuantity(const db::Recordset& product, float quantity, basic::Currency amount) {
  if (!product.Field("scale_item").ToBool()) return quantity;
  const bool one_sold = quantity == 1.0f && amount > basic::Currency();
  const bool one_returned = quantity == -1.0f && amount < basic::Currency();
  const basic::Currency price1 = MoneyField(product, "price1");
  // Without a price there is no weight to work out: the quantity stays.
  if ((!one_sold && !one_returned) || price1 == basic::Currency()) return quantity;
  return static_cast<float>(basic::Round(amount.ToDouble() / price1.ToDouble(), 3));
}

// The amount the line shows: the follow-on line's total under a quantity
// other than 1, else the line's own amount.
basic::Currency ShownLineAmount(const ProductLine& line) {
  return line.follow_on ? line.follow_on->amount : line.line->amount;
}

// The sales total takes the amount the sale line shows, never the quantity
// priced again, so product, group and takings totals agree to the cent.
basic::Currency PostPriceList(const StockPosting& posting, db::Recordset& product, float& quantity,
                              const ProductLine& line) {
  const basic::Currency amount = ShownLineAmount(line);
  quantity = WeighedQuantity(product, quantity, amount);
  const bool level2 = MarkedLevel2(line.line->description) || line.price2_in_effect;
  const char* counter = level2 ? "qty_sold_P2" : "qty_sold_P1";
  const char* sales = level2 ? "sales_today_p2" : "sales_today";
  product.SetField(counter, SingleField(product, counter) + quantity);
  product.SetField(sales, basic::Round(MoneyField(product, sales) + amount, 2));
  if (KeepsOwnStock(product)) DeductOwnStock(posting, product, quantity, true);
  return amount;
}

basic::Currency PostOverride(const StockPosting& posting, db::Recordset& product, float quantity,
                             const ProductLine& line) {
  if (KeepsOwnStock(product)) DeductOwnStock(posting, product, quantity, false);
  const basic::Currency amount = ShownLineAmount(line);
  product.SetField("price_or_qty", SingleField(product, "price_or_qty") + quantity);
  product.SetField("price_or", MoneyField(product, "price_or") + amount);
  return amount;
}

basic::Currency PostOpenPrice(db::Recordset& product, const ProductLine& line) {
  const basic::Currency amount = ShownLineAmount(line);
  product.SetField("qty_sold_P1", SingleField(product, "qty_sold_P1") + 1.0f);
  product.SetField("sales_today", basic::Round(MoneyField(product, "sales_today") + amount, 2));
  return amount;
}

void ResetCounterPastLimit(db::Recordset& product, const char* counter) {
  if (SingleField(product, counter) > kQuantityLimit) product.SetField(counter, 0.0f);
}

// What the product's row says of the stock of other products. The posting
// never writes these fields, so they are read with the row, before its
// update makes it stale.
struct StockLinks {
  bool combo = false;        // a combo taking its components from stock
  double product_id = 0;
  double main_item = 0;      // the product whose stock it takes, when not its own
  float amt_to_deduct = 0;
};

StockLinks StockLinksOf(const db::Recordset& product) {
  return {product.Field("link_plu_active").ToBool() && product.Field("prod_item").ToString() == "False",
          product.Field("PRODUCTID").ToDouble(), product.Field("main_stk_item").ToDouble(),
          SingleField(product, "amt_to_deduct")};
}

void DeductCombos(const StockPosting& posting, const db::Recordset& product, bool combo, float quantity) {
  if (!combo) return;
  for (int slot = 1; slot <= kComboSlots; ++slot) {
    const std::string minus = "combo" + std::to_string(slot) + "_minus";
    if (product.Field(minus).ToDouble() > 0) DeductComboStock(posting, product, slot, quantity);
  }
}

void DeductLinkedStock(const StockPosting& posting, const StockLinks& links, float quantity) {
  if (links.main_item == links.product_id) return;
  const float deduction = links.amt_to_deduct * quantity;
  db::Recordset stock_items = posting.veldo.OpenRecordset(kProductsTable, kPostedProductFields);
  stock_items.FindFirst("ProductID", db::CompareOp::Like, basic::Variant(links.main_item));
  if (stock_items.NoMatch()) return;
  stock_items.Edit();
  stock_items.SetField("soh", SingleField(stock_items, "soh") - deduction);
  stock_items.Update();
  AppendStockMove(posting, stock_items.Field("PRODUCTID").ToDouble(), basic::NumberText(deduction));
}

}  // namespace

bool TakesFollowOnAmount(const SaleRecord& line) { return line.quantity != 1.0f; }

PostedLine PostProductLine(const StockPosting& posting, db::Recordset& product, const ProductLine& line) {
  PostedLine posted;
  posted.group_number = static_cast<std::int16_t>(product.Field("group_number").ToLong());
  posted.groupb_num = static_cast<std::int16_t>(product.Field("groupb_num").ToLong());
  posted.whole_units = WholeUnits(line.line->quantity);
  float quantity = line.line->quantity;
  product.Edit();
  switch (KindOf(product, *line.line)) {
    case LineKind::kPriceList:
      posted.line_amount = PostPriceList(posting, product, quantity, line);
      break;
    case LineKind::kOverride:
      posted.line_amount = PostOverride(posting, product, quantity, line);
      break;
    case LineKind::kOpenPrice:
      posted.line_amount = PostOpenPrice(product, line);
      break;
  }
  ResetCounterPastLimit(product, "qty_sold_P1");
  ResetCounterPastLimit(product, "qty_sold_P2");
  const StockLinks links = StockLinksOf(product);
  product.Update();
  DeductCombos(posting, product, links.combo, quantity);
  DeductLinkedStock(posting, links, quantity);
  return posted;
}
