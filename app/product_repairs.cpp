#include "app/product_repairs.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kProducts = "Products";

// In the order they are repaired.
constexpr std::string_view kRepairedFields[] = {
    "z2qtyP1",     "z2qtyP2",        "prep1",      "prep2",         "prep3",        "prep4",
    "prep5",       "reorder_min",    "reorder_max", "qty_sold_p3",  "sales_today_p3", "z2sales_p3",
    "price_or",    "price_or_qty",   "subsidy_price", "subsidy_percent", "free_per_day",
};

// The repaired fields this table has, quoted for SQL. Names come from the
// list above, never from input.
std::vector<std::string> QuotedFieldsPresent(db::Database& veldo) {
  std::vector<std::string> quoted;
  for (std::string_view field : kRepairedFields) {
    if (veldo.HasField(kProducts, field)) quoted.push_back("\"" + std::string(field) + "\"");
  }
  return quoted;
}

// One read of the table that stops at the first product with a Null among
// the fields.
bool AnyFieldNull(db::Database& veldo, const std::vector<std::string>& quoted) {
  std::string any_null;
  for (const std::string& field : quoted) any_null += (any_null.empty() ? "" : " OR ") + field + " IS NULL";
  return veldo.AnyRow(kProducts, any_null);
}

}  // namespace

long long RepairProductNumberFields(db::Database& veldo) {
  if (!veldo.HasTable(kProducts)) return 0;
  const std::vector<std::string> quoted = QuotedFieldsPresent(veldo);
  if (quoted.empty()) return 0;
  // Every start but the first after an upgrade finds nothing to repair: it
  // reads the table once instead of once a field, and writes nothing, so
  // the files stay as a sound end will record them.
  if (!AnyFieldNull(veldo, quoted)) return 0;
  // Products alone: the file's own log keeps it whole.
  db::Transaction transaction(veldo, db::TransactionSpan::kOneFile);
  long long repaired = 0;
  for (const std::string& field : quoted) {
    // 0 is 0 in every stored form.
    repaired += veldo.Execute("UPDATE main.\"Products\" SET " + field + " = 0 WHERE " + field + " IS NULL");
  }
  transaction.Commit();
  return repaired;
}
