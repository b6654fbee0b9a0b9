// Passwords are kept only as salted one-way hashes (libsodium's
// crypto_pwhash_str, Argon2id). The work factor is as high as lets a
// supervisor password be checked against all 100 clerk rows in under 100 ms
// (bench_password_guard), so a stolen media.mdb does not give up four-digit
// PINs in a moment. Hashes made at a lower cost still verify; the logon
// re-hashes them (PasswordNeedsRehash).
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

// True when `stored_hash` was made at another cost than HashPassword's now:
// once its password has been checked right, it is to be hashed again.
bool PasswordNeedsRehash(std::string_view stored_hash);

// True when `text` is a hash HashPassword made (and not a password kept in
// the clear by an older file or setting).
bool IsPasswordHash(std::string_view text);

// The text a clerk's logon password is hashed from: the numeric value of what
// was typed, rounded to a whole number (halves to even), so "0042" and "42"
// are one password, as the logon compares them by value.
std::string ClerkPasswordText(std::string_view typed);
