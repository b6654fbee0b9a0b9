// A cancelled sale, a NO SALE and a pay out filed while a part of the
// filing is refused: the database refuses the booking, at the key or at the
// next start, SALE.NEW cannot be removed, a pay out's file waits. Each case
// is small, and each fails when its one decision is left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/files/text_file.h"
#include "tests/app/counter_program.h"
#include "tests/app/file_call_faults.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/sale_products.h"

namespace {

using counter_test::Program;
using counter_test::Ring;
using counter_test::Start;
using counter_test::Typed;

constexpr const char* kRefuseWork =
    "CREATE TRIGGER media.refused BEFORE INSERT ON pending_work BEGIN SELECT RAISE(ABORT, 'disk full'); END";

class FilingRefused : public ::testing::Test {
 protected:
  void SetUp() override {
    common_test::CopyOfFreshDatabases(dir_.data());
    Program program(dir_.data());
    db::Database& veldo = program.till.veldo();
    veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer', Cash = 1000000 WHERE rowid = 1");
    sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
    sale_test::AddProduct(veldo, 103, "COKE", 12.5, 12.5, false, true, false);
  }
  std::string Read(const char* name) const { return files::ReadAll(dir_.data().root() / name).value_or("<none>"); }
  std::string Journal() const { return files::ReadAll(dir_.data().root() / "JNL/5032026.TXT").value_or(""); }
  bool Exists(const char* name) const { return std::filesystem::exists(dir_.data().root() / name); }
  static std::string LastMessage(const Program& program) {
    const std::vector<std::string> messages = program.dialogs.Messages();
    return messages.empty() ? "" : messages.back();
  }

