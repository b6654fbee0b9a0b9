// media.mdb put back from a copy (the maintenance program's daily copy)
// brings back the work its commits recorded, long done since: a totals
// clearing's emptying of SALE.OLD, TAB and JNL, a bill's copies. The start
// must not do it again over files written since. Every order of put-backs
// of every copy, each once or twice, on one day of work: after each start
// every file holds what the day's last work left in it, and the log says
// what was left undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "utilities/totals_clearing.h"

namespace {

namespace fs = std::filesystem;
using close_test::TillProgram;

void WithProgram(const files::DataDirectory& data, const std::function<void(TillProgram&)>& use) {
  basic::TestClock clock = close_test::SaleClock();
  TillProgram program(data, clock);
  use(program);
}

// A start's pending work; no message may come up.
void Start(const files::DataDirectory& data) {
  WithProgram(data, [](TillProgram& program) { EXPECT_EQ(FinishPendingWork(program.till), std::vector<std::string>{}); });
}

// A close's files as it leaves them (the sale's lines in the day journal,
// SALE.OLD and its receipt copy).
void Close(const common_test::TempDataDir& dir, const std::string& sale, int receipt) {
  const std::string journal = dir.Exists("JNL/5032026.TXT") ? dir.Read("JNL/5032026.TXT") : "";
  dir.Write("JNL/5032026.TXT", journal + sale);
  dir.Write("SALE.OLD", sale);
  dir.Write("RECEIPT/" + std::to_string(receipt) + ".txt", sale);
}

// What the data directory's own files hold, by name (the databases, the
// record of their sound close and the log aside).
std::map<std::string, std::string> Files(const common_test::TempDataDir& dir) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.data().root())) {
    const std::string name = fs::relative(entry.path(), dir.data().root()).generic_string();
    if (!entry.is_regular_file() || name.starts_with("media.mdb") || name.starts_with("veldo.mdb") ||
        name == "DBCLOSED.DAT" || name.starts_with("log/")) {
      continue;
    }
    found[name] = dir.Read(name);
  }
  return found;
}

// The day: a totals clearing cut short after its commit (copy 0 taken
// then), the start that finished it (copy 1), a sale, a bill whose copies
// were cut short (copy 2), the start that wrote them, a later sale. The
// copies are media.mdb as the program left it, its log written back.
struct Day {
  Day() {
    common_test::CopyOfFreshDatabases(dir.data());
    dir.Write("JNL/4032026.TXT", "\"101\",\"COKE\",1,12.5,1,0,0\r\n");
    dir.Write("SALE.OLD", "\"101\",\"COKE\",1,12.5,1,0,0\r\n");
    dir.Write("TAB/TAB5.NEW", "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n");
    WithProgram(dir.data(), [](TillProgram& program) { ClearSelectedItems(program.till, {false, true}); });
    TakeCopy();
    Start(dir.data());
    TakeCopy();
    Close(dir, "\"102\",\"CHIPS\",1,8,1,0,0\r\n", 1);
    const std::string bill = "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n\"0\",\"NEW BALANCE\",0,8,1,0,0\r\n";
    WithProgram(dir.data(), [&](TillProgram& program) {
      db::Transaction transaction(program.till.media(), db::TransactionSpan::kOneFile);
      for (const char* path : {"SALE.OLD", "RECEIPT\\2.txt"}) {
        RecordPendingFileWork(program.till.media(), dir.data(), {0, std::string(kPendingReplaceFile), path, 0, bill});
      }
      transaction.Commit();
    });
    TakeCopy();
    Start(dir.data());
    EXPECT_EQ(dir.Read("SALE.OLD"), bill);
    Close(dir, "\"103\",\"PIE\",1,20,1,0,0\r\n", 2);
    last = Files(dir);
  }

  void TakeCopy() {
    copies.push_back(dir.data().root().parent_path() / ("MEDIA" + std::to_string(copies.size()) + ".MDB"));
    fs::copy_file(dir.data().Resolve("media.mdb"), copies.back());
  }

  common_test::TempDataDir dir;
  std::vector<fs::path> copies;
  std::map<std::string, std::string> last;  // the files after the day's last work
};

// media.mdb copied over by `source`, as a file put back is: its log goes too.
void PutBackMedia(const files::DataDirectory& data, const fs::path& source) {
  fs::copy_file(source, data.Resolve("media.mdb"), fs::copy_options::overwrite_existing);
  for (const char* log : {"media.mdb-wal", "media.mdb-shm"}) fs::remove(data.root() / log);
}

// The orders of put-backs: each copy alone, every pair (the same copy twice
// among them), every order of all three.
std::vector<std::vector<std::size_t>> PutBackOrders(std::size_t copies) {
  std::vector<std::vector<std::size_t>> orders;
  for (std::size_t first = 0; first < copies; ++first) {
    orders.push_back({first});
    for (std::size_t second = 0; second < copies; ++second) orders.push_back({first, second});
  }
  std::vector<std::size_t> all;
  for (std::size_t copy = 0; copy < copies; ++copy) all.push_back(copy);
  do {
    orders.push_back(all);
  } while (std::next_permutation(all.begin(), all.end()));
  return orders;
}

TEST(PendingWorkPutBack, NothingRunsAgainOverFilesWrittenSince) {
  const Day day;
  ASSERT_EQ(day.copies.size(), 3u);
  // The day as the files show it: the clearing emptied what it found, the
  // later work stands.
  EXPECT_EQ(day.last.count("JNL/4032026.TXT"), 0u);
  EXPECT_EQ(day.last.count("TAB/TAB5.NEW"), 0u);
  EXPECT_EQ(day.last.at("JNL/5032026.TXT"), "\"102\",\"CHIPS\",1,8,1,0,0\r\n\"103\",\"PIE\",1,20,1,0,0\r\n");
  EXPECT_EQ(day.last.at("SALE.OLD"), "\"103\",\"PIE\",1,20,1,0,0\r\n");
  for (const std::vector<std::size_t>& order : PutBackOrders(day.copies.size())) {
    std::string shown = "put back:";
    for (const std::size_t copy : order) shown += " copy " + std::to_string(copy);
    SCOPED_TRACE(shown);
    common_test::TempDataDir dir;
    fs::copy(day.dir.data().root(), dir.data().root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const std::size_t copy : order) {
      PutBackMedia(dir.data(), day.copies[copy]);
      Start(dir.data());
      EXPECT_EQ(Files(dir), day.last);
    }
    // What a copy brought back and left undone is logged.
    const std::string log = dir.Exists("log/5032026.txt") ? dir.Read("log/5032026.txt") : "";
    const auto logged = [&log](const char* work) {
      return log.find(std::string("WORK LEFT UNDONE (") + work + "): WRITTEN SINCE IT WAS RECORDED") != std::string::npos;
    };
    const bool clearing_back = std::find(order.begin(), order.end(), 0u) != order.end();
    const bool bill_back = std::find(order.begin(), order.end(), 2u) != order.end();
    EXPECT_EQ(logged("EMPTY_FILE SALE.OLD"), clearing_back) << log;
    EXPECT_EQ(logged("EMPTY_FOLDER JNL\\5032026.TXT"), clearing_back) << log;
    EXPECT_EQ(logged("REPLACE_FILE SALE.OLD"), bill_back) << log;
    EXPECT_EQ(logged("REPLACE_FILE RECEIPT\\2.txt"), bill_back) << log;
    // Left undone is done with: the next start finds nothing to do.
    WithProgram(dir.data(), [](TillProgram& program) { EXPECT_TRUE(ReadPendingWork(program.till.media()).empty()); });
  }
}

}  // namespace
