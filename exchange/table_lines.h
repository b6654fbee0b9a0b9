// The rows a transfer file changes, written by one prepared statement per
// kind of change: a whole-catalogue PLU.TXT holds a line for every product,
// and a record set moving and reading each row would take seconds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/transfer_layouts.h"
#include "platform/basic/variant.h"
#include "platform/db/database.h"
#include "platform/db/stored_value.h"

// Value `index` (from 0) of a line read as `type`; throws RecordRefused
// naming the value when it does not read.
basic::Variant LineValue(const std::vector<std::string>& line, std::size_t index, ReadAs type);

class TableLines {
 public:
  // The line's values from `first_value` (from 0) on go into `fields` of
  // `table`, whose rows are found by `key`. `zero_fields` are set to 0 in a
  // row that Insert adds.
  TableLines(db::Database& database, std::string_view table, std::string_view key,
             const std::vector<TransferField>& fields, std::size_t first_value,
             const std::vector<std::string_view>& zero_fields = {});

  // The line's values as their fields take them: read as their type, an
  // empty report description as one blank, an empty text for a field that is
  // no text as Null. Throws RecordRefused naming a value that does not read,
  // or db::DbError for one its field refuses.
  std::vector<db::StoredValue> Values(const std::vector<std::string>& line) const;

  // Changes the row whose key is `key`; false when there is none.
  bool Update(const basic::Variant& key, const std::vector<db::StoredValue>& values);
  // Adds a row with `key`, the values, 0 in the zero fields and the table's
  // defaults elsewhere.
  void Insert(const basic::Variant& key, const std::vector<db::StoredValue>& values);
  void Delete(const basic::Variant& key);

 private:
  db::Database& database_;
  db::FieldInfo key_;
  std::vector<db::FieldInfo> fields_;
  std::vector<ReadAs> read_as_;
  std::vector<bool> blank_when_empty_;
  std::size_t first_value_;
  // Zero fields among the line's fields (by place), and those beyond them.
  std::vector<std::size_t> zeroed_places_;
  std::size_t extra_zero_count_ = 0;
  std::string update_;
  std::string insert_;
  std::string delete_;
};
