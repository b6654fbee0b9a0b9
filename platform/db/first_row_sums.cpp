// Totals kept in a table's first row, added to by one statement where the
// stored values are plain: no record set read and written for each key.
#include <limits>
#include <string>

#include "platform/db/database.h"
#include "platform/db/database_state.h"
#include "platform/db/db_error.h"

namespace db {
namespace {

struct Bounds {
  std::int64_t low;
  std::int64_t high;
};

std::optional<Bounds> BoundsOf(JetType type) {
  switch (type) {
    case JetType::Byte: return Bounds{0, 255};
    case JetType::Integer: return Bounds{-32768, 32767};
    case JetType::Long: return Bounds{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case JetType::Currency:
      return Bounds{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    default: return std::nullopt;
  }
}

// The amount as the field stores it, where adding it so is what a record
// set's sum would store.
std::optional<std::int64_t> StoredAmount(JetType type, const basic::Variant& amount) {
  using Kind = basic::Variant::Kind;
  const Kind kind = amount.kind();
  const bool whole = kind == Kind::Byte || kind == Kind::Integer || kind == Kind::Long;
  if (type == JetType::Currency) {
    if (kind == Kind::Currency || whole) return amount.ToCurrency().raw();
    return std::nullopt;
  }
  if (whole) return static_cast<std::int64_t>(amount.ToLong());
  if (kind == Kind::Currency && amount.ToCurrency().raw() % 10000 == 0) return amount.ToCurrency().raw() / 10000;
  return std::nullopt;
}

}  // namespace

bool Database::AddToFirstRow(std::string_view table,
                             const std::vector<std::pair<std::string_view, basic::Variant>>& amounts) {
  const std::shared_ptr<const TableInfo> info = state_->Table(table);
  std::string assignments;
  std::string conditions;
  std::vector<StoredValue> values;
  for (const auto& [field, added] : amounts) {
    const std::optional<int> ordinal = info->Find(field);
    if (!ordinal) return false;
    const JetType type = info->fields[static_cast<std::size_t>(*ordinal)].type;
    const std::optional<Bounds> bounds = BoundsOf(type);
    const std::optional<std::int64_t> stored = StoredAmount(type, added);
    if (!bounds || !stored) return false;
    const std::int64_t amount = *stored;
    const std::string& name = info->quoted_names[static_cast<std::size_t>(*ordinal)];
    // The sum's bounds worked out here, so that SQLite adds nothing that
    // could leave its own range.
    if ((amount > 0 && bounds->high - amount < bounds->low) || (amount < 0 && bounds->low - amount > bounds->high)) {
      return false;
    }
    const std::int64_t low = amount < 0 ? bounds->low - amount : bounds->low;
    const std::int64_t high = amount > 0 ? bounds->high - amount : bounds->high;
    const std::string mark = "?" + std::to_string(values.size() + 1);
    if (!assignments.empty()) assignments += ", ";
    assignments += name + " = " + name + " + " + mark;
    conditions += " AND typeof(" + name + ") = 'integer' AND " + name + " BETWEEN " + "?" +
                  std::to_string(values.size() + 2) + " AND ?" + std::to_string(values.size() + 3);
    values.emplace_back(amount);
    values.emplace_back(low);
    values.emplace_back(high);
  }
  if (values.empty()) return false;
  const std::string sql = "UPDATE " + info->qualified + " SET " + assignments + " WHERE rowid = (SELECT rowid FROM " +
                          info->qualified + " ORDER BY rowid LIMIT 1)" + conditions;
  try {
    return state_->connection.Run(sql, values) == 1;
  } catch (const DbError& error) {
    throw OfTablesFile(*state_, *info, error);
  }
}

}  // namespace db
