#include "app/clerk_passwords.h"

#include <exception>
#include <string>

#include "common/password_hash.h"

namespace {

constexpr const char* kClerkTable = "clerk";

// A Null field (an old row never given a password) is no password.
std::string StoredHash(const db::Recordset& clerks, const char* field) {
  const basic::Variant value = clerks.Field(field);
  return value.IsNull() ? std::string() : value.ToString();
}

// A hash made at a lower cost is made again from the password just checked
// right. The logon or the guard goes on even when the row cannot be written:
// the old hash still verifies and is renewed at the next chance.
void RenewOldHash(db::Recordset& clerks, const char* field, std::string_view password) {
  if (!PasswordNeedsRehash(StoredHash(clerks, field))) return;
  try {
    clerks.Edit();
    clerks.SetField(field, basic::Variant(HashPassword(password)));
    clerks.Update();
  } catch (const std::exception&) {
    if (clerks.editMode() != db::EditMode::None) clerks.CancelUpdate();
  }
}

}  // namespace

db::Recordset OpenClerkTable(db::Database& media, db::RowFields fields) {
  return media.OpenRecordset(kClerkTable, fields);
}

bool FindClerkRow(db::Recordset& clerks, int clerknum) {
  clerks.FindFirst("Clerknum", db::CompareOp::Like, basic::Variant(static_cast<std::int32_t>(clerknum)));
  return !clerks.NoMatch();
}

bool ClerkPasswordIsRight(db::Recordset& clerks, std::string_view typed) {
  const std::string password = ClerkPasswordText(typed);
  if (!PasswordMatches(StoredHash(clerks, "clerk_pass"), password)) return false;
  RenewOldHash(clerks, "clerk_pass", password);
  return true;
}

bool FindClerkByCard(db::Recordset& clerks, std::string_view card_data) {
  const std::string password = ClerkPasswordText(card_data);
  if (clerks.RecordCount() == 0) return false;
  clerks.MoveFirst();
  for (int row = 0; row < kClerkRowsChecked && !clerks.Eof(); ++row, clerks.MoveNext()) {
    if (PasswordMatches(StoredHash(clerks, "clerk_pass"), password)) {
      RenewOldHash(clerks, "clerk_pass", password);
      return true;
    }
  }
  return false;
}

bool CheckAuthorizationPassword(db::Database& media, std::string_view text) {
  db::Recordset clerks = OpenClerkTable(media);
  for (int row = 0; row < kClerkRowsChecked && !clerks.Eof(); ++row, clerks.MoveNext()) {
    if (PasswordMatches(StoredHash(clerks, "pass_auth"), text)) {
      RenewOldHash(clerks, "pass_auth", text);
      return true;
    }
  }
  return false;
}
