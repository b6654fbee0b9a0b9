// Repair and compaction of one database in place.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/media_tables.h"
#include "fenmar/database_repair.h"
#include "platform/db/database.h"
#include "platform/db/database_files.h"
#include "platform/db/db_error.h"
#include "platform/db/table_sql.h"
#include "platform/files/temporary_names.h"
#include "tests/common/file_system_rules.h"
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
    options.now = clock_.Now();
    try {
      outcome_ = RepairAndCompact(dir_.data(), name, options);
    } catch (const db::DbError& error) {
      last_error_ = error.what();
      return error.code();
    }
    return 0;
  }

  RepairOutcome outcome_;
  std::string last_error_;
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

// A file the till left on its write-ahead log, with commits still in the
// log (a crash): they are in the compacted file, and no log of the old file
// stays beside the new one.
TEST_F(DatabaseRepairTest, CommitsLeftInAWriteAheadLogAreKept) {
  const std::filesystem::path file = DataFile("veldo.mdb");
  const std::filesystem::path copy = DataFile("copy.mdb");
  {
    db::OpenOptions options;
    options.exclusive_lock = true;
    options.journal = db::JournalMode::Wal;
    db::Database till = db::Database::Open(file, options);
    till.Execute("DELETE FROM notes WHERE id > 100");
    // The pair as a crash leaves it, the log not yet written back.
    std::filesystem::copy_file(file, copy);
    std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal");
  }
  std::filesystem::rename(copy, file);
  std::filesystem::rename(copy.string() + "-wal", file.string() + "-wal");
  EXPECT_EQ(Repair("veldo.mdb"), 0) << last_error_;
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  EXPECT_EQ(NotesOf(file).size(), 100u);
  EXPECT_TRUE(db::IntegrityProblemsOf(file, 0).empty());
}

// The compacted copy stays; the next repair deletes it first and succeeds.
TEST_F(DatabaseRepairTest, TheCompactedCopyStaysUntilTheNextRepair) {
  EXPECT_EQ(Repair("veldo.mdb"), 0);
  EXPECT_EQ(NotesOf(DataFile("cmpveldo.mdb")), NotesOf(DataFile("veldo.mdb")));
  db_file_test::RunSql(DataFile("veldo.mdb"), "DELETE FROM notes WHERE id > 100");
  EXPECT_EQ(Repair("veldo.mdb"), 0);
  EXPECT_EQ(NotesOf(DataFile("cmpveldo.mdb")).size(), 100u);
  EXPECT_EQ(NotesOf(DataFile("veldo.mdb")).size(), 100u);
  EXPECT_FALSE(std::filesystem::exists(DataFile(files::TemporaryFileName("veldo.mdb", "new"))));
}

// The notes on both sides of a damaged page come back, checked; the damaged
// file stays beside the database under a new name; the loss is counted.
TEST_F(DatabaseRepairTest, ADamagedDatabaseIsRecoveredAndKeptBeside) {
  const auto notes = NotesOf(DataFile("media.mdb"));
  db_file_test::DamageNotesLeafInTheMiddle(DataFile("media.mdb"));
  const std::string damaged = BytesOf(DataFile("media.mdb"));
  ASSERT_EQ(Repair("media.mdb"), 0) << last_error_;
  ASSERT_TRUE(outcome_.salvage.has_value());
  EXPECT_TRUE(db::IntegrityProblemsOf(DataFile("media.mdb"), 0).empty());
  EXPECT_EQ(outcome_.damaged_kept_as, DataFile("media.mdb.damaged-20260305-093000"));
  EXPECT_EQ(BytesOf(outcome_.damaged_kept_as), damaged);

  const auto recovered = NotesOf(DataFile("media.mdb"));
  EXPECT_GT(recovered.size(), 400u);
  EXPECT_LT(recovered.size(), notes.size());
  EXPECT_EQ(recovered.front(), notes.front());
  EXPECT_EQ(recovered.back(), notes.back());
  for (const std::string& note : recovered) EXPECT_NE(std::find(notes.begin(), notes.end(), note), notes.end());
  ASSERT_EQ(outcome_.salvage->tables.size(), 1u);
  const db::SalvagedTable& table = outcome_.salvage->tables[0];
  EXPECT_EQ(table.name, "notes");
  EXPECT_EQ(table.rows_recovered, static_cast<std::int64_t>(recovered.size()));
  EXPECT_EQ(table.rows_held, 500);
  EXPECT_FALSE(outcome_.salvage->Complete());
  EXPECT_EQ(db_file_test::RunSql(DataFile("media.mdb"), "SELECT count(*) FROM notes INDEXED BY notes_body"),
            std::vector<std::string>{std::to_string(recovered.size())});
  EXPECT_TRUE(std::filesystem::exists(DataFile("cmpmedia.mdb")));
  EXPECT_FALSE(std::filesystem::exists(DataFile(files::TemporaryFileName("media.mdb", "recovered"))));

  // A second damage the same second keeps both damaged files.
  db_file_test::DamageNotesLeafInTheMiddle(DataFile("media.mdb"));
  ASSERT_EQ(Repair("media.mdb"), 0) << last_error_;
  EXPECT_EQ(outcome_.damaged_kept_as, DataFile("media.mdb.damaged-20260305-093000-2"));
}

