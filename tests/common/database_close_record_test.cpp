#include "common/database_close_record.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "common/database_files.h"
#include "platform/basic/variant.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::TempDataDir;

// Longer than a tick of the file system's clock, so the record is made
// after the files' last write as it is when a till ends.
void WaitATick() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Spoils bytes inside veldo.mdb in place, then gives the file its old
// modification time back: size and mtime as recorded, only ctime moves.
void SpoilInPlaceKeepingTimes(TempDataDir& dir) {
  const std::filesystem::path file = VeldoDatabasePath(dir.data());
  const auto written = std::filesystem::last_write_time(file);
  std::string bytes = dir.Read("veldo.mdb");
  bytes[bytes.size() - 10] ^= 0x5A;
  dir.Write("veldo.mdb", bytes);
  std::filesystem::last_write_time(file, written);
}

// After each change to sound, recorded files: does the start still trust
// the record? Only an untouched pair may be trusted.
TEST(DatabaseCloseRecord, OnlyFilesUntouchedSinceTheRecordAreTakenAsClosed) {
  const struct {
    const char* change;
    std::function<void(TempDataDir&)> apply;
    bool trusted;
  } cases[] = {
      {"nothing", [](TempDataDir&) {}, true},
      {"a row written by another program",
       [](TempDataDir& dir) {
         db::Database media = db::Database::Open(MediaDatabasePath(dir.data()));
         media.Execute("UPDATE media SET VAT = 15");
       },
       false},
      {"the file put back with the same bytes",
       [](TempDataDir& dir) { dir.Write("media.mdb", dir.Read("media.mdb")); }, false},
      {"a page spoiled with the old size and time", SpoilInPlaceKeepingTimes, false},
      {"one file gone", [](TempDataDir& dir) { std::filesystem::remove(MediaDatabasePath(dir.data())); }, false},
      {"no record", [](TempDataDir& dir) { std::filesystem::remove(dir.path(kDatabaseCloseRecordName)); }, false},
      {"a garbled record", [](TempDataDir& dir) { dir.Write(kDatabaseCloseRecordName, "1 2 x\r\n3 4 5 6 7\r\n"); },
       false},
      {"a record of one file", [](TempDataDir& dir) {
         const std::string record = dir.Read(kDatabaseCloseRecordName);
         dir.Write(kDatabaseCloseRecordName, record.substr(0, record.find('\n') + 1));
       },
       false},
  };
  for (const auto& c : cases) {
    TempDataDir dir;
    common_test::CopyOfFreshDatabases(dir.data());
    WaitATick();
    ASSERT_TRUE(RecordDatabasesClosed(dir.data())) << c.change;
    c.apply(dir);
    EXPECT_EQ(DatabasesAsLastClosed(dir.data()), c.trusted) << c.change;
    EXPECT_FALSE(dir.Exists(kDatabaseCloseRecordName)) << c.change << ": the record is used once";
    EXPECT_FALSE(DatabasesAsLastClosed(dir.data())) << c.change << ": a second start checks";
  }
}

TEST(DatabaseCloseRecord, NoRecordWithoutBothFiles) {
  TempDataDir dir;
  EXPECT_FALSE(RecordDatabasesClosed(dir.data()));
  EXPECT_FALSE(dir.Exists(kDatabaseCloseRecordName));
}

}  // namespace
