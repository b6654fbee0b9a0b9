// A commit another program left in a database's write-ahead log after the
// till closed the file soundly (the sqlite3 shell, killed) is no log of the
// till's: the start sets it aside, never reads it, and says what is known
// of it, not that a copy was put back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/app/startup_fixture.h"
#include "tests/common/fresh_database_copies.h"

namespace {

constexpr const char* kLog = "log/5032026.txt";

// Another program's commit, its process killed before it wrote the log back.
void KilledWriterOf(const std::string& file) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(2);
    // A change made on the write-ahead log (the shell after "PRAGMA journal_mode=WAL;").
    if (sqlite3_exec(connection, "PRAGMA journal_mode=WAL; UPDATE media SET VAT = 990000", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
      _exit(3);
    }
    ::kill(::getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed: " << WEXITSTATUS(status);
}

TEST(LogOfAnotherProgram, IsSetAsideAndNamedAsNotTheTillsLastRuns) {
  common_test::TempDataDir dir;
  common_test::CopyOfFreshDatabases(dir.data());
  {
    TillRun run(dir);
    run.till.OpenDatabases();
    run.till.media().Execute("UPDATE logo SET logo1 = 'THE SHOP'");  // the sale screen needs it
    run.till.media().Execute("UPDATE media SET VAT = 140000");
  }
  {
    // A day's run of the till, ended soundly.
    TillRun run(dir);
    run.program.Start();
    ASSERT_TRUE(run.program.AcceptAgreement());
  }
  KilledWriterOf(dir.path("media.mdb").string());
  ASSERT_TRUE(dir.Exists("media.mdb-wal"));
  {
    TillRun run(dir);
    run.program.Start();
    ASSERT_TRUE(run.program.AcceptAgreement());
    EXPECT_EQ(run.till.media().OpenRecordset("media").Field("VAT").ToCurrency(), basic::Currency::FromInt(14))
        << "the log was not read";
  }
  const std::string log = dir.Read(kLog);
  EXPECT_NE(log.find("Start-up: media.mdb-wal was not written by the till's last run on media.mdb, which closed it "
                     "soundly; it was set aside as media.mdb-wal.not-its-file-"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("a copy was put back"), std::string::npos) << log;
}

}  // namespace
