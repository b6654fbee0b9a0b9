// The start stops, or warns, on what must not pass unnoticed: the data
// directory's lock that cannot be taken, one database missing beside the
// other, a database with damaged pages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/database_close_record.h"
#include "common/database_files.h"
#include "platform/db/db_error.h"
#include "tests/app/startup_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/read_only_folder.h"

namespace {

namespace fs = std::filesystem;

TEST_F(StartupTest, ALockThatCannotBeTakenStopsTheStartNamingTheDataDirectory) {
  fs::create_directory(dir.path("orvex.lock"));  // in the lock file's place
  dialogs.QueueAnswer(forms::vbOK);
  program.Start();

  const std::vector<std::string> messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  const std::string& message = messages[0];
  EXPECT_TRUE(message.starts_with("The data directory " + dir.data().root().string() + " cannot be locked"))
      << message;
  EXPECT_TRUE(message.ends_with("\nThe program cannot start.")) << message;
  EXPECT_FALSE(program.Running());
  EXPECT_EQ(program.splash(), nullptr);
  EXPECT_FALSE(dir.Exists("veldo.mdb"));

  // A second copy meets the same refusal: neither runs unguarded.
  forms::ScriptedDialogHost second_dialogs;
  forms::Application second_app{clock, second_dialogs, "orvex"};
  Till second_till{dir.data(), clock, TillServices{printers, spooler}};
  TillProgram second{second_app, second_till};
  second_dialogs.QueueAnswer(forms::vbOK);
  second.Start();
  EXPECT_FALSE(second.Running());
  EXPECT_EQ(second_dialogs.Messages(), dialogs.Messages());
}

// A pipe at the lock file's name is named, not taken for a link.
TEST_F(StartupTest, WhatStandsAtTheLockFilesNameIsNamed) {
  ASSERT_EQ(::mkfifo(dir.path("orvex.lock").c_str(), 0600), 0);
  dialogs.QueueAnswer(forms::vbOK);
  program.Start();

  const std::string root = dir.data().root().string();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"The data directory " + root + " cannot be locked for this till (" + root +
                                     "/orvex.lock: a link or another entry that is no file stands at its "
                                     "name).\nThe program cannot start."});
  EXPECT_FALSE(program.Running());
}

// A data directory on a file system mounted read-only, new or used before
// (its lock file and databases there), is called read-only, and the till
// does not start.
TEST_F(StartupTest, AReadOnlyDataDirectoryIsCalledReadOnly) {
  for (const bool used : {false, true}) {
    SCOPED_TRACE(used ? "used" : "new");
    if (used) {
      common_test::CopyOfFreshDatabases(dir.data());
      dir.Write("orvex.lock", "");
    }
    EXPECT_PASSES_WITH_FOLDER_READ_ONLY(dir.data().root(), [this] {
      dialogs.QueueAnswer(forms::vbOK);
      program.Start();
      app.DoEvents();
      EXPECT_EQ(dialogs.Messages(),
                std::vector<std::string>{"The data directory " + dir.data().root().string() +
                                         " is read-only: the till cannot write its files there.\n"
                                         "The program cannot start."});
      EXPECT_FALSE(program.Running());
      EXPECT_FALSE(till.databases_open());
    });
  }
}

struct LoneDatabase {
  const char* name;
  const char* missing;
  const char* present;
};

class LoneDatabaseTest : public StartupTest, public ::testing::WithParamInterface<LoneDatabase> {};

// Clerk 1 with the default password and every right, or every code "PLU NOT
// FOUND": an empty partner file is never made.
TEST_P(LoneDatabaseTest, StopsTheStartNamingTheMissingFile) {
  common_test::CopyOfFreshDatabases(dir.data());
  fs::remove(dir.path(GetParam().missing));
  const std::string present = dir.Read(GetParam().present);
  dialogs.QueueAnswer(forms::vbOK);
  program.Start();
  app.DoEvents();

  const std::vector<std::string> messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  const std::string& message = messages[0];
  EXPECT_TRUE(message.starts_with(std::string("The database ") + GetParam().missing + " is missing from " +
                                  dir.data().root().string()))
      << message;
  EXPECT_TRUE(message.ends_with("\nThe program cannot start.")) << message;
  EXPECT_FALSE(program.Running());
  EXPECT_FALSE(till.databases_open());
  EXPECT_FALSE(dir.Exists(GetParam().missing));
  EXPECT_EQ(dir.Read(GetParam().present), present);
  EXPECT_EQ(dir.Read("log/5032026.txt"),
            std::string("Start-up: ") + GetParam().missing + " is missing; the till was not started  14:32:05\r\n");
}

