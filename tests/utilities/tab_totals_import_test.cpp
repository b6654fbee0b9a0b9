/*
 * Checks the import that takes over an earlier version's tab balances. ReadOldTabsTable reads the
 * Tabs table of an Access file in the upgrade folder. Old TAB*.NEW files there are converted to
 * the current seven-value layout and copied into the till's TAB folder, and the rows go into the
 * till's media database. RunTabTotalsImport drives this through an instruction, a yes with a code
 * and an outcome dialog, and refuses as a whole on any bad input. File work is recorded as pending
 * work and carried out by FinishPendingWork, so a stop midway is finished at the next start.
 */
#include "utilities/tab_totals_import.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/pending_work_completion.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/old_tabs_table.h"
#include "tests/utilities/imports_fixture.h"
#include "tools/jet-file/jet_file_writer.h"

namespace {

// The previous version's Tabs table as an Access file.
void WriteOldMedia(const std::filesystem::path& file, const std::vector<jet::Row>& rows) {
  // The upgrade folder may not exist yet in a fresh fixture.
  std::filesystem::create_directories(file.parent_path());
  jet::WriteJetFile(file, {common_test::OldTabsTable(rows)});
}

// The values are ID, tab number, tab name, balance, customer, active and bill printed, as text.
// Row 2's null balance reads as zero. ID 101 is higher than the 100 rows a fresh till's Tabs table
// holds.
const std::vector<jet::Row> kOldRows = {
    {"1", "1", "TAB 1", "12.50", "SMITH, JOHN", "True", "False"},
    {"2", "7", "TABLE 2", std::nullopt, "", "False", "True"},
    {"101", "101", "NONE HERE", "3", "X", "True", "True"},
};

class TabTotalsImportTest : public ImportsTest {
 protected:
  // With an empty name this is the upgrade folder itself.
  std::filesystem::path Upgrade(const std::string& name = {}) { return till.data.UpgradeRoot() / name; }

  // Reads a field from the row with that ID in the till's media Tabs table.
  basic::Variant Tab(int id, std::string_view field) {
    db::Recordset tabs = till.media().OpenRecordset("Tabs");
    tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(static_cast<std::int32_t>(id)));
    return tabs.Field(field);
  }

  // Queues the answers in the order the import asks. Refusing cases pass false and check their own
  // message.
  void Run(bool expect_done = true) {
    dialogs.QueueAnswer(forms::vbOK);  // the instruction
    AnswerYesAndCode();
    dialogs.QueueAnswer(forms::vbOK);  // the outcome
    RunTabTotalsImport(form, till);
    if (expect_done) {
      EXPECT_EQ(dialogs.Messages().back(), "Done...");
    }
  }
};

// A null balance becomes a zero Currency, a quoted comma stays in the customer name, and the
// "True"/"False" text becomes booleans.
TEST_F(TabTotalsImportTest, AnAccessFileIsReadWithItsNullsAndCommas) {
  WriteOldMedia(Upgrade("media.mdb"), kOldRows);
  const OldTabsTable table = ReadOldTabsTable(Upgrade("media.mdb"));
  ASSERT_EQ(table.problem, "");
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].cust_name, "SMITH, JOHN");
  EXPECT_EQ(table.rows[0].tab_total, basic::CCur(12.5));
  EXPECT_TRUE(table.rows[0].active);
  EXPECT_EQ(table.rows[1].tab_no, 7);
  EXPECT_EQ(table.rows[1].tab_total, basic::Currency());
  EXPECT_TRUE(table.rows[1].bill_prnt);
  EXPECT_EQ(table.rows[2].id, 101);
}

