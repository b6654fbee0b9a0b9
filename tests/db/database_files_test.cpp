// Whole database files held, checked, compacted and copied.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/database.h"
#include "platform/db/database_files.h"
#include "platform/db/db_error.h"
#include "tests/db/database_file_fixture.h"
#include "tests/db/db_test_support.h"

namespace {

using db_file_test::BytesOf;
using db_file_test::MakeNotesDatabase;
using db_file_test::NotesOf;

// Each test gets its own temporary folder holding a fresh notes file.
class DatabaseFilesTest : public ::testing::Test {
 protected:
  // SetUp runs before every test, so each test starts from the same 300 indexed notes.
  void SetUp() override { MakeNotesDatabase(file_, 300); }

  db_test::TempFolder folder_;
  // The path is built from folder_, so folder_ must stay declared first; members are constructed
  // in declaration order.
  std::filesystem::path file_ = folder_ / "media.mdb";
};

TEST_F(DatabaseFilesTest, ASoundFileHasNoProblemsAndItsCompactedCopyKeepsEveryRow) {
  {
    // The hold ends with this inner scope, so NotesOf can open file_ afterwards; a held file is
    // locked against every other connection.
    db::HeldDatabaseFile held(file_, 0);
    EXPECT_TRUE(held.IntegrityProblems().empty());
    held.CompactInto(folder_ / "compacted.mdb");
  }
  EXPECT_EQ(NotesOf(folder_ / "compacted.mdb"), NotesOf(file_));
}

TEST_F(DatabaseFilesTest, ACompactedCopyLeavesDeletedRowsBehind) {
  db_file_test::DeleteMostNotes(file_);
  db::HeldDatabaseFile(file_, 0).CompactInto(folder_ / "compacted.mdb");
  // With 30 of the 300 notes left, the compacted copy must be less than a third of the original's
  // size, because the original keeps its freed pages.
  EXPECT_LT(std::filesystem::file_size(folder_ / "compacted.mdb") * 3, std::filesystem::file_size(file_));
  EXPECT_EQ(NotesOf(folder_ / "compacted.mdb"), NotesOf(file_));
}

TEST_F(DatabaseFilesTest, ACompactedCopyNeverOverwritesAFile) {
  db_test::WriteBytes(folder_ / "compacted.mdb", "keep me");
  // Compacting onto an existing path must raise kInvalidOperation, and the check that follows
  // proves the old bytes are untouched.
  EXPECT_EQ(db_test::ErrorCodeOf([&] { db::HeldDatabaseFile(file_, 0).CompactInto(folder_ / "compacted.mdb"); }),
            db::error_code::kInvalidOperation);
  EXPECT_EQ(BytesOf(folder_ / "compacted.mdb"), "keep me");
}

TEST_F(DatabaseFilesTest, ABackupCopiesEveryRowAndReplacesAnOlderCopy) {
  // copy.mdb is first made as an unrelated database with its own table, so the copy must replace
  // it rather than add to it.
  db_file_test::RunSql(folder_ / "copy.mdb", "CREATE TABLE other(x)");
  EXPECT_FALSE(db::HeldDatabaseFile(file_, 0).CopyInto(folder_ / "copy.mdb"));
  EXPECT_EQ(NotesOf(folder_ / "copy.mdb"), NotesOf(file_));
  EXPECT_TRUE(db::IntegrityProblemsOf(folder_ / "copy.mdb", 0).empty());
}

TEST_F(DatabaseFilesTest, ADamagedFileIsReportedAndLeftAsItWas) {
  db_file_test::DamageLastPage(file_);
  const std::string before = BytesOf(file_);
  bool reported = false;
  // Either outcome counts as reported: a non-empty list of problems, or kCorrupt when the damage
  // stops the check itself.
  try {
    reported = !db::IntegrityProblemsOf(file_, 0).empty();
  } catch (const db::DbError& error) {
    reported = error.code() == db::error_code::kCorrupt;
  }
  EXPECT_TRUE(reported);
  // The check must neither repair nor rewrite the damaged file, so its bytes are compared with
  // those read before the check.
  EXPECT_EQ(BytesOf(file_), before);
}

// While the file is held no one else can read or write it, and what holds
// it elsewhere keeps it from being held.
TEST_F(DatabaseFilesTest, AHeldFileIsLockedForEveryOtherConnection) {
  {
    db::HeldDatabaseFile held(file_, 0);
    EXPECT_EQ(db_test::ErrorCodeOf([&] { db::HeldDatabaseFile(file_, 0); }), db::error_code::kLocked);
    EXPECT_EQ(db_test::ErrorCodeOf([&] {
                db::OpenOptions options;
                // A busy timeout of 0 makes the write fail at once with kLocked instead of waiting
                // on the held file.
                options.busy_timeout_ms = 0;
                db::Database::Open(file_, options).Execute("DELETE FROM notes");
              }),
              db::error_code::kLocked);
  }
  // Once the hold has ended, a connection opened with an exclusive lock writes to the file, and
  // from then on it must keep a new hold from being taken.
  db::OpenOptions till;
  till.exclusive_lock = true;
  db::Database open_in_the_till = db::Database::Open(file_, till);
  open_in_the_till.Execute("DELETE FROM notes WHERE id = 1");
  EXPECT_EQ(db_test::ErrorCodeOf([&] { db::HeldDatabaseFile(file_, 0); }), db::error_code::kLocked);
}

TEST_F(DatabaseFilesTest, AMissingOrForeignFileCannotBeHeld) {
  db_test::WriteBytes(folder_ / "text.mdb", "not a database at all, just some text of a fair length......");
  // A failed hold on a missing path must not create the file, which the check below confirms; a
  // plain text file of fair length is refused as kNotADatabase.
  EXPECT_EQ(db_test::ErrorCodeOf([&] { db::HeldDatabaseFile(folder_ / "none.mdb", 0); }), db::error_code::kFileNotFound);
  EXPECT_EQ(db_test::ErrorCodeOf([&] { db::HeldDatabaseFile(folder_ / "text.mdb", 0); }), db::error_code::kNotADatabase);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "none.mdb"));
}

}  // namespace
