// A line a killed run kept for the activity log (a Z killed between its
// commit and its line) is written at its place at the next start, even when
// that start has lines of its own to log first (a log beside a database put
// back from a copy, set aside): each event one line, in order.
#include <gtest/gtest.h>

#include <string>

#include "common/activity_log.h"
#include "common/fresh_databases.h"
#include "common/pending_work.h"
#include "platform/forms/user_input.h"
#include "tests/app/startup_fixture.h"

namespace {

constexpr const char* kLog = "log/5032026.txt";
constexpr const char* kSetAsideLine = "Start-up: veldo.mdb-wal is not the log of the database beside it";

// A run killed after a Z's commit that kept its log line.
void KilledZ(const common_test::TempDataDir& dir) {
  CreateFreshDatabases(dir.data());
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
