// Lines recorded for a file while no file of the till's stood at its name
// (the owner took the day's journal away and a folder or a link stood
// there) go after the end of the file that comes back, once, whatever kill
// comes between; a receipt copy raced by a link waits for the way to clear.
// Nothing booked is dropped with only a log line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "platform/forms/dialog_constants.h"
#include "tests/app/file_call_faults.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using close_test::SaleClock;
using close_test::TillProgram;

constexpr const char* kJournal = "JNL/5032026.TXT";
constexpr const char* kJournalName = "JNL\\5032026.TXT";
constexpr const char* kOwnersJournal = "\"7\",\"TEA\",1,3,1,0,0\r\n\"-1\",\"NO SALE\",0,0,1,0,0\r\n";

enum class Stand { kFolder, kLink };

void PutInTheWay(const common_test::TempDataDir& dir, const char* name, Stand stand) {
  if (stand == Stand::kFolder) {
    fs::create_directories(dir.path(name));
    return;
  }
  dir.Write("../elsewhere.txt", "not the till's\r\n");
  fs::create_directories(dir.path(name).parent_path());
  fs::create_symlink(dir.path("../elsewhere.txt"), dir.path(name));
}

void ClearTheWay(const common_test::TempDataDir& dir, const char* name) { fs::remove_all(dir.path(name)); }

// Lines recorded for the journal in one commit, as a key records them.
void RecordLines(const common_test::TempDataDir& dir, const std::vector<std::string>& lines) {
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  db::Transaction transaction(program.till.media(), db::TransactionSpan::kOneFile);
  RecordPendingAppend(program.till.media(), dir.data(), kJournalName, lines);
  transaction.Commit();
}

std::vector<std::string> FinishWork(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  return FinishPendingWork(program.till);
}

std::size_t KeptWork(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  return ReadPendingWork(program.till.media()).size();
}

std::string Log(const common_test::TempDataDir& dir) {
  return dir.Exists("log/5032026.txt") ? dir.Read("log/5032026.txt") : "";
}

class KeptAppendFileBack : public ::testing::TestWithParam<Stand> {
 protected:
  KeptAppendFileBack() { common_test::CopyOfFreshDatabases(dir.data()); }
  common_test::TempDataDir dir;
};

// Two keys' lines recorded while the journal was away, then the owner's
// journal back: they follow its own end, in their order, each once.
TEST_P(KeptAppendFileBack, LinesGoAfterTheEndOfTheFileBack) {
  PutInTheWay(dir, kJournal, GetParam());
  RecordLines(dir, {"\"-1\",\"NO SALE\",0,0,1,0,0"});
  RecordLines(dir, {"\"101\",\"COKE\",1,12.5,1,0,0", "\"-1\",\"#001  ANNA\",0,0,1,0,0"});
  EXPECT_FALSE(FinishWork(dir).empty()) << "the way is not clear yet";
  EXPECT_EQ(KeptWork(dir), 2u);
  ClearTheWay(dir, kJournal);
  dir.Write(kJournal, kOwnersJournal);
  EXPECT_EQ(FinishWork(dir), std::vector<std::string>{});
  EXPECT_EQ(dir.Read(kJournal), std::string(kOwnersJournal) +
                                    "\"-1\",\"NO SALE\",0,0,1,0,0\r\n"
                                    "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"-1\",\"#001  ANNA\",0,0,1,0,0\r\n");
  EXPECT_EQ(KeptWork(dir), 0u);
  EXPECT_EQ(Log(dir).find("WORK LEFT UNDONE"), std::string::npos) << Log(dir);
}

// The journal back ending in a torn line of its own: the lines start on a
// line of their own.
TEST_P(KeptAppendFileBack, ATornLastLineOfTheFileBackIsEndedFirst) {
  PutInTheWay(dir, kJournal, GetParam());
  RecordLines(dir, {"\"-1\",\"NO SALE\",0,0,1,0,0"});
  ClearTheWay(dir, kJournal);
  dir.Write(kJournal, "\"7\",\"TEA\",1,3,1,0,0");
  EXPECT_EQ(FinishWork(dir), std::vector<std::string>{});
  EXPECT_EQ(dir.Read(kJournal), "\"7\",\"TEA\",1,3,1,0,0\r\n\"-1\",\"NO SALE\",0,0,1,0,0\r\n");
}

