// An intake cut short after any of its steps by the process being killed:
// after the next start and pass every transfer file is applied exactly once
// and every stock line lies in exactly one batch.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "exchange/file_intake.h"
#include "platform/files/text_file.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::CrLf;

// The sale screen of POS 2, killed at its intake's step number `kill_at` (from 1).
class KilledIntakeForm : public Form1 {
 public:
  using Form1::Form1;
  int kill_at = 0;
  int steps = 0;

 private:
  void AfterIntakeStep(IntakeStep) override {
    if (++steps == kill_at) std::raise(SIGKILL);
  }
};

using IntakeProgram = close_test::ProgramRun<KilledIntakeForm>;

basic::TestClock Clock() { return basic::TestClock(basic::DateTime(2026, 3, 5, 14, 32, 5)); }

// POS 2 with product 101 and a pass's worth of files waiting: the product
// deleted and added again (so a second application would zero its counters),
// a group renamed, one stock line.
void PrepareTill(const common_test::TempDataDir& dir) {
  common_test::CopyOfFreshDatabases(dir.data());
  basic::TestClock clock = Clock();
  IntakeProgram program(dir.data(), clock);
  db::Database& db = program.till.veldo();
  db.Execute("UPDATE media SET posid = 2 WHERE rowid = 1");
  db.Execute("INSERT INTO Products (PRODUCTID, ProductName, main_stk_item) VALUES (101, 'OLD', 101)");
  std::string line = "NEW";
  for (int value = 4; value <= 65; ++value) line += ",";
  dir.Write("IN/PLU.TXT", CrLf({"1,101," + line, "0,101," + line}));
  dir.Write("IN/GROUP.TXT", CrLf({"7,HOT FOOD"}));
  dir.Write("OUT/STOCK.TXT", CrLf({"101,1"}));
}

// The program killed at step `kill_at` of its pass; 0 runs it whole.
void RunPass(const files::DataDirectory& data, int kill_at, int* steps = nullptr) {
  basic::TestClock clock = Clock();
  IntakeProgram program(data, clock);
  program.form.Show();
  program.form.kill_at = kill_at;
  program.form.RunSlaveIntake();
  if (steps) *steps = program.form.steps;
}

// A new start, a sale and a group renamed on the till, then another pass:
// what the till then holds.
std::string AfterRestart(const common_test::TempDataDir& dir) {
  basic::TestClock clock = Clock();
  IntakeProgram program(dir.data(), clock);
  program.form.Show();
  db::Database& db = program.till.veldo();
  db.Execute("UPDATE Products SET sales_today = 450000 WHERE PRODUCTID = 101");
  db.Execute("UPDATE [Group] SET group_name = 'LOCAL' WHERE groupid = 7");
  EXPECT_TRUE(files::AppendLine(dir.path("OUT/STOCK.TXT"), "101,2"));
  program.form.RunSlaveIntake();
  db::Recordset product = db.OpenRecordset("Products");
  product.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(101.0));
  db::Recordset group = db.OpenRecordset("Group");
  group.FindFirst("groupid", db::CompareOp::Equal, basic::Variant(std::int32_t{7}));
  std::vector<std::string> stock = files::SplitLines(dir.Read("OUT/MSTOCK.TXT") + dir.Read("OUT/STOCK.TXT"));
  std::sort(stock.begin(), stock.end());
  std::string held = product.Field("ProductName").ToString() + " sales=" + product.Field("sales_today").ToString() +
                     " group=" + group.Field("group_name").ToString() + " stock=";
  for (const std::string& line : stock) held += line + ";";
  // The till's marks of what it took in stay, for the master; nothing else.
  bool in_empty = true;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path("IN"))) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".taken") || name.front() != '.') in_empty = false;
  }
  return held + (in_empty ? "" : " IN not empty");
}

TEST(IntakeKilled, EachFileIsAppliedOnceAndEachStockLineLandsInOneBatch) {
  int steps = 0;
  {
    common_test::TempDataDir dir;
    PrepareTill(dir);
    RunPass(dir.data(), 0, &steps);
    EXPECT_EQ(AfterRestart(dir), "NEW sales=45 group=LOCAL stock=101,1;101,2;");
  }
  // Claimed, committed and deleted for each file, then the stock hand-over.
  ASSERT_EQ(steps, 7);
  for (int kill_at = 1; kill_at <= steps; ++kill_at) {
    common_test::TempDataDir dir;
    PrepareTill(dir);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      RunPass(dir.data(), kill_at);
      _exit(3);  // not killed: the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "step " << kill_at << ", exit status " << WEXITSTATUS(status);
    // A file committed before the kill is not applied again over the till's
    // own later changes; one that was not is applied now.
    const std::string product = kill_at >= 2 ? "NEW sales=45" : "NEW sales=0";
    const std::string group = kill_at >= 5 ? "group=LOCAL" : "group=HOT FOOD";
    EXPECT_EQ(AfterRestart(dir), product + " " + group + " stock=101,1;101,2;") << "killed at step " << kill_at;
  }
}

}  // namespace
