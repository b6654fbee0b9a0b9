// The clerk and food-preparation lines the master till stages: the number
// of values a receiving till splits them into, password hashes that come
// back whole, and texts that cannot break a line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../common/temp_data_dir.h"
#include "common/password_hash.h"
#include "exchange/clerk_transfer_line.h"
#include "exchange/prep_transfer_line.h"
#include "platform/db/recordset.h"

#include "tests/common/fresh_database_copies.h"

namespace {

// Splits at every comma with no quoting, so a comma left inside a text shows up as one more value,
// which is why the tests count values; "1,,x" gives "1", "", "x", and an empty line gives one
// empty value.
std::vector<std::string> Values(const std::string& line) {
  std::vector<std::string> values;
  std::size_t start = 0;
  // After each comma the next search starts just past it; the push after the loop takes what
  // follows the last comma, so a trailing comma adds an empty last value.
  for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
    values.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  values.push_back(line.substr(start));
  return values;
}

class TransferLinesTest : public ::testing::Test {
 protected:
  // Each test gets its own copies of the fresh databases; the clerk table is read from media.mdb
  // and the Prep table from veldo.mdb.
  TransferLinesTest() {
    common_test::CopyOfFreshDatabases(dir_.data());
    media_.emplace(db::Database::Open(dir_.data().Resolve("media.mdb")));
    veldo_.emplace(db::Database::Open(dir_.data().Resolve("veldo.mdb")));
  }

  // Clerk 1 of a new table: every right, the first clerk's password hashed.
  db::Recordset ClerkOne() {
    db::Recordset clerks = media_->OpenRecordset("clerk");
    clerks.MoveNext();
    return clerks;
  }

  common_test::TempDataDir dir_;
  // Held in optionals so the databases are opened only after CopyOfFreshDatabases has put their
  // files in place.
  std::optional<db::Database> media_;
  std::optional<db::Database> veldo_;
};

TEST_F(TransferLinesTest, ClerkLineHasItsValuesInOrderWithTheHashesWhole) {
  db::Recordset clerk = ClerkOne();
  clerk.Edit();
  // A second password, different from the row's "6285", so value 25 can be checked as a whole hash
  // apart from value 2.
  clerk.SetField("pass_auth", HashPassword("97531"));
  clerk.Update();

  const std::vector<std::string> values = Values(ClerkTransferLine(clerk));
  // Any more than 44 would mean a field's text leaked a comma into the line.
  ASSERT_EQ(values.size(), 44u);
  EXPECT_EQ(values[0], "1");
  EXPECT_EQ(values[1], "CLERK 1");
  EXPECT_EQ(values[2].find(','), std::string::npos);
  // The hash comes back exactly as the row stores it in clerk_pass.
  EXPECT_EQ(ReadTransferPasswordHash(values[2]), clerk.Field("clerk_pass").ToString());
  EXPECT_TRUE(PasswordMatches(ReadTransferPasswordHash(values[2]), "6285"));
  EXPECT_EQ(values[3], "0");  // clerk_total
  EXPECT_EQ(values[4], "True");  // plu_access
  EXPECT_TRUE(PasswordMatches(ReadTransferPasswordHash(values[25]), "97531"));
  EXPECT_EQ(values[43], "True");  // x2_report
  // Only the hash goes out; the plain password never appears in the line.
  EXPECT_EQ(ClerkTransferLine(clerk).find("6285"), std::string::npos);
}

TEST_F(TransferLinesTest, ClerkLineKeepsItsValuesWhateverTheRowHolds) {
  db::Recordset clerk = ClerkOne();
  clerk.Edit();
  // The comma turns into a space and CR LF is dropped, giving "A BC"; the null pass_auth becomes
  // an empty value that still holds its place.
  clerk.SetField("clerk_name", "A,B\r\nC");
  clerk.SetField("pass_auth", basic::Variant::Null());
  clerk.SetField("rfid_pass", "12,34");
  clerk.Update();

  const std::vector<std::string> values = Values(ClerkTransferLine(clerk));
  ASSERT_EQ(values.size(), 44u);
  EXPECT_EQ(values[1], "A BC");
  EXPECT_EQ(values[25], "");
  EXPECT_EQ(values[27], "12 34");
}

TEST_F(TransferLinesTest, PrepLineHasTheNumberNameAndTwentyChoices) {
  db::Recordset set = veldo_->OpenRecordset("Prep");
  set.MoveNext();  // set 2
  set.Edit();
  set.SetField("prep_name", "SAUCE, HOT");
  set.SetField("choice1", "PEPPER");
  set.SetField("choice20", basic::Variant::Null());
  set.Update();

  const std::vector<std::string> values = Values(PrepTransferLine(set));
  // 22 values: the number, the name and twenty choices.
  ASSERT_EQ(values.size(), 22u);
  EXPECT_EQ(values[0], "2");
  // Two spaces: the comma becomes a space and the space after it stays.
  EXPECT_EQ(values[1], "SAUCE  HOT");
  EXPECT_EQ(values[2], "PEPPER");
  EXPECT_EQ(values[3], "NONE");
  // A null last choice is written as an empty value, so the count stays 22.
  EXPECT_EQ(values[21], "");
}

}  // namespace
