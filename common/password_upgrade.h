// Clerk tables from older installations keep both passwords in the clear,
// as numbers: the logon password `clerk_pass` (Integer) and the
// authorisation password `pass_auth` (Double). The start-up upgrade turns
// them into salted hashes, as the system keeps them (password_hash.h).
#pragma once

#include "platform/db/database.h"

// Makes `clerk_pass` and `pass_auth` text fields wide enough for a hash
// (a field of another type is replaced, and then stands last in the table)
// and replaces every clear value by its hash: `clerk_pass` from the text of
// its numeric value, `pass_auth` from its exact text (a number in the form
// CStr gives it). Hashes stay as they are; Null and empty values stay empty.
// Returns the number of values hashed. The caller runs it in a transaction.
int HashClearPasswords(db::Database& media);