// The reader also takes a Tabs table in the till's current form, here a fresh copy with 100 rows.
// Its first row is edited so that the values read can be told apart from the defaults.
TEST_F(TabTotalsImportTest, AFileInTheTillsOwnFormIsReadToo) {
  const NestedDataDir other;
  common_test::CopyOfFreshDatabases(other.data());
  {
    db::Database media = db::Database::Open(other.data().root() / "media.mdb");
    db::Recordset tabs = media.OpenRecordset("Tabs");
    tabs.Edit();
    tabs.SetField("cust_name", "JONES");
    tabs.SetField("Tab_Total", basic::CCur(4.25));
    tabs.SetField("active", true);
    tabs.Update();
  }
  const OldTabsTable table = ReadOldTabsTable(other.data().root() / "media.mdb");
  ASSERT_EQ(table.problem, "");
  ASSERT_EQ(table.rows.size(), 100u);
  EXPECT_EQ(table.rows[0].cust_name, "JONES");
  EXPECT_EQ(table.rows[0].tab_total, basic::CCur(4.25));
  EXPECT_TRUE(table.rows[0].active);
}

// Empty bytes and CSV text are not an Access file. The first 4096 bytes, or the first three
// 4096-byte pieces, of a valid file pass that check but hold no Tabs table. No case yields rows.
TEST_F(TabTotalsImportTest, WhatIsNoAccessFileIsRefusedWithoutHarm) {
  WriteOldMedia(Upgrade("whole.mdb"), kOldRows);
  // This whole file is only the source of the cut-down copies below.
  const std::string whole = dir.Read(Upgrade("whole.mdb"));
  const struct {
    std::string bytes;
    std::string problem;
  } cases[] = {
      {"", "it is not an Access database"},
      {"ID,Tab_no\r\n1,1\r\n", "it is not an Access database"},
      {whole.substr(0, 4096), "it has no Tabs table"},
      {whole.substr(0, 3 * 4096), "it has no Tabs table"},
  };
  for (const auto& c : cases) {
    dir.Write(Upgrade("media.mdb"), c.bytes);
    const OldTabsTable table = ReadOldTabsTable(Upgrade("media.mdb"));
    EXPECT_EQ(table.problem, c.problem) << c.bytes.size();
    EXPECT_TRUE(table.rows.empty());
  }
}

// The rows go into the media Tabs table. TAB.CSV is written with the null balance as 0 and the
// name holding a comma in quotes. Each six-value TAB file gains a seventh value, 0, in both
// folders. TAB1.NEW overwrites the till's current file, and TAB8.NEW, which has no counterpart, is
// kept. TAB51.NEW is neither converted nor copied. The .OLD files, whatever their case, and
// media.mdb are deleted, and no pending work remains.
TEST_F(TabTotalsImportTest, TakesOverTheRowsAndTheOldTabFilesInTheirNewLayout) {
  WriteOldMedia(Upgrade("media.mdb"), kOldRows);
  dir.Write(Upgrade("TAB/TAB1.NEW"), "\"101\",\"COKE\",2,25,1,0\r\n\"-2\",\"NO ICE, PLEASE\",0,0,1,0\r\n");
  dir.Write(Upgrade("TAB/TAB3.NEW"), "\"5\",\"PIE\",1,12.5,2,1\r\n");
  dir.Write(Upgrade("TAB/TAB51.NEW"), "\"5\",\"PIE\",1,12.5,2,1\r\n");
  dir.Write(Upgrade("TAB/TAB1.OLD"), "old");
  dir.Write(Upgrade("TAB/tab9.old"), "old");
  dir.Write(till.data.root() / "TAB" / "TAB1.NEW", "current\r\n");
  dir.Write(till.data.root() / "TAB" / "TAB8.NEW", "kept\r\n");
  Run();
  EXPECT_EQ(Tab(1, "cust_name").ToString(), "SMITH, JOHN");
  EXPECT_EQ(Tab(1, "Tab_Total").ToCurrency(), basic::CCur(12.5));
  EXPECT_TRUE(Tab(1, "active").ToBool());
  EXPECT_EQ(Tab(2, "Tab_no").ToLong(), 7);
  EXPECT_TRUE(Tab(2, "bill_prnt").ToBool());
  EXPECT_EQ(
      dir.Read(Upgrade("TAB.CSV")),
      "1,1,TAB 1,12.5,\"SMITH, JOHN\",True,False\r\n2,7,TABLE 2,0,,False,True\r\n101,101,NONE HERE,3,X,True,True\r\n");
  const std::string converted = "\"101\",\"COKE\",2,25,1,0,0\r\n\"-2\",\"NO ICE, PLEASE\",0,0,1,0,0\r\n";
  EXPECT_EQ(dir.Read(Upgrade("TAB/TAB1.NEW")), converted);
  EXPECT_EQ(dir.Read(till.data.root() / "TAB" / "TAB1.NEW"), converted);
  EXPECT_EQ(dir.Read(till.data.root() / "TAB" / "TAB3.NEW"), "\"5\",\"PIE\",1,12.5,2,1,0\r\n");
  EXPECT_EQ(dir.Read(till.data.root() / "TAB" / "TAB8.NEW"), "kept\r\n");
  EXPECT_EQ(dir.Read(Upgrade("TAB/TAB51.NEW")), "\"5\",\"PIE\",1,12.5,2,1\r\n");
  EXPECT_FALSE(std::filesystem::exists(till.data.root() / "TAB" / "TAB51.NEW"));
  EXPECT_FALSE(std::filesystem::exists(Upgrade("TAB/TAB1.OLD")));
  EXPECT_FALSE(std::filesystem::exists(Upgrade("TAB/tab9.old")));
  EXPECT_FALSE(std::filesystem::exists(Upgrade("media.mdb")));
  EXPECT_TRUE(ReadPendingWork(till.media()).empty());
}

