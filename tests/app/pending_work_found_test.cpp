// Kept work that would empty, replace or delete a file runs only over what
// it found when it was recorded: a file that shows other bytes, or work
// that carries no record of what it found (an earlier version's), is left
// and logged, unless its file is missing or already as the work wants it.
// Work found done, or done and then replaced by later waiting work, is not
// logged as left undone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "common/media_tables.h"
#include "common/pending_work.h"
#include "common/schema_upgrade.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using close_test::TillProgram;

constexpr const char* kLeftUndone = "WORK LEFT UNDONE (";

class PendingWorkFoundTest : public ::testing::Test {
 protected:
  PendingWorkFoundTest() { common_test::CopyOfFreshDatabases(dir.data()); }

  void WithProgram(const std::function<void(TillProgram&)>& use) {
    basic::TestClock clock = close_test::SaleClock();
    TillProgram program(dir.data(), clock);
    use(program);
  }

  // One commit recording `works`: with what their files hold now, or, as
  // an earlier version recorded them, without.
  void Record(const std::vector<PendingWork>& works, bool with_what_found = true) {
    WithProgram([&](TillProgram& program) {
      db::Transaction transaction(program.till.media(), db::TransactionSpan::kOneFile);
      for (const PendingWork& work : works) {
        if (!with_what_found) {
          RecordPendingWork(program.till.media(), work);
        } else if (work.kind == kPendingEmptyFolder) {
          RecordPendingFolderWork(program.till.media(), dir.data(), work);
        } else {
          RecordPendingFileWork(program.till.media(), dir.data(), work);
        }
      }
      transaction.Commit();
    });
  }

  // A start's pending work, stopped after its `stop_after`th work when given.
  void Start(std::optional<int> stop_after = std::nullopt) {
    WithProgram([&](TillProgram& program) {
      int done = 0;
      const auto after_work = [&](const PendingWork&) {
        if (stop_after && ++done == *stop_after) throw std::runtime_error("killed");
      };
      if (stop_after) {
        EXPECT_THROW(FinishPendingWork(program.till, after_work), std::runtime_error);
        return;
      }
      EXPECT_EQ(FinishPendingWork(program.till), std::vector<std::string>{});
      EXPECT_TRUE(ReadPendingWork(program.till.media()).empty());
    });
  }

  std::string Log() const { return dir.Exists("log/5032026.txt") ? dir.Read("log/5032026.txt") : ""; }
  bool Logged(const std::string& work) const {
    return Log().find(kLeftUndone + work + "): WRITTEN SINCE IT WAS RECORDED") != std::string::npos;
  }

  common_test::TempDataDir dir;
};

// Two bills' copies of one file still waiting: the later lands, whether the
// start runs through or is stopped after either copy and run again.
TEST_F(PendingWorkFoundTest, OfTwoWaitingReplacementsOfAFileTheLaterLands) {
  for (const std::optional<int> stop_after : {std::optional<int>(), std::optional<int>(1), std::optional<int>(2)}) {
    SCOPED_TRACE(stop_after ? "stopped after work " + std::to_string(*stop_after) : "not stopped");
    dir.Write("TAB/TAB4.OLD", "the visits so far\r\n");
    Record({{0, std::string(kPendingReplaceFile), "TAB\\TAB4.OLD", 0, "the first bill\r\n"}});
    Record({{0, std::string(kPendingReplaceFile), "TAB\\TAB4.OLD", 0, "the second bill\r\n"}});
    if (stop_after) Start(stop_after);
    Start();
    EXPECT_EQ(dir.Read("TAB/TAB4.OLD"), "the second bill\r\n");
    EXPECT_EQ(Log().find(kLeftUndone), std::string::npos) << Log();
  }
}

