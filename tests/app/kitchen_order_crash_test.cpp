// A paid order reaches the kitchen whatever stops the close: its tickets are
// recorded with the close's commit and printed at the next start while that
// record is there. Only a stop between the print and the record's removal
// prints them twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/print/document_text.h"
#include "tender/sale_close.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using close_test::CutShort;
using close_test::SaleClock;
using close_test::TillProgram;

constexpr const char* kKitchenPrinter = "KP1 Kitchen";

void AddProduct(db::Database& db, double id, const char* name, const char* price) {
  db::Recordset products = db.OpenRecordset("Products");
  products.AddNew();
  products.SetField("PRODUCTID", id);
  products.SetField("ProductName", name);
  products.SetField("price1", basic::Variant(std::string(price)));
  products.SetField("preset_item", true);
  products.SetField("group_number", std::int16_t{1});
  products.SetField("groupb_num", std::int16_t{1});
  products.Update();
}

// An open sale on POS 2 of a COKE for the counter and a BURGER without
// onions for kitchen 1.
void PrepareSale(const common_test::TempDataDir& dir) {
  common_test::CopyOfFreshDatabases(dir.data());
  basic::TestClock clock;
  TillProgram program(dir.data(), clock);
  db::Database& db = program.till.veldo();
  db.Execute("UPDATE media SET posid = 2, receipt_number = 41, kp1 = 'KITCHEN' WHERE rowid = 1");
  AddProduct(db, 101, "COKE", "12.37");
  AddProduct(db, 205, "BURGER", "45");
  dir.Write("SALE.NEW",
            "\"101\",\"COKE\",1,12.37,1,0,0\r\n\"205\",\"BURGER\",1,45,1,1,0\r\n\"-2\",\"NO ONIONS\",0,0,1,1,0\r\n"
            "\"0\",\"VAT\",0,7.0453,1,0,0\r\n\"0\",\"ITEMS\",0,2,1,0,0\r\n");
}

std::vector<std::string> KitchenTickets(const TillProgram& program) {
  std::vector<std::string> tickets;
  for (const print::Document& document : program.printers.documents()) {
    if (document.device_name == kKitchenPrinter) tickets.push_back(print::DocumentText(document));
  }
  return tickets;
}

void Prepare(TillProgram& program, std::optional<CloseStep> stop_after, bool kill_process) {
  program.printers.SetPrinters({"Receipt Printer", kKitchenPrinter});
  program.form.stop_after = stop_after;
  program.form.kill_process = kill_process;
}

// The cash tender of the open sale; the kitchen tickets it printed.
std::vector<std::string> CloseSale(const files::DataDirectory& data, std::optional<CloseStep> stop_after,
                                   bool kill_process = false) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  Prepare(program, stop_after, kill_process);
  try {
    program.form.Show();
    program.form.TenderCash(basic::Currency::FromInt(100));
  } catch (const CutShort&) {
  }
  return KitchenTickets(program);
}

// A start; the kitchen tickets it printed.
std::vector<std::string> Restart(const files::DataDirectory& data, std::optional<CloseStep> stop_after = std::nullopt,
                                 bool kill_process = false) {
  basic::TestClock clock = SaleClock();
  clock.Set(basic::DateTime(2026, 3, 5, 14, 40, 0));
  TillProgram program(data, clock);
  Prepare(program, stop_after, kill_process);
  try {
    program.form.Show();
  } catch (const CutShort&) {
  }
  return KitchenTickets(program);
}

// Runs `work` in a child process that is killed at its step: true when it
// was, false when the step never came.
template <class Work>
bool KilledIn(Work work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(3);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

constexpr CloseStep kEveryStep[] = {CloseStep::kRowsWritten,    CloseStep::kPosted,       CloseStep::kPostCommitted,
                                    CloseStep::kBookingsWritten, CloseStep::kCommitted,    CloseStep::kBooked,
                                    CloseStep::kPrinted,         CloseStep::kReceiptCopied, CloseStep::kJournalWritten,
                                    CloseStep::kRenamed,         CloseStep::kKitchenPrinted};

TEST(KitchenOrderAfterACrash, AnUninterruptedCloseSendsTheOrderOnceAndKeepsNoRecord) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  const std::vector<std::string> tickets = CloseSale(dir.data(), std::nullopt);
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_NE(tickets[0].find("ORDER........42"), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[0].find("BURGER"), std::string::npos) << tickets[0];
  EXPECT_NE(tickets[0].find("NO ONIONS"), std::string::npos) << tickets[0];
  EXPECT_EQ(tickets[0].find("COKE"), std::string::npos) << tickets[0];
  EXPECT_TRUE(Restart(dir.data()).empty());
}