// Killed right after each work is done, before any record goes: the start
// writes nothing twice.
TEST_P(KeptAppendFileBack, AKillAfterTheLinesAreWrittenWritesThemOnce) {
  PutInTheWay(dir, kJournal, GetParam());
  RecordLines(dir, {"\"-1\",\"NO SALE\",0,0,1,0,0"});
  RecordLines(dir, {"\"-1\",\"NO SALE\",0,0,1,0,0"});
  ClearTheWay(dir, kJournal);
  dir.Write(kJournal, kOwnersJournal);
  for (int killed_after = 1; killed_after <= 2; ++killed_after) {
    const pid_t child = fork();
    if (child == 0) {
      basic::TestClock clock = SaleClock();
      TillProgram program(dir.data(), clock);
      int done = 0;
      (void)FinishPendingWork(program.till, [&](const PendingWork&) {
        if (++done == killed_after) _exit(0);
      });
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
  }
  EXPECT_EQ(FinishWork(dir), std::vector<std::string>{});
  EXPECT_EQ(dir.Read(kJournal), std::string(kOwnersJournal) + "\"-1\",\"NO SALE\",0,0,1,0,0\r\n" +
                                    "\"-1\",\"NO SALE\",0,0,1,0,0\r\n");
}

// The lines written once the journal was back, then media.mdb put back
// from a copy taken while they waited, and a sale since: the start finds
// them by their sign-off, with the NO SALE recorded behind them, and
// writes none of them again.
TEST_P(KeptAppendFileBack, AMediaFilePutBackFindsTheLinesByTheirSignOff) {
  PutInTheWay(dir, kJournal, GetParam());
  RecordLines(dir, {"\"101\",\"COKE\",1,12.5,1,0,0", "\"-1\",\"#001  ANNA  5/3/26  14:32:05\",0,0,1,0,0"});
  RecordLines(dir, {"\"-1\",\"NO SALE\",0,0,1,0,0"});
  (void)FinishWork(dir);
  fs::copy_file(dir.path("media.mdb"), dir.path("../media copy.mdb"));
  ClearTheWay(dir, kJournal);
  dir.Write(kJournal, kOwnersJournal);
  EXPECT_EQ(FinishWork(dir), std::vector<std::string>{});
  const std::string written = dir.Read(kJournal);
  dir.Write(kJournal, written + "\"102\",\"CHIPS\",1,8,1,0,0\r\n");
  for (const char* log : {"media.mdb-wal", "media.mdb-shm", "media.mdb-journal"}) fs::remove(dir.path(log));
  fs::copy_file(dir.path("../media copy.mdb"), dir.path("media.mdb"), fs::copy_options::overwrite_existing);
  EXPECT_EQ(KeptWork(dir), 2u);
  EXPECT_EQ(FinishWork(dir), std::vector<std::string>{});
  EXPECT_EQ(dir.Read(kJournal), written + "\"102\",\"CHIPS\",1,8,1,0,0\r\n");
  EXPECT_EQ(KeptWork(dir), 0u);
}

// A receipt copy recorded while nothing stood at its name, then a link
// there: the copy waits, the link's file untouched, and is written once the
// link is gone.
TEST_P(KeptAppendFileBack, AReceiptCopyRacedWaitsForTheWayToClear) {
  {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    db::Transaction transaction(program.till.media(), db::TransactionSpan::kOneFile);
    RecordPendingFileWork(program.till.media(), dir.data(),
                          {0, std::string(kPendingReplaceFile), "RECEIPT\\42.txt", 0, "\"101\",\"COKE\",1,12.5,1,0,0\r\n"});
    transaction.Commit();
  }
  PutInTheWay(dir, "RECEIPT/42.txt", GetParam());
  EXPECT_EQ(FinishWork(dir).size(), 1u);
  EXPECT_EQ(KeptWork(dir), 1u);
  if (GetParam() == Stand::kLink) {
    EXPECT_EQ(dir.Read("../elsewhere.txt"), "not the till's\r\n");
  }
  ClearTheWay(dir, "RECEIPT/42.txt");
  EXPECT_EQ(FinishWork(dir), std::vector<std::string>{});
  EXPECT_EQ(dir.Read("RECEIPT/42.txt"), "\"101\",\"COKE\",1,12.5,1,0,0\r\n");
  EXPECT_EQ(Log(dir).find("WORK LEFT UNDONE"), std::string::npos) << Log(dir);
}

INSTANTIATE_TEST_SUITE_P(InTheWay, KeptAppendFileBack, ::testing::Values(Stand::kFolder, Stand::kLink),
                         [](const ::testing::TestParamInfo<Stand>& stand) {
                           return stand.param == Stand::kFolder ? std::string("Folder") : std::string("Link");
                         });

// The open sale paid in cash, its close set aside (the message answered).
void PayTheOpenSale(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  program.dialogs.QueueAnswer(forms::vbOK);
  program.form.Show();
  program.form.TenderCash(basic::Currency::FromInt(100));
  EXPECT_FALSE(program.till.end_requested);
}

// The owner takes the day's journal away while the till runs; a close paid
// meanwhile is set aside; the journal is put back: the start writes the
// close's lines after the journal's own, and its record is gone.
TEST(SetAsideCloseJournalPutBack, TheCloseFollowsTheJournalPutBack) {
  for (const Stand stand : {Stand::kFolder, Stand::kLink}) {
    SCOPED_TRACE(stand == Stand::kFolder ? "folder" : "link");
    common_test::TempDataDir dir;
    close_test::PrepareOwingAccount(dir, close_test::AddCoke);
    dir.Write("SALE.NEW", "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n");
    dir.Write(kJournal, kOwnersJournal);
    const std::string journal = dir.Read(kJournal);
    fs::rename(dir.path(kJournal), dir.path("owner's journal"));
    PutInTheWay(dir, kJournal, stand);
    PayTheOpenSale(dir);
    ASSERT_TRUE(dir.Exists("ASIDE/42.txt"));
    ClearTheWay(dir, kJournal);
    fs::rename(dir.path("owner's journal"), dir.path(kJournal));
    {
      basic::TestClock clock = SaleClock();
      TillProgram program(dir.data(), clock);
      program.form.Show();
    }
    const std::string after = dir.Read(kJournal);
    ASSERT_TRUE(after.starts_with(journal)) << after;
    EXPECT_NE(after.find("00042", journal.size()), std::string::npos) << after;
    EXPECT_EQ(after.find("00042"), after.rfind("00042")) << after;
    EXPECT_FALSE(dir.Exists("ASIDE/42.txt"));
    EXPECT_EQ(Log(dir).find("WORK LEFT UNDONE"), std::string::npos) << Log(dir);
  }
}

}  // namespace

