// A close cut short after any of its steps, by an error or by the process
// being killed: after the next start every booking and every file of the
// sale is there exactly once, as if the close had never been interrupted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>

#include "app/form1.h"
#include "app/till.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/basic/number_text.h"
#include "platform/forms/application.h"
#include "platform/forms/dialog_constants.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tender/sale_close.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using close_test::CutShort;
using close_test::SaleClock;
using close_test::TillProgram;

// A product with its own stock; `component` != 0 makes it a combo taking
// two of that product per unit.
void AddProduct(db::Database& db, double id, const char* name, const char* price, std::int16_t group,
                double component) {
  db::Recordset products = db.OpenRecordset("Products");
  products.AddNew();
  products.SetField("PRODUCTID", id);
  products.SetField("ProductName", name);
  products.SetField("price1", basic::Variant(std::string(price)));
  products.SetField("preset_item", true);
  // The sale's running VAT line is the VAT these give at 14 %.
  products.SetField("VAT", true);
  products.SetField("main_stk_item", id);
  products.SetField("ratio2", std::int32_t{1});
  products.SetField("soh", 100.0f);
  products.SetField("group_number", group);
  products.SetField("groupb_num", std::int16_t{1});
  products.SetField("prod_item", false);
  if (component != 0) {
    products.SetField("link_plu_active", true);
    products.SetField("combo_plu1", component);
    products.SetField("combo1_minus", 2.0f);
  }
  products.Update();
}

// An open sale on POS 2: a product with its own stock and a combo, and
// when asked a discount on the subtotal.
void PrepareSale(const common_test::TempDataDir& dir, bool discount = false) {
  common_test::CopyOfFreshDatabases(dir.data());
  basic::TestClock clock;
  TillProgram program(dir.data(), clock);
  db::Database& db = program.till.veldo();
  db.Execute("UPDATE media SET posid = 2, receipt_number = 41, round_value = 5, VAT = 140000 WHERE rowid = 1");
  AddProduct(db, 101, "COKE", "12.37", 1, 0);
  AddProduct(db, 200, "MEAL", "50", 2, 500);
  AddProduct(db, 500, "BUN", "1", 2, 0);
  dir.Write("SALE.NEW",
            std::string("\"101\",\"COKE\",1,12.37,1,0,0\r\n\"200\",\"MEAL\",1,50,1,0,0\r\n") +
                (discount ? "\"-3\",\"DISCOUNT 10%\",1,-6.24,1,0,0\r\n" : "") +
                "\"0\",\"VAT\",0,7.6596,1,0,0\r\n\"0\",\"ITEMS\",0,2,1,0,0\r\n");
}

// The start-up that finds the sale open, and the cash tender that closes it.
void CloseSale(const files::DataDirectory& data, std::optional<CloseStep> stop_after, bool kill_process) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  program.form.stop_after = stop_after;
  program.form.kill_process = kill_process;
  program.form.Show();
  program.form.TenderCash(basic::Currency::FromInt(100));
}

