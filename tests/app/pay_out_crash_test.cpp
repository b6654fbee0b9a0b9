// A pay out whose close is cut short after any of its steps: after the next
// start the pay out is booked, its paid-out line written and its files moved
// exactly once, as if nothing had happened.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "platform/basic/date.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using close_test::CutShort;
using close_test::SaleClock;
using close_test::TillProgram;

// Receipt 41 makes the pay out take 42. Cash 1000000 raw is 100, so the pay out of 12.5 should
// leave 87.5.
void PrepareTill(const common_test::TempDataDir& dir) {
  common_test::CopyOfFreshDatabases(dir.data());
  basic::TestClock clock;
  TillProgram program(dir.data(), clock);
  // Currency is kept in ten-thousandths: Cash 100.
  program.till.veldo().Execute("UPDATE media SET receipt_number = 41, Cash = 1000000 WHERE rowid = 1");
}

// A pay out of 12.50 for MILK by clerk 1, through its keys.
void PayOut(const files::DataDirectory& data, std::optional<CloseStep> stop_after) {
  // stop_after is set before Show and before any key is pressed, so a cut-short run stops at that
  // close step by throwing CutShort.
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  program.form.stop_after = stop_after;
  program.form.Show();
  SaleState& s = program.till.state;
  s.clerk_logged_on = true;
  s.clerk_number = 1;
  program.form.PO_Click();
  program.form.info.SetText("12.5");
  program.form.PO_Click();
  program.form.Text1.SetText("MILK");
  program.form.CompletePayOut();
}

std::string Books(const common_test::TempDataDir& dir, db::Database& db) {
  std::ostringstream out;
  db::Recordset media = db.OpenRecordset("media");
  for (const char* field : {"receipt_number", "Cash", "POcount", "POtotal"}) {
    out << field << "=" << media.Field(field).ToString() << "\n";
  }
  db::Recordset clerks = db.OpenRecordset("clerk");
  clerks.FindFirst("clerknum", db::CompareOp::Equal, basic::Variant(std::int32_t{1}));
  out << "clerk_total=" << clerks.Field("clerk_total").ToString() << "\n";
  out << "SALE.NEW " << (dir.Exists("SALE.NEW") ? "present" : "gone") << "\n";
  for (const char* file : {"SALE.OLD", "RECEIPT/42.txt", "JNL/5032026.TXT", "REPORTS/PO532026.txt"}) {
    out << "--- " << file << "\n" << (dir.Exists(file) ? dir.Read(file) : "(none)\n");
  }
  return out.str();
}

// The restart runs on a later clock. It must still give the same books, so the receipt, journal
// and paid-out files must be named from the sale's own day. The printed count lets a caller check
// that nothing is printed again.
std::string BooksAfterRestart(const common_test::TempDataDir& dir, std::size_t* printed = nullptr) {
  basic::TestClock clock = SaleClock();
  clock.Set(basic::DateTime(2026, 3, 6, 8, 0, 0));
  TillProgram program(dir.data(), clock);
  program.form.Show();
  if (printed) *printed = program.printers.documents().size();
  EXPECT_FALSE(program.till.state.sale_active);
  EXPECT_FALSE(program.till.state.pay_out_mode);
  return Books(dir, program.till.veldo());
}

// Worked out once in a static and shared by every run of the parameterised test, which compares
// with it.
const std::string& UninterruptedBooks() {
  static const std::string books = [] {
    common_test::TempDataDir dir;
    PrepareTill(dir);
    PayOut(dir.data(), std::nullopt);
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    return Books(dir, program.till.veldo());
  }();
  return books;
}

// Cash 100 less 12.5 leaves 87.5, and clerk 1's total goes to -12.5.
TEST(PayOutCutShort, UninterruptedPayOutBooksOnce) {
  const std::string& books = UninterruptedBooks();
  EXPECT_NE(books.find("receipt_number=42\nCash=87.5\nPOcount=1\nPOtotal=12.5\nclerk_total=-12.5\n"),
            std::string::npos)
      << books;
  EXPECT_NE(books.find("--- REPORTS/PO532026.txt\n\"MILK\",12.5,\"00042\",1,\"CLERK 1\",\"2026/03/05\",\"14:32:05\"\r\n"),
            std::string::npos)
      << books;
  EXPECT_NE(books.find("SALE.NEW gone"), std::string::npos) << books;
}

// A pay out posts no sale: veldo.mdb takes no commit of it, not even the
// record of the close, so it costs that file no flush.
TEST(PayOutCutShort, APayOutCommitsNothingInVeldo) {
  // Reads the receipt number of veldo's posted_close record, or "none" when there is none.
  common_test::TempDataDir dir;
  PrepareTill(dir);
  const auto posted = [&dir] {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    db::Recordset record = program.till.veldo().OpenRecordset("posted_close");
    return record.Eof() ? std::string("none") : record.Field("receipt_number").ToString();
  };
  const std::string before = posted();
  PayOut(dir.data(), std::nullopt);
  EXPECT_EQ(posted(), before);
  // The record did not already hold 42, so the unchanged value shows the pay out committed nothing
  // there.
  EXPECT_NE(before, "42");
}

class PayOutCutShortAfter : public ::testing::TestWithParam<CloseStep> {};

// Cut short after the given step, the next start must finish the work so the books equal an
// uninterrupted run, print nothing, and a further start must change nothing.
TEST_P(PayOutCutShortAfter, NextStartCompletesItExactlyOnce) {
  common_test::TempDataDir dir;
  PrepareTill(dir);
  EXPECT_THROW(PayOut(dir.data(), GetParam()), CutShort);
  std::size_t printed = 0;
  EXPECT_EQ(BooksAfterRestart(dir, &printed), UninterruptedBooks());
  EXPECT_EQ(printed, 0u) << "nothing is printed a second time";
  EXPECT_EQ(BooksAfterRestart(dir), UninterruptedBooks());
}

// Every close step is covered, including those after the commit, where only files remain to write
// or move.
INSTANTIATE_TEST_SUITE_P(EachStep, PayOutCutShortAfter,
                         ::testing::Values(CloseStep::kRowsWritten, CloseStep::kFileLineWritten, CloseStep::kPostCommitted,
                                           CloseStep::kBooked,
                                           CloseStep::kPrinted, CloseStep::kReceiptCopied, CloseStep::kJournalWritten,
                                           CloseStep::kRenamed, CloseStep::kKitchenPrinted));

}  // namespace