// Cut short after each step, the order is printed once in all; cut between
// the print and the record's removal, once more at the start.
TEST(KitchenOrderAfterACrash, ACloseCutAtAnyStepPrintsTheOrderOnce) {
  for (const CloseStep step : kEveryStep) {
    common_test::TempDataDir dir;
    PrepareSale(dir);
    const std::vector<std::string> before = CloseSale(dir.data(), step);
    const std::vector<std::string> at_start = Restart(dir.data());
    const std::size_t expected_at_start = step == CloseStep::kKitchenPrinted ? 1u : 1u - before.size();
    EXPECT_EQ(at_start.size(), expected_at_start) << "cut after step " << static_cast<int>(step);
    if (!at_start.empty()) {
      EXPECT_NE(at_start[0].find("ORDER........42"), std::string::npos) << at_start[0];
      EXPECT_NE(at_start[0].find("BURGER"), std::string::npos) << at_start[0];
    }
    EXPECT_TRUE(Restart(dir.data()).empty()) << "cut after step " << static_cast<int>(step);
    EXPECT_FALSE(dir.Exists("SALE.NEW"));
  }
}

// The process killed at each write of the close, before the order reached
// the kitchen: the next start prints it, the one after nothing.
class KilledClose : public ::testing::TestWithParam<CloseStep> {};

TEST_P(KilledClose, HasItsOrderPrintedAtTheNextStart) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  ASSERT_TRUE(KilledIn([&] { CloseSale(dir.data(), GetParam(), true); }));
  EXPECT_EQ(Restart(dir.data()).size(), 1u);
  EXPECT_TRUE(Restart(dir.data()).empty());
}

INSTANTIATE_TEST_SUITE_P(EachWrite, KilledClose,
                         ::testing::Values(CloseStep::kRowsWritten, CloseStep::kPosted, CloseStep::kPostCommitted,
                                           CloseStep::kBookingsWritten, CloseStep::kCommitted, CloseStep::kBooked,
                                           CloseStep::kPrinted,
                                           CloseStep::kReceiptCopied, CloseStep::kJournalWritten,
                                           CloseStep::kRenamed));

// The start that completes the close killed in turn, at each step of its
// own work before the print: the start after it prints the order, once.
class StartKilledWhileCompleting : public ::testing::TestWithParam<std::tuple<CloseStep, CloseStep>> {};

TEST_P(StartKilledWhileCompleting, LosesNoOrder) {
  const auto [first, second] = GetParam();
  common_test::TempDataDir dir;
  PrepareSale(dir);
  ASSERT_TRUE(KilledIn([&] { CloseSale(dir.data(), first, true); }));
  ASSERT_TRUE(KilledIn([&] { Restart(dir.data(), second, true); })) << "the start's work passes that step";
  EXPECT_EQ(Restart(dir.data()).size(), 1u);
  EXPECT_TRUE(Restart(dir.data()).empty());
}

// Cut before its commit, the start books the close itself; cut after it,
// the start only moves the files.
INSTANTIATE_TEST_SUITE_P(
    BeforeTheCommit, StartKilledWhileCompleting,
    ::testing::Combine(::testing::Values(CloseStep::kRowsWritten),
                       ::testing::Values(CloseStep::kPosted, CloseStep::kPostCommitted, CloseStep::kBookingsWritten,
                                         CloseStep::kCommitted, CloseStep::kReceiptCopied, CloseStep::kRenamed)));
INSTANTIATE_TEST_SUITE_P(AfterTheCommit, StartKilledWhileCompleting,
                         ::testing::Combine(::testing::Values(CloseStep::kCommitted),
                                            ::testing::Values(CloseStep::kReceiptCopied, CloseStep::kJournalWritten,
                                                              CloseStep::kRenamed)));

}  // namespace