// Everything the close books and writes, as one text.
std::string Books(const common_test::TempDataDir& dir, db::Database& db) {
  std::ostringstream out;
  db::Recordset media = db.OpenRecordset("media");
  for (const char* field : {"receipt_number", "Cash", "credit_card", "other_media", "media_1", "vat_total", "rounding",
                            "rounding_plu", "discount_total", "disctot_plu", "disc_vat"}) {
    out << field << "=" << media.Field(field).ToString() << "\n";
  }
  db::Recordset clerks = db.OpenRecordset("clerk");
  clerks.FindFirst("clerknum", db::CompareOp::Equal, basic::Variant(std::int32_t{1}));
  out << "clerk_total=" << clerks.Field("clerk_total").ToString() << "\n";
  db::Recordset products = db.OpenRecordset("Products");
  for (; !products.Eof(); products.MoveNext()) {
    out << products.Field("PRODUCTID").ToString() << " soh=" << products.Field("soh").ToString()
        << " qty=" << products.Field("qty_sold_P1").ToString()
        << " sales=" << products.Field("sales_today").ToString() << "\n";
  }
  db::Recordset groups = db.OpenRecordset("Group");
  for (int n = 0; n < 2; ++n, groups.MoveNext()) {
    out << "group " << groups.Field("groupid").ToString() << " " << groups.Field("GroupTotal").ToString()
        << " " << groups.Field("Stock").ToString() << "\n";
  }
  out << "SALE.NEW " << (dir.Exists("SALE.NEW") ? "present" : "gone") << "\n";
  for (const char* file : {"SALE.OLD", "RECEIPT/42.txt", "JNL/5032026.TXT"}) {
    out << "--- " << file << "\n" << dir.Read(file);
  }
  // The exchange step after the close hands the stock moves over as a batch
  // for the master; a close completed at the start leaves them in STOCK.TXT.
  out << "--- stock moves\n" << dir.Read("OUT/MSTOCK.TXT") << dir.Read("OUT/STOCK.TXT");
  return out.str();
}

// A start after the failure, and what it leaves.
std::string BooksAfterRestart(const common_test::TempDataDir& dir, std::size_t* printed = nullptr) {
  basic::TestClock clock = SaleClock();
  clock.Set(basic::DateTime(2026, 3, 6, 8, 0, 0));
  TillProgram program(dir.data(), clock);
  program.form.Show();
  if (printed) *printed = program.printers.documents().size();
  EXPECT_FALSE(program.till.state.sale_active);
  return Books(dir, program.till.veldo());
}

const std::string& UninterruptedBooks() {
  static const std::string books = [] {
    common_test::TempDataDir dir;
    PrepareSale(dir);
    CloseSale(dir.data(), std::nullopt, false);
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    return Books(dir, program.till.veldo());
  }();
  return books;
}

TEST(CloseCutShort, UninterruptedCloseBooksTheSale) {
  const std::string& books = UninterruptedBooks();
  EXPECT_NE(books.find("receipt_number=42\n"), std::string::npos) << books;
  EXPECT_NE(books.find("Cash=62.35\n"), std::string::npos) << books;
  EXPECT_NE(books.find("rounding=0.02\n"), std::string::npos) << books;
  EXPECT_NE(books.find("clerk_total=62.35\n"), std::string::npos) << books;
  EXPECT_NE(books.find("500 soh=98 "), std::string::npos) << books;
  EXPECT_NE(books.find("101 soh=99 qty=1 sales=12.37"), std::string::npos) << books;
  EXPECT_NE(books.find("--- stock moves\n101,1\r\n200,1\r\n500,2\r\n"), std::string::npos) << books;
  EXPECT_NE(books.find("SALE.NEW gone"), std::string::npos) << books;
}

// The VAT a completed close books is the lines' own, as the counter would
// have booked it, whatever a running VAT line in the file says.
TEST(CloseCutShort, TheCompletedCloseBooksTheVatOfTheLines) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  EXPECT_THROW(CloseSale(dir.data(), CloseStep::kRowsWritten, false), CutShort);
  std::string sale = dir.Read("SALE.NEW");
  const std::string running_vat = "\"VAT\",0,7.6596";
  const std::size_t vat = sale.find(running_vat);
  ASSERT_NE(vat, std::string::npos) << sale;
  dir.Write("SALE.NEW", sale.replace(vat, running_vat.size(), "\"VAT\",0,99"));
  const std::string books = BooksAfterRestart(dir);
  EXPECT_NE(books.find("vat_total=7.66\n"), std::string::npos) << books;
  EXPECT_NE(UninterruptedBooks().find("vat_total=7.66\n"), std::string::npos) << UninterruptedBooks();
}

class CloseCutShortAfter : public ::testing::TestWithParam<CloseStep> {};

