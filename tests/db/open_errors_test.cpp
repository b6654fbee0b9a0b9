/*
 * Tests that a failed db::Database::Open reports a specific error code and a message naming the
 * file, and leaves the file's bytes as they were. OpenFailure turns a thrown db::DbError into a
 * Failure value, so tests compare codes without try blocks. Each test works in the fixture's own
 * TempFolder. Exclusive locking, Create on an existing file and WAL mode are covered too.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db_test_support.h"

namespace {

using db_test::ReadBytes;
using db_test::WriteBytes;

// A default Failure (code 0, empty message) means Open did not throw.
struct Failure {
  int code = 0;
  std::string message;
};

// On success the returned Database is a temporary, destroyed at the end of the statement.
Failure OpenFailure(const std::filesystem::path& file, db::OpenOptions options = {}) {
  try {
    db::Database::Open(file, options);
  } catch (const db::DbError& error) {
    return {error.code(), error.what()};
  }
  return {};
}

class OpenErrors : public ::testing::Test {
 protected:
  db_test::TempFolder folder;
};

TEST_F(OpenErrors, AFileThatIsNotSqliteIsNamedAndLeftAlone) {
  const auto file = folder / "veldo.mdb";
  // The length 20 is needed because the literal holds NUL bytes that would otherwise end the
  // string at its first byte; the 4000 'J' bytes pad the file.
  const std::string jet_header = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(4000, 'J');
  WriteBytes(file, jet_header);
  const Failure failure = OpenFailure(file);
  EXPECT_EQ(failure.code, db::error_code::kNotADatabase);
  // rfind with start 0 returns 0 only when the message begins with the file name followed by " is
  // ".
  EXPECT_EQ(failure.message.rfind(file.filename().string() + " is ", 0), 0u) << failure.message;
  EXPECT_NE(failure.message.find("not a database"), std::string::npos) << failure.message;
  EXPECT_EQ(ReadBytes(file), jet_header);
  // No journal beside the file shows the failed open began no write.
  EXPECT_FALSE(std::filesystem::exists(folder / "veldo.mdb-journal"));
}

TEST_F(OpenErrors, AnEmptyFileIsNotTakenForAnEmptyDatabase) {
  const auto file = folder / "media.mdb";
  // SQLite treats a zero-length file as a new empty database, so Open must reject it and keep its
  // size 0.
  WriteBytes(file, "");
  const Failure failure = OpenFailure(file);
  EXPECT_EQ(failure.code, db::error_code::kNotADatabase);
  // Here the full path, not only the file name, must appear in the message.
  EXPECT_NE(failure.message.find(file.string()), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST_F(OpenErrors, AMissingFileIsNamedAndNotCreated) {
  const auto file = folder / "veldo.mdb";
  const Failure failure = OpenFailure(file);
  EXPECT_EQ(failure.code, db::error_code::kFileNotFound);
  EXPECT_NE(failure.message.find(file.string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(OpenErrors, ADamagedFileIsNamedAndLeftAlone) {
  const auto file = folder / "veldo.mdb";
  db_test::NewItemsDatabase(file);
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 200u);
  // Page 1 keeps its header but its table list is overwritten.
  for (std::size_t i = 100; i < bytes.size() && i < 4096; ++i) bytes[i] = static_cast<char>(0xA5);
  WriteBytes(file, bytes);
  const Failure failure = OpenFailure(file);
  // Either code passes, but the message must still begin with the file name.
  EXPECT_TRUE(failure.code == db::error_code::kCorrupt || failure.code == db::error_code::kNotADatabase)
      << failure.code << " " << failure.message;
  EXPECT_EQ(failure.message.rfind(file.filename().string() + " is ", 0), 0u) << failure.message;
  EXPECT_EQ(ReadBytes(file), bytes);
}

TEST_F(OpenErrors, DamageDeeperInTheFileIsFoundByTheIntegrityCheck) {
  const auto file = folder / "veldo.mdb";
  {
    auto database = db_test::NewItemsDatabase(file);
    auto items = database.OpenRecordset("Items");
    for (int i = 1; i <= 400; ++i) db_test::AddItem(items, i, "PRODUCT " + std::to_string(i));
  }
  std::string bytes = ReadBytes(file);
  const std::size_t page = 4096;
  ASSERT_GT(bytes.size(), 4 * page);
  // Only the third 4096-byte page (bytes 8192 to 12287) is overwritten, so the damage is reported
  // when check_integrity is set.
  for (std::size_t i = 2 * page; i < 3 * page; ++i) bytes[i] = static_cast<char>(0x5A);
  WriteBytes(file, bytes);
  db::OpenOptions options;
  options.check_integrity = true;
  const Failure failure = OpenFailure(file, options);
  EXPECT_EQ(failure.code, db::error_code::kCorrupt) << failure.message;
  EXPECT_EQ(failure.message.rfind(file.filename().string() + " is ", 0), 0u);
  EXPECT_EQ(ReadBytes(file), bytes);
}

TEST_F(OpenErrors, AFileLockedByAnotherProgramIsNamed) {
  const auto file = folder / "media.mdb";
  db_test::NewItemsDatabase(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // A second raw connection takes the exclusive lock and holds it until the ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  db::OpenOptions options;
  // A 50 ms busy timeout makes Open give up quickly instead of waiting on the lock.
  options.busy_timeout_ms = 50;
  const Failure failure = OpenFailure(file, options);
  // The lock is released before the checks, so the open at the end can succeed.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(failure.code, db::error_code::kLocked);
  EXPECT_EQ(failure.message.rfind(file.filename().string() + " is ", 0), 0u) << failure.message;
  EXPECT_NE(failure.message.find("locked"), std::string::npos) << failure.message;
  // Once the other connection is gone the same file opens, so the lock alone caused the failure.
  EXPECT_NO_THROW(db::Database::Open(file));
}

TEST_F(OpenErrors, AnExclusiveLockKeepsOtherConnectionsOut) {
  const auto file = folder / "veldo.mdb";
  db_test::NewItemsDatabase(file);
  db::OpenOptions exclusive;
  exclusive.exclusive_lock = true;
  auto database = db::Database::Open(file, exclusive);
  auto items = database.OpenRecordset("Items");
  db_test::AddItem(items, 1, "ONE");
  db::OpenOptions quick;
  quick.busy_timeout_ms = 50;
  // The second open fails while the exclusive connection stays usable, as the record count shows.
  EXPECT_EQ(OpenFailure(file, quick).code, db::error_code::kLocked);
  EXPECT_EQ(items.RecordCount(), 1);
}

TEST_F(OpenErrors, CreateNeverOverwrites) {
  const auto file = folder / "veldo.mdb";
  WriteBytes(file, "precious");
  // Create on a file that exists fails with kInvalidOperation.
  EXPECT_EQ(db_test::ErrorCodeOf([&] { db::Database::Create(file); }), db::error_code::kInvalidOperation);
  EXPECT_EQ(ReadBytes(file), "precious");
}

TEST_F(OpenErrors, WriteAheadLogIsAvailable) {
  const auto file = folder / "veldo.mdb";
  db_test::NewItemsDatabase(file);
  db::OpenOptions options;
  options.journal = db::JournalMode::Wal;
  auto database = db::Database::Open(file, options);
  auto items = database.OpenRecordset("Items");
  db_test::AddItem(items, 1, "ONE");
  // In WAL mode, writing a row leaves a -wal file beside the database.
  EXPECT_TRUE(std::filesystem::exists(folder / "veldo.mdb-wal"));
}

}  // namespace
