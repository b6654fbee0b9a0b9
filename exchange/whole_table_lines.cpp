#include "exchange/whole_table_lines.h"

#include <algorithm>
#include <vector>

#include "common/media_tables.h"
#include "exchange/transfer_staging.h"
#include "platform/basic/number_text.h"

namespace {

constexpr int kPrepChoices = 20;
constexpr int kClerkLineValues = 44;

std::string ValueText(const basic::Variant& value) {
  return value.kind() == basic::Variant::Kind::String ? TransferText(value.AsString()) : basic::NumberText(value);
}

// A password hash holds commas of its own: each travels as ";", which no
// hash holds, so the line keeps its number of values.
std::string HashText(const basic::Variant& value) {
  std::string hash = value.ToString();
  std::replace(hash.begin(), hash.end(), ',', ';');
  return TransferText(hash);
}

}  // namespace

std::string WholeTableGroupLine(const db::Recordset& group) {
  return TransferLine({ValueText(group.Field("groupid")), ValueText(group.Field("group_name"))});
}

std::string WholeTablePrepLine(const db::Recordset& set) {
  std::vector<std::string> values = {ValueText(set.Field("Prep_No")), ValueText(set.Field("prep_name"))};
  for (int n = 1; n <= kPrepChoices; ++n) values.push_back(ValueText(set.Field("choice" + std::to_string(n))));
  return TransferLine(values);
}

// The clerk table is defined with the line's 44 fields first, in its order.
std::string WholeTableClerkLine(const db::Recordset& clerk) {
  std::vector<std::string> values;
  for (int i = 0; i < kClerkLineValues; ++i) {
    const std::string& name = ClerkTable().fields[static_cast<std::size_t>(i)].name;
    const bool hash = name == "clerk_pass" || name == "pass_auth";
    values.push_back(hash ? HashText(clerk.Field(name)) : ValueText(clerk.Field(name)));
  }
  return TransferLine(values);
}
