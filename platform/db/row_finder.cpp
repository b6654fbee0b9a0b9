/*
 * Finds one row of a table by its key field. Prepare builds two SELECTs from the table's layout:
 * one compares the key with a bound value and one tests it for Null, each taking the first match
 * by rowid. Find checks that the layout is still current, picks the statement by what the key
 * value converts to, and copies the asked-for columns into row_. Field turns one copied column
 * back into a Variant of its field's type. An empty row_ means no current row, so Prepare and
 * every Find clear it first.
 */
#include "platform/db/row_finder.h"

#include "platform/db/database_state.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_condition.h"

namespace db {

RowFinder::RowFinder(std::shared_ptr<DatabaseState> state, std::string_view table, std::string_view key,
                     std::span<const std::string_view> fields)
    : state_(std::move(state)), table_name_(table), key_name_(key), field_names_(fields.begin(), fields.end()) {
  // Preparing at once means a Yes/No key, or any other error in the table, key or fields, throws
  // when the finder is made rather than at the first Find.
  Prepare();
}

// The SQL of this table's layout; made again after a definition changed.
void RowFinder::Prepare() {
  table_ = state_->Table(table_name_);
  schema_generation_ = state_->schema_generation;
  const FieldInfo& key = table_->Require(key_name_);
  if (key.type == JetType::YesNo) {
    throw DbError(error_code::kInvalidOperation, "A row is not found by the Yes/No field " + key.name);
  }
  key_ordinal_ = key.ordinal;
  ordinals_.clear();
  std::string select = "SELECT ";
  for (const std::string& name : field_names_) {
    const FieldInfo& field = table_->Require(name);
    if (!ordinals_.empty()) select += ", ";
    select += table_->quoted_names[static_cast<std::size_t>(field.ordinal)];
    ordinals_.push_back(field.ordinal);
  }
  // With no fields asked for, the SELECT still needs a column; "1" lets Find tell only whether a
  // row exists.
  if (ordinals_.empty()) select += "1";
  select += " FROM " + table_->qualified + " WHERE ";
  constexpr const char* kFirstInTableOrder = " ORDER BY rowid LIMIT 1";
  find_sql_ = select + ComparisonWithValue(key, CompareOp::Like) + kFirstInTableOrder;
  find_null_sql_ = select + table_->quoted_names[static_cast<std::size_t>(key.ordinal)] + " IS NULL" +
                   kFirstInTableOrder;
  row_.clear();
}

bool RowFinder::Find(const basic::Variant& value) {
  // A generation other than the one seen at Prepare means the layout may have changed, so the SQL,
  // ordinals and table are made again before the look-up.
  if (schema_generation_ != state_->schema_generation) Prepare();
  row_.clear();
  const std::optional<StoredValue> key =
      ToComparable(table_->fields[static_cast<std::size_t>(key_ordinal_)], value);
  if (!key) return false;
  const bool null_key = std::holds_alternative<std::monostate>(*key);
  // Borrowed from the connection's cache and reset when it goes out of scope.
  Statement query = state_->connection.Prepare(null_key ? find_null_sql_ : find_sql_);
  if (!null_key) query.Bind(1, *key);
  if (!query.Step()) return false;
  row_.reserve(ordinals_.size());
  // Column n of the SELECT is the field ordinals_[n], in the order the fields were asked for.
  for (std::size_t n = 0; n < ordinals_.size(); ++n) row_.push_back(query.Column(static_cast<int>(n)));
  return true;
}

basic::Variant RowFinder::Field(std::size_t n) const {
  if (n >= ordinals_.size()) {
    throw DbError(error_code::kItemNotFound, "Field " + std::to_string(n) + " was not asked for.");
  }
  // After a Find that returned false, row_ is empty. With no fields asked for, the check above
  // throws first.
  if (row_.empty()) throw DbError(error_code::kNoCurrentRecord, "No current record.");
  return FromStored(table_->fields[static_cast<std::size_t>(ordinals_[n])], row_[n]);
}

}  // namespace db
