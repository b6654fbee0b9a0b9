// A value as SQLite stores it, and its conversion to and from the Variant of
// a Jet field (see jet_type.h for how each type is stored).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/basic/variant.h"
#include "platform/db/jet_type.h"

namespace db {

// NULL, INTEGER, REAL or TEXT.
using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// The value to store when `value` is assigned to `field`, as Jet converts it:
// numbers rounded halves to even into whole-number fields, "True"/"False"
// into Yes/No. Throws DbError 3421 when the value is no number for a number
// field, 3349 when it is out of the field's range, 3163 when a text is longer
// than the field, 3164 for a counter (which only the database numbers).
StoredValue ToStored(const FieldInfo& field, const basic::Variant& value);

// The value to compare `field` with in a criterion; nullopt when `value`
// cannot be one of the field's values (so nothing matches). Whole-number
// fields are compared by the exact number, not a rounded one.
std::optional<StoredValue> ToComparable(const FieldInfo& field, const basic::Variant& value);

// The field's value as a Variant of its Jet type (Null for NULL).
basic::Variant FromStored(const FieldInfo& field, const StoredValue& value);

// The natural stored form of a Variant, for values bound into statements
// that are not tied to one field: Booleans -1/0, Currency in ten-thousandths,
// dates as day numbers.
StoredValue StoredOfVariant(const basic::Variant& value);

// An SQL literal for a column's DEFAULT clause, and back from the text that
// SQLite reports for it.
std::string SqlLiteral(const StoredValue& value);
StoredValue ParseSqlLiteral(std::string_view literal);

// The number of characters of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

}  // namespace db
