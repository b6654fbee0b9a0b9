// Password checks against the clerk table of media.mdb. Both passwords are
// kept as salted hashes (common/password_hash.h): a logon password is hashed
// from the text of its numeric value, an authorisation password from its
// exact text. An empty stored value matches nothing.
#pragma once

#include <string_view>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

// The clerk table holds clerks 0 to 99: only its first 100 rows, in table
// order, are looked at.
inline constexpr int kClerkRowsChecked = 100;

// The clerk table, standing on its first row; a set opened to read a few
// fields of the row it finds names them (`fields`), so a move reads only those.
db::Recordset OpenClerkTable(db::Database& media, db::RowFields fields = {});

// Moves `clerks` to the row of clerk `clerknum`; false (and the row left as
// it was) when there is none.
bool FindClerkRow(db::Recordset& clerks, int clerknum);

// True when `typed` is the logon password of the clerk row `clerks` stands
// on, compared by numeric value ("0042" and "42.2" are 42).
//
// Each check that finds the password right also renews a hash made at a
// lower cost than the present one (PasswordNeedsRehash) on that row.
bool ClerkPasswordIsRight(db::Recordset& clerks, std::string_view typed);

// Moves `clerks` to the first of the first 100 rows whose logon password has
// the numeric value of `card_data`; false when none has.
bool FindClerkByCard(db::Recordset& clerks, std::string_view card_data);

// True when `text`, exactly as given, is the authorisation password of one
// of the first 100 clerk rows. The caller has refused an entry whose numeric
// value is 0.
bool CheckAuthorizationPassword(db::Database& media, std::string_view text);
