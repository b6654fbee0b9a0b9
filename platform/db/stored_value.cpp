/*
 * Converts values between basic::Variant and the four SQLite storage kinds, following each Jet
 * field type. ToStored and ToComparable both go through Convert. ToStored turns the basic layer's
 * TypeMismatchError and OverflowError into a DbError through Refuse, and ToComparable turns them
 * into nullopt. FromStored reads a stored value back into the Variant kind of its field, and it
 * passes text found in a number column through Convert first. SqlLiteral writes the text of a
 * DEFAULT clause and ParseSqlLiteral reads it back.
 */
#include "platform/db/stored_value.h"

#include <cmath>
#include <limits>

#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/db/db_error.h"

namespace db {
namespace {

// The message reads "Field name (type name): why", and it is thrown with the given code.
[[noreturn]] void Refuse(int code, const FieldInfo& field, std::string_view why) {
  throw DbError(code, "Field " + field.name + " (" + std::string(JetTypeName(field.type)) + "): " + std::string(why));
}

// Inclusive bounds: a value equal to low or high is accepted.
struct Range {
  std::int64_t low;
  std::int64_t high;
};

// Long, Counter and every other type fall through to the signed 32-bit range.
Range WholeRange(JetType type) {
  switch (type) {
    case JetType::Byte: return {0, 255};
    case JetType::Integer: return {-32768, 32767};
    default: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  }
}

// ToComparable uses this to compare whole-number fields as doubles and skip Convert's range check.
bool IsWholeNumberType(JetType type) {
  return type == JetType::Byte || type == JetType::Integer || type == JetType::Long || type == JetType::Counter;
}

// The value as Jet stores it, or the basic layer's error for a value the
// type cannot take.
StoredValue Convert(const FieldInfo& field, const basic::Variant& value) {
  switch (field.type) {
    case JetType::YesNo:
      // Jet's Yes/No is stored as -1 for true and 0 for false.
      return std::int64_t{value.ToBool() ? -1 : 0};
    case JetType::Byte:
    case JetType::Integer:
    case JetType::Long:
    case JetType::Counter: {
      const std::int64_t whole = value.ToLong();
      const Range range = WholeRange(field.type);
      // For example, 300 assigned to a Byte field is rejected here.
      if (whole < range.low || whole > range.high) throw basic::OverflowError();
      return whole;
    }
    case JetType::Currency:
      return value.ToCurrency().raw();
    case JetType::Single: {
      const double number = value.ToDouble();
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        throw basic::OverflowError();
      }
      // The value is rounded through float, so it is stored as the float would hold it; 0.1
      // becomes 0.100000001490116….
      return static_cast<double>(static_cast<float>(number));
    }
    case JetType::Double: {
      const double number = value.ToDouble();
      if (!std::isfinite(number)) throw basic::OverflowError();
      return number;
    }
    case JetType::Date:
      return value.ToDate().serial;
    case JetType::Text:
    case JetType::Memo:
      return value.ToString();
  }
  // This is reached only for a type outside the listed cases, which is kept as text.
  return value.ToString();
}

// nullopt for NULL and for text.
std::optional<double> NumberOf(const StoredValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(&value)) return *real;
  return std::nullopt;
}

// A whole number read from the file, in the Variant kind of its field when
// it fits (files edited by other tools may hold anything).
basic::Variant WholeVariant(JetType type, std::int64_t whole) {
  // A value that does not fit its field's kind is read as a Double, not cut short; 70000 in an
  // Integer field gives 70000.0.
  const Range range = WholeRange(type);
  if (whole < range.low || whole > range.high) return basic::Variant(static_cast<double>(whole));
  switch (type) {
    case JetType::Byte: return basic::Variant(static_cast<std::uint8_t>(whole));
    case JetType::Integer: return basic::Variant(static_cast<std::int16_t>(whole));
    default: return basic::Variant(static_cast<std::int32_t>(whole));
  }
}

}  // namespace

// Counts every byte that is not a continuation byte; "é" (0xC3 0xA9) counts as 1.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;  // not a UTF-8 continuation byte
  }
  return count;
}

StoredValue ToStored(const FieldInfo& field, const basic::Variant& value) {
  // Null and Empty store NULL before any conversion, so no range or length check applies to them.
  if (value.IsNull() || value.IsEmpty()) return std::monostate{};
  StoredValue stored;
  try {
    stored = Convert(field, value);
  } catch (const basic::TypeMismatchError&) {
    Refuse(error_code::kDataTypeConversion, field, "\"" + value.ToString() + "\" is not a value of this field");
  } catch (const basic::OverflowError&) {
    Refuse(error_code::kNumericOverflow, field, value.ToString() + " is out of the field's range");
  }
  // Only Text is limited, and it is counted in characters, not bytes; Memo has no limit here.
  if (field.type == JetType::Text) {
    const auto& text = std::get<std::string>(stored);
    if (CharacterCount(text) > static_cast<std::size_t>(field.size)) {
      Refuse(error_code::kFieldTooSmall, field,
             "the text is longer than " + std::to_string(field.size) + " characters");
    }
  }
  return stored;
}

