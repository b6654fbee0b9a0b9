/*
 * Turns criteria into one SQL condition with ? placeholders, plus the values to bind to them in
 * order. Each criterion is resolved against the table's fields and converted by ToComparable, and
 * the result picks the form. A pattern becomes LIKE with an escape, a Null value an IS [NOT] NULL
 * test, and a Yes/No value a test by truth. Anything else becomes a comparison with one bound
 * value. Both joins conditions with AND and appends the second's values after the first's, so the
 * placeholders and values stay in step.
 */
#include "platform/db/sql_condition.h"

#include "platform/db/db_error.h"

namespace db {
namespace {

constexpr const char* kNothing = "0";  // a condition no row meets

bool IsText(const FieldInfo& field) { return field.type == JetType::Text || field.type == JetType::Memo; }

const char* SqlOperator(CompareOp op) {
  switch (op) {
    case CompareOp::NotEqual: return " <> ";
    case CompareOp::Less: return " < ";
    case CompareOp::LessOrEqual: return " <= ";
    case CompareOp::Greater: return " > ";
    case CompareOp::GreaterOrEqual: return " >= ";
    // Equal and Like both become "="; text fields still compare in any letter case through the
    // COLLATE NOCASE that ComparisonWithValue adds.
    default: return " = ";
  }
}

// A Jet pattern as an SQLite LIKE pattern with '\' as its escape: only '*'
// and '?' are wildcards.
std::string LikeOfJetPattern(const std::string& pattern) {
  std::string like;
  for (char c : pattern) {
    switch (c) {
      case '*': like += '%'; break;
      case '?': like += '_'; break;
      case '%':
      case '_':
      // A literal %, _ or backslash is escaped. For example, the Jet pattern "10%*" becomes
      // "10\%%".
      case '\\': like += '\\'; like += c; break;
      default: like += c;
    }
  }
  return like;
}

void AddNullTest(SqlCondition& out, const std::string& column, CompareOp op) {
  if (op == CompareOp::Equal || op == CompareOp::Like) {
    out.sql = column + " IS NULL";
  } else if (op == CompareOp::NotEqual) {
    out.sql = column + " IS NOT NULL";
  } else {
    // Null has no order, so <, <=, > or >= against Null matches no row.
    out.sql = kNothing;
  }
}

// Yes/No fields hold -1 or 0, or another non-zero value when written by
// other tools: compare by truth.
void AddYesNoTest(SqlCondition& out, const std::string& column, CompareOp op, bool value) {
  // NotEqual flips the wanted truth. For example, NotEqual with true asks for "= 0", and NotEqual
  // with false asks for "<> 0".
  const bool want_true = (op == CompareOp::NotEqual) ? !value : value;
  if (op != CompareOp::Equal && op != CompareOp::Like && op != CompareOp::NotEqual) {
    out.sql = kNothing;
    return;
  }
  out.sql = column + (want_true ? " <> 0" : " = 0");
}

SqlCondition OneCondition(const TableInfo& table, const Criterion& criterion) {
  const FieldInfo& field = table.Require(criterion.field);
  const std::string column = QuoteIdentifier(field.name);
  SqlCondition out;
  if (criterion.op == CompareOp::LikePattern) {
    if (!IsText(field)) {
      throw DbError(error_code::kInvalidOperation,
                    "A pattern search needs a text field; " + field.name + " is " +
                        std::string(JetTypeName(field.type)));
    }
    out.sql = column + " LIKE ? ESCAPE '\\'";
    // The pattern is bound as text taken straight from the criterion; it does not pass through
    // ToComparable.
    out.values.push_back(LikeOfJetPattern(criterion.value.ToString()));
    return out;
  }
  const auto value = ToComparable(field, criterion.value);
  // A value the field cannot hold (no comparable value) matches no row instead of raising an
  // error.
  if (!value) {
    out.sql = kNothing;
  } else if (std::holds_alternative<std::monostate>(*value)) {
    AddNullTest(out, column, criterion.op);
  } else if (field.type == JetType::YesNo) {
    AddYesNoTest(out, column, criterion.op, std::get<std::int64_t>(*value) != 0);
  } else {
    out.sql = ComparisonWithValue(field, criterion.op);
    out.values.push_back(*value);
  }
  return out;
}

}  // namespace

std::string ComparisonWithValue(const FieldInfo& field, CompareOp op) {
  std::string sql = QuoteIdentifier(field.name) + SqlOperator(op) + "?";
  // COLLATE NOCASE folds only ASCII letters, so other letters still compare by case.
  if (IsText(field)) sql += " COLLATE NOCASE";
  return sql;
}

SqlCondition BuildCondition(const TableInfo& table, const Criteria& criteria) {
  SqlCondition all;
  // Empty criteria leave sql "", which means no filter; each criterion is ANDed onto the ones
  // before it.
  for (const auto& criterion : criteria) all = Both(all, OneCondition(table, criterion));
  return all;
}

SqlCondition Both(const SqlCondition& first, const SqlCondition& second) {
  if (first.sql.empty()) return second;
  if (second.sql.empty()) return first;
  // The parentheses keep each side's own ORs and precedence from mixing with the AND.
  SqlCondition both{"(" + first.sql + ") AND (" + second.sql + ")", first.values};
  both.values.insert(both.values.end(), second.values.begin(), second.values.end());
  return both;
}

}  // namespace db
