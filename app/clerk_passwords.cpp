#include "app/clerk_passwords.h"

#include <string>

#include "common/password_hash.h"

namespace {

constexpr const char* kClerkTable = "clerk";

// A Null field (an old row never given a password) is no password.
std::string StoredHash(const db::Recordset& clerks, const char* field) {
  const basic::Variant value = clerks.Field(field);
  return value.IsNull() ? std::string() : value.ToString();
}

}  // namespace

db::Recordset OpenClerkTable(db::Database& media) { return media.OpenRecordset(kClerkTable); }

bool FindClerkRow(db::Recordset& clerks, int clerknum) {
  clerks.FindFirst("Clerknum", db::CompareOp::Like, basic::Variant(static_cast<std::int32_t>(clerknum)));
  return !clerks.NoMatch();
}

bool ClerkPasswordIsRight(const db::Recordset& clerks, std::string_view typed) {
  return PasswordMatches(StoredHash(clerks, "clerk_pass"), ClerkPasswordText(typed));
}

bool FindClerkByCard(db::Recordset& clerks, std::string_view card_data) {
  const std::string password = ClerkPasswordText(card_data);
  if (clerks.RecordCount() == 0) return false;
  clerks.MoveFirst();
  for (int row = 0; row < kClerkRowsChecked && !clerks.Eof(); ++row, clerks.MoveNext()) {
    if (PasswordMatches(StoredHash(clerks, "clerk_pass"), password)) return true;
  }
  return false;
}

bool CheckAuthorizationPassword(db::Database& media, std::string_view text) {
  db::Recordset clerks = OpenClerkTable(media);
  for (int row = 0; row < kClerkRowsChecked && !clerks.Eof(); ++row, clerks.MoveNext()) {
    if (PasswordMatches(StoredHash(clerks, "pass_auth"), text)) return true;
  }
  return false;
}
