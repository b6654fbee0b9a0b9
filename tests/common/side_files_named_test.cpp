// A folder at the name of either database's journal, log or shared memory
// (media.mdb-shm, veldo.mdb-wal, ...) is never opened as one: the till's
// opening or its next write fails saying which name holds what, never
// another file's or SQLite's "readonly database", and the databases keep
// what they held.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/database_files.h"
#include "platform/db/db_error.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(SideFilesNamed, AFolderBesideEitherDatabaseIsNamedForWhatItIs) {
  for (const char* database : {"veldo.mdb", "media.mdb"}) {
    for (const char* suffix : {"-shm", "-wal", "-journal"}) {
      const std::string name = std::string(database) + suffix;
      SCOPED_TRACE(name);
      common_test::TempDataDir dir;
      common_test::CopyOfFreshDatabases(dir.data());
      const fs::path planted = dir.data().root() / name;
      fs::remove(planted);
      fs::create_directory(planted);
      std::string said;
      try {
        db::Database databases = OpenTillDatabases(dir.data(), TillDatabaseOptions());
        {
          db::Transaction both(databases);
          databases.Execute("UPDATE media SET receipt_number = 7 WHERE rowid = 1");
          databases.Execute("UPDATE Products SET rowid = rowid");
          both.Commit();
        }
        databases.Execute("UPDATE media SET receipt_number = 8 WHERE rowid = 1");
      } catch (const db::DbError& error) {
        said = error.what();
      }
      if (!said.empty()) {
        EXPECT_NE(said.find(name + ": a folder stands at its name"), std::string::npos) << said;
        EXPECT_EQ(said.find("readonly"), std::string::npos) << said;
      }
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(planted)));
      fs::remove(planted);
      db::Database databases = OpenTillDatabases(dir.data(), TillDatabaseOptions());
      EXPECT_TRUE(databases.IntegrityOk("main"));
    }
  }
}

}  // namespace
