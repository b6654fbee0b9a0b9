// The tests' copies of new databases stand for files the till makes itself
// only while the two hold the same: every table, field and value, but for
// the salt of clerk 1's password hash, drawn anew for each file the till
// makes (each copy's hash still takes the first clerk's password).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "common/password_hash.h"
#include "tests/common/database_test_support.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

// A file's dump with each password hash replaced by whether it takes
// `password`.
std::vector<std::string> DumpWithHashesChecked(const std::filesystem::path& file, const std::string& password) {
  std::vector<std::string> lines = database_test::Dump(file);
  for (std::string& line : lines) {
    std::istringstream words(line);
    std::string checked;
    for (std::string word; words >> word;) {
      if (IsPasswordHash(word)) word = PasswordMatches(word, password) ? "<hash of the password>" : "<other hash>";
      checked += (checked.empty() ? "" : " ") + word;
    }
    line = checked;
  }
  return lines;
}

void ExpectSameFiles(const files::DataDirectory& made, const files::DataDirectory& copied, const std::string& password) {
  EXPECT_EQ(DumpWithHashesChecked(VeldoDatabasePath(copied), password),
            DumpWithHashesChecked(VeldoDatabasePath(made), password));
  EXPECT_EQ(DumpWithHashesChecked(MediaDatabasePath(copied), password),
            DumpWithHashesChecked(MediaDatabasePath(made), password));
}

TEST(FreshDatabaseCopies, HoldWhatTheTillMakes) {
  for (const char* password : {"6285", "0042"}) {
    SCOPED_TRACE(password);
    NewDatabaseSettings settings;
    settings.first_clerk_password = password;
    common_test::TempDataDir made;
    CreateFreshDatabases(made.data(), settings);
    // Twice: the first copy makes this process's pair, the second reuses it.
    for (int copy = 0; copy < 2; ++copy) {
      common_test::TempDataDir copied;
      const FreshDatabases result = common_test::CopyOfFreshDatabases(copied.data(), settings);
      EXPECT_TRUE(result.veldo_created);
      EXPECT_TRUE(result.media_created);
      ExpectSameFiles(made.data(), copied.data(), password);
    }
  }
}

// As CreateFreshDatabases: a missing data directory is made, a missing file
// given, and a file that is there (even an empty one) left exactly as it is.
TEST(FreshDatabaseCopies, LeaveAFileThatIsThere) {
  common_test::TempDataDir dir;
  const files::DataDirectory data(dir.path("shop"));
  const FreshDatabases first = common_test::CopyOfFreshDatabases(data);
  EXPECT_TRUE(first.veldo_created && first.media_created);
  std::filesystem::remove(VeldoDatabasePath(data));
  dir.Write("shop/media.mdb", "");
  const FreshDatabases second = common_test::CopyOfFreshDatabases(data);
  EXPECT_TRUE(second.veldo_created);
  EXPECT_FALSE(second.media_created);
  EXPECT_EQ(dir.Read("shop/media.mdb"), "");
}

// The names in a data directory's root.
std::set<std::string> NamesIn(const files::DataDirectory& data) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(data.root())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// What the till's making leaves beside the files (their marks), a copy
// leaves too.
TEST(FreshDatabaseCopies, LeaveTheNamesTheTillsMakingLeaves) {
  common_test::TempDataDir made;
  CreateFreshDatabases(made.data());
  common_test::TempDataDir copied;
  (void)common_test::CopyOfFreshDatabases(copied.data());
  EXPECT_EQ(NamesIn(copied.data()), NamesIn(made.data()));
}

// A write to one copy reaches neither another copy nor the next one made.
TEST(FreshDatabaseCopies, AreEachTheirOwn) {
  common_test::TempDataDir first;
  common_test::TempDataDir second;
  (void)common_test::CopyOfFreshDatabases(first.data());
  (void)common_test::CopyOfFreshDatabases(second.data());
  const std::vector<std::string> media_before = database_test::Dump(MediaDatabasePath(second.data()));
  {
    db::Database media = db::Database::Open(MediaDatabasePath(first.data()));
    media.Execute("CREATE TABLE written_here (x INTEGER)");
  }
  EXPECT_NE(database_test::Dump(MediaDatabasePath(first.data())), media_before);
  EXPECT_EQ(database_test::Dump(MediaDatabasePath(second.data())), media_before);
  common_test::TempDataDir third;
  (void)common_test::CopyOfFreshDatabases(third.data());
  EXPECT_EQ(database_test::Dump(MediaDatabasePath(third.data())), media_before);
}

}  // namespace
