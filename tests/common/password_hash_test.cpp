/*
 * Checks the password hashing functions: HashPassword against PasswordMatches, salting, the
 * refusal of empty, clear or malformed hashes, and the numeric text of a clerk password. A second
 * group builds a hash with libsodium's crypto_pwhash_str at its minimum cost. That hash must still
 * verify while PasswordNeedsRehash reports it as due, and a new hash is not due.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <string>
#include <string_view>

#include "common/password_hash.h"

namespace {

TEST(PasswordHash, MatchesOnlyItsOwnPassword) {
  const std::string hash = HashPassword("6285");
  EXPECT_EQ(hash.find("6285"), std::string::npos);
  EXPECT_LT(hash.size(), 128u);  // fits the password fields
  EXPECT_TRUE(PasswordMatches(hash, "6285"));
  // Each wrong value is close to the right one: one digit off, empty, one digit longer, a leading
  // space or a bare zero.
  for (const char* wrong : {"6286", "", "62850", " 6285", "0"}) EXPECT_FALSE(PasswordMatches(hash, wrong)) << wrong;
}

TEST(PasswordHash, EachHashHasItsOwnSalt) {
  // The same password hashed twice gives two different strings.
  EXPECT_NE(HashPassword("1234"), HashPassword("1234"));
}

TEST(PasswordHash, NothingMatchesAnEmptyOrMalformedHash) {
  EXPECT_FALSE(PasswordMatches("", ""));
  EXPECT_FALSE(PasswordMatches("", "0"));
  EXPECT_FALSE(PasswordMatches("6285", "6285"));  // a password kept in the clear is refused
  EXPECT_FALSE(PasswordMatches(std::string(300, '$'), "x"));
}

TEST(PasswordHash, AClerkPasswordIsItsNumericValue) {
  EXPECT_EQ(ClerkPasswordText("0042"), "42");
  EXPECT_EQ(ClerkPasswordText(" 42 "), "42");
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value that rounds to zero
  // from below gives "0", not "-0".
  EXPECT_EQ(ClerkPasswordText("2.5"), "2");
  EXPECT_EQ(ClerkPasswordText("3.5"), "4");
  EXPECT_EQ(ClerkPasswordText("abc"), "0");
  EXPECT_EQ(ClerkPasswordText("-0.4"), "0");
}

}  // namespace

namespace {

// A hash as the till made them before its cost was raised.
std::string SmallestCostHash(std::string_view password) {
  // crypto_pwhash_str writes a NUL-terminated string into this buffer; returning it copies the
  // text up to that NUL.
  char hash[crypto_pwhash_STRBYTES];
  EXPECT_EQ(crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                              crypto_pwhash_MEMLIMIT_MIN),
            0);
  return hash;
}

TEST(PasswordHash, HashesOfTheOldCostStillVerifyAndAreDueForRenewal) {
  // sodium_init is called before crypto_pwhash_str is used directly; a negative result would mean
  // libsodium could not start.
  ASSERT_GE(sodium_init(), 0);
  const std::string old_hash = SmallestCostHash("4321");
  EXPECT_TRUE(PasswordMatches(old_hash, "4321"));
  EXPECT_FALSE(PasswordMatches(old_hash, "1234"));
  EXPECT_TRUE(PasswordNeedsRehash(old_hash));

  const std::string new_hash = HashPassword("4321");
  EXPECT_FALSE(PasswordNeedsRehash(new_hash));
  // Each prefix runs up to the first '$' at or after index 20. That lies past the algorithm and
  // version fields, so it includes the cost parameters written in the hash.
  EXPECT_NE(new_hash.substr(0, new_hash.find("$", 20)), old_hash.substr(0, old_hash.find("$", 20)))
      << "the cost written in the hash is higher";
  for (const char* not_a_hash : {"", "4321", "$argon2id$garbage"}) {
    // Values that are not hashes are never reported as due for renewal.
    EXPECT_FALSE(PasswordNeedsRehash(not_a_hash)) << not_a_hash;
  }
}

}  // namespace
