#include <gtest/gtest.h>

#include "common/password_hash.h"

namespace {

TEST(PasswordHash, MatchesOnlyItsOwnPassword) {
  const std::string hash = HashPassword("6285");
  EXPECT_EQ(hash.find("6285"), std::string::npos);
  EXPECT_LT(hash.size(), 128u);  // fits the password fields
  EXPECT_TRUE(PasswordMatches(hash, "6285"));
  for (const char* wrong : {"6286", "", "62850", " 6285", "0"}) EXPECT_FALSE(PasswordMatches(hash, wrong)) << wrong;
}

TEST(PasswordHash, EachHashHasItsOwnSalt) {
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
  EXPECT_EQ(ClerkPasswordText("2.5"), "2");
  EXPECT_EQ(ClerkPasswordText("3.5"), "4");
  EXPECT_EQ(ClerkPasswordText("abc"), "0");
  EXPECT_EQ(ClerkPasswordText("-0.4"), "0");
}

}  // namespace
