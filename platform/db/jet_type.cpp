/*
 * Maps Jet field types to and from SQLite declared column types. DeclaredType writes the name a
 * new column is declared with, and JetTypeOfDeclared reads such a name back. Names it does not
 * know fall to JetTypeOfAffinity. JetTypeName gives the display name. SizeInParentheses supplies
 * text sizes to both read paths.
 */
#include "platform/db/jet_type.h"

#include <cctype>

#include "platform/basic/text_compare.h"

namespace db {
namespace {

// The n of "TEXT(n)" or "VARCHAR(n)"; 0 when there is none.
int SizeInParentheses(std::string_view declared) {
  // Only digits right after the first '(' count, so "TEXT(" or "TEXT(x)" gives 0.
  const auto open = declared.find('(');
  if (open == std::string_view::npos) return 0;
  int size = 0;
  for (std::size_t i = open + 1; i < declared.size() && std::isdigit(static_cast<unsigned char>(declared[i])); ++i) {
    size = size * 10 + (declared[i] - '0');
    // Stopping here keeps the int from overflowing; any size this large is over kMaxTextSize
    // anyway.
    if (size > 1'000'000) break;
  }
  return size;
}

// SQLite's own affinity rules, for columns declared by other tools.
JetType JetTypeOfAffinity(const std::string& upper, int* size) {
  // Tested before the text names, as SQLite does, so a non-key "INTEGER" or "BIGINT" reads as
  // Long.
  if (upper.find("INT") != std::string::npos) return JetType::Long;
  if (upper.find("CHAR") != std::string::npos || upper.find("CLOB") != std::string::npos ||
      upper.find("TEXT") != std::string::npos) {
    const int n = SizeInParentheses(upper);
    // "VARCHAR(300)" gives 300, over kMaxTextSize, so it reads as Memo; a bare "CLOB" gives 0 and
    // is Memo too.
    if (n > 0 && n <= kMaxTextSize) {
      *size = n;
      return JetType::Text;
    }
    return JetType::Memo;
  }
  // Every other name, the empty one included, reads as Double.
  return JetType::Double;
}

}  // namespace

std::string DeclaredType(JetType type, int size) {
  switch (type) {
    case JetType::YesNo: return "YESNO";
    case JetType::Byte: return "BYTE";
    case JetType::Integer: return "SHORT";
    case JetType::Long: return "LONG";
    case JetType::Currency: return "CURRENCY";
    case JetType::Single: return "SINGLE";
    case JetType::Double: return "DOUBLE";
    case JetType::Date: return "DATETIME";
    case JetType::Text: return "TEXT(" + std::to_string(size > 0 ? size : kDefaultTextSize) + ")";
    case JetType::Memo: return "LONGTEXT";
    // Read back as Counter only when primary_key is set; otherwise "INTEGER" is Long.
    case JetType::Counter: return "INTEGER";
  }
  // Reached only by a value outside the enumerators, such as one cast from an unknown type number.
  return "LONGTEXT";
}

JetType JetTypeOfDeclared(std::string_view declared, bool primary_key, int* size) {
  *size = 0;
  const std::string upper = basic::UCase(declared);
  // Checked first, because a key column declared "INTEGER" would otherwise reach the affinity
  // rules and read as Long.
  if (primary_key && upper == "INTEGER") return JetType::Counter;
  if (upper == "YESNO" || upper == "BIT" || upper == "BOOLEAN") return JetType::YesNo;
  if (upper == "BYTE") return JetType::Byte;
  if (upper == "SHORT" || upper == "SMALLINT") return JetType::Integer;
  if (upper == "LONG") return JetType::Long;
  if (upper == "CURRENCY" || upper == "MONEY") return JetType::Currency;
  if (upper == "SINGLE") return JetType::Single;
  if (upper == "DOUBLE") return JetType::Double;
  if (upper == "DATETIME") return JetType::Date;
  if (upper == "LONGTEXT" || upper == "MEMO") return JetType::Memo;
  if (upper.rfind("TEXT(", 0) == 0) {
    const int n = SizeInParentheses(upper);
    *size = n > 0 ? n : kDefaultTextSize;
    return JetType::Text;
  }
  return JetTypeOfAffinity(upper, size);
}

std::string_view JetTypeName(JetType type) {
  switch (type) {
    case JetType::YesNo: return "Yes/No";
    case JetType::Byte: return "Byte";
    case JetType::Integer: return "Integer";
    case JetType::Long: return "Long";
    case JetType::Currency: return "Currency";
    case JetType::Single: return "Single";
    case JetType::Double: return "Double";
    case JetType::Date: return "Date/Time";
    case JetType::Text: return "Text";
    case JetType::Memo: return "Memo";
    case JetType::Counter: return "Counter";
  }
  return "?";
}

}  // namespace db