INSTANTIATE_TEST_SUITE_P(Files, LoneDatabaseTest,
                         ::testing::Values(LoneDatabase{"MediaMissing", "media.mdb", "veldo.mdb"},
                                           LoneDatabase{"VeldoMissing", "veldo.mdb", "media.mdb"}),
                         [](const auto& test_info) { return test_info.param.name; });

// Fills veldo.mdb with products, then spoils the last page of the file.
void DamageProductPages(common_test::TempDataDir& dir) {
  common_test::CopyOfFreshDatabases(dir.data());
  {
    db::Database veldo = db::Database::Open(VeldoDatabasePath(dir.data()));
    db::Transaction transaction(veldo);
    db::Recordset products = veldo.OpenRecordset("Products");
    for (int id = 1; id <= 400; ++id) {
      products.AddNew();
      products.SetField("PRODUCTID", basic::Variant(static_cast<double>(100000 + id)));
      products.SetField("ProductName", basic::Variant("PRODUCT " + std::to_string(id)));
      products.Update();
    }
    transaction.Commit();
  }
  std::string bytes = dir.Read("veldo.mdb");
  constexpr std::size_t kPage = 4096;
  ASSERT_GT(bytes.size(), 8 * kPage);
  for (std::size_t i = bytes.size() - kPage; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A);
  dir.Write("veldo.mdb", bytes);
}

TEST_F(StartupTest, ADamagedDatabaseIsNamedBeforeTheSaleScreenOpens) {
  DamageProductPages(dir);
  dialogs.QueueAnswer(forms::vbOK);
  program.Start();

  const std::vector<std::string> messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  const std::string& message = messages[0];
  EXPECT_TRUE(message.starts_with("The database veldo.mdb is damaged: ")) << message;
  EXPECT_TRUE(message.ends_with("\nRepair it with the database maintenance program.")) << message;
  EXPECT_EQ(message.find("media.mdb"), std::string::npos) << message;
  EXPECT_TRUE(dir.Read("log/5032026.txt").starts_with("Start-up: The database veldo.mdb is damaged: "));
  ASSERT_NE(program.agreement(), nullptr);
  EXPECT_TRUE(program.agreement()->Visible());  // the shop may still sell what reads back
}

// The damage named at one start must be named at the next, whatever the run
// in between did: the till records no sound close for files in doubt.
TEST(StartupChecksAcrossRuns, ADamagedDatabaseIsNamedAgainAtTheNextStart) {
  common_test::TempDataDir dir;
  DamageProductPages(dir);
  for (int run_number = 1; run_number <= 2; ++run_number) {
    TillRun run(dir);
    run.dialogs.QueueAnswer(forms::vbOK);
    run.program.Start();
    const std::vector<std::string> messages = run.dialogs.Messages();
    ASSERT_EQ(messages.size(), 1u) << "run " << run_number;
    EXPECT_TRUE(messages[0].starts_with("The database veldo.mdb is damaged: ")) << "run " << run_number;
  }
  EXPECT_FALSE(dir.Exists(kDatabaseCloseRecordName));
}

// A run that ends soundly records the files; the next start takes the
// record (and so leaves out the check of every page) and removes it, so a
// crash of that run leaves the files to be checked.
TEST(StartupChecksAcrossRuns, ASoundEndIsRecordedAndTheRecordServesOneStart) {
  common_test::TempDataDir dir;
  common_test::CopyOfFreshDatabases(dir.data());
  {
    TillRun run(dir);
    run.program.Start();
    EXPECT_FALSE(dir.Exists(kDatabaseCloseRecordName));
  }
  ASSERT_TRUE(dir.Exists(kDatabaseCloseRecordName));
  TillRun run(dir);
  run.program.Start();
  EXPECT_TRUE(run.dialogs.Messages().empty());
  EXPECT_FALSE(dir.Exists(kDatabaseCloseRecordName));
}

// The repairs of empty product fields: a start after a sound end leaves
// them out (the till writes no such field), a start after a crash or an
// upgrade makes them. The empty field is written by the till's own run, so
// only the end of that run tells the cases apart.
struct RepairCase {
  const char* name;
  bool crash;           // the run ends without its record of a sound end
  bool older_tabs;      // accounts 81 to 100 gone: the next start upgrades
  bool repaired;
};

