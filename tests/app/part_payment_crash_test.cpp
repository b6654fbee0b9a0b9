// A part payment (its tender and STILL DUE rows) cut short between its lines
// reaching SALE.NEW and its booking committing, by an error or by the
// process being killed: the next start books it, once; one that committed
// is never booked again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>

#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/basic/number_text.h"
#include "tender/sale_close.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using close_test::CutShort;
using close_test::SaleClock;
using close_test::TillProgram;

constexpr const char* kOpenSale =
    "\"101\",\"COKE\",1,54.15,1,0,0\r\n\"0\",\"VAT\",0,6.65,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n";

void PrepareSale(const common_test::TempDataDir& dir) {
  common_test::CopyOfFreshDatabases(dir.data());
  dir.Write("SALE.NEW", kOpenSale);
}

// The start that finds the sale open, and CASH 20 on it.
void PayPart(const files::DataDirectory& data, std::optional<CloseStep> stop_after, bool kill_process) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  program.form.Show();
  program.form.stop_after = stop_after;
  program.form.kill_process = kill_process;
  program.form.TenderCash(basic::Currency::FromInt(20));
}

// A start, and what it shows and books.
std::string AfterStart(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  program.form.Show();
  std::ostringstream out;
  db::Recordset media = program.till.media().OpenRecordset("media");
  out << "Cash=" << media.Field("Cash").ToString() << "\n";
  db::Recordset clerks = program.till.media().OpenRecordset("clerk");
  clerks.FindFirst("clerknum", db::CompareOp::Equal, basic::Variant(std::int32_t{1}));
  out << "clerk_total=" << clerks.Field("clerk_total").ToString() << "\n";
  out << "due=" << basic::NumberText(program.till.state.balance_due) << "\n";
  out << "tendered=" << program.till.state.amount_tendered << "\n";
  out << "--- SALE.NEW\n" << dir.Read("SALE.NEW");
  return out.str();
}

const std::string kPaid =
    "Cash=20\nclerk_total=20\ndue=34.15\ntendered=1\n--- SALE.NEW\n" + std::string(kOpenSale) +
    "\"0\",\"CASH\",0,20,1,0,0\r\n\"0\",\"STILL DUE\",0,34.15,1,0,0\r\n";

TEST(PartPaymentCutShort, APaymentThatCommittedIsNotBookedAgain) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  PayPart(dir.data(), std::nullopt, false);
  EXPECT_EQ(AfterStart(dir), kPaid);
  EXPECT_EQ(AfterStart(dir), kPaid);
}

TEST(PartPaymentCutShort, APaymentWhoseLinesAreWrittenButNotBookedIsBookedOnceAtTheNextStart) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  EXPECT_THROW(PayPart(dir.data(), CloseStep::kRowsWritten, false), CutShort);
  EXPECT_EQ(AfterStart(dir), kPaid);
  EXPECT_EQ(AfterStart(dir), kPaid);
}

TEST(PartPaymentCutShort, ProcessKilledBeforeOrAfterTheCommit) {
  for (CloseStep step : {CloseStep::kRowsWritten, CloseStep::kBooked}) {
    common_test::TempDataDir dir;
    PrepareSale(dir);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      PayPart(dir.data(), step, true);
      _exit(3);  // not killed: the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(AfterStart(dir), kPaid) << "killed after step " << static_cast<int>(step);
    EXPECT_EQ(AfterStart(dir), kPaid) << "killed after step " << static_cast<int>(step);
  }
}

}  // namespace
