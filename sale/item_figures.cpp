/*
 * Works out a sale's figures for one item: the VAT an item adds, the item count, whether a void
 * leaves the held units non-negative, and a typed or override price checked against its limits.
 */
#include "sale/item_figures.h"

#include "common/amount_limit.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/held_units.h"

basic::Currency VatAfterItem(basic::Currency sale_vat, basic::Currency vat_rate, basic::Currency unit_price,
                             float quantity) {
  // At a rate of 15, 2 units at 115 give 2 * (115 - 100) = 30 added.
  const double divisor = vat_rate.ToDouble() / 100 + 1;
  // Only a rate of -100 gives 0; the VAT is then left unchanged.
  if (divisor == 0) return sale_vat;
  const double price = unit_price.ToDouble();
  const double vat = static_cast<double>(quantity) * (price - price / divisor);
  return basic::CCur(sale_vat.ToDouble() + vat);
}

basic::Currency ContainedVat(basic::Currency amount, basic::Currency vat_rate) {
  // The same divisor written another way: 230 at 15% holds 230 - 200 = 30.
  const double divisor = (vat_rate.ToDouble() + 100) / 100;
  if (divisor == 0) return basic::Currency();
  const double value = amount.ToDouble();
  return basic::CCur(value - value / divisor);
}

std::int16_t ItemCountAfter(std::int16_t item_count, float quantity, bool counts_once) {
  // A line counted once adds or removes exactly one, so a quantity of 2.5 adds 1.
  if (counts_once) return basic::CInt(item_count + (quantity < 0 ? -1.0 : 1.0));
  return basic::CInt(item_count + static_cast<double>(quantity));
}

bool VoidTakesBackOnlyWhatIsHeld(double held_units, float quantity) {
  return UnitsAfter(held_units, quantity) >= 0;
}

basic::Currency TypedPrice(const std::string& typed) {
  // The leading number of the text, rounded to cents half away from zero: "12.345" gives 12.35.
  return basic::RoundHalfAway(basic::CCur(basic::Val(typed)), 2);
}

std::optional<std::string_view> OverridePriceRefusal(std::optional<basic::Currency> price) {
  if (price && *price < basic::Currency()) return "The override price cannot be below 0";
  // A missing price gets this refusal too.
  if (!price || BeyondAmountLimit(*price)) return "The override price is too large";
  return std::nullopt;
}