constexpr RepairCase kRepairCases[] = {
    {"sound end", false, false, false},
    {"crash", true, false, true},
    {"upgrade after a sound end", false, true, true},
};

TEST(StartupChecksAcrossRuns, ProductRepairsRunAfterACrashOrAnUpgradeOnly) {
  for (const RepairCase& c : kRepairCases) {
    common_test::TempDataDir dir;
    common_test::CopyOfFreshDatabases(dir.data());
    {
      TillRun run(dir);
      run.program.Start();
      ASSERT_TRUE(run.till.databases_open()) << c.name;
      run.till.media().Execute("UPDATE logo SET logo1 = 'THE SHOP'");  // the sale screen needs it
      run.till.veldo().Execute("INSERT INTO main.\"Products\" (PRODUCTID, ProductName, prep3) VALUES (501, 'TEA', NULL)");
      if (c.older_tabs) run.till.media().Execute("DELETE FROM \"Tabs\" WHERE ID > 80");
      if (c.crash) run.till.databases_in_doubt = true;
    }
    ASSERT_EQ(dir.Exists(kDatabaseCloseRecordName), !c.crash) << c.name;
    TillRun run(dir);
    run.program.Start();
    ASSERT_TRUE(run.program.AcceptAgreement()) << c.name;
    db::Recordset products = run.till.veldo().OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(501.0));
    ASSERT_FALSE(products.NoMatch()) << c.name;
    EXPECT_EQ(!products.Field("prep3").IsNull(), c.repaired) << c.name;
  }
}

// After a crash one start checks every page and makes the repairs, and no
// more: repairs that find nothing write nothing, and a sound end records
// the files as the next start opens them, even when the run last wrote both
// files together (under the rollback journal). The empty field written in
// the second run then stays empty: the third start made no repairs.
TEST(StartupChecksAcrossRuns, TheSecondStartAfterACrashIsANormalStart) {
  for (const bool both_files_written : {false, true}) {
    common_test::TempDataDir dir;
    common_test::CopyOfFreshDatabases(dir.data());
    {
      TillRun run(dir);
      run.program.Start();
      ASSERT_TRUE(run.till.databases_open());
      run.till.media().Execute("UPDATE logo SET logo1 = 'THE SHOP'");  // the sale screen needs it
      run.till.databases_in_doubt = true;
    }
    {
      TillRun run(dir);
      run.program.Start();
      ASSERT_TRUE(run.program.AcceptAgreement()) << both_files_written;
      run.till.veldo().Execute(
          "INSERT INTO main.\"Products\" (PRODUCTID, ProductName, prep3) VALUES (501, 'TEA', NULL)");
      if (both_files_written) {
        db::Transaction transaction(run.till.media());
        run.till.media().Execute("UPDATE logo SET logo2 = 'HIGH STREET'");
        run.till.veldo().Execute("UPDATE Modifier SET Modifier1 = 'NO ICE'");
        transaction.Commit();
      }
    }
    TillRun run(dir);
    run.program.Start();
    ASSERT_TRUE(run.program.AcceptAgreement()) << both_files_written;
    db::Recordset products = run.till.veldo().OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(501.0));
    ASSERT_FALSE(products.NoMatch()) << both_files_written;
    EXPECT_TRUE(products.Field("prep3").IsNull()) << both_files_written << ": the third start repaired products";
  }
}

// The till holds its files while it runs: no other program writes them
// under it, and the data directory's lock keeps the maintenance program out
// before it could try.
TEST_F(StartupTest, WhileTheTillRunsNoOtherProgramWritesItsDatabases) {
  common_test::CopyOfFreshDatabases(dir.data());
  program.Start();
  ASSERT_TRUE(program.AcceptAgreement());
  app.DoEvents();
  SetStoreName("THE SHOP");  // a write of the till's own
  db::OpenOptions other;
  other.busy_timeout_ms = 50;
  try {
    db::Database media = db::Database::Open(MediaDatabasePath(dir.data()), other);
    media.Execute("UPDATE media SET VAT = 99");
    ADD_FAILURE() << "another program wrote media.mdb while the till ran";
  } catch (const db::DbError& error) {
    EXPECT_EQ(error.code(), db::error_code::kLocked) << error.what();
  }
}

TEST_F(StartupTest, SoundDatabasesPassTheCheckSilently) {
  common_test::CopyOfFreshDatabases(dir.data());
  program.Start();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_FALSE(dir.Exists("log"));
}

}  // namespace