// Without a TAB folder in the upgrade folder only the rows move. The till's TAB1.NEW stays as it
// was, and media.mdb is still removed.
TEST_F(TabTotalsImportTest, WithoutATabFolderTheRowsAreStillTakenOver) {
  WriteOldMedia(Upgrade("media.mdb"), kOldRows);
  dir.Write(till.data.root() / "TAB" / "TAB1.NEW", "current\r\n");
  Run();
  EXPECT_EQ(Tab(1, "cust_name").ToString(), "SMITH, JOHN");
  EXPECT_EQ(dir.Read(till.data.root() / "TAB" / "TAB1.NEW"), "current\r\n");
  EXPECT_FALSE(std::filesystem::exists(Upgrade("media.mdb")));
}

// TAB2.NEW already has seven values, so no file is converted and TAB4.NEW is copied with its six.
TEST_F(TabTotalsImportTest, FilesInTheCurrentLayoutAreCopiedUnchanged) {
  WriteOldMedia(Upgrade("media.mdb"), kOldRows);
  const std::string current = "\"5\",\"PIE\",1,12.5,2,1,0\r\n";
  dir.Write(Upgrade("TAB/TAB2.NEW"), current);
  dir.Write(Upgrade("TAB/TAB4.NEW"), "\"5\",\"PIE\",1,12.5,2,1\r\n");  // the first file decides
  Run();
  EXPECT_EQ(dir.Read(till.data.root() / "TAB" / "TAB2.NEW"), current);
  EXPECT_EQ(dir.Read(till.data.root() / "TAB" / "TAB4.NEW"), "\"5\",\"PIE\",1,12.5,2,1\r\n");
}

// Each refusal leaves the Tabs row as a fresh till has it, keeps media.mdb and the upgrade TAB
// file byte for byte, and copies no TAB file.
TEST_F(TabTotalsImportTest, ABadOldTabLineOrANonAccessFileChangesNothing) {
  const struct {
    std::string tab_file;
    bool access;
    std::string message;
  } cases[] = {
      {"\"5\",\"PIE\",1,12.5,2,1\r\n\"6\",\"CAKE\",1,1x,2,1\r\n", true,
       "Upgrade cannot be done: TAB1.NEW line 2: the amount is not an amount of money. Nothing was changed."},
      {"\"5\",\"PIE\",1,12.5,2,1\r\n\"6\",\"CAKE\",1,2\r\n", true,
       "Upgrade cannot be done: TAB1.NEW line 2: 4 values where 6 belong. Nothing was changed."},
      {"\"5\",\"PIE\",1,12.5,2,1\r\n", false,
       "Upgrade cannot be done: media.mdb cannot be read (it is not an Access database). Nothing was changed."},
  };
  for (const auto& c : cases) {
    // Clears the messages so that back() is this case's outcome.
    dialogs.ClearRecords();
    if (c.access) {
      WriteOldMedia(Upgrade("media.mdb"), kOldRows);
    } else {
      dir.Write(Upgrade("media.mdb"), "not a database at all");
    }
    dir.Write(Upgrade("TAB/TAB1.NEW"), c.tab_file);
    Run(false);
    EXPECT_EQ(dialogs.Messages().back(), c.message);
    EXPECT_EQ(Tab(1, "cust_name").ToString(), "TAB 1");  // as a fresh till has it
    EXPECT_TRUE(std::filesystem::exists(Upgrade("media.mdb")));
    EXPECT_EQ(dir.Read(Upgrade("TAB/TAB1.NEW")), c.tab_file);
    EXPECT_FALSE(std::filesystem::exists(till.data.root() / "TAB" / "TAB1.NEW"));
  }
}

