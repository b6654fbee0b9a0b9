/*
 * Hashes passwords, checks them and tells whether a stored hash needs redoing, through libsodium's
 * text form of a hash, which carries its own salt and cost. Every entry point starts libsodium
 * first, so no call order is needed.
 */
#include "common/password_hash.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

namespace {

// Argon2id passes and memory (bytes).
constexpr unsigned long long kOpsLimit = 2;
// Changing either limit makes PasswordNeedsRehash report every stored hash made before the change.
constexpr std::size_t kMemLimit = 32 * 1024;

void StartSodium() {
  // Safe to call any number of times, from any thread.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

}  // namespace

std::string HashPassword(std::string_view password) {
  StartSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), kOpsLimit, kMemLimit) != 0) {
    throw std::runtime_error("not enough memory to hash a password");
  }
  return hash;
}

bool PasswordMatches(std::string_view stored_hash, std::string_view password) {
  StartSodium();
  // A value of crypto_pwhash_STRBYTES characters or more is no hash this code made, so it matches
  // nothing.
  if (stored_hash.empty() || stored_hash.size() >= crypto_pwhash_STRBYTES) return false;
  const std::string terminated(stored_hash);  // the check reads a C string
  return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

bool PasswordNeedsRehash(std::string_view stored_hash) {
  StartSodium();
  if (stored_hash.empty() || stored_hash.size() >= crypto_pwhash_STRBYTES) return false;
  const std::string terminated(stored_hash);
  // The call returns 1 for another cost and -1 for a malformed value, so only the first is
  // re-hashed.
  return crypto_pwhash_str_needs_rehash(terminated.c_str(), kOpsLimit, kMemLimit) == 1;
}

bool IsPasswordHash(std::string_view text) { return text.starts_with(crypto_pwhash_STRPREFIX); }

std::string ClerkPasswordText(std::string_view typed) {
  // For example, "-0.4" rounds to -0, which the addition turns into 0 and so "0".
  return basic::NumberText(basic::Round(basic::Val(typed), 0) + 0.0);  // + 0.0 turns -0 into 0
}
