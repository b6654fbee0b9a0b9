// Repair and compaction of one database in place.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "fenmar/database_repair.h"
#include "platform/db/database.h"
#include "platform/db/database_files.h"
#include "platform/db/db_error.h"
#include "tests/fenmar/fenmar_fixture.h"

namespace {

using db_file_test::BytesOf;
using db_file_test::NotesOf;

class DatabaseRepairTest : public fenmar_test::FenmarFixture {
 protected:
  void SetUp() override { MakeDatabases(500); }

  // The DbError code of the repair, 0 when it went through.
  int Repair(const std::string& name, RepairOptions options = {}) {
    options.busy_timeout_ms = 0;
    try {
      RepairAndCompact(dir_.data(), name, options);
    } catch (const db::DbError& error) {
      return error.code();
    }
    return 0;
  }
};

TEST_F(DatabaseRepairTest, CompactionShrinksADatabaseWithDeletedRowsAndKeepsEveryRow) {
  db_file_test::DeleteMostNotes(DataFile("media.mdb"));
  const auto notes = NotesOf(DataFile("media.mdb"));
  const auto size_before = std::filesystem::file_size(DataFile("media.mdb"));
  EXPECT_EQ(Repair("media.mdb"), 0);
  EXPECT_LT(std::filesystem::file_size(DataFile("media.mdb")) * 3, size_before);
  EXPECT_EQ(NotesOf(DataFile("media.mdb")), notes);
  EXPECT_TRUE(db::IntegrityProblemsOf(DataFile("media.mdb"), 0).empty());
}

// The compacted copy stays; the next repair deletes it first and succeeds.
TEST_F(DatabaseRepairTest, TheCompactedCopyStaysUntilTheNextRepair) {
  EXPECT_EQ(Repair("veldo.mdb"), 0);
  EXPECT_EQ(NotesOf(DataFile("cmpveldo.mdb")), NotesOf(DataFile("veldo.mdb")));
  db_file_test::RunSql(DataFile("veldo.mdb"), "DELETE FROM notes WHERE id > 100");
  EXPECT_EQ(Repair("veldo.mdb"), 0);
  EXPECT_EQ(NotesOf(DataFile("cmpveldo.mdb")).size(), 100u);
  EXPECT_EQ(NotesOf(DataFile("veldo.mdb")).size(), 100u);
  EXPECT_FALSE(std::filesystem::exists(DataFile(".veldo.mdb.new")));
}

TEST_F(DatabaseRepairTest, ADamagedDatabaseIsReportedAndLeftAsItWas) {
  db_file_test::DamageLastPage(DataFile("media.mdb"));
  const std::string before = BytesOf(DataFile("media.mdb"));
  EXPECT_EQ(Repair("media.mdb"), db::error_code::kCorrupt);
  EXPECT_EQ(BytesOf(DataFile("media.mdb")), before);
}

TEST_F(DatabaseRepairTest, ADatabaseInUseIsReportedAsLockedAndLeftAsItWas) {
  db::OpenOptions till;
  till.exclusive_lock = true;
  db::Database open_in_the_till = db::Database::Open(DataFile("media.mdb"), till);
  open_in_the_till.Execute("DELETE FROM notes WHERE id = 1");
  const std::string before = BytesOf(DataFile("media.mdb"));
  EXPECT_EQ(Repair("media.mdb"), db::error_code::kLocked);
  EXPECT_EQ(BytesOf(DataFile("media.mdb")), before);
  EXPECT_FALSE(std::filesystem::exists(DataFile("cmpmedia.mdb")));
}

TEST_F(DatabaseRepairTest, AMissingDatabaseFailsAndIsNotMade) {
  std::filesystem::remove(DataFile("veldo.mdb"));
  EXPECT_EQ(Repair("veldo.mdb"), db::error_code::kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(DataFile("veldo.mdb")));
}

// The process killed as each step begins: the database is still the
// original, whole and readable, and the next repair goes through.
TEST_F(DatabaseRepairTest, AKillDuringTheRepairLeavesTheOriginalIntact) {
  db_file_test::DeleteMostNotes(DataFile("media.mdb"));
  const std::string original = BytesOf(DataFile("media.mdb"));
  const auto notes = NotesOf(DataFile("media.mdb"));
  for (RepairStep step : {RepairStep::kChecking, RepairStep::kCompacting, RepairStep::kReplacing}) {
    RepairOptions options;
    options.on_step = [step](RepairStep now) {
      if (now == step) ::raise(SIGKILL);
    };
    EXPECT_EXIT(Repair("media.mdb", options), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(BytesOf(DataFile("media.mdb")), original) << static_cast<int>(step);
  }
  EXPECT_EQ(Repair("media.mdb"), 0);
  EXPECT_EQ(NotesOf(DataFile("media.mdb")), notes);
}

}  // namespace
