// A copy an owner took by hand, put back by the owner's steps: both files
// of one copy go in after every file of their names was moved aside into a
// folder of its own, and the way back moves aside what the runs on the copy
// left before the kept files are copied back. However the copy was taken
// (with cp while the till ran, through SQLite's backup, with cp while the
// till was closed), the start reads it exactly as it holds, a kill on the
// copy included; the way back reads the kept files with everything their
// run committed; and the steps work a second time.
//
// The steps are run as the owner types them, in a shell, on the data
// directory; they are the README's, the data directory's path put in.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

// The owner's steps, "$D" the data directory and "$C" the folder of the copy.
constexpr const char* kPutBack =
    "cd \"$D\" && K=before-copy-$(date +%Y%m%d-%H%M%S) && "
    "mkdir -m 700 $K && mv media.mdb* veldo.mdb* $K/ && "
    "cp \"$C\"/media.mdb media.mdb && cp \"$C\"/veldo.mdb veldo.mdb && echo $K";
constexpr const char* kWayBack =
    "cd \"$D\" && A=after-copy-$(date +%Y%m%d-%H%M%S) && "
    "mkdir -m 700 $A && mv media.mdb* veldo.mdb* $A/ && cp -p \"$K\"/* . && echo $A";

// What the shell printed (the folder it made); a step that fails fails the test.
std::string Shell(const char* script, const fs::path& data, const fs::path& copy, const std::string& kept) {
  ::setenv("D", data.c_str(), 1);
  ::setenv("C", copy.c_str(), 1);
  ::setenv("K", kept.c_str(), 1);
  FILE* pipe = ::popen((std::string(script) + " 2>&1").c_str(), "r");
  std::string out;
  if (pipe == nullptr) return out;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  EXPECT_EQ(::pclose(pipe), 0) << out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The figures a file holds in its own bytes, a log beside it or not.
std::string FiguresIn(const fs::path& media, const fs::path& veldo) {
  std::string figures;
  for (const auto& [file, sql] : {std::pair{media, "SELECT VAT FROM media"},
                                  std::pair{veldo, "SELECT GroupTotal FROM \"Group\" ORDER BY rowid LIMIT 1"}}) {
    sqlite3* connection = nullptr;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      sqlite3_close(connection);
      return "unreadable " + file.string();
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      figures += std::string(text ? reinterpret_cast<const char*>(text) : "null") + ";";
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
  }
  return figures;
}

// What the till reads: a start that opens both files as the till does and
// ends soundly, so that their own bytes hold all it read.
std::string FiguresTheTillReads(const files::DataDirectory& data) {
  {
    basic::TestClock clock = close_test::SaleClock();
    close_test::TillProgram run(data, clock);
    run.till.databases->RenewLogMarks();
  }
  return FiguresIn(data.root() / "media.mdb", data.root() / "veldo.mdb");
}

void Set(close_test::TillProgram& run, int figure) {
  run.till.media().Execute("UPDATE media SET VAT = " + std::to_string(figure));
  run.till.veldo().Execute("UPDATE \"Group\" SET GroupTotal = " + std::to_string(figure));
}

// A run of the till that sets the figures, then does `more`, and ends soundly
// or is killed.
void RunTill(const files::DataDirectory& data, int figure, bool killed,
         const std::function<void(close_test::TillProgram&)>& more = {}) {
  const auto body = [&] {
    basic::TestClock clock = close_test::SaleClock();
    close_test::TillProgram run(data, clock);
    run.till.databases->RenewLogMarks();
    Set(run, figure);
    if (more) more(run);
    if (killed) std::raise(SIGKILL);
  };
  if (!killed) return body();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    body();
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

void CopyBoth(const fs::path& data, const fs::path& copy) {
  fs::create_directories(copy);
  for (const char* name : {"media.mdb", "veldo.mdb"}) {
    fs::copy_file(data / name, copy / name, fs::copy_options::overwrite_existing);
  }
}

// SQLite's backup, as the sqlite3 shell's ".backup" makes it.
void BackUpBoth(const fs::path& data, const fs::path& copy) {
  fs::create_directories(copy);
  for (const char* name : {"media.mdb", "veldo.mdb"}) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data / name).c_str(), &from, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_open((copy / name).c_str(), &to), SQLITE_OK);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
    sqlite3_backup_finish(backup);
    sqlite3_close(to);
    sqlite3_close(from);
  }
}

enum class TakenWith { kCpWhileTheTillRuns, kBackup, kCpWithTheTillClosed };

TEST(HandCopyPutBack, ACopyTakenByHandIsReadAsItHoldsAndTheWayBackAsKept) {
  for (const TakenWith taken : {TakenWith::kCpWhileTheTillRuns, TakenWith::kBackup, TakenWith::kCpWithTheTillClosed}) {
    SCOPED_TRACE(taken == TakenWith::kCpWhileTheTillRuns ? "cp while the till runs"
                 : taken == TakenWith::kBackup           ? ".backup"
                                                         : "cp with the till closed");
    common_test::TempDataDir dir;
    const fs::path data = dir.data().root();
    const fs::path copy = data.parent_path() / "copy";
    common_test::CopyOfFreshDatabases(dir.data());
    RunTill(dir.data(), 1, false);
    if (taken == TakenWith::kCpWhileTheTillRuns) {
      // Taken between two commits; the run is killed later, its log left.
      RunTill(dir.data(), 2, true, [&](close_test::TillProgram& run) {
        CopyBoth(data, copy);
        Set(run, 3);
      });
    } else {
      RunTill(dir.data(), 2, false);
      if (taken == TakenWith::kBackup) {
        BackUpBoth(data, copy);
      } else {
        CopyBoth(data, copy);
      }
      RunTill(dir.data(), 3, true);
    }
    const std::string copy_holds = FiguresIn(copy / "media.mdb", copy / "veldo.mdb");
    ASSERT_EQ(copy_holds.find("unreadable"), std::string::npos) << copy_holds;
    for (int time = 1; time <= 2; ++time) {
      SCOPED_TRACE("put back a " + std::string(time == 1 ? "first" : "second") + " time");
      const std::string kept = Shell(kPutBack, data, copy, "");
      ASSERT_TRUE(kept.starts_with("before-copy-")) << kept;
      EXPECT_EQ((fs::status(data / kept).permissions() & fs::perms::all), fs::perms::owner_all);
      EXPECT_EQ(FiguresTheTillReads(dir.data()), copy_holds);
      // A sale on the copy, killed: the way back leaves it with the copy.
      RunTill(dir.data(), 4, true);
      const std::string after = Shell(kWayBack, data, copy, kept);
      ASSERT_TRUE(after.starts_with("after-copy-")) << after;
      EXPECT_EQ(FiguresTheTillReads(dir.data()), "3;3;") << "the kept files with all their run committed";
      // The next put-back's folders are named a second later.
      std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }
  }
}

}  // namespace
