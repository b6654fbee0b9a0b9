// Hashes made at the old, smallest cost still let their clerks in, and are
// made again at the present cost by the first check that finds them right.
#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <string_view>

#include "app/clerk_passwords.h"
#include "tests/app/logon_fixture.h"

namespace {

// Hashes with libsodium's minimum operation and memory limits, giving a hash below the present
// cost for PasswordNeedsRehash to find. The returned string is the NUL-terminated text
// crypto_pwhash_str fills in.
std::string SmallestCostHash(std::string_view password) {
  char hash[crypto_pwhash_STRBYTES];
  EXPECT_EQ(crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                              crypto_pwhash_MEMLIMIT_MIN),
            0);
  return hash;
}

class PasswordRenewalTest : public LogonTest {
 protected:
  // sodium_init must succeed before any hashing. Clerk 5 is created with empty passwords, then
  // both fields are overwritten with the old hashes.
  PasswordRenewalTest() {
    EXPECT_GE(sodium_init(), 0);
    SetClerk(5, "MARY", "", "");
    SetClerkField(5, "clerk_pass", basic::Variant(old_logon_));
    SetClerkField(5, "pass_auth", basic::Variant(old_authorisation_));
  }

  // Reads the field at absolute position 5, the row the fixture wrote for clerk 5.
  std::string Stored(const char* field) {
    db::Recordset clerk = till.media().OpenRecordset("clerk");
    clerk.SetAbsolutePosition(5);
    return clerk.Field(field).ToString();
  }

  // A typed logon: the clerk number, a press, the password, a second press.
  void LogOnTyped(std::string_view password) {
    Type(form.info, "5");
    Click(form.Command23);
    TypeHere(password);
    Click(form.Command23);
  }

  const std::string old_logon_ = SmallestCostHash("42");
  const std::string old_authorisation_ = SmallestCostHash("4321");
};

TEST_F(PasswordRenewalTest, AGoodTypedLogonRenewsTheLogonHashOnly) {
  ShowSaleScreen();
  dialogs.QueueAnswer(forms::vbOK);
  LogOnTyped("41");
  EXPECT_FALSE(state.clerk_logged_on);
  EXPECT_EQ(Stored("clerk_pass"), old_logon_) << "a wrong password renews nothing";

  // "0042" logs clerk 5 on with password 42, and only clerk_pass is rehashed, not pass_auth.
  LogOnTyped("0042");
  ASSERT_TRUE(state.clerk_logged_on);
  const std::string renewed = Stored("clerk_pass");
  EXPECT_NE(renewed, old_logon_);
  EXPECT_FALSE(PasswordNeedsRehash(renewed));
  EXPECT_TRUE(PasswordMatches(renewed, "42"));
  EXPECT_EQ(Stored("pass_auth"), old_authorisation_);
}

TEST_F(PasswordRenewalTest, AGoodCardLogonRenewsTheLogonHash) {
  ShowSaleScreen();
  dialogs.QueueAnswer(forms::vbOK);
  Type(form.info, ";42?");
  ASSERT_TRUE(state.clerk_logged_on);
  EXPECT_FALSE(PasswordNeedsRehash(Stored("clerk_pass")));
  EXPECT_TRUE(PasswordMatches(Stored("clerk_pass"), "42"));
}

// A wrong password leaves pass_auth alone, the right one rehashes it at the present cost, and a
// later right check keeps that new hash.
TEST_F(PasswordRenewalTest, AGoodSupervisorPasswordRenewsItsHash) {
  EXPECT_FALSE(CheckAuthorizationPassword(till.media(), "1234"));
  EXPECT_EQ(Stored("pass_auth"), old_authorisation_);

  EXPECT_TRUE(CheckAuthorizationPassword(till.media(), "4321"));
  const std::string renewed = Stored("pass_auth");
  EXPECT_FALSE(PasswordNeedsRehash(renewed));
  EXPECT_TRUE(PasswordMatches(renewed, "4321"));
  EXPECT_TRUE(CheckAuthorizationPassword(till.media(), "4321"));
  EXPECT_EQ(Stored("pass_auth"), renewed) << "a hash of the present cost stays";
}

}  // namespace