namespace {

constexpr const char* kRecord = "ASIDE/42.txt";

// Both databases put back from the copies `PutAsideDatabases` took.
void CopyDatabases(const common_test::TempDataDir& dir, const std::string& from, const std::string& to) {
  for (const std::string name : {"media.mdb", "veldo.mdb"}) {
    for (const std::string log : {"-wal", "-shm", "-journal"}) fs::remove(dir.path(to + name + log));
    fs::copy_file(dir.path(from + name), dir.path(to + name), fs::copy_options::overwrite_existing);
  }
}

// The owner takes the day's journal away (a folder at its name), copies
// both databases, a close paid meanwhile is set aside, both databases are
// put back from the copies, then the journal. The journal as it was.
std::string SetAsideUnderPutBacks(const common_test::TempDataDir& dir) {
  close_test::PrepareOwingAccount(dir, close_test::AddCoke);
  dir.Write("SALE.NEW", "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n");
  dir.Write(kJournal, kOwnersJournal);
  const std::string journal = dir.Read(kJournal);
  fs::rename(dir.path(kJournal), dir.path("owner's journal"));
  PutInTheWay(dir, kJournal, Stand::kFolder);
  CopyDatabases(dir, "", "../copy of ");
  PayTheOpenSale(dir);
  EXPECT_TRUE(dir.Exists(kRecord));
  CopyDatabases(dir, "../copy of ", "");
  ClearTheWay(dir, kJournal);
  fs::rename(dir.path("owner's journal"), dir.path(kJournal));
  return journal;
}

void Start(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  for (int i = 0; i < 8; ++i) program.dialogs.QueueAnswer(forms::vbOK);
  program.form.Show();
}

// The close's lines once, after the journal's own; its record gone; no
// work left undone.
void ExpectTheCloseAfterTheJournal(const common_test::TempDataDir& dir, const std::string& journal) {
  const std::string after = dir.Read(kJournal);
  ASSERT_TRUE(after.starts_with(journal)) << after;
  EXPECT_NE(after.find("00042", journal.size()), std::string::npos) << after;
  EXPECT_EQ(after.find("00042"), after.rfind("00042")) << after;
  EXPECT_FALSE(dir.Exists(kRecord));
  EXPECT_EQ(Log(dir).find("WORK LEFT UNDONE"), std::string::npos) << Log(dir);
}

// A record as an earlier build wrote it: no marks.
void WithoutMarks(const common_test::TempDataDir& dir) {
  std::string record = dir.Read(kRecord);
  const std::size_t mark = record.find("MARK -\r\n");
  ASSERT_NE(mark, std::string::npos) << record;
  record.erase(mark, 8);
  dir.Write(kRecord, record);
}

TEST(SetAsideCloseJournalPutBack, TheCloseFollowsTheJournalAndDatabasesPutBack) {
  for (const bool earlier_record : {false, true}) {
    SCOPED_TRACE(earlier_record ? "a record without marks" : "a record of this build");
    common_test::TempDataDir dir;
    const std::string journal = SetAsideUnderPutBacks(dir);
    if (earlier_record) WithoutMarks(dir);
    Start(dir);
    ExpectTheCloseAfterTheJournal(dir, journal);
    Start(dir);
    ExpectTheCloseAfterTheJournal(dir, journal);
  }
}

// An earlier build's record whose lines the journal holds already, or
// holds torn at their place: written once.
TEST(SetAsideCloseJournalPutBack, AnEarlierRecordsLinesFoundInTheJournalAreNotWrittenAgain) {
  common_test::TempDataDir dir;
  const std::string journal = SetAsideUnderPutBacks(dir);
  WithoutMarks(dir);
  const std::string record = dir.Read(kRecord);
  const std::size_t append = record.find("APPEND 0 ");
  ASSERT_NE(append, std::string::npos) << record;
  const std::size_t size_at = append + 9;
  const std::size_t size = std::stoul(record.substr(size_at));
  const std::string lines = record.substr(record.find("\r\n", append) + 2, size);
  dir.Write(kJournal, journal + lines + "\"102\",\"CHIPS\",1,8,1,0,0\r\n");
  Start(dir);
  EXPECT_EQ(dir.Read(kJournal), journal + lines + "\"102\",\"CHIPS\",1,8,1,0,0\r\n");
  EXPECT_FALSE(dir.Exists(kRecord));
}

// The start killed at each of its file calls, then a start run through:
// the close's lines once, after the journal's own.
class SetAsideCloseJournalPutBackKilled : public ::testing::TestWithParam<int> {};

int StartKilledAt(const common_test::TempDataDir& dir, int at) {
  const pid_t child = fork();
  if (child == 0) {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    for (int i = 0; i < 8; ++i) program.dialogs.QueueAnswer(forms::vbOK);
    app_test::ArmFileCallFault(at, app_test::FileCallFault::kKill);
    program.form.Show();
    _exit(std::min(app_test::DisarmFileCallFault(), 250));
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
  EXPECT_TRUE(WIFEXITED(status));
  return WEXITSTATUS(status);
}

constexpr int kKillShares = 3;

TEST_P(SetAsideCloseJournalPutBackKilled, AKillInTheStartWritesTheLinesOnce) {
  int calls = 0;
  {
    common_test::TempDataDir dir;
    const std::string journal = SetAsideUnderPutBacks(dir);
    calls = StartKilledAt(dir, 0);
    ASSERT_GT(calls, 1);
    ExpectTheCloseAfterTheJournal(dir, journal);
  }
  for (int at = 1 + GetParam(); at <= calls; at += kKillShares) {
    SCOPED_TRACE("killed at file call " + std::to_string(at) + " of " + std::to_string(calls));
    common_test::TempDataDir dir;
    const std::string journal = SetAsideUnderPutBacks(dir);
    EXPECT_EQ(StartKilledAt(dir, at), -1);
    Start(dir);
    ExpectTheCloseAfterTheJournal(dir, journal);
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, SetAsideCloseJournalPutBackKilled, ::testing::Range(0, kKillShares));

}  // namespace
