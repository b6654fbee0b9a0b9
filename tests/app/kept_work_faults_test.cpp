// The kept work of a close (lines for files, a file emptied, replaced or
// deleted, a folder emptied) done at a start that is killed, or meets an
// I/O error, at any call that changes a file: the next start leaves every
// file exactly as one start without a fault does. Nothing twice, nothing
// lost, nothing left logged as written since.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "app/working_folders.h"
#include "common/pending_work.h"
#include "tests/app/file_call_faults.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using app_test::FileCallFault;
using close_test::TillProgram;

using Files = std::map<std::string, std::string>;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WithProgram(const common_test::TempDataDir& dir, const std::function<void(TillProgram&)>& use) {
  basic::TestClock clock = close_test::SaleClock();
  TillProgram program(dir.data(), clock);
  use(program);
}

// `to` made a copy of the data directory `from`.
void CopyDataDirectory(const common_test::TempDataDir& from, const common_test::TempDataDir& to) {
  fs::remove_all(to.data().root());
  fs::copy(from.data().root(), to.data().root(), fs::copy_options::recursive);
}

// A start's removal of what a crash left and its kept work, after which
// no work waits; what it could not do.
std::vector<std::string> StartFinishingKeptWork(const common_test::TempDataDir& dir) {
  std::vector<std::string> problems = RemoveLeftoverFiles(dir.data());
  WithProgram(dir, [&](TillProgram& program) {
    for (const std::string& problem : FinishPendingWork(program.till)) problems.push_back(problem);
    EXPECT_TRUE(ReadPendingWork(program.till.media()).empty());
  });
  return problems;
}

// One start without a fault, which does all the kept work; the counted
// file calls it makes.
int UnfaultedStart(const common_test::TempDataDir& dir) {
  int calls = 0;
  WithProgram(dir, [&](TillProgram& program) {
    app_test::ArmFileCallFault(0, FileCallFault::kFail);
    EXPECT_EQ(FinishPendingWork(program.till), std::vector<std::string>{});
    calls = app_test::DisarmFileCallFault();
    EXPECT_TRUE(ReadPendingWork(program.till.media()).empty());
  });
  return calls;
}

class KeptWorkFaultsTest : public ::testing::Test {
 protected:
  KeptWorkFaultsTest() {
    common_test::CopyOfFreshDatabases(first.data());
    first.Write("OUT/STOCK.TXT", "\"200\",1\r\n\"101\",1");  // another writer's last line, not ended
    first.Write("JNL/5032026.TXT", "RECEIPT 00011\r\n");
    first.Write("SALE.OLD", "\"1\",\"COKE\",1,2,1,0,0\r\n");
    first.Write("TAB/TAB4.OLD", "the visits so far\r\n");
    first.Write("RECEIPT/2.txt", "a bill\r\n");
    first.Write("IN/PLU.TXT", "taken in\r\n");
    first.Write("IN/STOCK.TXT", "taken in too\r\n");
    WithProgram(first, [&](TillProgram& program) {
      db::Database& media = program.till.media();
      const files::DataDirectory& data = first.data();
      db::Transaction transaction(media, db::TransactionSpan::kOneFile);
      RecordPendingAppend(media, data, "OUT\\STOCK.TXT", {"\"200\",1", "\"200\",1"});
      RecordPendingAppend(media, data, "JNL\\5032026.TXT", {"RECEIPT 00012", "1 COKE 2.00"});
      RecordPendingFileWork(media, data, {0, std::string(kPendingEmptyFile), "SALE.OLD", 0, ""});
      RecordPendingFileWork(media, data, {0, std::string(kPendingReplaceFile), "TAB\\TAB4.OLD", 0, "billed\r\n"});
      RecordPendingFileWork(media, data, {0, std::string(kPendingDeleteFile), "RECEIPT\\2.txt", 0, ""});
      RecordPendingFolderWork(media, data, {0, std::string(kPendingEmptyFolder), "IN", 0, ""});
      RecordPendingAppend(media, data, "OUT\\STOCK.TXT", {"\"200\",1"});
      transaction.Commit();
    });
  }


  // The data directory as `first` holds it before any start.
  void CopyFirst(const common_test::TempDataDir& to) const { CopyDataDirectory(first, to); }

  // Every file but the databases, their close record and the log.
  static Files FilesOf(const common_test::TempDataDir& dir) {
    Files found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.data().root())) {
      const std::string name = fs::relative(entry.path(), dir.data().root()).generic_string();
      if (!entry.is_regular_file() || name.find(".mdb") != std::string::npos || name.starts_with("log/") ||
          name == "DBCLOSED.DAT") continue;
      found[name] = dir.Read(name);
    }
    return found;
  }

  static std::string Log(const common_test::TempDataDir& dir) {
    return dir.Exists("log/5032026.txt") ? dir.Read("log/5032026.txt") : "";
  }

  // What one start without a fault leaves, and how many counted calls it makes.
  Files Unfaulted(int& calls) const {
    common_test::TempDataDir dir;
    CopyFirst(dir);
    calls = UnfaultedStart(dir);
    return FilesOf(dir);
  }

  common_test::TempDataDir first;
};