std::optional<StoredValue> ToComparable(const FieldInfo& field, const basic::Variant& value) {
  // NULL is a value to compare with (wrapped), not nullopt.
  if (value.IsNull() || value.IsEmpty()) return StoredValue{std::monostate{}};
  try {
    if (IsWholeNumberType(field.type) || field.type == JetType::Single || field.type == JetType::Double) {
      // No rounding and no range check: 2.5 against an Integer field stays 2.5, so it matches no
      // stored whole number.
      const double number = value.ToDouble();
      if (!std::isfinite(number)) return std::nullopt;
      // Rounded through float the same way as Convert, so the value equals what a Single field
      // stores.
      if (field.type == JetType::Single) return static_cast<double>(static_cast<float>(number));
      return number;
    }
    return Convert(field, value);
  } catch (const basic::TypeMismatchError&) {
    return std::nullopt;
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
}

basic::Variant FromStored(const FieldInfo& field, const StoredValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return basic::Variant::Null();
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (field.type == JetType::Text || field.type == JetType::Memo) return basic::Variant(*text);
    // A text in a number column (a file edited elsewhere): its own value.
    try {
      // Convert gives no text for a number type, so this recursion goes one level deep. If the
      // text cannot be converted, the raw text is returned.
      return FromStored(field, Convert(field, basic::Variant(*text)));
    } catch (const std::exception&) {
      return basic::Variant(*text);
    }
  }
  // NULL and text have returned already, so the value is a whole or a real and NumberOf has a
  // number.
  const double number = *NumberOf(value);
  const auto* whole = std::get_if<std::int64_t>(&value);
  switch (field.type) {
    case JetType::YesNo:
      // Any nonzero number, not only -1, reads as true.
      return basic::Variant(number != 0);
    case JetType::Byte:
    case JetType::Integer:
    case JetType::Long:
    case JetType::Counter:
      if (whole) return WholeVariant(field.type, *whole);
      return basic::Variant(number);
    case JetType::Currency:
      if (whole) return basic::Variant(basic::Currency::FromRaw(*whole));
      // A REAL in a Currency column is rounded to the nearest raw unit.
      return basic::Variant(basic::Currency::FromRaw(std::llround(number)));
    case JetType::Single:
      return basic::Variant(static_cast<float>(number));
    case JetType::Double:
      return basic::Variant(number);
    case JetType::Date:
      return basic::Variant(basic::Date{number});
    case JetType::Text:
    case JetType::Memo:
      // A number in a Text column reads as its digits; a real is written by NumberText.
      return basic::Variant(whole ? std::to_string(*whole) : basic::NumberText(number));
  }
  return basic::Variant(number);
}

StoredValue StoredOfVariant(const basic::Variant& value) {
  using Kind = basic::Variant::Kind;
  // The Variant's own kind picks the stored form, with no range check, since no field is involved.
  switch (value.kind()) {
    case Kind::Empty:
    case Kind::Null: return std::monostate{};
    case Kind::Boolean: return std::int64_t{value.ToBool() ? -1 : 0};
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long: return std::int64_t{value.ToLong()};
    case Kind::Currency: return value.ToCurrency().raw();
    case Kind::Single:
    case Kind::Double: return value.ToDouble();
    case Kind::Date: return value.ToDate().serial;
    case Kind::String: return value.AsString();
  }
  return std::monostate{};
}

std::string SqlLiteral(const StoredValue& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  if (const auto* real = std::get_if<double>(&value)) {
    char buffer[40];
    // 17 significant digits are enough for strtod in ParseSqlLiteral to give back the same double.
    std::snprintf(buffer, sizeof buffer, "%.17g", *real);
    return buffer;
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::string literal = "'";
    for (char c : *text) {
      // A single quote is doubled: it's becomes 'it''s'.
      if (c == '\'') literal += '\'';
      literal += c;
    }
    return literal + "'";
  }
  return "NULL";
}

StoredValue ParseSqlLiteral(std::string_view literal) {
  // Defaults written by other tools may stand in parentheses.
  while (literal.size() >= 2 && literal.front() == '(' && literal.back() == ')') {
    // "((5))" is stripped to "5".
    literal = literal.substr(1, literal.size() - 2);
  }
  if (literal.empty()) return std::monostate{};
  if (literal.front() == '\'' && literal.size() >= 2 && literal.back() == '\'') {
    std::string text;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
      text += literal[i];
      // A doubled quote inside the literal is kept once: 'it''s' gives it's.
      if (literal[i] == '\'' && i + 2 < literal.size() && literal[i + 1] == '\'') ++i;
    }
    return text;
  }
  const std::string digits(literal);
  char* end = nullptr;
  // The whole number is tried first, so "42" stays an integer. "4.5" stops at '.' and goes on to
  // strtod.
  const long long whole = std::strtoll(digits.c_str(), &end, 10);
  if (end && *end == '\0') return static_cast<std::int64_t>(whole);
  const double real = std::strtod(digits.c_str(), &end);
  if (end && *end == '\0') return real;
  return std::monostate{};  // NULL, CURRENT_TIMESTAMP and other expressions
}

}  // namespace db
