// Passwords are kept only as salted one-way hashes (libsodium's
// crypto_pwhash_str, Argon2id at its smallest work factor, so that checking a
// password against all 100 clerk rows stays well under 100 ms).
#pragma once

#include <string>
#include <string_view>

// The hash to store for `password`: text of at most 127 characters that
// carries its own salt and parameters. Throws std::runtime_error when the
// system cannot give the memory the hash needs.
std::string HashPassword(std::string_view password);

// True when `password` is the one `stored_hash` was made from. An empty or
// malformed stored value matches nothing: a row without a password set cannot
// be logged on to and authorises nothing.
bool PasswordMatches(std::string_view stored_hash, std::string_view password);

// True when `text` is a hash HashPassword made (and not a password kept in
// the clear by an older file or setting).
bool IsPasswordHash(std::string_view text);

// The text a clerk's logon password is hashed from: the numeric value of what
// was typed, rounded to a whole number (halves to even), so "0042" and "42"
// are one password, as the logon compares them by value.
std::string ClerkPasswordText(std::string_view typed);