TEST_P(CloseCutShortAfter, NextStartCompletesItExactlyOnce) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  EXPECT_THROW(CloseSale(dir.data(), GetParam(), false), CutShort);
  std::size_t printed = 0;
  EXPECT_EQ(BooksAfterRestart(dir, &printed), UninterruptedBooks());
  EXPECT_EQ(printed, 0u) << "nothing is printed a second time";
  // A further start finds nothing left to do.
  EXPECT_EQ(BooksAfterRestart(dir), UninterruptedBooks());
}

INSTANTIATE_TEST_SUITE_P(EachStep, CloseCutShortAfter,
                         ::testing::Values(CloseStep::kRowsWritten, CloseStep::kFileLineWritten, CloseStep::kPosted,
                                           CloseStep::kPostCommitted, CloseStep::kBookingsWritten,
                                           CloseStep::kCommitted, CloseStep::kBooked,
                                           CloseStep::kPrinted, CloseStep::kReceiptCopied, CloseStep::kJournalWritten,
                                           CloseStep::kRenamed, CloseStep::kKitchenPrinted));

// The sale screen on which another writer appends a line to SALE.NEW once
// the close's rows are in, before it is read back, and the close fails
// after `stop_after`.
class AppendedBeforeReadBack : public Form1 {
 public:
  using Form1::Form1;
  const files::DataDirectory* data = nullptr;
  std::optional<CloseStep> stop_after;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (step == CloseStep::kReadingBack) {
      const std::filesystem::path sale = data->root() / "SALE.NEW";
      std::ofstream(sale, std::ios::binary | std::ios::app) << "\"500\",\"BUN\",1,1,1,0,0\r\n";
    }
    if (stop_after == step) throw CutShort{};
  }
};

std::string BooksOfACloseWithALineAppended(std::optional<CloseStep> stop_after) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  {
    basic::TestClock clock = SaleClock();
    close_test::ProgramRun<AppendedBeforeReadBack> program(dir.data(), clock);
    program.form.data = &dir.data();
    program.form.stop_after = stop_after;
    program.form.Show();
    if (stop_after) {
      EXPECT_THROW(program.form.TenderCash(basic::Currency::FromInt(100)), CutShort);
    } else {
      program.form.TenderCash(basic::Currency::FromInt(100));
    }
  }
  return BooksAfterRestart(dir);
}

// A line another writer put after the rows is the close's, read back with
// them: a close cut short after any step from there is completed by the
// start as the close unbroken files it, that line once with the rest.
TEST(CloseCutShort, ALineAppendedBeforeTheReadBackIsFiledOnceWhereverTheCloseStops) {
  const std::string whole = BooksOfACloseWithALineAppended(std::nullopt);
  const std::string journal = whole.substr(whole.find("--- JNL/5032026.TXT"));
  EXPECT_NE(journal.find("\"500\",\"BUN\""), std::string::npos) << whole;
  EXPECT_EQ(journal.find("\"500\",\"BUN\""), journal.rfind("\"500\",\"BUN\"")) << whole;
  for (CloseStep step : {CloseStep::kPosted, CloseStep::kPostCommitted, CloseStep::kCommitted, CloseStep::kBooked,
                         CloseStep::kPrinted, CloseStep::kReceiptCopied, CloseStep::kJournalWritten,
                         CloseStep::kRenamed}) {
    EXPECT_EQ(BooksOfACloseWithALineAppended(step), whole) << "cut short after step " << static_cast<int>(step);
  }
}

TEST(CloseCutShort, ProcessKilledAfterTheBookingsIsCompletedAtTheNextStart) {
  for (CloseStep step : {CloseStep::kPosted, CloseStep::kPostCommitted, CloseStep::kBookingsWritten,
                         CloseStep::kCommitted, CloseStep::kBooked, CloseStep::kReceiptCopied}) {
    common_test::TempDataDir dir;
    PrepareSale(dir);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      CloseSale(dir.data(), step, true);
      _exit(3);  // not killed: the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_TRUE(dir.Exists("SALE.NEW"));
    EXPECT_EQ(BooksAfterRestart(dir), UninterruptedBooks()) << "killed after step " << static_cast<int>(step);
  }
}

