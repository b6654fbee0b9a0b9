// Search conditions for FindFirst and filtered record sets. A condition names
// a field, an operator and a value; the value is always bound into the SQL,
// never written into it.
#pragma once

#include <string>
#include <vector>

#include "platform/basic/variant.h"

namespace db {

enum class CompareOp {
  Equal,           // text fields compare without regard to letter case, as Jet does
  NotEqual,
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual,
  // The documents' "Field Like 'value'": the value is taken literally, so a
  // text matches in any letter case and a number by its value. `*`, `?`,
  // `#`, `[`, `%` and `_` in the value are ordinary characters.
  Like,
  // A Jet pattern on a text field: `*` stands for any run of characters and
  // `?` for one character; every other character stands for itself.
  LikePattern,
};

struct Criterion {
  std::string field;
  CompareOp op = CompareOp::Equal;
  basic::Variant value;
};

// All of them must hold.
using Criteria = std::vector<Criterion>;

}  // namespace db
