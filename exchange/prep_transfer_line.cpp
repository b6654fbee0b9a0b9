/*
 * Builds the PREP.TXT line for one preparation set: Prep_No through NumberText, then prep_name and
 * the kPrepChoices choice fields as text, joined by TransferLine.
 */
#include "exchange/prep_transfer_line.h"

#include <vector>

#include "exchange/transfer_staging.h"
#include "platform/basic/variant.h"

namespace {

// A Null field gives an empty value instead of going through TransferText.
std::string TextValue(const db::Recordset& set, const std::string& field) {
  const basic::Variant value = set.Field(field);
  return value.IsNull() ? std::string() : TransferText(value.ToString());
}

}  // namespace

std::string PrepTransferLine(const db::Recordset& set) {
  std::vector<std::string> values;
  values.reserve(kPrepChoices + 2);
  values.push_back(basic::NumberText(set.Field("Prep_No")));
  values.push_back(TextValue(set, "prep_name"));
  for (int i = 1; i <= kPrepChoices; ++i) values.push_back(TextValue(set, "choice" + std::to_string(i)));
  return TransferLine(values);
}
