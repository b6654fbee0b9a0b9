// Money a key books at once on an open sale (a part payment of each kind, a
// voucher with or without its reference, a tip, an account's part payment
// or tip) stands once, whatever comes between it and the close: the
// program ended and started again, a park refused or an account saved and
// reopened, or the program killed before any file call or after any commit
// of the key that follows. Each way closes to what the close at the counter
// books and writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/sale_file_check.h"
#include "common/database_files.h"
#include "common/media_tables.h"
#include "platform/files/text_file.h"
#include "tests/app/file_call_faults.h"
#include "tests/app/killed_key.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/closed_sale_books.h"
#include "tests/tabs/sale_products.h"

namespace {

// Yes to every question, OK to every message; the voucher's reference where
// one is asked (a cancelled box without one).
class TenderingHost : public forms::ScriptedDialogHost {
 public:
  int ShowMessageBox(const forms::MessageBoxRequest& request) override {
    if (Unused() == 0) QueueAnswer((request.buttons & 7) == forms::vbYesNo ? forms::vbYes : forms::vbOK);
    return ScriptedDialogHost::ShowMessageBox(request);
  }
  std::optional<std::string> ShowInputBox(const forms::InputBoxRequest& request) override {
    if (Unused() == 0) {
      if (reference.empty()) {
        QueueInputCancel();
      } else {
        QueueInput(reference);
      }
    }
    return ScriptedDialogHost::ShowInputBox(request);
  }
  std::string reference;
};

struct Program {
  Program(const files::DataDirectory& data, basic::TestClock& clock)
      : app(clock, dialogs, "orvex"), till(data, clock, TillServices{printers, spooler}), form(app, till) {
    till.OpenDatabases(TillDatabaseOptions());
  }
  TenderingHost dialogs;
  forms::Application app;
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  Till till;
  Form1 form;
};

// One start as the agreement's acceptance makes it (an account's open sale
// set aside first), clerk 1 on.
std::unique_ptr<Program> Start(const files::DataDirectory& data, basic::TestClock& clock) {
  auto program = std::make_unique<Program>(data, clock);
  (void)SetAsideUnusableSaleFile(program->till);
  program->form.Show();
  program->till.state.clerk_logged_on = true;
  program->till.state.clerk_number = 1;
  return program;
}

void Typed(Program& program, const char* amount, void (Form1::*key)()) {
  program.form.info.SetText(amount);
  (program.form.*key)();
}

struct Tender {
  const char* name;
  bool account;        // on account 5, billed and owing 54.15; else on a sale of BURGER 45
  const char* config;  // CONFIG.INI
  const char* reference;
  bool settles;  // the next key settles the account in cash rather than saving it
  std::function<void(Program&)> press;
};

const Tender kTenders[] = {
    {"CASH 20", false, "", "", false, [](Program& p) { Typed(p, "20", &Form1::Cash_Click); }},
    {"CARD 20", false, "", "", false, [](Program& p) { Typed(p, "20", &Form1::CreditCard_Click); }},
    {"EFT 20", false, "", "", false, [](Program& p) { Typed(p, "20", &Form1::EFT_Click); }},
    {"VOUCHER of R5.00 by its reference", false, "", "$%0305500", false,
     [](Program& p) { Typed(p, "", &Form1::Voucher_Click); }},
    {"VOUCHER 5 without a reference", false, "VOUCHER_TITLE=DEFAULT\r\n", "", false,
     [](Program& p) { Typed(p, "5", &Form1::Voucher_Click); }},
    {"TIP 2", false, "", "", false, [](Program& p) { Typed(p, "2", &Form1::tip_Click); }},
    {"account CASH 20", true, "", "", false, [](Program& p) { Typed(p, "20", &Form1::Cash_Click); }},
    {"account VOUCHER of R5.00", true, "", "$%0305500", false, [](Program& p) { Typed(p, "", &Form1::Voucher_Click); }},
    {"account TIP 5", true, "", "", true, [](Program& p) { Typed(p, "5", &Form1::tip_Click); }},
};

void BuildShop(const common_test::TempDataDir& dir, const Tender& tender) {
  common_test::CopyOfFreshDatabases(dir.data());
  basic::TestClock clock = close_test::SaleClock();
  Program program(dir.data(), clock);
  db::Database& veldo = program.till.veldo();
  veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
  sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
  veldo.Execute("UPDATE Tabs SET active = -1, bill_prnt = -1, Tab_Total = 541500, cust_name = 'ANNA' WHERE ID = 5");
  veldo.Execute("UPDATE Flags SET TABS = -1");
  dir.Write("CONFIG.INI", tender.config);
}

void ReopenAccount(Program& program) {
  program.form.Command14_Click();  // OPEN TAB
  program.form.Command1_Click(4);  // account 5
}

// The sale opened (BURGER rung, or account 5 reopened) and the tender
// pressed: its money is booked.
void OpenAndTender(Program& program, const Tender& tender) {
  program.dialogs.reference = tender.reference;
  if (tender.account) {
    ReopenAccount(program);
  } else {
    program.form.info.SetText("101");
    std::int16_t ref = -3;
    program.form.RingUpItem(ref);
  }
  ASSERT_TRUE(program.till.state.sale_active) << tender.name;
  tender.press(program);
  ASSERT_TRUE(program.till.state.sale_active) << tender.name << " leaves the sale open";
  ASSERT_TRUE(program.form.SaleSoFarNow().tendered) << tender.name << " is taken";
}

// The key after the tender: the rest in cash, or the account saved (one
// with a tip is settled in cash, as it must be).
void Close(Program& program, const Tender& tender) {
  if (program.till.state.tab_open && !tender.settles) {
    program.form.Command27_Click();  // SAVE TAB
  } else {
    Typed(program, "", &Form1::Cash_Click);
  }
  ASSERT_FALSE(program.till.state.sale_active) << "closed";
}

// The takings, tips, clerk's totals and account 5's balance.
std::string Money(Program& program) {
  std::ostringstream out;
  db::Recordset media = program.till.media().OpenRecordset("media");
  for (const char* field : {"Cash", "credit_card", "EFT", "other_media", "media_1", "tip", "tab_payment"}) {
    out << field << "=" << media.Field(field).ToString() << "\n";
  }
  db::Recordset clerks = program.till.media().OpenRecordset("clerk");
  clerks.FindFirst("clerknum", db::CompareOp::Equal, basic::Variant(std::int32_t{1}));
  out << "clerk_total=" << clerks.Field("clerk_total").ToString() << " clerk tip=" << clerks.Field("tip").ToString()
      << "\n";
  db::Recordset tabs = program.till.veldo().OpenRecordset("Tabs");
  tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(std::int32_t{5}));
  out << "Tab_Total=" << tabs.Field("Tab_Total").ToString() << "\n";
  return out.str();
}

