// A bill whose copy with the account cannot be written yet (TAB<n>.BIL
// blocked for a while): its settlement still files that bill, and the copy
// left to write goes with the account, never written after it is settled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "common/fresh_databases.h"
#include "common/pending_work.h"
#include "platform/basic/clock.h"
#include "platform/forms/dialog_constants.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/temp_data_dir.h"

namespace {

using close_test::kSavedVisit;
using close_test::SaleClock;
using close_test::TillProgram;

// A data directory whose account 5 owes 30.00, and runs of the till on it.
struct HeldBackAccount {
  HeldBackAccount() { close_test::PrepareOwingAccount(dir); }

  // The bill printed while its copy with the account cannot be written.
  std::string BillHeldBack() {
    std::filesystem::create_directories(BillCopy());
    const std::vector<std::string> billing = RunTill(1, [](TillProgram& program) { program.form.Command11_Click(); });
    EXPECT_EQ(billing, std::vector<std::string>{HeldBackMessage()});
    return dir.Read("RECEIPT/42.txt");
  }

  // What the till says each time it tries the copy again.
  std::string HeldBackMessage() const {
    return "The file TAB\\TAB5.BIL could not be written (a folder stands at its name). It is kept, and written as soon "
           "as it can be.";
  }

  std::filesystem::path BillCopy() const { return dir.data().Resolve("TAB") / "TAB5.BIL"; }

  // One run of the till: the account reopened, then `act`; the messages it
  // gave, each answered OK.
  template <class Act>
  std::vector<std::string> RunTill(std::size_t messages, Act act) {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    for (std::size_t i = 0; i < messages; ++i) program.dialogs.QueueAnswer(forms::vbOK);
    close_test::OpenAccount(program, 4);
    act(program);
    return program.dialogs.Messages();
  }

  // A start, and the work it leaves recorded; every message it gives is the
  // copy tried again.
  std::vector<std::string> PendingAfterStart() {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    for (int i = 0; i < 4; ++i) program.dialogs.QueueAnswer(forms::vbOK);
    program.form.Show();
    for (const std::string& message : program.dialogs.Messages()) EXPECT_EQ(message, HeldBackMessage());
    std::vector<std::string> pending;
    for (const PendingWork& work : ReadPendingWork(program.till.media())) pending.push_back(work.kind + " " + work.path);
    return pending;
  }

  common_test::TempDataDir dir;
};

class TabBillHeldBack : public ::testing::Test, protected HeldBackAccount {};

// The account's last period: the saved visit, the bill, the settlement.
void ExpectSettledWithBill(const common_test::TempDataDir& dir, const std::string& bill) {
  ASSERT_NE(bill.find("NEW BALANCE"), std::string::npos) << bill;
  ASSERT_TRUE(dir.Exists("TAB/TAB5.OLD"));
  const std::string period = dir.Read("TAB/TAB5.OLD");
  EXPECT_TRUE(period.starts_with(std::string(kSavedVisit) + bill + "\"-1\",\"TAB 5 OPENED...(ANNA)\"")) << period;
  const std::string journal = dir.Read("TAB/5032026.TXT");
  EXPECT_TRUE(journal.starts_with(bill + "\"-1\",\"TAB 5 OPENED...(ANNA)\"")) << journal;
  EXPECT_EQ(journal.find(bill, 1), std::string::npos) << journal;
  EXPECT_FALSE(dir.Exists("TAB/TAB5.NEW"));
}

void Settle(TillProgram& program) { program.form.TenderTabPayment(1, basic::Currency::FromInt(50)); }

TEST_F(TabBillHeldBack, TheSettlementFilesTheBillAndItsCopyGoesWithTheAccount) {
  const std::string bill = BillHeldBack();
  // Tried again at the start and after the settlement's commit.
  EXPECT_EQ(RunTill(2, Settle), std::vector<std::string>(2, HeldBackMessage()));
  ExpectSettledWithBill(dir, bill);
  // Writable again: nothing of the settled account comes back.
  std::filesystem::remove(BillCopy());
  EXPECT_EQ(PendingAfterStart(), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(BillCopy()));
}

TEST_F(TabBillHeldBack, ASettlementCutShortIsCompletedWithTheBill) {
  const std::string bill = BillHeldBack();
  const std::string settled = [&] {
    RunTill(2, Settle);
    return dir.Read("TAB/TAB5.OLD");
  }();
  // Before the commit, before the account's files, after them, at the end.
  for (const CloseStep step :
       {CloseStep::kRowsWritten, CloseStep::kBooked, CloseStep::kAccountFiled, CloseStep::kRenamed}) {
    SCOPED_TRACE("cut short after step " + std::to_string(static_cast<int>(step)));
    HeldBackAccount again;
    const std::string held_bill = again.BillHeldBack();
    EXPECT_THROW(again.RunTill(2, [step](TillProgram& program) {
      program.form.stop_after = step;
      Settle(program);
    }), close_test::CutShort);
    again.PendingAfterStart();  // completed while the copy still cannot be written
    ExpectSettledWithBill(again.dir, held_bill);
    EXPECT_EQ(again.dir.Read("TAB/TAB5.OLD"), settled);
    std::filesystem::remove(again.BillCopy());
    EXPECT_EQ(again.PendingAfterStart(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(again.BillCopy()));
    EXPECT_EQ(again.dir.Read("TAB/TAB5.OLD"), settled);
  }
}

// Reopened and saved as it was, owing nothing: the account is freed and its
// bill's copy goes with it.
TEST_F(TabBillHeldBack, AFreedAccountDropsItsBillsCopy) {
  BillHeldBack();
  {
    basic::TestClock clock;
    TillProgram program(dir.data(), clock);
    program.till.veldo().Execute("UPDATE Tabs SET Tab_Total = 0 WHERE ID = 5");
  }
  EXPECT_EQ(RunTill(1, [](TillProgram& program) { program.form.Command27_Click(); }),
            std::vector<std::string>{HeldBackMessage()});
  EXPECT_FALSE(dir.Exists("TAB/TAB5.NEW"));
  std::filesystem::remove(BillCopy());
  EXPECT_EQ(PendingAfterStart(), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(BillCopy()));
}

}  // namespace
