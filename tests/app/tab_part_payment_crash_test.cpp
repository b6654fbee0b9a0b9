// A part payment or a tip on a billed account (its two rows, its takings and
// the account's new balance) cut short between its lines reaching SALE.NEW
// and its booking committing, by an error or by the process being killed:
// the next start books it, once, balance included, before it sets the
// account's open sale aside; one that committed is never booked again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/sale_file_check.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "tender/sale_close.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using close_test::CutShort;
using close_test::SaleClock;
using close_test::TillProgram;

constexpr const char* kReopened =
    "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n"
    "\"0\",\"Balance B/F...\",0,54.15,1,0,0\r\n";

// Account 5 owes 54.15 and its bill was printed.
void PrepareBilledAccount(const common_test::TempDataDir& dir) {
  common_test::CopyOfFreshDatabases(dir.data());
  basic::TestClock clock;
  TillProgram program(dir.data(), clock);
  db::Database& db = program.till.veldo();
  db.Execute("UPDATE Tabs SET active = -1, bill_prnt = -1, Tab_Total = 541500, cust_name = 'ANNA' WHERE ID = 5");
  db.Execute("UPDATE Flags SET TABS = -1");
}

struct Payment {
  const char* name;
  void (*pay)(Form1& form);
  const char* booked;  // what a start shows and books after it
};

void Cash20(Form1& form) { form.TenderTabPayment(1, basic::Currency::FromInt(20)); }

void Tip5(Form1& form) {
  form.info.SetText("5");
  form.tip_Click();
}

constexpr const char* kSetAside = "SALE.NEW.20260305-143205";

const Payment kPayments[] = {
    {"cash 20", Cash20,
     "Cash=20\ntab_payment=20\ntip=0\nclerk_total=20\nclerk tip=0\nTab_Total=34.15\nsale open=0\n"
     "--- set aside\n"
     "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n\"0\",\"Balance B/F...\",0,54.15,1,0,0\r\n"
     "\"0\",\"CASH\",0,20,1,0,0\r\n\"0\",\"STILL DUE\",0,34.15,1,0,0\r\n"},
    {"tip 5", Tip5,
     "Cash=0\ntab_payment=0\ntip=5\nclerk_total=-5\nclerk tip=5\nTab_Total=59.15\nsale open=0\n"
     "--- set aside\n"
     "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n\"0\",\"Balance B/F...\",0,54.15,1,0,0\r\n"
     "\"0\",\"TIP\",0,5,1,0,0\r\n\"0\",\"TOTAL DUE\",0,59.15,1,0,0\r\n"},
};

// The account reopened and the payment given on it.
void Pay(const files::DataDirectory& data, const Payment& payment, std::optional<CloseStep> stop_after,
         bool kill_process) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  close_test::OpenAccount(program, 4);
  program.form.stop_after = stop_after;
  program.form.kill_process = kill_process;
  payment.pay(program.form);
}

std::string Field(const db::Recordset& row, const char* field) {
  const basic::Variant value = row.Field(field);
  return value.IsNull() ? "0" : value.ToString();
}

// A start ("I AGREE" checks SALE.NEW, then the sale screen loads), and what
// it books and keeps.
std::string AfterStart(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  const SaleFileCheck check = SetAsideUnusableSaleFile(program.till);
  EXPECT_TRUE(check.problem.empty()) << check.problem;
  program.form.Show();
  std::ostringstream out;
  db::Recordset media = program.till.media().OpenRecordset("media");
  for (const char* field : {"Cash", "tab_payment", "tip"}) out << field << "=" << Field(media, field) << "\n";
  db::Recordset clerks = program.till.media().OpenRecordset("clerk");
  clerks.FindFirst("clerknum", db::CompareOp::Equal, basic::Variant(std::int32_t{1}));
  out << "clerk_total=" << Field(clerks, "clerk_total") << "\nclerk tip=" << Field(clerks, "tip") << "\n";
  db::Recordset tabs = program.till.media().OpenRecordset("Tabs");
  tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(std::int32_t{5}));
  out << "Tab_Total=" << Field(tabs, "Tab_Total") << "\n";
  out << "sale open=" << program.till.state.sale_active << "\n";
  out << "--- set aside\n" << (dir.Exists(kSetAside) ? dir.Read(kSetAside) : "(none)\n");
  if (dir.Exists("SALE.NEW")) out << "--- SALE.NEW\n" << dir.Read("SALE.NEW");
  return out.str();
}

TEST(AccountPartPaymentCutShort, APaymentThatCommittedIsNotBookedAgain) {
  for (const Payment& payment : kPayments) {
    common_test::TempDataDir dir;
    PrepareBilledAccount(dir);
    Pay(dir.data(), payment, std::nullopt, false);
    EXPECT_EQ(AfterStart(dir), payment.booked) << payment.name;
    EXPECT_EQ(AfterStart(dir), payment.booked) << payment.name;
  }
}

TEST(AccountPartPaymentCutShort, LinesWrittenButNotBookedAreBookedOnceAtTheNextStart) {
  for (const Payment& payment : kPayments) {
    common_test::TempDataDir dir;
    PrepareBilledAccount(dir);
    EXPECT_THROW(Pay(dir.data(), payment, CloseStep::kRowsWritten, false), CutShort) << payment.name;
    EXPECT_EQ(AfterStart(dir), payment.booked) << payment.name;
    EXPECT_EQ(AfterStart(dir), payment.booked) << payment.name;
  }
}

// The file as a run killed before its commit left it, from an earlier
// version too: nothing of the payment is booked.
TEST(AccountPartPaymentCutShort, AStartBooksRowsTheFileHoldsAndTheDatabaseLacks) {
  common_test::TempDataDir dir;
  PrepareBilledAccount(dir);
  dir.Write("SALE.NEW", std::string(kReopened) + "\"0\",\"CASH\",0,20,1,0,0\r\n\"0\",\"STILL DUE\",0,34.15,1,0,0\r\n");
  EXPECT_EQ(AfterStart(dir), kPayments[0].booked);
  EXPECT_EQ(AfterStart(dir), kPayments[0].booked);
}

TEST(AccountPartPaymentCutShort, ProcessKilledBeforeOrAfterTheCommit) {
  for (const Payment& payment : kPayments) {
    for (CloseStep step : {CloseStep::kRowsWritten, CloseStep::kBooked}) {
      common_test::TempDataDir dir;
      PrepareBilledAccount(dir);
      const pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        Pay(dir.data(), payment, step, true);
        _exit(3);  // not killed: the step was never reached
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << payment.name << ": exit status " << WEXITSTATUS(status);
      const std::string context = std::string(payment.name) + ", killed after step " +
                                  std::to_string(static_cast<int>(step));
      EXPECT_EQ(AfterStart(dir), payment.booked) << context;
      EXPECT_EQ(AfterStart(dir), payment.booked) << context;
    }
  }
}

}  // namespace