  common_test::TempDataDir dir_;
};

// The cancelled sale's lines reach the journal with whole quantities, a
// half to the even neighbour: 2.5 X COKE is 2, 3.5 X COKE is 4.
TEST_F(FilingRefused, ACancelledSaleGoesToTheJournalInWholeQuantities) {
  {
    std::unique_ptr<Program> program = Start(dir_.data());
    Typed(*program, "2.5", &Form1::Command4_Click);
    Ring(*program, "103");
    Typed(*program, "3.5", &Form1::Command4_Click);
    Ring(*program, "103");
    EXPECT_TRUE(std::regex_search(Read("SALE.NEW"), std::regex("\"103\",\"2\\.5 +X +COKE\",2\\.5,0,")))
        << Read("SALE.NEW");
    program->form.CancelSale_Click();
    EXPECT_FALSE(program->till.state.sale_active);
  }
  // The quantity lines keep their words; only the quantity is whole.
  const std::string journal = Read("JNL/5032026.TXT");
  EXPECT_TRUE(std::regex_search(journal, std::regex("\"103\",\"2\\.5 +X +COKE\",2,0,"))) << journal;
  EXPECT_TRUE(std::regex_search(journal, std::regex("\"103\",\"3\\.5 +X +COKE\",4,0,"))) << journal;
  EXPECT_FALSE(std::regex_search(journal, std::regex("\",-?[0-9]*\\.[0-9]+,-?[.0-9]+,[0-9]+,[0-9]+,[0-9]+\r?\n")))
      << "no quantity with a fraction:\n" << journal;
  EXPECT_NE(journal.find("*** SALE CANCELLED ***"), std::string::npos) << journal;
}

// The booking refused at the key: the cancellation's three lines come off
// SALE.NEW again, the sale is open as it was, and nothing is filed.
TEST_F(FilingRefused, ACancellationWhoseBookingIsRefusedCutsItsLinesBack) {
  std::unique_ptr<Program> program = Start(dir_.data());
  Ring(*program, "101");
  Ring(*program, "103");
  const std::string open = Read("SALE.NEW");
  program->till.media().Execute(kRefuseWork);
  program->form.CancelSale_Click();
  const std::string said = LastMessage(*program);
  EXPECT_TRUE(said.starts_with("The sale could not be cancelled (") && said.ends_with("disk full (in INSERT INTO "
              "pending_work (kind, path, offset, content, before) VALUES (?, ?, ?, ?, ?))); it stays open")) << said;
  EXPECT_EQ(Read("SALE.NEW"), open);
  EXPECT_TRUE(program->till.state.sale_active);
  EXPECT_FALSE(program->till.end_requested);
  EXPECT_EQ(Journal().find("BURGER"), std::string::npos) << Journal();
}

// SALE.NEW holding a NO SALE or a cancellation whose booking the start
// cannot make either: it stays as it is for the next start, and no key
// puts a line into it meanwhile.
TEST_F(FilingRefused, ANoSaleTheStartCannotBookTakesNoLaterLine) {
  {
    std::unique_ptr<Program> program = Start(dir_.data());
    program->till.media().Execute(kRefuseWork);
    program->form.Command9_Click();
    EXPECT_TRUE(program->till.end_requested) << "the NO SALE could not be counted";
  }
  const std::string kept = Read("SALE.NEW");
  ASSERT_NE(kept.find("NO SALE"), std::string::npos) << kept;
  std::unique_ptr<Program> program = Start(dir_.data());
  EXPECT_NE(LastMessage(*program).find("A NO SALE the last run did not finish could not be booked"), std::string::npos)
      << LastMessage(*program);
  Ring(*program, "101");
  program->form.Command9_Click();
  EXPECT_EQ(Read("SALE.NEW"), kept);
  EXPECT_EQ(Journal().find("NO SALE"), std::string::npos) << Journal();
}

TEST_F(FilingRefused, ACancellationTheStartCannotBookTakesNoLaterLine) {
  {
    std::unique_ptr<Program> program = Start(dir_.data());
    Ring(*program, "101");
    Ring(*program, "103");
  }
  // The cancellation's lines written, then a kill before its commit.
  std::ofstream(dir_.data().root() / "SALE.NEW", std::ios::binary | std::ios::app)
      << "\"0\",\"Item Count\",0,0,0,0,0\r\n\"-1\",\"           *** SALE CANCELLED ***\",0,0,0,0,0\r\n"
         "\"-1\",\"#001  CLERK 1  2026/03/05  14:30:00\",0,0,0,0,0\r\n";
  Program(dir_.data()).till.media().Execute(kRefuseWork);
  const std::string kept = Read("SALE.NEW");
  ASSERT_NE(kept.find("*** SALE CANCELLED ***"), std::string::npos) << kept;
  std::unique_ptr<Program> program = Start(dir_.data());
  EXPECT_NE(LastMessage(*program).find("A cancelled sale the last run did not finish could not be booked"),
            std::string::npos)
      << LastMessage(*program);
  Ring(*program, "101");
  Typed(*program, "", &Form1::Cash_Click);
  EXPECT_EQ(Read("SALE.NEW"), kept);
  EXPECT_EQ(Journal().find("BURGER"), std::string::npos) << Journal();
}

// Filed and booked, but SALE.NEW will not go: the counter stops, since the
// next line would go in behind the filed transaction; the start finishes it.
TEST_F(FilingRefused, SaleNewThatCannotBeRemovedAfterACancellationStopsTheCounter) {
  {
    std::unique_ptr<Program> program = Start(dir_.data());
    Ring(*program, "101");
    // Its lines go in and are booked: the refusal is the removal's alone.
    program->till.media().AfterEachCommit(
        [] { app_test::ArmFileCallFaultOn("SALE.NEW", app_test::FileCallFault::kFail); });
    program->form.CancelSale_Click();
    (void)app_test::DisarmFileCallFault();
    EXPECT_TRUE(program->till.end_requested);
    EXPECT_NE(LastMessage(*program).find("The sale is cancelled, but the sale file SALE.NEW could not be removed"),
              std::string::npos)
        << LastMessage(*program);
  }
  (void)Start(dir_.data());
  EXPECT_FALSE(Exists("SALE.NEW"));
  const std::string journal = Read("JNL/5032026.TXT");
  EXPECT_NE(journal.find("*** SALE CANCELLED ***"), std::string::npos) << journal;
  EXPECT_EQ(journal.find("*** SALE CANCELLED ***"), journal.rfind("*** SALE CANCELLED ***")) << journal;
}

// A pay out whose paid-out file could not take its line (a folder at its
// name) owes it; a second pay out once the way is clear writes its line
// behind the first one's, never before it.
TEST_F(FilingRefused, ASecondPayOutsLineGoesBehindTheFirstOneWaiting) {
  const std::filesystem::path paid_out = dir_.data().root() / "reports" / "PO532026.txt";
  std::filesystem::create_directories(paid_out);
  std::unique_ptr<Program> program = Start(dir_.data());
  const auto pay_out = [&program](const char* amount, const char* reason) {
    program->form.PO_Click();
    program->form.info.SetText(amount);
    program->form.PO_Click();
    program->form.Text1.SetText(reason);
    program->form.CompletePayOut();
  };
  pay_out("12.5", "MILK");
  EXPECT_FALSE(program->till.end_requested);
  std::filesystem::remove(paid_out);
  pay_out("7", "BREAD");
  EXPECT_FALSE(program->till.end_requested);
  program.reset();
  (void)Start(dir_.data());
  const std::string lines = Read("reports/PO532026.txt");
  const std::size_t milk = lines.find("MILK"), bread = lines.find("BREAD");
  ASSERT_NE(milk, std::string::npos) << lines;
  EXPECT_LT(milk, bread) << lines;
  EXPECT_EQ(milk, lines.rfind("MILK")) << lines;
  EXPECT_EQ(bread, lines.rfind("BREAD")) << lines;
}

}  // namespace
