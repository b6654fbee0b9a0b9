// The settlement of a billed account cut short after any step of its
// close: after the next start the account is settled exactly once (its
// takings, its row freed, its file retired with the bill and the
// settlement), as if nothing had happened.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "tender/sale_close.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/app/owing_account_fixture.h"
#include "tests/common/temp_data_dir.h"

namespace {

using close_test::CutShort;
using close_test::kSavedVisit;
using close_test::SaleClock;
using close_test::TillProgram;

// The same text is written as SALE.OLD and as TAB/TAB5.BIL. A correct settlement must put it
// inside TAB5.OLD, directly ahead of the settlement's own opening line.
constexpr const char* kBill =
    "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n"
    "\"0\",\"Balance B/F...\",0,30,1,0,0\r\n"
    "\"0\",\"NEW BALANCE\",0,30,1,0,0\r\n"
    "\"-1\",\"                                   00042\",0,0,1,0,0\r\n";

// Account 5 owes 30.00 and its bill was printed (the last transaction, and
// kept with the account).
void PrepareBilledAccount(const common_test::TempDataDir& dir) {
  // bill_prnt = -1 marks the bill as printed. AddCoke runs inside the preparation so the database
  // already has what Save later rings up as code 101, whose soh the saved books check.
  close_test::PrepareOwingAccount(dir, [](db::Database& db) {
    db.Execute("UPDATE Tabs SET bill_prnt = -1 WHERE ID = 5");
    close_test::AddCoke(db);
  });
  // Writing both copies makes the bill the last transaction and also the copy kept with the
  // account, as the fixture's comment describes.
  dir.Write("SALE.OLD", kBill);
  dir.Write("TAB/TAB5.BIL", kBill);
}

// The account reopened, a COKE rung up and the account saved.
void Save(const files::DataDirectory& data, std::optional<CloseStep> stop_after) {
  // Every run uses the same sale clock, so the books of an interrupted run and of an uninterrupted
  // run can be compared as exact text.
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  close_test::OpenAccount(program, 4);
  program.form.info.SetText("101");
  std::int16_t typed_code = -3;
  program.form.RingUpItem(typed_code);
  // stop_after is set only after the COKE is rung up, so the cut falls inside the save's close.
  // With nullopt the close runs to its end.
  program.form.stop_after = stop_after;
  program.form.Command27_Click();
}

// The account reopened and 50.00 tendered in cash.
void Settle(const files::DataDirectory& data, std::optional<CloseStep> stop_after) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  close_test::OpenAccount(program, 4);
  program.form.stop_after = stop_after;
  // 50.00 is tendered against 30.00 owed, so 30 is booked as Cash and tab_payment and 20 comes
  // back as a CHANGE row.
  program.form.TenderTabPayment(1, basic::Currency::FromInt(50));
}

// Renders everything a close touches as one text: media totals, each product's soh, clerk 1's
// total, account 5's row, which live files exist, and the full contents of each filed output
// ("(none)" if absent). One string comparison then checks all of it.
std::string Books(const common_test::TempDataDir& dir, db::Database& db) {
  std::ostringstream out;
  db::Recordset media = db.OpenRecordset("media");
  for (const char* field : {"receipt_number", "Cash", "tab_payment", "account", "vat_total"}) {
    out << field << "=" << media.Field(field).ToString() << "\n";
  }
  db::Recordset products = db.OpenRecordset("Products");
  for (; !products.Eof(); products.MoveNext()) {
    out << products.Field("PRODUCTID").ToString() << " soh=" << products.Field("soh").ToString() << "\n";
  }
  db::Recordset clerks = db.OpenRecordset("clerk");
  clerks.FindFirst("clerknum", db::CompareOp::Equal, basic::Variant(std::int32_t{1}));
  out << "clerk_total=" << clerks.Field("clerk_total").ToString() << "\n";
  db::Recordset tabs = db.OpenRecordset("Tabs");
  tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(std::int32_t{5}));
  for (const char* field : {"Tab_Total", "active", "bill_prnt", "cust_name"}) {
    out << field << "=" << tabs.Field(field).ToString() << "\n";
  }
  for (const char* file : {"SALE.NEW", "TAB/TAB5.NEW", "TAB/TAB5.BIL"}) {
    out << file << (dir.Exists(file) ? " present" : " gone") << "\n";
  }
  for (const char* file : {"SALE.OLD", "TAB/TAB5.OLD", "TAB/5032026.TXT", "JNL/5032026.TXT", "RECEIPT/42.txt"}) {
    out << "--- " << file << "\n" << (dir.Exists(file) ? dir.Read(file) : std::string("(none)\n"));
  }
  return out.str();
}

// The start runs on the next morning's clock, later than the sale. Recovery must still produce the
// same books as the uninterrupted close.
std::string BooksAfterRestart(const common_test::TempDataDir& dir) {
  basic::TestClock clock = SaleClock();
  clock.Set(basic::DateTime(2026, 3, 6, 8, 0, 0));
  TillProgram program(dir.data(), clock);
  program.form.Show();
  // The start must finish the interrupted close and not leave the account's sale open.
  EXPECT_FALSE(program.till.state.sale_active);
  return Books(dir, program.till.veldo());
}