// media.mdb put back from a copy taken before the sale, once the killed
// close had committed both files (and maybe written its stock moves): the
// start books media.mdb's part again, and the stock moves go where veldo.mdb
// recorded they go, so they stand in OUT\STOCK.TXT once.
TEST(CloseCutShort, MediaFilePutBackAfterBothCommitsHasTheStockMovesWrittenOnce) {
  for (CloseStep step : {CloseStep::kCommitted, CloseStep::kBooked, CloseStep::kReceiptCopied,
                         CloseStep::kJournalWritten}) {
    common_test::TempDataDir dir;
    PrepareSale(dir);
    const std::filesystem::path copy = dir.data().root().parent_path() / "MEDIA_COPY.MDB";
    std::filesystem::copy_file(dir.path("media.mdb"), copy);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      CloseSale(dir.data(), step, true);
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::filesystem::copy_file(copy, dir.path("media.mdb"), std::filesystem::copy_options::overwrite_existing);
    for (const char* log : {"media.mdb-wal", "media.mdb-shm"}) std::filesystem::remove(dir.path(log));
    EXPECT_EQ(BooksAfterRestart(dir), UninterruptedBooks()) << "killed after step " << static_cast<int>(step);
  }
}

// A power cut can bring back SALE.NEW after the close renamed it (the rename
// is not flushed), even after a Z report reset the receipt number: the
// files record the sale itself, so the start only moves its files again.
TEST(CloseCutShort, ASaleFileBroughtBackAfterTheCloseIsNotBookedAgain) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  CloseSale(dir.data(), std::nullopt, false);
  {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    program.till.veldo().Execute("UPDATE media SET receipt_number = 0 WHERE rowid = 1");
  }
  dir.Write("SALE.NEW", dir.Read("SALE.OLD"));
  std::string expected = UninterruptedBooks();
  expected.replace(expected.find("receipt_number=42"), 17, "receipt_number=0");
  EXPECT_EQ(BooksAfterRestart(dir), expected);
}

// Cut short between the two commits, the start books media.mdb's part with
// what the posting found, the discount too, though veldo.mdb holds the
// posting already.
TEST(CloseCutShort, ADiscountIsBookedOnceAfterACutBetweenTheFiles) {
  std::string uninterrupted;
  {
    common_test::TempDataDir dir;
    PrepareSale(dir, true);
    CloseSale(dir.data(), std::nullopt, false);
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    uninterrupted = Books(dir, program.till.veldo());
  }
  EXPECT_NE(uninterrupted.find("discount_total=6.24\ndisctot_plu=6.24\ndisc_vat=6.24\n"), std::string::npos)
      << uninterrupted;
  common_test::TempDataDir dir;
  PrepareSale(dir, true);
  EXPECT_THROW(CloseSale(dir.data(), CloseStep::kPostCommitted, false), CutShort);
  EXPECT_EQ(BooksAfterRestart(dir), uninterrupted);
  EXPECT_EQ(BooksAfterRestart(dir), uninterrupted);
}

// A start that cannot book the rest of a close (a total would overflow)
// says so, keeps SALE.NEW for a later start, and goes on.
TEST(CloseCutShort, AStartThatCannotBookTheRestKeepsTheSale) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  EXPECT_THROW(CloseSale(dir.data(), CloseStep::kPostCommitted, false), CutShort);
  {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    program.till.veldo().Execute("UPDATE media SET Cash = ? WHERE rowid = 1",
                                 {basic::Variant(basic::Currency::FromRaw(INT64_MAX - 1))});
  }
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  program.dialogs.QueueAnswer(forms::vbOK);
  program.form.Show();
  const auto messages = program.dialogs.Messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const auto& m) {
    return m.find("a total is too large") != std::string::npos;
  }));
  EXPECT_TRUE(dir.Exists("SALE.NEW"));
}