// A balance beyond the largest amount a total holds is refused, naming its
// row; nothing changes. The largest itself is taken over.
TEST_F(TabTotalsImportTest, ABalanceBeyondTheLargestAmountChangesNothing) {
  const struct {
    std::string balance;
    std::string message;
  } cases[] = {
      {"922337203685477.58",
       "Upgrade cannot be done: TAB.CSV line 2: Tab_Total of ID 2 (922337203685477.58) is beyond the largest amount, "
       "99999999. Nothing was changed."},
      {"-99999999.01",
       "Upgrade cannot be done: TAB.CSV line 2: Tab_Total of ID 2 (-99999999.01) is beyond the largest amount, "
       "99999999. Nothing was changed."},
      // The most negative amount an Access Currency field holds.
      {"-922337203685477.5808",
       "Upgrade cannot be done: TAB.CSV line 2: Tab_Total of ID 2 (-922337203685477.5808) is beyond the largest "
       "amount, 99999999. Nothing was changed."},
      {"99999999", "Done..."},
  };
  for (const auto& c : cases) {
    dialogs.ClearRecords();
    WriteOldMedia(Upgrade("media.mdb"), {kOldRows[0], {"2", "2", "TABLE 2", c.balance, "", "True", "False"}});
    dir.Write(Upgrade("TAB/TAB2.NEW"), "\"5\",\"PIE\",1,12.5,2,1,0\r\n");
    Run(false);
    EXPECT_EQ(dialogs.Messages().back(), c.message);
    if (c.message == "Done...") {
      EXPECT_EQ(Tab(2, "Tab_Total").ToCurrency(), basic::CCur(99999999));
      continue;
    }
    EXPECT_EQ(Tab(1, "cust_name").ToString(), "TAB 1");  // as a fresh till has it
    // A refused import leaves ID 2 at zero, the fresh value.
    EXPECT_EQ(Tab(2, "Tab_Total").ToCurrency(), basic::Currency());
    EXPECT_TRUE(std::filesystem::exists(Upgrade("media.mdb")));
    EXPECT_FALSE(std::filesystem::exists(till.data.root() / "TAB" / "TAB2.NEW"));
  }
}