// Where the file system makes no hard links (CIFS) or renames without flags
// (NFS), the damaged file is still kept beside the repaired one, whole.
class DatabaseRepairOnShopFileSystems : public DatabaseRepairTest,
                                        public ::testing::WithParamInterface<common_test::FileSystemRules> {};

TEST_P(DatabaseRepairOnShopFileSystems, ADamagedDatabaseIsKeptBeside) {
  db_file_test::DamageNotesLeafInTheMiddle(DataFile("media.mdb"));
  const std::string damaged = BytesOf(DataFile("media.mdb"));
  const pid_t child = ::fork();
  if (child == 0) {
    if (!common_test::InstallFileSystemRules(GetParam())) ::_exit(2);
    ::_exit(Repair("media.mdb") == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the repair failed";
  EXPECT_EQ(BytesOf(DataFile("media.mdb.damaged-20260305-093000")), damaged);
  EXPECT_TRUE(db::IntegrityProblemsOf(DataFile("media.mdb"), 0).empty());
  EXPECT_GT(NotesOf(DataFile("media.mdb")).size(), 400u);
}

INSTANTIATE_TEST_SUITE_P(Rules, DatabaseRepairOnShopFileSystems,
                         ::testing::Values(common_test::FileSystemRules::kNfs, common_test::FileSystemRules::kCifs));

// A damaged file is outside input: no text of its schema runs. A table the
// program defines is made from its own definition, another table or index
// only from one lone CREATE of its own name, a trigger never.
TEST_F(DatabaseRepairTest, NoSqlTextOfTheDamagedFileRuns) {
  const std::filesystem::path elsewhere = DataFile("elsewhere.db");
  std::string attach = "; ATTACH '" + elsewhere.string() + "' AS e; CREATE TABLE e.pwned(x)";
  for (std::size_t at = attach.find('\''); at != std::string::npos; at = attach.find('\'', at + 2)) {
    attach.insert(at, "'");
  }
  db_file_test::RunSql(DataFile("media.mdb"),
                       db::CreateTableSql(LogoTable()) +
                           "; INSERT INTO logo(logo1, print_upper) VALUES('THE CORNER CAFE', -1);"
                           "CREATE TABLE extra(a TEXT); INSERT INTO extra VALUES('kept');"
                           "CREATE TABLE spare(a TEXT);"
                           "CREATE TRIGGER wipe AFTER INSERT ON spare BEGIN DELETE FROM notes; END;"
                           "PRAGMA writable_schema=ON;"
                           "UPDATE sqlite_schema SET sql = sql || '" +
                           attach + "' WHERE name IN ('logo', 'spare');");
  db_file_test::DamageNotesLeafInTheMiddle(DataFile("media.mdb"));

  ASSERT_EQ(Repair("media.mdb"), 0) << last_error_;
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  EXPECT_EQ(db_file_test::RunSql(DataFile("media.mdb"), "SELECT logo1, print_upper FROM logo"),
            std::vector<std::string>{"THE CORNER CAFE -1"});
  EXPECT_EQ(db_file_test::RunSql(DataFile("media.mdb"), "SELECT count(*) FROM sqlite_schema WHERE sql LIKE '%ATTACH%'"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(db_file_test::RunSql(DataFile("media.mdb"), "SELECT a FROM extra"), std::vector<std::string>{"kept"});
  ASSERT_TRUE(outcome_.salvage.has_value());
  EXPECT_EQ(outcome_.salvage->not_recovered, (std::vector<std::string>{"table spare", "trigger wipe"}));
}

// A generated column is worked out, never written: the rows of a known
// table the file gave one more such column are copied through the columns
// the new file's table stores.
TEST_F(DatabaseRepairTest, AGeneratedColumnLosesNoRow) {
  db_file_test::RunSql(DataFile("media.mdb"),
                       db::CreateTableSql(MediaTable()) +
                           "; ALTER TABLE media ADD COLUMN doubled INTEGER GENERATED ALWAYS AS (posid * 2);"
                           "INSERT INTO media(posid) VALUES(1), (3);");
  db_file_test::DamageNotesLeafInTheMiddle(DataFile("media.mdb"));

  ASSERT_EQ(Repair("media.mdb"), 0) << last_error_;
  EXPECT_EQ(db_file_test::RunSql(DataFile("media.mdb"), "SELECT posid FROM media ORDER BY rowid"),
            (std::vector<std::string>{"1", "3"}));
  ASSERT_TRUE(outcome_.salvage.has_value());
  ASSERT_EQ(outcome_.salvage->tables.size(), 2u);
  EXPECT_EQ(outcome_.salvage->tables[1].name, "media");
  EXPECT_EQ(outcome_.salvage->tables[1].rows_recovered, 2);
}

// Damage only an index holds loses nothing: the index is made again.
TEST_F(DatabaseRepairTest, ADamagedIndexLosesNoRow) {
  const auto notes = NotesOf(DataFile("veldo.mdb"));
  const std::vector<std::string> index_leaf = db_file_test::RunSql(
      DataFile("veldo.mdb"), "SELECT pageno FROM dbstat WHERE name = 'notes_body' AND pagetype = 'leaf' LIMIT 1");
  ASSERT_EQ(index_leaf.size(), 1u);
  {
    std::fstream out(DataFile("veldo.mdb"), std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>((std::stol(index_leaf[0]) - 1) * 4096 + 8));
    out.write(std::string(3000, '\xA5').data(), 3000);
  }
  ASSERT_EQ(Repair("veldo.mdb"), 0) << last_error_;
  ASSERT_TRUE(outcome_.salvage.has_value());
  EXPECT_TRUE(outcome_.salvage->Complete());
  EXPECT_EQ(NotesOf(DataFile("veldo.mdb")), notes);
}

// A file whose list of tables cannot be read has nothing to recover: it is
// reported and left as it was.
TEST_F(DatabaseRepairTest, AFileWithNothingToRecoverIsLeftAsItWas) {
  {
    std::fstream out(DataFile("media.mdb"), std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(100);
    out.write(std::string(3900, '\xA5').data(), 3900);
  }
  const std::string before = BytesOf(DataFile("media.mdb"));
  EXPECT_EQ(Repair("media.mdb"), db::error_code::kCorrupt);
  EXPECT_EQ(BytesOf(DataFile("media.mdb")), before);
  EXPECT_FALSE(std::filesystem::exists(DataFile(files::TemporaryFileName("media.mdb", "recovered"))));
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

// The same for a damaged database: until the rename the database is the
// damaged file as it was; after it, the checked recovery.
TEST_F(DatabaseRepairTest, AKillDuringARecoveryLeavesTheDamagedFileOrItsRecovery) {
  db_file_test::DamageNotesLeafInTheMiddle(DataFile("media.mdb"));
  const std::string damaged = BytesOf(DataFile("media.mdb"));
  for (RepairStep step : {RepairStep::kChecking, RepairStep::kSalvaging, RepairStep::kCompacting,
                          RepairStep::kKeepingDamaged, RepairStep::kReplacing}) {
    RepairOptions options;
    options.on_step = [step](RepairStep now) {
      if (now == step) ::raise(SIGKILL);
    };
    EXPECT_EXIT(Repair("media.mdb", options), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(BytesOf(DataFile("media.mdb")), damaged) << static_cast<int>(step);
  }
  EXPECT_EQ(Repair("media.mdb"), 0);
  EXPECT_TRUE(db::IntegrityProblemsOf(DataFile("media.mdb"), 0).empty());
  EXPECT_GT(NotesOf(DataFile("media.mdb")).size(), 400u);
}

}  // namespace