// A total that cannot take the sale, whatever filled it: the close books
// nothing and writes nothing, the sale stays open and the till runs on.
TEST(CloseRefused, ATotalThatCannotTakeTheSaleLeavesItOpen) {
  for (const char* full : {"UPDATE media SET Cash = ? WHERE rowid = 1", "UPDATE clerk SET clerk_total = ?",
                           "UPDATE Products SET sales_today = ? WHERE PRODUCTID = 101"}) {
    common_test::TempDataDir dir;
    PrepareSale(dir);
    {
      basic::TestClock clock = SaleClock();
      TillProgram program(dir.data(), clock);
      program.till.veldo().Execute(full, {basic::Variant(basic::Currency::FromRaw(INT64_MAX - 1))});
    }
    const std::string sale_before = dir.Read("SALE.NEW");
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    std::string books_before = Books(dir, program.till.veldo());
    program.form.Show();
    program.dialogs.QueueAnswer(forms::vbOK);
    program.form.TenderCash(basic::Currency::FromInt(100));
    EXPECT_EQ(program.dialogs.Messages(),
              std::vector<std::string>{"The sale cannot be closed: a total is too large....the sale stays open"})
        << full;
    EXPECT_FALSE(program.till.end_requested) << full;
    EXPECT_TRUE(program.till.state.sale_active) << full;
    EXPECT_EQ(program.till.state.balance_due, basic::Currency::FromRaw(623700)) << full;
    EXPECT_EQ(dir.Read("SALE.NEW"), sale_before) << full;
    EXPECT_EQ(Books(dir, program.till.veldo()), books_before) << full;
    EXPECT_TRUE(program.printers.documents().empty()) << full;
  }
}

// A line whose product is gone and a product whose group is gone: the close
// tells each once, and a close that is refused tells neither (its posting
// is begun before the closing rows are written and dropped with them).
TEST(CloseRefused, MissingRowsAreToldOnceAndOnlyByAClose) {
  for (const bool refused : {true, false}) {
    common_test::TempDataDir dir;
    PrepareSale(dir);
    {
      basic::TestClock clock = SaleClock();
      TillProgram program(dir.data(), clock);
      AddProduct(program.till.veldo(), 300, "TEA", "2", 300, 0);  // groups run 1 to 100
      if (refused) {  // found by the posting, after both missing rows
        program.till.veldo().Execute("UPDATE Products SET sales_today = ? WHERE PRODUCTID = 500",
                                     {basic::Variant(basic::Currency::FromRaw(INT64_MAX - 1))});
      }
    }
    dir.Write("SALE.NEW", dir.Read("SALE.NEW") +
                              "\"999\",\"GONE\",1,5,1,0,0\r\n\"300\",\"TEA\",1,2,1,0,0\r\n\"500\",\"BUN\",1,1,1,0,0\r\n");
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    program.form.Show();
    program.dialogs.QueueAnswer(forms::vbOK);  // the refusal, or the missing group
    program.form.TenderCash(basic::Currency::FromInt(100));
    const std::vector<std::string> messages = program.dialogs.Messages();
    const std::string log = dir.Read("log/5032026.txt");
    const auto told = [&](const std::string& text) {
      std::size_t times = 0;
      for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++times;
      return times;
    };
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "GROUP NOT FOUND "), refused ? 0 : 1) << refused;
    EXPECT_EQ(told("PRODUCT 999 NOT FOUND, SALE LINE NOT POSTED"), refused ? 0u : 1u) << log;
    EXPECT_EQ(program.till.state.sale_active, refused);
  }
}

