/*
 * Builds, from a transfer layout, the UPDATE, INSERT and DELETE statements of one table, with the
 * field names quoted as the table spells them, then binds a line's converted values to them.
 * Values turns a line's texts into stored values in field order. Update binds them with the key
 * last, Insert with the key first and the zero fields filled, and Delete binds the key alone.
 */
#include "exchange/table_lines.h"

#include <algorithm>
#include <stdexcept>

#include "exchange/file_intake.h"
#include "platform/basic/text_compare.h"
#include "platform/db/stored_value.h"

namespace {

// Matches ignoring case and returns the table's own field, so the statements use its spelling; a
// name the table lacks throws logic_error out of the constructor.
db::FieldInfo FieldNamed(const std::vector<db::FieldInfo>& fields, std::string_view name) {
  for (const db::FieldInfo& field : fields) {
    if (basic::EqualsIgnoringCase(field.name, name)) return field;
  }
  throw std::logic_error("the table has no field " + std::string(name));
}

std::string Column(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Names the kind in a refusal; single and double both read as A NUMBER.
const char* TypeName(ReadAs type) {
  switch (type) {
    case ReadAs::kByte: return "A BYTE";
    case ReadAs::kInteger: return "AN INTEGER";
    case ReadAs::kLong: return "A LONG";
    case ReadAs::kSingle:
    case ReadAs::kDouble: return "A NUMBER";
    case ReadAs::kCurrency: return "AN AMOUNT";
    case ReadAs::kProductNumberOrNone: return "A PLU NUMBER";
    case ReadAs::kYesNo: return "TRUE OR FALSE";
    case ReadAs::kText: break;
  }
  return "TEXT";
}

bool IsText(const db::FieldInfo& field) { return field.type == db::JetType::Text || field.type == db::JetType::Memo; }

}  // namespace

// Positions in the message count from 1: index 2 failing as kLong gives VALUE 3 DOES NOT READ AS A
// LONG.
basic::Variant LineValue(const std::vector<std::string>& line, std::size_t index, ReadAs type) {
  std::optional<basic::Variant> value = ReadValueAs(line[index], type);
  if (!value) throw RecordRefused{"VALUE " + std::to_string(index + 1) + " DOES NOT READ AS " + TypeName(type)};
  return std::move(*value);
}

TableLines::TableLines(db::Database& database, std::string_view table, std::string_view key,
                       const std::vector<TransferField>& fields, std::size_t first_value,
                       const std::vector<std::string_view>& zero_fields)
    : database_(database), key_(FieldNamed(database.Fields(table), key)), first_value_(first_value) {
  const std::vector<db::FieldInfo> all = database.Fields(table);
  std::string assignments;
  std::string columns = Column(FieldNamed(all, key).name);
  for (const TransferField& field : fields) {
    fields_.push_back(FieldNamed(all, field.name));
    read_as_.push_back(field.read_as);
    // Chosen by the transfer field's name as written, with case kept.
    blank_when_empty_.push_back(std::string_view(field.name).starts_with("rep_descp"));
    assignments += (assignments.empty() ? "" : ", ") + Column(fields_.back().name) + " = ?";
    columns += ", " + Column(fields_.back().name);
  }
  // E.g. fields descp and price with zero fields price and soh give zeroed place 1 for price and
  // soh as one extra column, so INSERT lists the key, descp, price and soh against four
  // placeholders.
  for (std::string_view zero : zero_fields) {
    const auto place = std::find_if(fields.begin(), fields.end(), [&](const TransferField& field) {
      return basic::EqualsIgnoringCase(field.name, zero);
    });
    if (place != fields.end()) {
      zeroed_places_.push_back(static_cast<std::size_t>(place - fields.begin()));
      continue;
    }
    columns += ", " + Column(FieldNamed(all, zero).name);
    ++extra_zero_count_;
  }
  std::string places = "?";
  for (std::size_t n = 0; n < fields_.size() + extra_zero_count_; ++n) places += ", ?";
  const std::string key_column = Column(FieldNamed(all, key).name);
  update_ = "UPDATE " + Column(table) + " SET " + assignments + " WHERE " + key_column + " = ?";
  insert_ = "INSERT INTO " + Column(table) + " (" + columns + ") VALUES (" + places + ")";
  delete_ = "DELETE FROM " + Column(table) + " WHERE " + key_column + " = ?";
}

std::vector<db::StoredValue> TableLines::Values(const std::vector<std::string>& line) const {
  std::vector<db::StoredValue> values;
  values.reserve(fields_.size() + 1 + extra_zero_count_);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::size_t index = first_value_ + i;
    const std::string& text = line[index];
    basic::Variant value;
    // The blank comes before any reading, so an empty report description is never read as its
    // type.
    if (text.empty() && blank_when_empty_[i]) {
      value = basic::Variant(" ");
    } else if (text.empty() && read_as_[i] == ReadAs::kText && !IsText(fields_[i])) {
      value = basic::Variant::Null();  // written from a Null field
    } else {
      value = LineValue(line, index, read_as_[i]);
    }
    // As the field stores it, refused as the field refuses it.
    values.push_back(db::ToStored(fields_[i], value));
  }
  return values;
}

bool TableLines::Update(const basic::Variant& key, const std::vector<db::StoredValue>& values) {
  std::vector<db::StoredValue> bound = values;
  // The key fills the WHERE placeholder that follows all the SET ones; true only when a row
  // changed.
  bound.push_back(db::ToStored(key_, key));
  return database_.ExecuteStored(update_, bound) > 0;
}

void TableLines::Insert(const basic::Variant& key, const std::vector<db::StoredValue>& values) {
  std::vector<db::StoredValue> bound;
  bound.reserve(values.size() + 1 + extra_zero_count_);
  bound.push_back(db::ToStored(key_, key));
  bound.insert(bound.end(), values.begin(), values.end());
  // Index 1 + place skips the key. The line's value there becomes 0 as its field stores it, while
  // Update keeps writing the line's value.
  for (std::size_t place : zeroed_places_) bound[1 + place] = db::ToStored(fields_[place], basic::Variant(std::int32_t{0}));
  // The extra zeros follow in the order their columns were added.
  bound.insert(bound.end(), extra_zero_count_, db::StoredValue(std::int64_t{0}));
  database_.ExecuteStored(insert_, bound);
}

void TableLines::Delete(const basic::Variant& key) { database_.ExecuteStored(delete_, {db::ToStored(key_, key)}); }
