// What an account's visit leaves in files, and when: a bill's copies still
// waiting never land over what a later close wrote, a settlement files the
// latest of two bills still waiting, a visit closed as it was opened marks
// nothing billed, a visit whose opening lines could not be saved does not
// go on, and an account freed as it was opened is freed whole across a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/pending_work.h"
#include "platform/forms/dialog_constants.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using close_test::kSavedVisit;
using close_test::SaleClock;

// The sale screen with a look at each step of a close.
class WatchedForm : public Form1 {
 public:
  using Form1::Form1;
  std::function<void(CloseStep)> on_step;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (on_step) on_step(step);
  }
};

using Program = close_test::ProgramRun<WatchedForm>;

// The sale screen shown, clerk 1 on, and the account keys up (of accounts
// of the kind `kind` names when given); `answers` messages answered OK.
void ShowAccountKeys(Program& program, int answers, const char* kind = nullptr) {
  for (int i = 0; i < answers; ++i) program.dialogs.QueueAnswer(forms::vbOK);
  program.form.Show();
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
  if (kind != nullptr) program.form.Command14.SetTag(kind);
  program.form.Command14_Click();
}

// A run of the till on account 5 (ANNA, owing 30.00): the start, the
// account reopened, then `act`; the messages given, each answered OK.
std::vector<std::string> RunTill(const common_test::TempDataDir& dir, const std::function<void(Program&)>& act,
                                 const std::function<void(CloseStep)>& on_step = {}) {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  program.form.on_step = on_step;
  ShowAccountKeys(program, 8);
  program.form.Command1_Click(4);
  act(program);
  return program.dialogs.Messages();
}

void PrintBill(Program& program) { program.form.Command11_Click(); }
void Settle(Program& program) { program.form.TenderTabPayment(1, basic::Currency::FromInt(50)); }

std::string TabField(const common_test::TempDataDir& dir, const char* field) {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  db::Recordset tabs = program.till.media().OpenRecordset("Tabs");
  tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(std::int32_t{5}));
  return tabs.Field(field).ToString();
}

// A start alone; the work it leaves recorded.
std::vector<std::string> StartTill(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  Program program(dir.data(), clock);
  for (int i = 0; i < 8; ++i) program.dialogs.QueueAnswer(forms::vbOK);
  program.form.Show();
  std::vector<std::string> pending;
  for (const PendingWork& work : ReadPendingWork(program.till.media())) pending.push_back(work.kind + " " + work.path);
  return pending;
}

// The bill's copies as the last sale and as its receipt copy cannot be
// written (a folder in the way) at the bill, at the next start and through
// the settlement's commit; then the settlement writes both files itself.
// The next start finds the copies still waiting: they never land over the
// settlement's files.
TEST(TabVisitFiles, ABillsWaitingCopiesNeverLandOverTheSettlementsFiles) {
  common_test::TempDataDir dir;
  close_test::PrepareOwingAccount(dir);
  for (const char* blocked : {"SALE.OLD", "RECEIPT/42.txt"}) fs::create_directories(dir.path(blocked));
  RunTill(dir, PrintBill);
  ASSERT_TRUE(dir.Exists("TAB/TAB5.BIL"));
  const std::string bill = dir.Read("TAB/TAB5.BIL");
  const auto unblock = [&dir](CloseStep step) {
    if (step != CloseStep::kBooked) return;
    for (const char* blocked : {"SALE.OLD", "RECEIPT/42.txt"}) fs::remove(dir.path(blocked));
  };
  RunTill(dir, Settle, unblock);
  ASSERT_TRUE(fs::is_regular_file(dir.path("SALE.OLD")));
  const std::string settlement = dir.Read("SALE.OLD");
  ASSERT_NE(settlement, bill);
  EXPECT_EQ(dir.Read("RECEIPT/42.txt"), settlement);
  EXPECT_EQ(StartTill(dir), std::vector<std::string>{});
  EXPECT_EQ(dir.Read("SALE.OLD"), settlement);
  EXPECT_EQ(dir.Read("RECEIPT/42.txt"), settlement);
}

// Two bills whose copy with the account waits (TAB5.BIL blocked), another
// sale's receipt between them: the settlement files the later one.
TEST(TabVisitFiles, OfTwoBillsStillWaitingTheSettlementFilesTheLatest) {
  common_test::TempDataDir dir;
  close_test::PrepareOwingAccount(dir);
  fs::create_directories(dir.path("TAB/TAB5.BIL"));
  RunTill(dir, PrintBill);
  const std::string first = dir.Read("RECEIPT/42.txt");
  {
    basic::TestClock clock;
    Program program(dir.data(), clock);
    program.till.media().Execute("UPDATE media SET receipt_number = 45 WHERE rowid = 1");
  }
  RunTill(dir, PrintBill);
  const std::string latest = dir.Read("RECEIPT/46.txt");
  ASSERT_NE(first, latest);
  RunTill(dir, Settle);
  const std::string period = dir.Read("TAB/TAB5.OLD");
  EXPECT_TRUE(period.starts_with(std::string(kSavedVisit) + latest)) << period;
  EXPECT_EQ(period.find(first), std::string::npos) << period;
}