// A close that cannot book the sale says so, and ends the program, with its
// posting rolled back: while the message is up (the till's timers still
// tick) no transaction of the close is open.
TEST(CloseCutShort, ACloseThatCannotBookRollsBackBeforeItSaysSo) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  program.form.Show();
  program.till.veldo().Execute("DROP TABLE posted_close");  // the posting's record cannot be written
  std::optional<int> depth_while_said;
  program.dialogs.QueueHold();
  program.dialogs.SetMessageDriver([&] {
    depth_while_said = program.till.veldo().TransactionDepth();
    program.dialogs.QueueAnswer(forms::vbOK);
    return true;
  });
  program.form.TenderCash(basic::Currency::FromInt(100));
  const std::vector<std::string> messages = program.dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("The sale could not be booked")) << messages[0];
  EXPECT_EQ(depth_while_said, 0);
  EXPECT_TRUE(program.till.end_requested);
}

// Files from before the per-file records, left by a close that committed
// both files at once: media row 1's receipt number tells the sale booked.
TEST(CloseCutShort, FilesWithoutTheirRecordsOfTheCloseAreNotBookedTwice) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  EXPECT_THROW(CloseSale(dir.data(), CloseStep::kBooked, false), CutShort);
  {
    basic::TestClock clock = SaleClock();
    TillProgram program(dir.data(), clock);
    program.till.veldo().Execute("DELETE FROM posted_close");
    program.till.veldo().Execute("DELETE FROM booked_close");
  }
  EXPECT_EQ(BooksAfterRestart(dir), UninterruptedBooks());
}

// The card and voucher closes go through the same close: cut short, the
// next start derives their bookings from the closing lines (the voucher's
// surplus too) and completes them once.
enum class OtherTender { kCard, kVoucher };

void CloseSaleBy(OtherTender tender, const files::DataDirectory& data, std::optional<CloseStep> stop_after) {
  basic::TestClock clock = SaleClock();
  TillProgram program(data, clock);
  program.form.stop_after = stop_after;
  program.form.Show();
  program.form.info.SetText("");
  program.dialogs.QueueAnswer(forms::vbYes);
  if (tender == OtherTender::kCard) {
    program.form.CreditCard_Click();
    return;
  }
  program.dialogs.QueueInput("$%030510000");  // R100.00 of 5 March
  program.dialogs.QueueAnswer(forms::vbYes);  // more than the sale: no change
  program.form.Voucher_Click();
}

std::string UninterruptedBooksBy(OtherTender tender) {
  common_test::TempDataDir dir;
  PrepareSale(dir);
  CloseSaleBy(tender, dir.data(), std::nullopt);
  basic::TestClock clock = SaleClock();
  TillProgram program(dir.data(), clock);
  return Books(dir, program.till.veldo());
}

class OtherTenderCutShort : public ::testing::TestWithParam<std::tuple<OtherTender, CloseStep>> {};

TEST_P(OtherTenderCutShort, NextStartCompletesItExactlyOnce) {
  const auto [tender, step] = GetParam();
  const std::string uninterrupted = UninterruptedBooksBy(tender);
  if (tender == OtherTender::kCard) {
    EXPECT_NE(uninterrupted.find("credit_card=62.37\n"), std::string::npos) << uninterrupted;
  } else {
    EXPECT_NE(uninterrupted.find("other_media=62.37\nmedia_1=37.63\n"), std::string::npos) << uninterrupted;
  }
  EXPECT_NE(uninterrupted.find("clerk_total=62.37\n"), std::string::npos) << uninterrupted;
  common_test::TempDataDir dir;
  PrepareSale(dir);
  EXPECT_THROW(CloseSaleBy(tender, dir.data(), step), CutShort);
  EXPECT_EQ(BooksAfterRestart(dir), uninterrupted);
  EXPECT_EQ(BooksAfterRestart(dir), uninterrupted);
}

INSTANTIATE_TEST_SUITE_P(CardAndVoucher, OtherTenderCutShort,
                         ::testing::Combine(::testing::Values(OtherTender::kCard, OtherTender::kVoucher),
                                            ::testing::Values(CloseStep::kRowsWritten, CloseStep::kPostCommitted,
                                                              CloseStep::kBooked, CloseStep::kRenamed)));

}  // namespace
