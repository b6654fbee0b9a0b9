// Links and pipes planted in the data directory (a share other tills write)
// at the names a close, a tab, the kept work and the log use: nothing is
// written, cut or replaced through a link, and nothing waits on a pipe. Each
// case that could wait runs in a child process with a time limit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "app/till_activity_log.h"
#include "common/media_tables.h"
#include "common/pending_work.h"
#include "common/sale_record.h"
#include "tabs/tab_files.h"
#include "tender/sale_files.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using close_test::SaleClock;

constexpr const char* kSale = "\"101\",\"COKE\",1,54.15,1,0,0\r\n\"0\",\"VAT\",0,6.65,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n";
constexpr const char* kOutside = "not the till's, and longer than any sale file it could be taken for\r\n"
                                 "not the till's, and longer than any sale file it could be taken for\r\n";

class PlantedSaleFilesTest : public ::testing::Test {
 protected:
  PlantedSaleFilesTest() {
    common_test::CopyOfFreshDatabases(dir.data());
    fs::create_directories(Outside() / "folder");
    dir.Write("../outside/note.txt", kOutside);
  }
  fs::path Outside() const { return dir.data().root().parent_path() / "outside"; }
  void LinkToFile(const std::string& name) {
    fs::remove_all(dir.path(name));
    fs::create_directories(dir.path(name).parent_path());
    fs::create_symlink(Outside() / "note.txt", dir.path(name));
  }
  void LinkToFolder(const std::string& name) {
    fs::remove_all(dir.path(name));
    fs::create_directories(dir.path(name).parent_path());
    fs::create_directory_symlink(Outside() / "folder", dir.path(name));
  }
  void Pipe(const std::string& name) {
    fs::create_directories(dir.path(name).parent_path());
    ASSERT_EQ(::mkfifo(dir.path(name).c_str(), 0600), 0);
  }
  void ExpectOutsideUntouched(const std::string& what) const {
    EXPECT_EQ(dir.Read("../outside/note.txt"), kOutside) << what;
    EXPECT_TRUE(fs::is_empty(Outside() / "folder")) << what;
  }

  common_test::TempDataDir dir;
};

TEST_F(PlantedSaleFilesTest, ACloseWritesNoJournalOrReceiptCopyThroughALink) {
  struct Case {
    const char* name;
    bool folder;
  };
  for (const Case& c : {Case{"JNL/5032026.TXT", false}, Case{"JNL", true}, Case{"RECEIPT", true},
                        Case{"RECEIPT/1.txt", false}}) {
    dir.Write("SALE.NEW", kSale);
    c.folder ? LinkToFolder(c.name) : LinkToFile(c.name);
    const std::optional<SaleFilesFailure> problem =
        MoveClosedSaleFiles(SaleFilesOf(dir.data(), 1, "5032026"), false, [](CloseStep) {});
    EXPECT_TRUE(problem) << c.name;
    ExpectOutsideUntouched(c.name);
    fs::remove(dir.path(c.name));
  }
}

TEST_F(PlantedSaleFilesTest, ATabJournalAndKeptAppendsGoThroughNoLink) {
  LinkToFile("TAB/5032026.TXT");
  bool made = false;
  EXPECT_TRUE(AppendSaleLines(dir.path("TAB/5032026.TXT"), ParseSaleFile(kSale).records, false, made));
  EXPECT_FALSE(made);
  for (const char* name : {"log/5032026.txt", "OUT/STOCK.TXT", "reports/z1.txt"}) {
    LinkToFile(name);
    PendingWork append{0, std::string(kPendingAppend), name, 0, "\"1\",\"LINE\"\r\n", ""};
    EXPECT_TRUE(DoPendingAppend(dir.data(), append).failure) << name;
    // Cut back where its lines belong: a tear the till thinks it left.
    append.offset = 10;
    EXPECT_TRUE(DoPendingAppend(dir.data(), append).failure) << name;
    ExpectOutsideUntouched(name);
  }
}

TEST_F(PlantedSaleFilesTest, ReadSaleFileReadsNoSaleFileThroughALink) {
  dir.Write("../outside/folder/SALE.NEW", kSale);
  LinkToFile("SALE.NEW");
  EXPECT_FALSE(ReadSaleFile(dir.path("SALE.NEW")));
  fs::create_directories(dir.path("TAB"));
  fs::create_directory_symlink(Outside() / "folder", dir.path("TAB/in"));
  EXPECT_FALSE(ReadSaleFile(dir.path("TAB/in/SALE.NEW")));
}

// A part payment whose lines reached SALE.NEW, with SALE.NEW swapped for a
// link by another hand before its booking failed: the lines are cut off the
// till's own file only, never off what the link leads to.
class SwappingForm : public Form1 {
 public:
  using Form1::Form1;
  std::function<void()> at_rows_written;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (step == CloseStep::kRowsWritten && at_rows_written) at_rows_written();
  }
};

TEST_F(PlantedSaleFilesTest, ABookingThatFailsCutsNoFileThroughALinkSwappedIn) {
  dir.Write("SALE.NEW", kSale);
  basic::TestClock clock = SaleClock();
  close_test::ProgramRun<SwappingForm> program(dir.data(), clock);
  program.form.Show();
  program.form.at_rows_written = [&] {
    fs::rename(dir.path("SALE.NEW"), dir.path("SALE.NEW.aside"));
    fs::create_symlink(Outside() / "note.txt", dir.path("SALE.NEW"));
    program.till.media().FailNextCommit(kBookedRowsTable, db::Database::RowWrite::kAdd);
  };
  for (int n = 0; n < 5; ++n) program.dialogs.QueueAnswer(forms::vbOK);
  program.form.TenderCash(basic::Currency::FromInt(20));
  ExpectOutsideUntouched("SALE.NEW swapped");
}

// Runs `work` in a child process killed after a few seconds: true when it
// ended by itself.
bool EndsInTime(const std::function<void()>& work) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    work();
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PlantedSaleFilesTest, NoStartOrLogonWaitsOnAPipe) {
  Pipe("SALE.OLD");
  Pipe("RECEIPT/5.txt");
  Pipe("log/5032026.txt");
  {
    basic::TestClock clock = SaleClock();
    close_test::TillProgram program(dir.data(), clock);
    RecordPendingWork(program.till.media(), {0, std::string(kPendingDeleteFile), "SALE.OLD", 0, kSale, ""});
    RecordPendingWork(program.till.media(), {0, std::string(kPendingReplaceFile), "RECEIPT\\5.txt", 0, kSale, ""});
  }
  EXPECT_TRUE(EndsInTime([&] {
    basic::TestClock clock = SaleClock();
    close_test::TillProgram program(dir.data(), clock);
    (void)FinishPendingWork(program.till);
    EXPECT_FALSE(AppendActivityLog(program.till, "CLERK 1 LOGGED ON"));
  }));
  for (const char* name : {"SALE.OLD", "RECEIPT/5.txt", "log/5032026.txt"}) {
    EXPECT_TRUE(fs::is_fifo(dir.path(name))) << name;
  }
}

TEST_F(PlantedSaleFilesTest, ABillsWaitingCopyReplacesNothingInALinkedFolder) {
  LinkToFolder("RECEIPT");
  {
    basic::TestClock clock = SaleClock();
    close_test::TillProgram program(dir.data(), clock);
    RecordPendingWork(program.till.media(), {0, std::string(kPendingReplaceFile), "RECEIPT\\5.txt", 0, kSale, ""});
    (void)FinishPendingWork(program.till);
  }
  ExpectOutsideUntouched("RECEIPT linked");
}

}  // namespace
