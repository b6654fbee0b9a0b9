/*
 * Checks how UpgradeDatabases and HashClearPasswords turn clear clerk passwords into hashes. The
 * ClearPasswords fixture copies fresh databases and rebuilds both password fields with numeric
 * types, then sets clerks 1 and 2 and nulls clerk 3, so the upgrade meets both field types and
 * nulls. Other tests work on Text fields, on keeping existing hashes and on the default clerk
 * password site setting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/built_in_codes.h"
#include "common/database_files.h"
#include "common/password_hash.h"
#include "common/password_upgrade.h"
#include "common/schema_upgrade.h"
#include "database_test_support.h"

#include "tests/common/fresh_database_copies.h"

namespace {

using basic::Variant;
using database_test::DataFolder;

// A clerk table as older installations kept it: the logon password a number
// (Integer), the authorisation password a number (Double), both in the clear.
class ClearPasswords : public ::testing::Test {
 protected:
  void SetUp() override {
    common_test::CopyOfFreshDatabases(folder.data());
    db::Database media = OpenMedia();
    media.DeleteField("clerk", "clerk_pass");
    // The field is added with a default of 0, so every row not set below holds 0 in it.
    media.AddField("clerk", {"clerk_pass", db::JetType::Integer, 0, Variant(std::int16_t{0})});
    media.DeleteField("clerk", "pass_auth");
    media.AddField("clerk", {"pass_auth", db::JetType::Double, 0, Variant(0.0)});
    // Absolute positions count from 0 and clerks are stored in number order, so position 1 is
    // clerk 1.
    SetClerk(media, 1, Variant(std::int16_t{1234}), Variant(4321.0));
    SetClerk(media, 2, Variant(std::int16_t{7}), Variant(12.5));
    SetClerk(media, 3, Variant::Null(), Variant::Null());
  }

  // Opens a new handle each call, so reads after the upgrade see the file as the upgrade left it.
  db::Database OpenMedia() { return db::Database::Open(MediaDatabasePath(folder.data())); }

  static void SetClerk(db::Database& media, int position, const Variant& logon, const Variant& authorisation) {
    db::Recordset clerk = media.OpenRecordset("clerk");
    clerk.SetAbsolutePosition(position);
    clerk.Edit();
    clerk.SetField("clerk_pass", logon);
    clerk.SetField("pass_auth", authorisation);
    clerk.Update();
  }

  static std::string Stored(db::Database& media, int position, const char* field) {
    db::Recordset clerk = media.OpenRecordset("clerk");
    clerk.SetAbsolutePosition(position);
    const Variant value = clerk.Field(field);
    // A Null reads as an empty string, the same as an empty Text value.
    return value.IsNull() ? std::string() : value.ToString();
  }

  DataFolder folder;
};

TEST_F(ClearPasswords, UpgradeHashesThemAndTheyStillWork) {
  // 100 rows minus the nulled row 3 leaves 99, and two fields each gives 198 hashed values.
  const UpgradeReport report = UpgradeDatabases(folder.data());
  // Rows 0..99 but row 3 hold a value in each field, 0 where none was set.
  EXPECT_NE(std::find(report.changes.begin(), report.changes.end(), "media.mdb: clerk: 198 clear passwords hashed"),
            report.changes.end());

  db::Database media = OpenMedia();
  for (const db::FieldInfo& field : media.Fields("clerk")) {
    if (field.name != "clerk_pass" && field.name != "pass_auth") continue;
    EXPECT_EQ(field.type, db::JetType::Text);
    // Both fields are rebuilt as Text of size 128, whatever numeric type they had.
    EXPECT_EQ(field.size, 128);
  }
  EXPECT_TRUE(PasswordMatches(Stored(media, 1, "clerk_pass"), "1234"));
  EXPECT_TRUE(PasswordMatches(Stored(media, 1, "pass_auth"), "4321"));
  EXPECT_TRUE(PasswordMatches(Stored(media, 2, "clerk_pass"), "7"));
  // A Double authorisation password is hashed as its text "12.5"; it is not rounded the way a
  // clerk logon number is.
  EXPECT_TRUE(PasswordMatches(Stored(media, 2, "pass_auth"), "12.5"));
  EXPECT_EQ(Stored(media, 3, "clerk_pass"), "");
  EXPECT_EQ(Stored(media, 3, "pass_auth"), "");
  // The rows that kept the old default 0 keep it, as a hash.
  EXPECT_TRUE(PasswordMatches(Stored(media, 4, "clerk_pass"), "0"));
}

TEST_F(ClearPasswords, NoClearPasswordIsLeftAndASecondRunChangesNothing) {
  UpgradeDatabases(folder.data());
  // The second run reports no change, because every value is now empty or a hash.
  EXPECT_FALSE(UpgradeDatabases(folder.data()).Changed());

  db::Database media = OpenMedia();
  db::Recordset clerks = media.OpenRecordset("clerk");
  for (; !clerks.Eof(); clerks.MoveNext()) {
    for (const char* field : {"clerk_pass", "pass_auth"}) {
      const Variant value = clerks.Field(field);
      const std::string stored = value.IsNull() ? "" : value.ToString();
      // Empty is allowed here as well as a hash, since the nulled clerk 3 stays empty.
      EXPECT_TRUE(stored.empty() || IsPasswordHash(stored)) << field << " " << stored;
    }
  }
}

TEST(ClearPasswordsInTextFields, AreHashedInPlace) {
  DataFolder folder;
  common_test::CopyOfFreshDatabases(folder.data());
  db::Database media = db::Database::Open(MediaDatabasePath(folder.data()));
  const std::string clerk1_hash = [&] {
    db::Recordset clerk = media.OpenRecordset("clerk");
    clerk.SetAbsolutePosition(1);
    return clerk.Field("clerk_pass").ToString();
  }();
  {
    db::Recordset clerk = media.OpenRecordset("clerk");
    clerk.SetAbsolutePosition(5);
    clerk.Edit();
    clerk.SetField("clerk_pass", Variant("0042"));
    clerk.SetField("pass_auth", Variant("0042"));
    clerk.Update();
  }
  // Only the two clear values of clerk 5 are counted; the hashes the fresh tables already hold are
  // skipped.
  EXPECT_EQ(HashClearPasswords(media), 2);

  db::Recordset clerk = media.OpenRecordset("clerk");
  clerk.SetAbsolutePosition(5);
  // The logon field keeps the numeric rule, so "0042" matches "42". The authorisation field
  // matches only the exact text, so "42" fails there.
  EXPECT_TRUE(PasswordMatches(clerk.Field("clerk_pass").ToString(), "42")) << "by its numeric value";
  EXPECT_TRUE(PasswordMatches(clerk.Field("pass_auth").ToString(), "0042")) << "as its exact text";
  EXPECT_FALSE(PasswordMatches(clerk.Field("pass_auth").ToString(), "42"));
  clerk.SetAbsolutePosition(1);
  EXPECT_EQ(clerk.Field("clerk_pass").ToString(), clerk1_hash) << "a hash stays as it is";
}

TEST(DefaultClerkPassword, IsASiteSettingWithTheOldBuiltInDefault) {
  // An empty SiteSettings gives "6285", and a DEFAULT_CLERK_PASSWORD line overrides it.
  EXPECT_EQ(DefaultClerkPassword(files::SiteSettings()), "6285");
  EXPECT_EQ(DefaultClerkPassword(files::SiteSettings::FromText("DEFAULT_CLERK_PASSWORD=1357\n")), "1357");

  // Clerk 1 of a new table gets it, given in the clear or as a hash.
  for (const std::string& setting : {std::string("1357"), HashPassword("1357")}) {
    // Each setting gets its own folder and fresh copies, so the second case cannot read the first
    // case's tables.
    DataFolder folder;
    const files::SiteSettings site = files::SiteSettings::FromText("DEFAULT_CLERK_PASSWORD=" + setting + "\n");
    common_test::CopyOfFreshDatabases(folder.data(), NewDatabaseSettingsOf(site));
    db::Database media = db::Database::Open(MediaDatabasePath(folder.data()));
    db::Recordset clerk = media.OpenRecordset("clerk");
    clerk.SetAbsolutePosition(1);
    EXPECT_TRUE(PasswordMatches(clerk.Field("clerk_pass").ToString(), "1357"));
  }
}

}  // namespace
