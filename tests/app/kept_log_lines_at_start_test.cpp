// A line a killed run kept for the activity log (a Z killed between its
// commit and its line) is written at its place at the next start, even when
// that start has lines of its own to log first (a log beside a database put
// back from a copy, set aside): each event one line, in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/activity_log.h"
#include "common/pending_work.h"
#include "platform/forms/user_input.h"
#include "tests/app/file_call_faults.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/startup_fixture.h"
#include "tests/common/fresh_database_copies.h"

namespace {

constexpr const char* kLog = "log/5032026.txt";
constexpr const char* kSetAsideLine = "Start-up: veldo.mdb-wal is not the log of the database beside it";

// A run killed after a Z's commit that kept its log line.
void KilledZ(const common_test::TempDataDir& dir) {
  common_test::CopyOfFreshDatabases(dir.data());
  {
    TillRun run(dir);
    run.till.OpenDatabases();
    run.till.media().Execute("UPDATE logo SET logo1 = 'THE SHOP'");  // the sale screen needs it
    const basic::Date now = run.clock.Now();
    RecordPendingAppend(run.till.media(), dir.data(), ActivityLogName(now), {ActivityLogLine(now, "Z REPORT  ")});
    run.till.databases_in_doubt = true;
  }
}

// veldo.mdb put back from a copy, the log a killed run left beside it
// staying.
void PutBackVeldo(const common_test::TempDataDir& dir) {
  dir.Write("veldo.mdb-wal", std::string(4096, 'W'));
  dir.Write("veldo.mdb-mark", "1\r\n");  // the marks of the file the copy replaced
}

TEST(KeptLogLinesAtStart, TheStartsOwnLinesGoBehindTheLineAKilledRunKept) {
  for (const bool declined_first : {false, true}) {
    SCOPED_TRACE(declined_first ? "the agreement declined at the first start" : "one start");
    common_test::TempDataDir dir;
    KilledZ(dir);
    PutBackVeldo(dir);
    if (declined_first) {
      TillRun run(dir);
      run.program.Start();
      ASSERT_NE(run.program.agreement(), nullptr);
      ASSERT_TRUE(forms::ClickControl(run.program.agreement()->CancelButton));
    }
    {
      TillRun run(dir);
      run.program.Start();
      ASSERT_TRUE(run.program.AcceptAgreement());
    }
    ASSERT_TRUE(dir.Exists(kLog));
    const std::string log = dir.Read(kLog);
    EXPECT_TRUE(log.starts_with("Z REPORT  14:32:05\r\n")) << log;
    const std::size_t set_aside = log.find(kSetAsideLine);
    EXPECT_NE(set_aside, std::string::npos) << log;
    EXPECT_EQ(log.find(kSetAsideLine, set_aside + 1), std::string::npos) << "logged once: " << log;
    EXPECT_EQ(log.find("WORK LEFT UNDONE"), std::string::npos) << log;
  }
}

// Every other line the start logs before the kept work is done goes behind
// the Z's kept line too: the Z's line is written first and never dropped as
// written since, and each of the start's own lines is there once.
TEST(KeptLogLinesAtStart, EveryLineOfTheStartGoesBehindTheKeptLine) {
  const std::string torn_sale = "\"101\",\"COKE\",1,12.5,4,1,0\r\n\"0\",\"VAT\",0";
  const std::string damaged_sale = "\"101\",\"COKE\",1,12.5,4,1,0\r\n\"0\",\"VAT\",0\r\n\"102\",\"WATER\",1,9,4,1,0\r\n";
  struct Case {
    const char* what;
    std::function<void(const common_test::TempDataDir&)> plant;
    const char* logged;
  } const cases[] = {
      {"a start-up problem", [](const auto& dir) { dir.Write("STORAGE", "a file where the folder belongs"); },
       "Start-up: STORAGE\\: "},
      {"a torn SALE.NEW", [&](const auto& dir) { dir.Write("SALE.NEW", torn_sale); },
       "Sale.new torn last line set aside  5032026 14:32:05"},
      {"a damaged SALE.NEW", [&](const auto& dir) { dir.Write("SALE.NEW", damaged_sale); },
       "Sale.new Deleted due to corruption  5032026 14:32:05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    common_test::TempDataDir dir;
    KilledZ(dir);
    c.plant(dir);
    {
      TillRun run(dir);
      run.dialogs.QueueAnswer(forms::vbOK);
      run.program.Start();
      ASSERT_TRUE(run.program.AcceptAgreement());
    }
    const std::string log = dir.Read(kLog);
    EXPECT_TRUE(log.starts_with("Z REPORT  14:32:05\r\n")) << log;
    const std::size_t logged = log.find(c.logged);
    EXPECT_NE(logged, std::string::npos) << log;
    EXPECT_EQ(log.find(c.logged, logged + 1), std::string::npos) << "logged once: " << log;
    EXPECT_EQ(log.find("WORK LEFT UNDONE"), std::string::npos) << log;
  }
}

// A leftover of a crash that cannot be removed at the sale screen's load,
// logged before the kept work is done: behind the Z's kept line.
TEST(KeptLogLinesAtStart, ALeftoverNotRemovedIsLoggedBehindTheKeptLine) {
  constexpr const char* kLeftover = "JNL/.5032026.TXT.orvex-tmp-abcdef";
  bool failed_there = false;
  for (int at = 1; at <= 40 && !failed_there; ++at) {
    common_test::TempDataDir dir;
    KilledZ(dir);
    dir.Write(kLeftover, "half a journal");
    {
      basic::TestClock clock = close_test::SaleClock();
      close_test::TillProgram run(dir.data(), clock);
      for (int n = 0; n < 3; ++n) run.dialogs.QueueAnswer(forms::vbOK);
      app_test::ArmFileCallFault(at, app_test::FileCallFault::kFail);
      run.form.Show();
      (void)app_test::DisarmFileCallFault();
    }
    if (!dir.Exists(kLog)) continue;
    const std::string log = dir.Read(kLog);
    if (log.find("LEFTOVER NOT REMOVED") == std::string::npos) continue;
    failed_there = true;
    EXPECT_TRUE(log.starts_with("Z REPORT  14:32:05\r\n")) << log;
    EXPECT_EQ(log.find("WORK LEFT UNDONE"), std::string::npos) << log;
  }
  EXPECT_TRUE(failed_there) << "no failed call left the leftover";
}

// The databases never open at this start (media.mdb is no database): the
// start's held lines are written all the same, once, at its end.
TEST(KeptLogLinesAtStart, HeldLinesAreWrittenWhenTheDatabasesNeverOpen) {
  common_test::TempDataDir dir;
  common_test::CopyOfFreshDatabases(dir.data());
  PutBackVeldo(dir);
  dir.Write("media.mdb", std::string(8192, 'M'));
  {
    TillRun run(dir);
    run.dialogs.QueueAnswer(forms::vbOK);
    run.program.Start();
    EXPECT_FALSE(run.till.databases_open());
  }
  const std::string log = dir.Read(kLog);
  const std::size_t set_aside = log.find(kSetAsideLine);
  EXPECT_NE(set_aside, std::string::npos) << log;
  EXPECT_EQ(log.find(kSetAsideLine, set_aside + 1), std::string::npos) << "logged once: " << log;
}

// Another hand wrote the log where the kept line belongs: the line is left,
// and the log says so as every line, its time after two blanks.
TEST(KeptLogLinesAtStart, AKeptLineWhosePlaceWasWrittenSinceIsLeftAndLogged) {
  common_test::TempDataDir dir;
  KilledZ(dir);
  dir.Write(kLog, "SOMEONE ELSE  14:00:00\r\n");
  {
    TillRun run(dir);
    run.program.Start();
    ASSERT_TRUE(run.program.AcceptAgreement());
  }
  const std::string log = dir.Read(kLog);
  EXPECT_EQ(log.find("Z REPORT"), std::string::npos) << log;
  EXPECT_NE(log.find("\r\nWORK LEFT UNDONE (APPEND log\\5032026.txt): WRITTEN SINCE IT WAS RECORDED  14:32:05\r\n"),
            std::string::npos)
      << log;
}

}  // namespace
