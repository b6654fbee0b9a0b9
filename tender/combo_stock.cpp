/*
 * Takes one combo component of a sold product from stock. When that component has link_plu_active
 * set, it also takes that component's own six slots, one level further down. Each deduction rounds
 * soh to three decimals, saves the row and appends a stock move through the shared StockPosting.
 * One Products record set is reused for every lookup, so the component's slots are copied out
 * before the set moves to other rows.
 */
#include "tender/combo_stock.h"

#include <array>
#include <string>

#include "common/veldo_tables.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"

namespace {

constexpr int kComboSlots = 6;

std::string ComboPlu(int slot) { return "combo_plu" + std::to_string(slot); }
std::string ComboMinus(int slot) { return "combo" + std::to_string(slot) + "_minus"; }

float SingleField(const db::Recordset& row, const std::string& field) {
  return static_cast<float>(row.Field(field).ToDouble());
}

// FindFirst with Like on ProductID; NoMatch afterwards tells whether a row was found.
bool FindProduct(db::Recordset& products, double number) {
  products.FindFirst("ProductID", db::CompareOp::Like, basic::Variant(number));
  return !products.NoMatch();
}

// soh := (soh - deduction) rounded to 3 decimals, saved and reported.
void Deduct(const StockPosting& posting, db::Recordset& product, float deduction) {
  const float soh = SingleField(product, "soh");
  product.Edit();
  product.SetField("soh", basic::Round(soh - deduction, 3));
  product.Update();
  AppendStockMove(posting, product.Field("PRODUCTID").ToDouble(), basic::NumberText(deduction));
}

}  // namespace

void DeductComboStock(const StockPosting& posting, const db::Recordset& sold, int slot, float quantity) {
  const double component_number = sold.Field(ComboPlu(slot)).ToDouble();
  // The quantity of this component taken per unit of the sold product.
  const float per_unit = SingleField(sold, ComboMinus(slot));
  db::Recordset products = posting.veldo.OpenRecordset(kProductsTable);
  if (!FindProduct(products, component_number)) return;
  Deduct(posting, products, per_unit * quantity);
  if (!products.Field("link_plu_active").ToBool()) return;

  // Every slot of the component is read before any target row is touched.
  std::array<double, kComboSlots> targets{};
  std::array<float, kComboSlots> factors{};
  for (int k = 1; k <= kComboSlots; ++k) {
    targets[k - 1] = products.Field(ComboPlu(k)).ToDouble();
    // E.g. 2 components per combo times 0.5 of a target per component gives 1 target per combo
    // sold.
    factors[k - 1] = per_unit * SingleField(products, ComboMinus(k));
  }
  for (int k = 0; k < kComboSlots; ++k) {
    // Targets that are missing, or whose factor is zero, negative or NaN, are skipped; this level
    // does not look further down.
    if (!FindProduct(products, targets[k]) || !(factors[k] > 0)) continue;
    Deduct(posting, products, factors[k] * quantity);
  }
}
