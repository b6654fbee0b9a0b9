// The bill of an account (TAB PRINT) killed after any of its steps: before
// its one commit nothing of it stays; once its bookings and the billed mark
// are committed, the bill is kept as the last sale, with the account and as
// its receipt copy, by the next start if not before, and its visit is gone;
// nothing is booked twice across the restarts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/sale_file_check.h"
#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "tender/sale_close.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/temp_data_dir.h"

namespace {

using close_test::SaleClock;
using close_test::TillProgram;

constexpr const char* kPreviousSale = "\"102\",\"CHIPS\",1,8,1,0,0\r\n";

// Account 5 owes 30.00; the last transaction was a counter sale.
void PrepareSavedAccount(const common_test::TempDataDir& dir) {
  close_test::PrepareOwingAccount(dir);
  dir.Write("SALE.OLD", kPreviousSale);
}

// The account reopened and its bill printed.
void PrintBill(const files::DataDirectory& data, std::optional<CloseStep> kill_after) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  close_test::OpenAccount(program, 4);
  program.form.stop_after = kill_after;
  program.form.kill_process = true;
  program.form.Command11_Click();
}

std::string Kept(const common_test::TempDataDir& dir, const char* file, const std::string& bill) {
  if (!dir.Exists(file)) return "none";
  const std::string text = dir.Read(file);
  return text == bill ? "the bill" : text == kPreviousSale ? "the sale before" : text;
}

// A start ("I AGREE" checks SALE.NEW, then the sale screen loads), and what
// the books and files hold after it.
std::string AfterStart(const common_test::TempDataDir& dir, const std::string& bill) {
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  const SaleFileCheck check = SetAsideUnusableSaleFile(program.till);
  EXPECT_TRUE(check.problem.empty()) << check.problem;
  program.form.Show();
  std::ostringstream out;
  db::Recordset media = program.till.media().OpenRecordset("media");
  for (const char* field : {"receipt_number", "account", "vat_total"}) {
    out << field << "=" << media.Field(field).ToString() << "\n";
  }
  db::Recordset tabs = program.till.media().OpenRecordset("Tabs");
  tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(std::int32_t{5}));
  for (const char* field : {"Tab_Total", "active", "bill_prnt"}) out << field << "=" << tabs.Field(field).ToString() << "\n";
  out << "SALE.NEW " << (dir.Exists("SALE.NEW") ? "present" : "gone") << "\n";
  for (const char* file : {"SALE.OLD", "TAB/TAB5.BIL", "RECEIPT/42.txt"}) out << file << ": " << Kept(dir, file, bill) << "\n";
  return out.str();
}

// Files beside SALE.OLD named as a SALE.NEW set aside is.
std::size_t SetAsideCopies(const common_test::TempDataDir& dir) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.data().root())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("SALE.NEW") && name != "SALE.NEW") ++count;
  }
  return count;
}

// The bill as an uninterrupted TAB PRINT keeps it.
const std::string& Bill() {
  static const std::string bill = [] {
    common_test::TempDataDir dir;
    PrepareSavedAccount(dir);
    PrintBill(dir.data(), std::nullopt);
    EXPECT_FALSE(dir.Exists("SALE.NEW"));
    EXPECT_EQ(dir.Read("RECEIPT/42.txt"), dir.Read("SALE.OLD"));
    return dir.Read("SALE.OLD");
  }();
  return bill;
}

std::string Books(const char* sale_old, const char* account_bill, const char* receipt) {
  return std::string("receipt_number=41\naccount=0\nvat_total=0\nTab_Total=30\nactive=True\nbill_prnt=True\n") +
         "SALE.NEW gone\nSALE.OLD: " + sale_old + "\nTAB/TAB5.BIL: " + account_bill + "\nRECEIPT/42.txt: " + receipt +
         "\n";
}

struct KilledBill {
  CloseStep after;
  std::string books;
};

// Killed once the bill is printed, or with its bookings written but not
// committed: nothing of it is booked and the account is not billed (its
// visit, with nothing rung up, set aside as any open visit of an account
// is), so the bill is printed again and then kept whole; never billed
// without its copies.
TEST(TabBillKilled, BeforeItIsBookedNothingOfItStays) {
  const std::string unbilled =
      "receipt_number=41\naccount=0\nvat_total=0\nTab_Total=30\nactive=True\nbill_prnt=False\n"
      "SALE.NEW gone\nSALE.OLD: the sale before\nTAB/TAB5.BIL: none\nRECEIPT/42.txt: none\n";
  for (const CloseStep step : {CloseStep::kPrinted, CloseStep::kBookingsWritten}) {
    const std::string context = "killed after step " + std::to_string(static_cast<int>(step));
    common_test::TempDataDir dir;
    PrepareSavedAccount(dir);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      PrintBill(dir.data(), step);
      _exit(3);  // not killed: the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << context << ": exit status " << WEXITSTATUS(status);
    EXPECT_EQ(AfterStart(dir, Bill()), unbilled) << context;
    EXPECT_EQ(SetAsideCopies(dir), 1u) << context;
    PrintBill(dir.data(), std::nullopt);
    EXPECT_EQ(AfterStart(dir, Bill()), Books("the bill", "the bill", "the bill")) << context;
  }
}

TEST(TabBillKilled, OnceItIsBookedTheBillKeepsItsCopies) {
  ASSERT_NE(Bill().find("NEW BALANCE"), std::string::npos) << Bill();
  const std::string all_copies = Books("the bill", "the bill", "the bill");
  const KilledBill cases[] = {
      {CloseStep::kBooked, all_copies},         {CloseStep::kAccountFiled, all_copies},
      {CloseStep::kReceiptCopied, all_copies},  {CloseStep::kSaleOldWritten, all_copies},
      {CloseStep::kRenamed, all_copies},
  };
  for (const KilledBill& c : cases) {
    common_test::TempDataDir dir;
    PrepareSavedAccount(dir);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      PrintBill(dir.data(), c.after);
      _exit(3);  // not killed: the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string context = "killed after step " + std::to_string(static_cast<int>(c.after));
    ASSERT_TRUE(WIFSIGNALED(status)) << context << ": exit status " << WEXITSTATUS(status);
    EXPECT_EQ(AfterStart(dir, Bill()), c.books) << context;
    EXPECT_EQ(AfterStart(dir, Bill()), c.books) << context;
    // The billed visit is removed, not set aside as an unfinished sale.
    EXPECT_EQ(SetAsideCopies(dir), 0u) << context;
  }
}

}  // namespace