// What the close left: for a sale every row of both databases and every
// file; for an account, whose open visit a start sets aside, its money.
std::string Books(Program& program, const common_test::TempDataDir& dir, const Tender& tender) {
  if (tender.account) return Money(program);
  return sale_test::DatabasesText(program.till.media(), {}) +
         sale_test::FilesText(dir.data().root(), {"log/", "SALE.LVL", "DBCLOSED.DAT"});
}

// The program started again on `dir` and the sale, if the start left it
// open, closed; an account the start set aside is reopened and closed as
// at the counter: what that left.
std::string ClosedAfterStart(const common_test::TempDataDir& dir, const Tender& tender) {
  basic::TestClock clock = close_test::SaleClock();
  std::unique_ptr<Program> program = Start(dir.data(), clock);
  if (tender.account && !program->till.state.sale_active) ReopenAccount(*program);
  if (program->till.state.sale_active) Close(*program, tender);
  return Books(*program, dir, tender);
}

class BookedAtKey : public ::testing::TestWithParam<Tender> {
 protected:
  void SetUp() override {
    BuildShop(shop_, GetParam());
    common_test::TempDataDir counter;
    Copy(shop_, counter);
    basic::TestClock clock = close_test::SaleClock();
    std::unique_ptr<Program> program = Start(counter.data(), clock);
    OpenAndTender(*program, GetParam());
    Close(*program, GetParam());
    at_counter_ = Books(*program, counter, GetParam());
  }
  static void Copy(const common_test::TempDataDir& from, const common_test::TempDataDir& to) {
    std::filesystem::copy(from.data().root(), to.data().root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  // A copy of the shop with the tender taken in a program that then ended.
  void Tendered(const common_test::TempDataDir& dir, const std::function<void(Program&)>& after) {
    Copy(shop_, dir);
    basic::TestClock clock = close_test::SaleClock();
    std::unique_ptr<Program> program = Start(dir.data(), clock);
    OpenAndTender(*program, GetParam());
    after(*program);
  }
  // A child tenders, then is killed at kill point `at` of the next key (a
  // file call or a commit); false when the key ran through it.
  bool KilledInTheNextKey(const common_test::TempDataDir& dir, int at, bool at_commit) {
    Copy(shop_, dir);
    std::unique_ptr<Program> program;
    basic::TestClock clock = close_test::SaleClock();
    return app_test::KilledInKey(
        at, at_commit,
        [&]() -> Till& {
          program = Start(dir.data(), clock);
          OpenAndTender(*program, GetParam());
          return program->till;
        },
        [&] { Close(*program, GetParam()); });
  }
  void KillAtEachPoint(bool at_commit) {
    int at = 1;
    for (;; ++at) {
      common_test::TempDataDir dir;
      if (!KilledInTheNextKey(dir, at, at_commit)) break;
      EXPECT_EQ(ClosedAfterStart(dir, GetParam()), at_counter_)
          << "killed at " << (at_commit ? "commit " : "file call ") << at;
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(at, at_commit ? 1 : 3) << "the next key was killed somewhere";
  }

  common_test::TempDataDir shop_;
  std::string at_counter_;
};

TEST_P(BookedAtKey, ARestartBooksNothingAgain) {
  common_test::TempDataDir dir;
  Tendered(dir, [](Program&) {});
  EXPECT_EQ(ClosedAfterStart(dir, GetParam()), at_counter_);
}

// A sale money was taken on is not parked; an account is saved and
// reopened as its recall.
TEST_P(BookedAtKey, ARecallBooksNothingAgain) {
  common_test::TempDataDir dir;
  Tendered(dir, [&](Program& program) {
    if (GetParam().account) {
      program.form.Command27_Click();  // SAVE TAB
      ReopenAccount(program);
      ASSERT_TRUE(program.till.state.sale_active) << "reopened";
    } else {
      program.form.Frame5.SetVisible(true);
      program.form.Text5.SetText("");
      program.form.storage_Click();
      ASSERT_TRUE(program.till.state.sale_active) << "a tendered sale is not parked";
    }
    Close(program, GetParam());
    EXPECT_EQ(Books(program, dir, GetParam()), at_counter_);
  });
}

// The key's commit is left to the next flush: the power cut after it, the
// disk holds its lines (flushed first) and media.mdb with its log as they
// stood before the key. The start books the lines once.
TEST_P(BookedAtKey, APowerCutBeforeTheKeysCommitReachedTheDiskBooksItsLinesOnce) {
  common_test::TempDataDir dir;
  Copy(shop_, dir);
  basic::TestClock clock = close_test::SaleClock();
  std::unique_ptr<Program> program = Start(dir.data(), clock);
  const Tender& tender = GetParam();
  // The sale opened, then the tender pressed (OpenAndTender opens it again
  // where it is open already).
  program->dialogs.reference = tender.reference;
  if (tender.account) {
    ReopenAccount(*program);
  } else {
    program->form.info.SetText("101");
    std::int16_t ref = -3;
    program->form.RingUpItem(ref);
  }
  ASSERT_TRUE(program->till.state.sale_active);
  const std::filesystem::path media = MediaDatabasePath(dir.data());
  const std::filesystem::path log = media.string() + "-wal";
  const std::optional<std::string> media_before = files::ReadAll(media);
  const std::optional<std::string> log_before = files::ReadAll(log);
  ASSERT_TRUE(media_before && log_before) << "media.mdb keeps a log";
  tender.press(*program);
  ASSERT_TRUE(program->form.SaleSoFarNow().tendered) << tender.name << " is taken";
  // What the disk holds after the cut: every file as the kernel has it (the
  // program is not ended), but media.mdb's log without the key's commit.
  ASSERT_EQ(files::ReadAll(media), media_before) << "the key's commit stayed in the log";
  const std::optional<std::string> log_after = files::ReadAll(log);
  ASSERT_TRUE(log_after && log_after->size() > log_before->size() && log_after->starts_with(*log_before))
      << "the key's commit was appended to the log";
  common_test::TempDataDir cut;
  Copy(dir, cut);
  cut.Write(std::filesystem::relative(log, dir.data().root()).string(), *log_before);
  EXPECT_EQ(ClosedAfterStart(cut, tender), at_counter_);
}

TEST_P(BookedAtKey, AKillBeforeAnyFileCallOfTheNextKeyBooksNothingAgain) { KillAtEachPoint(false); }

TEST_P(BookedAtKey, AKillAfterAnyCommitOfTheNextKeyBooksNothingAgain) { KillAtEachPoint(true); }

INSTANTIATE_TEST_SUITE_P(EachTender, BookedAtKey, ::testing::ValuesIn(kTenders),
                         [](const ::testing::TestParamInfo<Tender>& param_info) {
                           std::string name;
                           for (const char* c = param_info.param.name; *c != 0; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
                           }
                           return name;
                         });

// A record an older key wrote for a voucher holds its reference line with
// its pair: it still stands for the pair, so the start books it no more.
// A VOID's commit goes to the next flush as a tender's does: the power cut
// before it reached the disk, the start books the VOID's lines once, and
// the close books what it books at the counter.
TEST(BookedAtKeyRecords, APowerCutBeforeAVoidsCommitReachedTheDiskBooksItsLinesOnce) {
  const Tender& cash = kTenders[0];
  common_test::TempDataDir shop;
  BuildShop(shop, cash);
  const auto copy_of = [](const common_test::TempDataDir& from, const common_test::TempDataDir& to) {
    std::filesystem::copy(from.data().root(), to.data().root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  };
  const auto ring = [](Program& program, const char* code) {
    program.form.info.SetText(code);
    std::int16_t ref = -3;
    program.form.RingUpItem(ref);
  };
  const auto voided = [&](Program& program) {
    program.form.Command6_Click();
    ring(program, "101");
  };
  common_test::TempDataDir counter;
  copy_of(shop, counter);
  basic::TestClock clock = close_test::SaleClock();
  std::string at_counter;
  {
    std::unique_ptr<Program> program = Start(counter.data(), clock);
    ring(*program, "101");
    ring(*program, "101");
    voided(*program);
    Close(*program, cash);
    at_counter = Books(*program, counter, cash);
  }
  common_test::TempDataDir dir;
  copy_of(shop, dir);
  std::unique_ptr<Program> program = Start(dir.data(), clock);
  ring(*program, "101");
  ring(*program, "101");
  const std::filesystem::path media = MediaDatabasePath(dir.data());
  const std::filesystem::path log = media.string() + "-wal";
  const std::optional<std::string> media_before = files::ReadAll(media);
  const std::optional<std::string> log_before = files::ReadAll(log);
  ASSERT_TRUE(media_before && log_before) << "media.mdb keeps a log";
  voided(*program);
  ASSERT_NE(dir.Read("SALE.NEW").find("\"-1\",\"VOID\""), std::string::npos);
  ASSERT_EQ(files::ReadAll(media), media_before) << "the VOID's commit stayed in the log";
  const std::optional<std::string> log_after = files::ReadAll(log);
  ASSERT_TRUE(log_after && log_after->size() > log_before->size() && log_after->starts_with(*log_before));
  common_test::TempDataDir cut;
  copy_of(dir, cut);
  cut.Write(std::filesystem::relative(log, dir.data().root()).string(), *log_before);
  EXPECT_EQ(ClosedAfterStart(cut, cash), at_counter);
}

// The close after a VOID, a REFUND or a part payment stopped after each
// step before media.mdb's commit (once veldo.mdb's part of it committed
// among them), and the power cut then: media.mdb's log without the key's
// commit (nothing of the close flushed it yet), veldo.mdb and SALE.NEW as
// the close left them. The start books the key's lines once and completes
// the close.
TEST(BookedAtKeyRecords, APowerCutInTheCloseAfterAKeyThatBooksAtOnceBooksItsLinesOnce) {
  const Tender& cash = kTenders[0];
  common_test::TempDataDir shop;
  BuildShop(shop, cash);
  const auto copy_of = [](const common_test::TempDataDir& from, const common_test::TempDataDir& to) {
    std::filesystem::copy(from.data().root(), to.data().root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  };
  const auto ring = [](Form1& form, const char* code) {
    form.info.SetText(code);
    std::int16_t ref = -3;
    form.RingUpItem(ref);
  };
  struct Key {
    const char* name;
    const char* line;  // a line of SALE.NEW the key writes
    std::function<void(Form1&)> press;
  };
  const Key keys[] = {
      {"VOID", "\"VOID\"", [&](Form1& form) { form.Command6_Click(); ring(form, "101"); }},
      {"REFUND", "\"REFUND\"", [&](Form1& form) { form.Refund1_Click(); ring(form, "101"); }},
      {"a part payment in cash", "\"STILL DUE\"", [](Form1& form) { form.info.SetText("20"); form.Cash_Click(); }},
  };
  for (const Key& key : keys) {
    SCOPED_TRACE(key.name);
    basic::TestClock clock = close_test::SaleClock();
    std::string at_counter;
    {
      common_test::TempDataDir counter;
      copy_of(shop, counter);
      std::unique_ptr<Program> program = Start(counter.data(), clock);
      ring(program->form, "101");
      ring(program->form, "101");
      key.press(program->form);
      Close(*program, cash);
      at_counter = Books(*program, counter, cash);
    }
    for (const CloseStep step : {CloseStep::kRowsWritten, CloseStep::kPosted, CloseStep::kPostCommitted,
                                 CloseStep::kBookingsWritten}) {
      SCOPED_TRACE(static_cast<int>(step));
      common_test::TempDataDir dir;
      copy_of(shop, dir);
      // The program as Start makes it, with a close that stops after a step.
      struct StoppingProgram {
        StoppingProgram(const files::DataDirectory& data, basic::TestClock& clock)
            : app(clock, dialogs, "orvex"), till(data, clock, TillServices{printers, spooler}), form(app, till) {
          till.OpenDatabases(TillDatabaseOptions());
        }
        TenderingHost dialogs;
        forms::Application app;
        print::TestPrinterBackend printers{{"Receipt Printer"}};
        print::RecordingSpooler spooler;
        Till till;
        close_test::InterruptedForm form;
      };
      StoppingProgram program(dir.data(), clock);
      (void)SetAsideUnusableSaleFile(program.till);
      program.form.Show();
      program.till.state.clerk_logged_on = true;
      program.till.state.clerk_number = 1;
      ring(program.form, "101");
      ring(program.form, "101");
      const std::filesystem::path media = MediaDatabasePath(dir.data());
      const std::filesystem::path log = media.string() + "-wal";
      const std::optional<std::string> media_before = files::ReadAll(media);
      const std::optional<std::string> log_before = files::ReadAll(log);
      ASSERT_TRUE(media_before && log_before) << "media.mdb keeps a log";
      key.press(program.form);
      ASSERT_NE(dir.Read("SALE.NEW").find(key.line),
                std::string::npos);
      const std::optional<std::string> log_after_void = files::ReadAll(log);
      program.form.stop_after = step;
      program.form.info.SetText("");
      EXPECT_THROW(program.form.Cash_Click(), close_test::CutShort);
      ASSERT_EQ(files::ReadAll(media), media_before) << "nothing written back into media.mdb";
      ASSERT_EQ(files::ReadAll(log), log_after_void) << "the close wrote nothing into media.mdb's log yet";
      ASSERT_TRUE(log_after_void && log_after_void->size() > log_before->size() &&
                  log_after_void->starts_with(*log_before));
      common_test::TempDataDir cut;
      copy_of(dir, cut);
      cut.Write(std::filesystem::relative(log, dir.data().root()).string(), *log_before);
      EXPECT_EQ(ClosedAfterStart(cut, cash), at_counter);
  }  }
}

TEST(BookedAtKeyRecords, AVouchersRecordHoldingItsReferenceLineStandsForItsPair) {
  common_test::TempDataDir dir;
  BuildShop(dir, kTenders[3]);
  const std::string sale = common_test::CrLf({"\"101\",\"BURGER\",1,45,1,0,0", "\"0\",\"VAT\",0,5.53,1,0,0",
                                              "\"0\",\"ITEMS\",0,1,1,0,0"});
  const std::string rows = common_test::CrLf({"\"-1\",\"VOUCHER REF:   5.00\",0,0,1,0,0",
                                              "\"0\",\"VOUCHER\",0,5,1,0,0", "\"0\",\"STILL DUE\",0,40,1,0,0"});
  dir.Write("SALE.NEW", sale + rows);
  {
    basic::TestClock clock = close_test::SaleClock();
    Program program(dir.data(), clock);
    program.till.media().Execute("UPDATE media SET other_media = 50000");
    program.till.media().Execute("UPDATE clerk SET clerk_total = 50000 WHERE clerknum = 1");
    program.till.media().Execute("INSERT INTO " + std::string(kBookedRowsTable) + " (end_offset, row_lines) VALUES (?, ?)",
                                 {basic::Variant(static_cast<double>(sale.size() + rows.size())), basic::Variant(rows)});
  }
  basic::TestClock clock = close_test::SaleClock();
  std::unique_ptr<Program> program = Start(dir.data(), clock);
  ASSERT_TRUE(program->till.state.sale_active);
  EXPECT_EQ(Money(*program),
            "Cash=0\ncredit_card=0\nEFT=0\nother_media=5\nmedia_1=0\ntip=0\ntab_payment=0\n"
            "clerk_total=5 clerk tip=0\nTab_Total=54.15\n");
}

// A sale the start sets aside for values no sale can hold takes its rows'
// records with it: the next sale's file starts again at its first byte,
// and the same rows there, written but not booked when the program was
// killed, would otherwise be taken for booked.
TEST(BookedAtKeyRecords, ASaleSetAsideAtTheStartLeavesNoRecordForTheNextSale) {
  common_test::TempDataDir dir;
  BuildShop(dir, kTenders[0]);
  const std::string sale = common_test::CrLf({"\"101\",\"BURGER\",1,45,1,0,0", "\"0\",\"VAT\",0,5.53,1,0,0",
                                              "\"0\",\"ITEMS\",0,1,1,0,0"});
  const std::string rows = common_test::CrLf({"\"0\",\"CASH\",0,20,1,0,0", "\"0\",\"STILL DUE\",0,25,1,0,0"});
  const std::string out_of_range = common_test::CrLf(
      {"\"101\",\"BURGER\",1,900000000000000,1,0,0", "\"101\",\"BURGER\",1,900000000000000,1,0,0"});
  dir.Write("SALE.NEW", sale + rows + out_of_range);
  {
    basic::TestClock clock = close_test::SaleClock();
    Program program(dir.data(), clock);
    program.till.media().Execute("INSERT INTO " + std::string(kBookedRowsTable) + " (end_offset, row_lines) VALUES (?, ?)",
                                 {basic::Variant(static_cast<double>(sale.size() + rows.size())), basic::Variant(rows)});
  }
  basic::TestClock clock = close_test::SaleClock();
  std::unique_ptr<Program> program = Start(dir.data(), clock);
  ASSERT_FALSE(program->till.state.sale_active);
  ASSERT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_FALSE(program->till.media().AnyRow(kBookedRowsTable, "1"));
}

}  // namespace