TEST_F(KeptWorkFaultsTest, AStartKilledAtAnyFileCallLeavesTheNextToFinishExactly) {
  int calls = 0;
  const Files wanted = Unfaulted(calls);
  ASSERT_EQ(wanted.at("OUT/STOCK.TXT"), "\"200\",1\r\n\"101\",1\r\n\"200\",1\r\n\"200\",1\r\n\"200\",1\r\n");
  ASSERT_GT(calls, 10);
  for (int at = 1; at <= calls; ++at) {
    SCOPED_TRACE("killed at file call " + std::to_string(at));
    common_test::TempDataDir dir;
    CopyFirst(dir);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      WithProgram(dir, [&](TillProgram& program) {
        app_test::ArmFileCallFault(at, FileCallFault::kKill);
        (void)FinishPendingWork(program.till);
      });
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(StartFinishingKeptWork(dir), std::vector<std::string>{});
    EXPECT_EQ(FilesOf(dir), wanted);
    EXPECT_EQ(Log(dir).find("WORK LEFT UNDONE"), std::string::npos) << Log(dir);
  }
}

// An I/O error, with or without the call done: the work stays for the next
// start, or is found done by it. An emptying is tried once: its file or
// folder may keep what it held, never anything else.
TEST_F(KeptWorkFaultsTest, AnIoErrorAtAnyFileCallLeavesTheNextStartToFinishExactly) {
  int calls = 0;
  const Files wanted = Unfaulted(calls);
  const Files before = FilesOf(first);
  for (const FileCallFault fault : {FileCallFault::kFail, FileCallFault::kFailAfterDoing}) {
    for (int at = 1; at <= calls; ++at) {
      SCOPED_TRACE(std::string(fault == FileCallFault::kFail ? "failed" : "done, then failed") + " at file call " +
                   std::to_string(at));
      common_test::TempDataDir dir;
      CopyFirst(dir);
      WithProgram(dir, [&](TillProgram& program) {
        app_test::ArmFileCallFault(at, fault);
        (void)FinishPendingWork(program.till);
        app_test::DisarmFileCallFault();
      });
      (void)StartFinishingKeptWork(dir);
      Files found = FilesOf(dir);
      for (const char* emptied : {"SALE.OLD", "IN/PLU.TXT", "IN/STOCK.TXT"}) {
        if (found.contains(emptied) && found[emptied] == before.at(emptied)) found[emptied] = wanted.contains(emptied) ? wanted.at(emptied) : "";
        if (found.contains(emptied) && !wanted.contains(emptied) && found[emptied].empty()) found.erase(emptied);
      }
      EXPECT_EQ(found, wanted);
      EXPECT_EQ(Log(dir).find("WORK LEFT UNDONE"), std::string::npos) << Log(dir);
    }
  }
}

}  // namespace

namespace {

// Replacements whose folders are missing (a new shop's first bill and
// receipt copy, or folders an owner cleared): each folder is made when the
// write finds it gone. Killed at any call, the next start writes each file
// once, whole, and leaves no temporary file behind.
class KeptWorkInMissingFoldersTest : public ::testing::Test {
 protected:
  KeptWorkInMissingFoldersTest() {
    common_test::CopyOfFreshDatabases(first.data());
    WithProgram(first, [&](TillProgram& program) {
      db::Database& media = program.till.media();
      db::Transaction transaction(media, db::TransactionSpan::kOneFile);
      RecordPendingFileWork(media, first.data(), {0, std::string(kPendingReplaceFile), "RECEIPT\\5.txt", 0, "copy\r\n"});
      RecordPendingFileWork(media, first.data(), {0, std::string(kPendingReplaceFile), "TAB\\TAB5.OLD", 0, "bill\r\n"});
      transaction.Commit();
    });
    fs::remove_all(first.path("RECEIPT"));
    fs::remove_all(first.path("TAB"));
  }

  void CopyFirst(const common_test::TempDataDir& to) const { CopyDataDirectory(first, to); }

  // Every file of the two folders, temporary ones too.
  static Files FilesOf(const common_test::TempDataDir& dir) {
    Files found;
    for (const char* folder : {"RECEIPT", "TAB"}) {
      if (!fs::is_directory(dir.path(folder))) continue;
      for (const fs::directory_entry& entry : fs::directory_iterator(dir.path(folder))) {
        found[std::string(folder) + "/" + entry.path().filename().string()] =
            entry.is_regular_file() ? dir.Read(std::string(folder) + "/" + entry.path().filename().string()) : "?";
      }
    }
    return found;
  }

