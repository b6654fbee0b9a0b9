// The Jet field types and how each is kept in an SQLite column.
//
// The Jet type of a field is its declared column type, written with the
// names of Jet's own SQL, so a file describes itself:
//
//   Jet type   declared type        stored as
//   Yes/No     YESNO                INTEGER -1 / 0
//   Byte       BYTE                 INTEGER 0..255
//   Integer    SHORT                INTEGER, 16-bit range
//   Long       LONG                 INTEGER, 32-bit range
//   Currency   CURRENCY             INTEGER, ten-thousandths (never a float)
//   Single     SINGLE               REAL holding a float
//   Double     DOUBLE               REAL
//   Date/Time  DATETIME             REAL, days since 1899-12-30 as VB keeps them
//   Text(n)    TEXT(n)              TEXT of at most n characters
//   Memo       LONGTEXT             TEXT
//   Counter    INTEGER PRIMARY KEY AUTOINCREMENT (the rowid itself, so table
//              order is counter order and numbers are never reused)
//
// Columns of other declared types (a file edited by other tools) are read
// by their SQLite affinity.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/basic/variant.h"

namespace db {

// The DAO codes, so a field can be created from the documents' type numbers.
enum class JetType {
  YesNo = 1,
  Byte = 2,
  Integer = 3,
  Long = 4,
  Currency = 5,
  Single = 6,
  Double = 7,
  Date = 8,
  Text = 10,
  Memo = 12,
  Counter = 104,  // Long with the auto-increment attribute
};

// Jet's default size of a text field when none is given.
inline constexpr int kDefaultTextSize = 50;
// Jet's largest text field.
inline constexpr int kMaxTextSize = 255;

// A field as a table definition declares it.
struct FieldDef {
  std::string name;
  JetType type = JetType::Text;
  int size = 0;                    // characters, Text only (0: kDefaultTextSize)
  basic::Variant default_value = basic::Variant::Null();  // Null: no default
};

// A field as a table holds it, with its place among the table's fields.
struct FieldInfo {
  std::string name;
  JetType type = JetType::Text;
  int size = 0;                    // Text: the most characters it takes
  basic::Variant default_value = basic::Variant::Null();
  int ordinal = 0;                 // 0-based place in the table
};

// "CURRENCY", "TEXT(30)", ... for a column definition (without the counter's
// key clause, which CreateTable adds).
std::string DeclaredType(JetType type, int size);

// The Jet type of a declared column type; `primary_key` marks the column that
// SQLite reports as the table's INTEGER PRIMARY KEY.
JetType JetTypeOfDeclared(std::string_view declared, bool primary_key, int* size);

std::string_view JetTypeName(JetType type);

}  // namespace db
