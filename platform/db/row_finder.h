// The first row in table order whose key field holds a value, as a record
// set opened on "<key> Like '<value>'" finds it (a text in any letter case,
// a number by its value), reading only the fields asked for.
//
// For a look-up made thousands of times in a row, such as every product of
// a long sale: its SQL is made once, when the finder is made, and its
// statement is prepared once for the connection and kept there, reset after
// every look-up. Each look-up reads the file as it stands then, so a row
// changed since, through any record set or connection, is read as changed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/variant.h"
#include "platform/db/stored_value.h"

namespace db {

struct DatabaseState;
struct TableInfo;

class RowFinder {
 public:
  // 3078 for a table no file of the connection has, 3265 for a field the
  // table does not have, 3219 for a Yes/No key.
  RowFinder(std::shared_ptr<DatabaseState> state, std::string_view table, std::string_view key,
            std::span<const std::string_view> fields);

  // Stands on the first row whose key holds `value` (Null: whose key is
  // Null); false when there is none, or when `value` cannot be a value of
  // the key (a text that is no number for a number key).
  bool Find(const basic::Variant& value);
  // The n-th field asked for, of the row found, as a record set reads it:
  // a Variant of the field's type, Null for an empty field.
  basic::Variant Field(std::size_t n) const;

 private:
  void Prepare();

  std::shared_ptr<DatabaseState> state_;
  std::string table_name_;
  std::string key_name_;
  std::vector<std::string> field_names_;
  std::shared_ptr<const TableInfo> table_;
  std::uint64_t schema_generation_ = 0;
  std::vector<int> ordinals_;  // of the fields read, in the order asked
  int key_ordinal_ = 0;
  std::string find_sql_;       // the key equal to a bound value
  std::string find_null_sql_;  // the key Null
  std::vector<StoredValue> row_;
};

}  // namespace db