  common_test::TempDataDir first;
};

TEST_F(KeptWorkInMissingFoldersTest, AStartKilledOrFailedAtAnyFileCallLeavesEachFileWrittenOnce) {
  const Files wanted = {{"RECEIPT/5.txt", "copy\r\n"}, {"TAB/TAB5.OLD", "bill\r\n"}};
  int calls = 0;
  {
    common_test::TempDataDir dir;
    CopyFirst(dir);
    calls = UnfaultedStart(dir);
    ASSERT_EQ(FilesOf(dir), wanted);
  }
  ASSERT_GT(calls, 4);
  for (const FileCallFault fault : {FileCallFault::kKill, FileCallFault::kFailAfterDoing}) {
    for (int at = 1; at <= calls; ++at) {
      SCOPED_TRACE(std::string(fault == FileCallFault::kKill ? "killed" : "done, then failed") + " at file call " +
                   std::to_string(at));
      common_test::TempDataDir dir;
      CopyFirst(dir);
      const pid_t child = ::fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        WithProgram(dir, [&](TillProgram& program) {
          app_test::ArmFileCallFault(at, fault);
          (void)FinishPendingWork(program.till);
        });
        ::_exit(3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(fault == FileCallFault::kKill ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                                                : WIFEXITED(status));
      EXPECT_EQ(StartFinishingKeptWork(dir), std::vector<std::string>{});
      EXPECT_EQ(FilesOf(dir), wanted);
    }
  }
}


// Another program swaps a link to a file outside for a replacement's
// temporary file right before any of the start's file calls (between the
// rename's look at the name and the rename itself, too): the link never
// passes for the file written. Work found done holds its file, whole; work
// not done waits, and is done once the link is cleared away.
TEST_F(KeptWorkInMissingFoldersTest, ALinkSwappedInForATemporaryFileIsNeverTakenForTheFileWritten) {
  int calls = 0;
  {
    common_test::TempDataDir dir;
    CopyFirst(dir);
    WithProgram(dir, [&](TillProgram& program) {
      app_test::ArmFileCallFault(0, FileCallFault::kFail);
      (void)FinishPendingWork(program.till);
      calls = app_test::DisarmFileCallFault();
    });
  }
  ASSERT_GT(calls, 4);
  const std::map<std::string, std::string> wanted = {{"RECEIPT/5.txt", "copy\r\n"}, {"TAB/TAB5.OLD", "bill\r\n"}};
  for (int at = 1; at <= calls; ++at) {
    SCOPED_TRACE("swapped before file call " + std::to_string(at));
    common_test::TempDataDir dir;
    CopyFirst(dir);
    const fs::path outside = dir.data().root().parent_path() / "outside.txt";
    { std::ofstream(outside) << "outside"; }
    const auto swap = [&] {
      for (const char* folder : {"RECEIPT", "TAB"}) {
        if (!fs::is_directory(dir.path(folder))) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.path(folder))) {
          if (entry.path().filename().string().find(".orvex-tmp-") == std::string::npos) continue;
          const fs::path link = entry.path().parent_path() / "swapped";
          fs::create_symlink(outside, link);
          fs::rename(link, entry.path());
        }
      }
    };
    std::vector<PendingWork> waiting;
    WithProgram(dir, [&](TillProgram& program) {
      app_test::RunBeforeFileCall(at, swap);
      (void)FinishPendingWork(program.till);
      app_test::DisarmFileCallFault();
      waiting = ReadPendingWork(program.till.media());
    });
    for (const auto& [name, content] : wanted) {
      const bool still_waiting = std::any_of(waiting.begin(), waiting.end(), [&](const PendingWork& work) {
        return work.path.ends_with(fs::path(name).filename().string());
      });
      if (still_waiting) continue;
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir.path(name)))) << name << " taken as written";
      EXPECT_EQ(fs::is_regular_file(fs::symlink_status(dir.path(name))) ? dir.Read(name) : "", content) << name;
    }
    // The owner clears the links away; the next start writes what waits.
    for (const auto& [name, content] : wanted) {
      if (fs::is_symlink(fs::symlink_status(dir.path(name)))) fs::remove(dir.path(name));
    }
    (void)RemoveLeftoverFiles(dir.data());
    WithProgram(dir, [&](TillProgram& program) {
      (void)FinishPendingWork(program.till);
      EXPECT_TRUE(ReadPendingWork(program.till.media()).empty());
    });
    for (const auto& [name, content] : wanted) {
      EXPECT_EQ(fs::is_regular_file(fs::symlink_status(dir.path(name))) ? dir.Read(name) : "", content) << name;
    }
    EXPECT_EQ(ReadText(outside), "outside");
  }
}

}  // namespace