// An Access file cut short or damaged past its Tabs table's definition: the
// rows that cannot be read are not taken for an empty table. Nothing changes,
// no TAB file is copied and the old database stays.
TEST_F(TabTotalsImportTest, ATabsTableThatCannotBeReadInFullChangesNothing) {
  // Three hundred rows fill more than one page, so cutting the last 4096 bytes drops rows while
  // the table's definition survives. The small file cut to 24576 bytes is the second kind of
  // damage.
  std::vector<jet::Row> many;
  for (int id = 1; id <= 300; ++id) {
    many.push_back({std::to_string(id), std::to_string(id), "TAB " + std::to_string(id), "1.01", "GUEST", "True", "False"});
  }
  WriteOldMedia(Upgrade("few.mdb"), kOldRows);
  WriteOldMedia(Upgrade("many.mdb"), many);
  const std::string few = dir.Read(Upgrade("few.mdb"));
  const std::string full = dir.Read(Upgrade("many.mdb"));
  ASSERT_GT(full.size(), few.size() + 4096) << "the rows fill more than one page";
  for (const std::string& cut : {few.substr(0, 24576), full.substr(0, full.size() - 4096)}) {
    dialogs.ClearRecords();
    dir.Write(Upgrade("media.mdb"), cut);
    dir.Write(Upgrade("TAB/TAB1.NEW"), "\"5\",\"PIE\",1,12.5,2,1\r\n");
    // The reader reports the loss instead of returning fewer rows or none.
    EXPECT_EQ(ReadOldTabsTable(Upgrade("media.mdb")).problem, "its Tabs table cannot be read in full");
    Run(false);
    EXPECT_EQ(dialogs.Messages().back(),
              "Upgrade cannot be done: media.mdb cannot be read (its Tabs table cannot be read in full). Nothing was "
              "changed.");
    EXPECT_EQ(Tab(1, "cust_name").ToString(), "TAB 1");  // as a fresh till has it
    EXPECT_EQ(Tab(1, "Tab_Total").ToCurrency(), basic::Currency());
    EXPECT_TRUE(std::filesystem::exists(Upgrade("media.mdb")));
    EXPECT_FALSE(std::filesystem::exists(till.data.root() / "TAB" / "TAB1.NEW"));
  }
  // A Tabs table that holds no row is read as empty, without a problem.
  WriteOldMedia(Upgrade("media.mdb"), {});
  // An empty table is not a cut one: there is no problem and no rows.
  const OldTabsTable empty = ReadOldTabsTable(Upgrade("media.mdb"));
  EXPECT_EQ(empty.problem, "");
  EXPECT_TRUE(empty.rows.empty());
}

// The old layout is told by the values of the first line, commas inside
// quotes not counted: a description holding a comma is still six values.
TEST_F(TabTotalsImportTest, AnOldLineWithACommaInItsDescriptionIsConverted) {
  // The quoted comma does not make the line count as seven values, so ",0" is still appended.
  WriteOldMedia(Upgrade("media.mdb"), kOldRows);
  dir.Write(Upgrade("TAB/TAB1.NEW"), "\"101\",\"COKE, LARGE\",2,25,1,0\r\n");
  Run();
  EXPECT_EQ(dir.Read(till.data.root() / "TAB" / "TAB1.NEW"), "\"101\",\"COKE, LARGE\",2,25,1,0,0\r\n");
}

// The code with a trailing space gets "Incorrect Password". The second run gives the right code,
// but the file named MEDIA.MDB is not found as media.mdb, so it is reported missing and is left in
// place.
TEST_F(TabTotalsImportTest, AWrongCodeOrAMissingDatabaseIsToldAndChangesNothing) {
  WriteOldMedia(Upgrade("MEDIA.MDB"), kOldRows);
  dialogs.QueueAnswer(forms::vbOK);
  dialogs.QueueAnswer(forms::vbYes);
  dialogs.QueueInput("5027 ");
  dialogs.QueueAnswer(forms::vbOK);
  RunTabTotalsImport(form, till);
  EXPECT_EQ(dialogs.Messages().back(), "Incorrect Password");
  Run(false);
  EXPECT_EQ(dialogs.Messages().back(),
            "Upgrade cannot be done as files are missing from the Upgrade directory. Copy the Tab folder together with "
            "the media.mdb file to the Upgrade directory");
  EXPECT_TRUE(std::filesystem::exists(Upgrade("MEDIA.MDB")));
  EXPECT_EQ(Tab(1, "cust_name").ToString(), "TAB 1");  // as a fresh till has it
}

