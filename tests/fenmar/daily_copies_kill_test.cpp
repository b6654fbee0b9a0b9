// The daily copies killed at each disk flush they make: the databases stay
// as they were, a copy of the day is whole under its name or not there, and
// the next start makes what is missing. The copies write nothing into the
// databases they copy.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fenmar/daily_copies.h"
#include "platform/basic/date.h"
#include "platform/db/database_files.h"
#include "tests/common/temp_data_dir.h"
#include "tests/db/database_file_fixture.h"
#include "tests/db/flush_faults.h"

namespace {

namespace fs = std::filesystem;

using db_file_test::BytesOf;
using db_file_test::NotesOf;

const basic::Date kToday = basic::DateTime(2026, 3, 5, 8, 0, 0);

// media.mdb on the rollback journal; veldo.mdb on its write-ahead log, the
// log still holding 50 notes a killed run committed.
void MakeDatabases(const common_test::TempDataDir& dir) {
  db_file_test::MakeNotesDatabase(dir.path("media.mdb"), 200);
  const fs::path veldo = dir.path("veldo.mdb");
  db_file_test::MakeNotesDatabase(veldo, 200);
  const fs::path kept = dir.path("kept");
  fs::create_directories(kept);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(veldo.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                         " INSERT INTO notes(body) SELECT 'late ' || id FROM notes WHERE id <= 50",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The file and its log as the kill left them: copied while the run has them open.
  for (const char* name : {"veldo.mdb", "veldo.mdb-wal"}) fs::copy_file(dir.path(name), kept / name);
  sqlite3_close(db);
  for (const char* name : {"veldo.mdb", "veldo.mdb-wal"}) {
    fs::copy_file(kept / name, dir.path(name), fs::copy_options::overwrite_existing);
  }
  fs::remove_all(kept);
}

// The copies made in a child killed before its `at`th flush; whether it was.
bool CopiesKilledAtFlush(const files::DataDirectory& data, int at) {
  const pid_t child = fork();
  if (child == 0) {
    db_test::ArmFlushKill(at);
    (void)MakeDailyCopies(data, kToday, 0);
    _exit(0);  // as a kill: nothing closed
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

TEST(DailyCopiesKilled, AtEachFlushLeaveTheDatabasesAndWholeCopiesOrNone) {
  int kills = 0;
  for (int at = 1;; ++at) {
    SCOPED_TRACE("killed before flush " + std::to_string(at));
    common_test::TempDataDir dir;
    MakeDatabases(dir);
    const std::vector<std::string> media = NotesOf(dir.path("media.mdb"));
    const std::vector<std::string> veldo = NotesOf(dir.path("veldo.mdb"));
    ASSERT_EQ(veldo.size(), 250u);
    const bool killed = CopiesKilledAtFlush(dir.data(), at);
    for (const char* name : {"media.mdb", "veldo.mdb"}) {
      const fs::path copy = DailyCopyPath(dir.data(), name, kToday);
      if (!fs::exists(copy)) continue;
      EXPECT_TRUE(db::IntegrityProblemsOf(copy, 0).empty()) << copy;
      EXPECT_EQ(NotesOf(copy), std::string(name) == "media.mdb" ? media : veldo) << copy;
    }
    EXPECT_EQ(MakeDailyCopies(dir.data(), kToday, 0).size(), 0u);
    EXPECT_EQ(NotesOf(DailyCopyPath(dir.data(), "media.mdb", kToday)), media);
    EXPECT_EQ(NotesOf(DailyCopyPath(dir.data(), "veldo.mdb", kToday)), veldo);
    EXPECT_EQ(NotesOf(dir.path("media.mdb")), media);
    EXPECT_EQ(NotesOf(dir.path("veldo.mdb")), veldo);
    if (!killed) break;
    ++kills;
  }
  EXPECT_GE(kills, 3) << "each copy, and the copies' folder";
}

// A copy is the database's bytes but for its own log mark: nothing is
// written into the database itself, so a copy costs the database no commit.
TEST(DailyCopiesKilled, ACopyWritesNothingIntoTheDatabase) {
  common_test::TempDataDir dir;
  db_file_test::MakeNotesDatabase(dir.path("media.mdb"), 200);
  const std::string before = BytesOf(dir.path("media.mdb"));
  db_test::ArmFlushKill(0);
  EXPECT_EQ(MakeDailyCopies(dir.data(), kToday, 0).size(), 0u);
  const int flushes = db_test::DisarmFlushKill();
  EXPECT_EQ(BytesOf(dir.path("media.mdb")), before);
  const std::string copy = BytesOf(DailyCopyPath(dir.data(), "media.mdb", kToday));
  ASSERT_EQ(copy.size(), before.size());
  constexpr std::size_t kMarkAt = 68;  // the header's application id
  EXPECT_NE(copy.substr(kMarkAt, 4), before.substr(kMarkAt, 4)) << "the copy carries a mark of its own";
  EXPECT_EQ(copy.substr(0, kMarkAt) + copy.substr(kMarkAt + 4), before.substr(0, kMarkAt) + before.substr(kMarkAt + 4));
  // The copy flushed, the copies' folder after its rename; the folders made.
  EXPECT_LE(flushes, 4);
}

}  // namespace