// Reopened with no saved lines to show and saved as it was, the entry box
// cleared, no bill printed: the visit closes as a bill's close does,
// without marking the account billed.
TEST(TabVisitFiles, AVisitClosedAsItWasOpenedIsNotBilled) {
  common_test::TempDataDir dir;
  close_test::PrepareOwingAccount(dir);
  fs::remove(dir.path("TAB/TAB5.NEW"));
  RunTill(dir, [](Program& program) {
    program.form.info.SetText("");
    program.form.Command27_Click();
    EXPECT_FALSE(program.till.state.sale_active);
  });
  EXPECT_EQ(TabField(dir, "bill_prnt"), "False");
  EXPECT_EQ(TabField(dir, "Tab_Total"), "30");
  EXPECT_EQ(TabField(dir, "active"), "True");
}

// SALE.NEW may grow to `limit` bytes while the account is opened.
void OpenWithSaleFileLimit(Program& program, rlim_t limit) {
  const auto previous_signal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  rlimit lowered = previous;
  lowered.rlim_cur = limit;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
  program.form.Command1_Click(4);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, previous_signal);
}

// The account's opening line, or its Balance B/F line, cannot be saved:
// the clerk is told and the visit does not go on, so nothing can be
// settled or rebuilt from a SALE.NEW without them; the account stays as it
// was and opens whole once the disk takes the lines.
TEST(TabVisitFiles, AVisitWhoseOpeningLinesAreNotSavedDoesNotGoOn) {
  const std::string opening_line = "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n";
  struct Case {
    rlim_t limit;
    const char* line;
  } cases[] = {{0, "TAB 5 OPENED...(ANNA)"}, {opening_line.size(), "Balance B/F..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    common_test::TempDataDir dir;
    close_test::PrepareOwingAccount(dir);
    {
      basic::TestClock clock = SaleClock();
      Program program(dir.data(), clock);
      ShowAccountKeys(program, 4);
      OpenWithSaleFileLimit(program, c.limit);
      EXPECT_EQ(program.dialogs.Messages(), std::vector<std::string>{"The line \"" + std::string(c.line) +
                                                                     "\" could not be saved"});
      EXPECT_FALSE(program.till.state.sale_active);
      EXPECT_FALSE(program.till.state.tab_open);
      EXPECT_FALSE(dir.Exists("SALE.NEW"));
      // A payment now finds no account visit to settle.
      Settle(program);
    }
    EXPECT_EQ(StartTill(dir), std::vector<std::string>{});
    EXPECT_FALSE(dir.Exists("SALE.NEW"));
    EXPECT_EQ(TabField(dir, "Tab_Total"), "30");
    EXPECT_EQ(TabField(dir, "active"), "True");
    EXPECT_EQ(dir.Read("TAB/TAB5.NEW"), kSavedVisit);
    RunTill(dir, [](Program& program) { EXPECT_TRUE(program.till.state.sale_active); });
    EXPECT_EQ(dir.Read("SALE.NEW"), opening_line + "\"0\",\"Balance B/F...\",0,30,1,0,0\r\n");
  }
}

// A free table taken by its key whose opening line cannot be saved: the
// clerk is told and the table is free again, as it was before the key.
TEST(TabVisitFiles, AFreeTableWhoseOpeningLineIsNotSavedIsFreedAgain) {
  common_test::TempDataDir dir;
  close_test::PrepareOwingAccount(dir);
  {
    basic::TestClock clock;
    Program program(dir.data(), clock);
    program.till.media().Execute("UPDATE Tabs SET active = 0, Tab_Total = 0, cust_name = 'TABLE 5' WHERE ID = 5");
  }
  fs::remove(dir.path("TAB/TAB5.NEW"));
  {
    basic::TestClock clock = SaleClock();
    Program program(dir.data(), clock);
    ShowAccountKeys(program, 4, "TABLE");
    fs::create_directories(dir.path("SALE.NEW"));  // in the way of the opening line
    program.form.Command1_Click(4);
    ASSERT_FALSE(program.dialogs.Messages().empty());
    EXPECT_EQ(program.dialogs.Messages().front(), "The line \"TABLE 5 OPENED...\" could not be saved");
    // What could not be removed after it is named, with what stands there.
    EXPECT_EQ(program.dialogs.Messages().back(),
              "The sale file SALE.NEW could not be removed (SALE.NEW: a folder stands at its name)");
    EXPECT_FALSE(program.till.state.sale_active);
    // The folder in the way is not the till's file: left alone, holding no line.
    EXPECT_TRUE(fs::is_directory(dir.path("SALE.NEW")));
  }
  EXPECT_EQ(TabField(dir, "active"), "False");
  EXPECT_EQ(TabField(dir, "Tab_Total"), "0");
}

// An account owing nothing, reopened and saved as it was, is freed; killed
// once that is committed, the next start retires its files.
TEST(TabVisitFiles, AnUntouchedAccountFreedIsFreedWholeAcrossAKill) {
  common_test::TempDataDir dir;
  close_test::PrepareOwingAccount(dir, [](db::Database& db) { db.Execute("UPDATE Tabs SET Tab_Total = 0 WHERE ID = 5"); });
  dir.Write("TAB/TAB5.BIL", "\"0\",\"NEW BALANCE\",0,0,1,0,0\r\n");
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    RunTill(dir, [](Program& program) { program.form.Command27_Click(); },
            [](CloseStep step) {
              if (step == CloseStep::kBooked) std::raise(SIGKILL);
            });
    _exit(3);  // not killed: the step was never reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(StartTill(dir), std::vector<std::string>{});
  EXPECT_EQ(TabField(dir, "active"), "False");
  EXPECT_FALSE(dir.Exists("TAB/TAB5.NEW"));
  EXPECT_FALSE(dir.Exists("TAB/TAB5.BIL"));
  EXPECT_EQ(dir.Read("TAB/TAB5.OLD"), kSavedVisit);
}

}  // namespace