// Files the import had still to write when the till stopped are written at
// the next start's completion of the recorded work, each once.
TEST_F(TabTotalsImportTest, FileWorkCutShortIsFinishedLater) {
  // Runs the steps of the import without dialogs: read the TAB files, turn the first old row into
  // a TAB.CSV line and parse it, then store. The first FinishPendingWork throws from its callback,
  // so the recorded work stays for the next call.
  WriteOldMedia(Upgrade("media.mdb"), kOldRows);
  dir.Write(Upgrade("TAB/TAB1.NEW"), "\"5\",\"PIE\",1,12.5,2,1\r\n");
  OldTabFiles tab_files = ReadOldTabFiles(Upgrade("TAB"));
  const TabCsvContents records = ReadTabCsv(TabCsvLine(ReadOldTabsTable(Upgrade("media.mdb")).rows[0]));
  ASSERT_EQ(StoreTabTotals(till, records.records, tab_files), "");
  EXPECT_THROW(FinishPendingWork(till, [](const PendingWork&) { throw std::runtime_error("power cut"); }),
               std::runtime_error);
  // Without a callback the recorded work is all done, and no problem is returned.
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_EQ(dir.Read(till.data.root() / "TAB" / "TAB1.NEW"), "\"5\",\"PIE\",1,12.5,2,1,0\r\n");
  EXPECT_FALSE(std::filesystem::exists(Upgrade("media.mdb")));
  EXPECT_EQ(Tab(1, "cust_name").ToString(), "SMITH, JOHN");
}

// The import's file work is recorded with what each file held: brought
// back by a media.mdb put back from a copy, it overwrites no later visit's
// TAB file and deletes no database put in the upgrade folder since; what it
// leaves is logged.
TEST_F(TabTotalsImportTest, WorkBroughtBackByACopyOverwritesNothingWrittenSince) {
  // Four pieces of work are recorded, each keeping what its file held at that time.
  WriteOldMedia(Upgrade("media.mdb"), kOldRows);
  dir.Write(Upgrade("TAB/TAB1.NEW"), "\"5\",\"PIE\",1,12.5,2,1\r\n");
  dir.Write(Upgrade("TAB/TAB1.OLD"), "old");
  const OldTabFiles tab_files = ReadOldTabFiles(Upgrade("TAB"));
  const TabCsvContents records = ReadTabCsv(TabCsvLine(ReadOldTabsTable(Upgrade("media.mdb")).rows[0]));
  ASSERT_EQ(StoreTabTotals(till, records.records, tab_files), "");
  const std::vector<PendingWork> recorded = ReadPendingWork(till.media());
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_TRUE(FinishPendingWork(till).empty());
  // Later changes: a new TAB1.NEW, a new media.mdb and a new TAB1.OLD.
  dir.Write(till.data.root() / "TAB" / "TAB1.NEW", "a later visit\r\n");
  WriteOldMedia(Upgrade("media.mdb"), {kOldRows[1]});
  const std::string later_media = dir.Read(Upgrade("media.mdb"));
  dir.Write(Upgrade("TAB/TAB1.OLD"), "a later file");
  {
    // Records the same work again, as a database put back from a copy would still hold it.
    db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
    for (const PendingWork& work : recorded) RecordPendingWork(till.media(), work);
    transaction.Commit();
  }
  // Each replayed piece finds that its file differs from what was recorded, leaves it, and logs
  // WORK LEFT UNDONE. None stays pending.
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_EQ(dir.Read(till.data.root() / "TAB" / "TAB1.NEW"), "a later visit\r\n");
  EXPECT_EQ(dir.Read(Upgrade("media.mdb")), later_media);
  EXPECT_EQ(dir.Read(Upgrade("TAB/TAB1.OLD")), "a later file");
  std::string log;
  for (const auto& file : std::filesystem::directory_iterator(till.data.root() / "log")) log += dir.Read(file.path());
  for (const char* work : {"REPLACE_FILE TAB\\TAB1.NEW", "DELETE_FILE C:\\UPGRADE\\media.mdb",
                           "DELETE_FILE C:\\UPGRADE\\TAB\\TAB1.OLD"}) {
    EXPECT_NE(log.find(std::string("WORK LEFT UNDONE (") + work + "): WRITTEN SINCE IT WAS RECORDED"), std::string::npos)
        << work << "\n" << log;
  }
  EXPECT_TRUE(ReadPendingWork(till.media()).empty());
}

}  // namespace