using Close = void (*)(const files::DataDirectory&, std::optional<CloseStep>);

// Reference books for any close. A separate program reads the database only after the close's own
// program has been destroyed.
std::string UninterruptedBooksOf(Close close) {
  common_test::TempDataDir dir;
  PrepareBilledAccount(dir);
  close(dir.data(), std::nullopt);
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  return Books(dir, program.till.veldo());
}

const std::string& UninterruptedBooks() {
  // Built once per test binary and shared by every instance of the parameterized test and by the
  // plain test below.
  static const std::string books = [] {
    common_test::TempDataDir dir;
    PrepareBilledAccount(dir);
    Settle(dir.data(), std::nullopt);
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    return Books(dir, program.till.veldo());
  }();
  return books;
}

TEST(TabSettlementCutShort, UninterruptedSettlementFreesTheAccountOnce) {
  const std::string& books = UninterruptedBooks();
  // Tendering 50 on 30 books only 30: Cash=30, tab_payment=30, and account=-30 for the balance
  // paid off. The account's name resets to "TAB 5".
  for (const char* line : {"receipt_number=42\n", "Cash=30\n", "tab_payment=30\n", "account=-30\n",
                           "clerk_total=30\n", "Tab_Total=0\n", "active=False\n", "bill_prnt=False\n",
                           "cust_name=TAB 5\n", "SALE.NEW gone\n", "TAB/TAB5.NEW gone\n",
                           "TAB/TAB5.BIL gone\n"}) {
    EXPECT_NE(books.find(line), std::string::npos) << line << books;
  }
  // The account's last period: its saved visit, the bill, the settlement.
  const std::size_t old_file = books.find("--- TAB/TAB5.OLD\n");
  ASSERT_NE(old_file, std::string::npos);
  // 17 is the length of "--- TAB/TAB5.OLD\n". The period file must therefore begin with the saved
  // visit.
  EXPECT_EQ(books.compare(old_file + 17, std::string(kSavedVisit).size(), kSavedVisit), 0) << books;
  EXPECT_NE(books.find(std::string(kBill) + "\"-1\",\"TAB 5 OPENED...(ANNA)\""), std::string::npos) << books;
  EXPECT_NE(books.find("\"0\",\"CASH\",0,50,1,0,0\r\n\"0\",\"CHANGE\",0,20,1,0,0\r\n"), std::string::npos) << books;
}

class TabSettlementCutShortAfter : public ::testing::TestWithParam<CloseStep> {};

// Each CloseStep is thrown at once. Two restarts in a row show that the recovery books the
// settlement exactly once and then does nothing more.
TEST_P(TabSettlementCutShortAfter, NextStartSettlesItExactlyOnce) {
  common_test::TempDataDir dir;
  PrepareBilledAccount(dir);
  EXPECT_THROW(Settle(dir.data(), GetParam()), CutShort);
  EXPECT_EQ(BooksAfterRestart(dir), UninterruptedBooks());
  EXPECT_EQ(BooksAfterRestart(dir), UninterruptedBooks());
}

INSTANTIATE_TEST_SUITE_P(EachStep, TabSettlementCutShortAfter,
                         ::testing::Values(CloseStep::kRowsWritten, CloseStep::kPostCommitted, CloseStep::kBooked,
                                           CloseStep::kPrinted,
                                           CloseStep::kAccountFiled, CloseStep::kReceiptCopied,
                                           CloseStep::kJournalWritten, CloseStep::kRenamed));

// Saving adds the 12.50 COKE to the 30.00 owed, giving Tab_Total=42.5 and account=12.5. The
// account stays active and TAB5.NEW stays in place.
TEST(TabSaveCutShort, NextStartSavesItExactlyOnce) {
  const std::string saved = UninterruptedBooksOf(Save);
  for (const char* line : {"receipt_number=42\n", "account=12.5\n", "Tab_Total=42.5\n", "active=True\n",
                           "101 soh=99\n", "TAB/TAB5.NEW present\n", "SALE.NEW gone\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
  }
  // This list leaves out kPrinted and kReceiptCopied, which the settlement's list includes.
  for (CloseStep step : {CloseStep::kRowsWritten, CloseStep::kPostCommitted, CloseStep::kBooked,
                         CloseStep::kAccountFiled,
                         CloseStep::kJournalWritten, CloseStep::kRenamed}) {
    common_test::TempDataDir dir;
    PrepareBilledAccount(dir);
    EXPECT_THROW(Save(dir.data(), step), CutShort);
    EXPECT_EQ(BooksAfterRestart(dir), saved) << "cut short after step " << static_cast<int>(step);
    EXPECT_EQ(BooksAfterRestart(dir), saved) << "cut short after step " << static_cast<int>(step);
  }
}

}  // namespace