// Written since the work was recorded: left as it stands, and logged.
// Removed since: a replacement is written (nothing is lost), an emptying or
// a deletion is found done. Found done: nothing is logged.
TEST_F(PendingWorkFoundTest, WorkRunsOnlyOverWhatItFound) {
  struct Case {
    const char* name;
    PendingWork work;
    const char* file;                      // the work's file as the data directory names it
    std::optional<std::string> at_record;  // the file when the work is recorded; nothing: missing
    std::optional<std::string> at_start;   // the file when the start does it
    std::optional<std::string> result;
    bool logged;
  } cases[] = {
      {"replaced as found", {0, std::string(kPendingReplaceFile), "RECEIPT\\2.txt", 0, "bill\r\n"}, "RECEIPT/2.txt", "sale\r\n", "sale\r\n",
       "bill\r\n", false},
      {"replacement removed since", {0, std::string(kPendingReplaceFile), "RECEIPT\\2.txt", 0, "bill\r\n"}, "RECEIPT/2.txt", "sale\r\n",
       std::nullopt, "bill\r\n", false},
      {"replacement found done", {0, std::string(kPendingReplaceFile), "RECEIPT\\2.txt", 0, "bill\r\n"}, "RECEIPT/2.txt", "sale\r\n", "bill\r\n",
       "bill\r\n", false},
      {"replacement written since", {0, std::string(kPendingReplaceFile), "RECEIPT\\2.txt", 0, "bill\r\n"}, "RECEIPT/2.txt", "sale\r\n",
       "later\r\n", "later\r\n", true},
      {"emptied as found", {0, std::string(kPendingEmptyFile), "SALE.OLD", 0, ""}, "SALE.OLD", "sale\r\n", "sale\r\n", "", false},
      {"emptying found done", {0, std::string(kPendingEmptyFile), "SALE.OLD", 0, ""}, "SALE.OLD", "sale\r\n", "", "", false},
      {"emptying removed since", {0, std::string(kPendingEmptyFile), "SALE.OLD", 0, ""}, "SALE.OLD", "sale\r\n", std::nullopt, std::nullopt,
       false},
      {"emptying written since", {0, std::string(kPendingEmptyFile), "SALE.OLD", 0, ""}, "SALE.OLD", "sale\r\n", "later\r\n", "later\r\n",
       true},
      {"deleted as found", {0, std::string(kPendingDeleteFile), "C:\\UPGRADE\\media.mdb", 0, ""}, "../upgrade/media.mdb", "old", "old",
       std::nullopt, false},
      {"deletion found done", {0, std::string(kPendingDeleteFile), "C:\\UPGRADE\\media.mdb", 0, ""}, "../upgrade/media.mdb", "old",
       std::nullopt, std::nullopt, false},
      {"deletion written since", {0, std::string(kPendingDeleteFile), "C:\\UPGRADE\\media.mdb", 0, ""}, "../upgrade/media.mdb", "old", "new",
       "new", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path(c.file);
    if (c.at_record) dir.Write(c.file, *c.at_record);
    Record({c.work});
    fs::remove(file);
    if (c.at_start) dir.Write(c.file, *c.at_start);
    Start();
    EXPECT_EQ(fs::exists(file), c.result.has_value());
    if (c.result) EXPECT_EQ(dir.Read(c.file), *c.result);
    EXPECT_EQ(Logged(c.work.kind + " " + c.work.path), c.logged) << Log();
    fs::remove(file);
    fs::remove(dir.path("log/5032026.txt"));
  }
}

// A folder's emptying takes only the files it found, as it found them; a
// folder found empty or gone is not logged.
TEST_F(PendingWorkFoundTest, AFoldersEmptyingTakesOnlyWhatItFound) {
  dir.Write("JNL/4032026.TXT", "old day\r\n");
  dir.Write("JNL/5032026.TXT", "today\r\n");
  Record({{0, std::string(kPendingEmptyFolder), "JNL", 0, ""}});
  dir.Write("JNL/5032026.TXT", "today\r\nlater\r\n");
  Start();
  EXPECT_FALSE(dir.Exists("JNL/4032026.TXT"));
  EXPECT_EQ(dir.Read("JNL/5032026.TXT"), "today\r\nlater\r\n");
  EXPECT_TRUE(Logged("EMPTY_FOLDER JNL\\5032026.TXT")) << Log();
  EXPECT_FALSE(Logged("EMPTY_FOLDER JNL\\4032026.TXT")) << Log();

  fs::remove(dir.path("log/5032026.txt"));
  dir.Write("TAB/TAB5.NEW", "visit\r\n");
  Record({{0, std::string(kPendingEmptyFolder), "TAB", 0, ""}});
  fs::remove(dir.path("TAB/TAB5.NEW"));
  Start();
  EXPECT_EQ(Log().find(kLeftUndone), std::string::npos) << Log();
}

// Work recorded by the earlier version, without what it found: it runs
// only where its file is missing or already as it wants it; anything else
// stays, and the log says so.
TEST_F(PendingWorkFoundTest, WorkRecordedWithoutWhatItFoundDestroysNothing) {
  struct Case {
    PendingWork work;
    const char* file;
    std::optional<std::string> found;  // nothing: missing
    std::optional<std::string> result;
    const char* logged;  // the work as the log names it; nothing logged: ""
  } cases[] = {
      {{0, std::string(kPendingEmptyFile), "SALE.OLD", 0, ""}, "SALE.OLD", "sale\r\n", "sale\r\n",
       "EMPTY_FILE SALE.OLD"},
      {{0, std::string(kPendingEmptyFile), "SALE.OLD", 0, ""}, "SALE.OLD", "", "", ""},
      {{0, std::string(kPendingEmptyFile), "SALE.OLD", 0, ""}, "SALE.OLD", std::nullopt, std::nullopt, ""},
      {{0, std::string(kPendingEmptyFolder), "JNL", 0, ""}, "JNL/5032026.TXT", "today\r\n", "today\r\n",
       "EMPTY_FOLDER JNL\\5032026.TXT"},
      {{0, std::string(kPendingReplaceFile), "TAB\\TAB5.NEW", 0, "import\r\n"}, "TAB/TAB5.NEW", "later visit\r\n",
       "later visit\r\n", "REPLACE_FILE TAB\\TAB5.NEW"},
      {{0, std::string(kPendingReplaceFile), "TAB\\TAB5.NEW", 0, "import\r\n"}, "TAB/TAB5.NEW", std::nullopt,
       "import\r\n", ""},
      {{0, std::string(kPendingReplaceFile), "TAB\\TAB5.NEW", 0, "import\r\n"}, "TAB/TAB5.NEW", "import\r\n",
       "import\r\n", ""},
      {{0, std::string(kPendingDeleteFile), "C:\\UPGRADE\\media.mdb", 0, ""}, "../upgrade/media.mdb", "db", "db",
       "DELETE_FILE C:\\UPGRADE\\media.mdb"},
      {{0, std::string(kPendingDeleteFile), "C:\\UPGRADE\\media.mdb", 0, ""}, "../upgrade/media.mdb", std::nullopt,
       std::nullopt, ""},
      // A deletion that kept the content it found: that content, and only it, goes.
      {{0, std::string(kPendingDeleteFile), "TAB\\TAB5.BIL", 0, "bill\r\n"}, "TAB/TAB5.BIL", "bill\r\n",
       std::nullopt, ""},
      {{0, std::string(kPendingDeleteFile), "TAB\\TAB5.BIL", 0, "bill\r\n"}, "TAB/TAB5.BIL", "later bill\r\n",
       "later bill\r\n", "DELETE_FILE TAB\\TAB5.BIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.work.kind + " " + c.work.path + " over " + c.found.value_or("nothing"));
    const fs::path file = dir.path(c.file);
    if (c.found) dir.Write(c.file, *c.found);
    Record({c.work}, false);
    Start();
    EXPECT_EQ(fs::exists(file), c.result.has_value());
    if (c.result) EXPECT_EQ(dir.Read(c.file), *c.result);
    EXPECT_EQ(Logged(c.logged), *c.logged != '\0') << Log();
    if (*c.logged == '\0') EXPECT_EQ(Log().find(kLeftUndone), std::string::npos) << Log();
    fs::remove(file);
    fs::remove(dir.path("log/5032026.txt"));
  }
}

// A media.mdb of the earlier version, its pending work table without the
// column of what the work found: the start's upgrade adds it, and the work
// it holds destroys nothing, as work without that record must not.
TEST_F(PendingWorkFoundTest, AnEarlierVersionsRecordsAreUpgradedAndDestroyNothing) {
  WithProgram([](TillProgram& program) {
    program.till.media().DeleteField(kPendingWorkTable, "before");
    program.till.media().Execute("INSERT INTO " + std::string(kPendingWorkTable) +
                                 " (kind, path, offset, content) VALUES ('EMPTY_FILE', 'SALE.OLD', 0, ''),"
                                 " ('APPEND', 'OUT\\STOCK.TXT', 9, '\"101\",1\r\n')");
  });
  dir.Write("SALE.OLD", "a later sale\r\n");
  dir.Write("OUT/STOCK.TXT", "\"200\",1\r\n");
  ASSERT_TRUE(UpgradeDatabases(dir.data()).Changed());
  Start();
  EXPECT_EQ(dir.Read("SALE.OLD"), "a later sale\r\n");
  EXPECT_TRUE(Logged("EMPTY_FILE SALE.OLD")) << Log();
  EXPECT_EQ(dir.Read("OUT/STOCK.TXT"), "\"200\",1\r\n\"101\",1\r\n");
}

// An append whose place holds another writer's bytes is left, the file as
// it stands, and logged; its record goes.
TEST_F(PendingWorkFoundTest, AnAppendOverOtherBytesIsLeftAndLogged) {
  dir.Write("OUT/STOCK.TXT", "\"200\",1\r\n");
  WithProgram([&](TillProgram& program) {
    db::Transaction transaction(program.till.media(), db::TransactionSpan::kOneFile);
    RecordPendingAppend(program.till.media(), dir.data(), "OUT\\STOCK.TXT", {"\"101\",1"});
    transaction.Commit();
  });
  dir.Write("OUT/STOCK.TXT", "\"1011\",1\r\n\"1011\",1\r\n");
  Start();
  EXPECT_EQ(dir.Read("OUT/STOCK.TXT"), "\"1011\",1\r\n\"1011\",1\r\n");
  EXPECT_TRUE(Logged("APPEND OUT\\STOCK.TXT")) << Log();
}

}  // namespace

namespace {

// A replacement whose record names a file outside the data directory (a
// record crafted or put back from elsewhere) writes nothing and says why,
// not an error no call gave ("Success"); it is not tried again.
TEST_F(PendingWorkFoundTest, AReplacementOutsideTheDataDirectoryIsNamedForWhatItIs) {
  for (const char* path : {"..\\outside.txt", "C:\\WINDOWS\\notes.txt", "TAB\\..\\..\\outside.txt"}) {
    SCOPED_TRACE(path);
    Record({{0, std::string(kPendingReplaceFile), path, 0, "replaced\r\n"}});
    WithProgram([&](TillProgram& program) {
      EXPECT_EQ(FinishPendingWork(program.till),
                std::vector<std::string>{"The file " + std::string(path) +
                                         " could not be written (its name leads outside the data directory). It is "
                                         "left unwritten."});
      EXPECT_TRUE(ReadPendingWork(program.till.media()).empty());
    });
    EXPECT_FALSE(fs::exists(dir.data().root().parent_path() / "outside.txt"));
  }
}

// A link or a file at the receipt's folder is told as that, naming the
// folder, not as something at the receipt's own name; the copy waits.
TEST_F(PendingWorkFoundTest, SomethingAtTheReceiptFoldersNameIsToldAsThat) {
  const fs::path outside = dir.data().root().parent_path() / "elsewhere";
  fs::create_directories(outside);
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link" : "a file");
    fs::create_directories(dir.path("RECEIPT"));
    Record({{0, std::string(kPendingReplaceFile), "RECEIPT\\43.txt", 0, "receipt 43\r\n"}});
    fs::remove_all(dir.path("RECEIPT"));
    if (link) {
      fs::create_directory_symlink(outside, dir.path("RECEIPT"));
    } else {
      dir.Write("RECEIPT", "not a folder");
    }
    WithProgram([&](TillProgram& program) {
      EXPECT_EQ(FinishPendingWork(program.till),
                std::vector<std::string>{"The file RECEIPT\\43.txt could not be written (a link or a file stands at "
                                         "the name of its folder RECEIPT). It is kept, and written as soon as it can "
                                         "be."});
      const std::vector<PendingWork> waiting = ReadPendingWork(program.till.media());
      ASSERT_EQ(waiting.size(), 1u);
      RemovePendingWork(program.till.media(), waiting[0].id);
    });
    fs::remove(dir.path("RECEIPT"));
    EXPECT_TRUE(fs::is_empty(outside));
  }
}

}  // namespace

