#include "app/product_repairs.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kProducts = "Products";

// In the order they are repaired.
constexpr std::string_view kRepairedFields[] = {
    "z2qtyP1",     "z2qtyP2",        "prep1",      "prep2",         "prep3",        "prep4",
    "prep5",       "reorder_min",    "reorder_max", "qty_sold_p3",  "sales_today_p3", "z2sales_p3",
    "price_or",    "price_or_qty",   "subsidy_price", "subsidy_percent", "free_per_day",
};

}  // namespace

long long RepairProductNumberFields(db::Database& veldo) {
  if (!veldo.HasTable(kProducts)) return 0;
  long long repaired = 0;
  db::Transaction transaction(veldo);
  for (std::string_view field : kRepairedFields) {
    if (!veldo.HasField(kProducts, field)) continue;
    // Names from the list above, never from input; 0 is 0 in every stored form.
    const std::string quoted = "\"" + std::string(field) + "\"";
    repaired += veldo.Execute("UPDATE main.\"Products\" SET " + quoted + " = 0 WHERE " + quoted + " IS NULL");
  }
  transaction.Commit();
  return repaired;
}
