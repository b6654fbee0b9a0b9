/*
 * Builds a clerk's CLERK.TXT line from the first 44 fields of the clerk table definition. Each
 * value is formatted by its kind. Password hashes are mapped to and from a comma-free form so that
 * each stays a single value on the line.
 */
#include "exchange/clerk_transfer_line.h"

#include <algorithm>

#include "common/media_tables.h"
#include "exchange/transfer_staging.h"
#include "platform/basic/variant.h"

namespace {

constexpr std::size_t kClerkLineValues = 44;

bool IsPasswordField(std::string_view field) { return field == "clerk_pass" || field == "pass_auth"; }

}  // namespace

// The clerk table keeps its first 44 fields in the order of the line.
const std::vector<std::string_view>& ClerkTransferFields() {
  static const std::vector<std::string_view> fields = [] {
    std::vector<std::string_view> names;
    const std::vector<db::FieldDef>& table = ClerkTable().fields;
    // Stops at 44 or at the end of the table, whichever comes first. A shorter table therefore
    // gives a shorter line instead of reading past its fields.
    for (std::size_t i = 0; i < kClerkLineValues && i < table.size(); ++i) names.push_back(table[i].name);
    return names;
  }();
  return fields;
}

std::string ClerkTransferLine(const db::Recordset& clerk) {
  std::vector<std::string> values;
  values.reserve(kClerkLineValues);
  for (std::string_view field : ClerkTransferFields()) {
    const basic::Variant value = clerk.Field(field);
    if (IsPasswordField(field)) {
      // A Null password travels as an empty value, not as the hash of empty text.
      values.push_back(value.IsNull() ? std::string() : TransferPasswordHash(value.ToString()));
    } else if (value.kind() == basic::Variant::Kind::String) {
      values.push_back(TransferText(value.AsString()));
    } else {
      values.push_back(basic::NumberText(value));
    }
  }
  return TransferLine(values);
}

std::string TransferPasswordHash(std::string_view hash) {
  std::string value;
  for (const char c : hash) {
    // Control characters are dropped rather than replaced, and only commas are rewritten.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;  // keeps the line one line
    value += c == ',' ? ';' : c;
  }
  return value;
}

std::string ReadTransferPasswordHash(std::string_view value) {
  std::string hash(value);
  // This reverses only the comma mapping; control characters dropped on the way out are not
  // restored.
  std::replace(hash.begin(), hash.end(), ';', ',');
  return hash;
}