namespace {

// Work on a file with something else at its name says what stands there in
// the words every message of the till's files uses, never the system's
// ("Is a directory"); the work waits, or is left, as before.
TEST_F(PendingWorkFoundTest, WhatStandsAtAWorksFileIsNamedForWhatItIs) {
  enum class Plant { kFolder, kPipe };
  struct Case {
    std::string_view kind;
    Plant plant;
    const char* said;
  };
  const Case cases[] = {
      {kPendingReplaceFile, Plant::kFolder,
       "The file RECEIPT\\43.txt could not be written (a folder stands at its name). It is kept, and written as soon "
       "as it can be."},
      {kPendingReplaceFile, Plant::kPipe,
       "The file RECEIPT\\43.txt could not be written (a link or another entry that is no file stands at its "
       "name). It is kept, and written as soon as it can be."},
      {kPendingEmptyFile, Plant::kPipe,
       "The file RECEIPT\\43.txt could not be emptied: a link or another entry that is no file stands at its name; "
       "it is left alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    dir.Write("RECEIPT/43.txt", "receipt 43\r\n");
    Record({{0, std::string(c.kind), "RECEIPT\\43.txt", 0, "receipt 43 again\r\n"}});
    fs::remove(dir.path("RECEIPT/43.txt"));
    if (c.plant == Plant::kFolder) {
      fs::create_directory(dir.path("RECEIPT/43.txt"));
    } else {
      ASSERT_EQ(::mkfifo(dir.path("RECEIPT/43.txt").c_str(), 0600), 0);
    }
    WithProgram([&](TillProgram& program) {
      EXPECT_EQ(FinishPendingWork(program.till), std::vector<std::string>{c.said});
      for (const PendingWork& work : ReadPendingWork(program.till.media())) {
        RemovePendingWork(program.till.media(), work.id);
      }
    });
    fs::remove(dir.path("RECEIPT/43.txt"));
  }
}

}  // namespace
