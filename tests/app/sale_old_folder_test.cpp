// A folder standing at SALE.OLD's name while sales, a NO SALE and a
// cancelled sale are filed: each reaches the day journal once and in
// order, the next sale never goes in under an earlier one, and SALE.OLD
// holds the last of them once the folder is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/text_file.h"
#include "tests/app/counter_program.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/sale_products.h"

namespace {

using counter_test::Program;
using counter_test::Ring;
using counter_test::Start;
using counter_test::Typed;

// Counts every occurrence of `word`, overlaps included, because each search resumes one character
// past the last match: "AA" in "AAA" counts 2.
int Count(const std::string& text, const std::string& word) {
  int count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

// Joins every file under JNL in the directory iterator's order, which is unspecified; a file that
// cannot be read adds nothing.
std::string Journal(const common_test::TempDataDir& dir) {
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator(dir.data().root() / "JNL")) {
    text += files::ReadAll(entry.path()).value_or("");
  }
  return text;
}

// Each test starts from fresh database copies, media row 1 set up, product 101 (BURGER) added and
// a folder standing at SALE.OLD's name.
class FolderAtSaleOld : public ::testing::Test {
 protected:
  void SetUp() override {
    common_test::CopyOfFreshDatabases(dir_.data());
    // This program is destroyed when SetUp returns, so each test's Start opens the databases on
    // its own.
    Program program(dir_.data());
    program.till.veldo().Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
    sale_test::AddProduct(program.till.veldo(), 101, "BURGER", 45, 40, true, true, false);
    std::filesystem::create_directory(sale_old());
  }
  std::filesystem::path sale_old() const { return dir_.data().root() / "SALE.OLD"; }
  std::filesystem::path sale_new() const { return dir_.data().root() / "SALE.NEW"; }

  common_test::TempDataDir dir_;
};

// A sale, a NO SALE, a cancelled sale and a second sale, all while the folder stands; the BURGER
// total of 4 is 1 + 2 (the cancelled sale) + 1.
TEST_F(FolderAtSaleOld, EachTransactionReachesTheJournalOnce) {
  {
    std::unique_ptr<Program> program = Start(dir_.data());
    Ring(*program, "101");
    Typed(*program, "", &Form1::Cash_Click);
    ASSERT_FALSE(program->till.state.sale_active);
    program->form.Command9_Click();  // NO SALE
    EXPECT_FALSE(std::filesystem::exists(sale_new())) << "the next sale starts a file of its own";
    Ring(*program, "101");
    Ring(*program, "101");
    program->form.CancelSale_Click();
    EXPECT_FALSE(program->till.state.sale_active);
    EXPECT_FALSE(std::filesystem::exists(sale_new()));
    Ring(*program, "101");
    Typed(*program, "", &Form1::Cash_Click);
    EXPECT_FALSE(std::filesystem::exists(sale_new()));
  }
  (void)Start(dir_.data());  // the folder still there
  std::filesystem::remove(sale_old());
  (void)Start(dir_.data());
  (void)Start(dir_.data());

  const std::string journal = Journal(dir_);
  EXPECT_EQ(Count(journal, "BURGER"), 4) << journal;
  EXPECT_EQ(Count(journal, "NO SALE"), 1) << journal;
  EXPECT_EQ(Count(journal, "*** SALE CANCELLED ***"), 1) << journal;
  // Compares first occurrences, so the NO SALE precedes the cancel and the cancel precedes the
  // last BURGER.
  EXPECT_LT(journal.find("NO SALE"), journal.find("SALE CANCELLED")) << journal;
  EXPECT_LT(journal.find("SALE CANCELLED"), journal.rfind("BURGER")) << journal;
  const std::string old = files::ReadAll(sale_old()).value_or("");
  // SALE.OLD holds only the last sale: a single BURGER and no NO SALE.
  EXPECT_EQ(Count(old, "BURGER"), 1) << "the last sale: " << old;
  EXPECT_EQ(Count(old, "NO SALE"), 0) << old;
}

// NO SALE, then a sale left open when the program is destroyed; the next start must count the NO
// SALE once and reopen the sale.
TEST_F(FolderAtSaleOld, NoSaleIsCountedOnceAndTheNextSaleStartsAlone) {
  {
    std::unique_ptr<Program> program = Start(dir_.data());
    program->form.Command9_Click();
    Ring(*program, "101");
    const std::string open = files::ReadAll(sale_new()).value_or("");
    // The open sale's file must not carry the NO SALE line.
    EXPECT_EQ(Count(open, "NO SALE"), 0) << open;
  }
  std::unique_ptr<Program> program = Start(dir_.data());
  db::Recordset media = program->till.media().OpenRecordset("media");
  EXPECT_EQ(media.Field("NoSaleCount").ToLong(), 1);
  EXPECT_TRUE(program->till.state.sale_active) << "the sale rung after it is open, alone";
  EXPECT_EQ(Count(Journal(dir_), "NO SALE"), 1);
}

}  // namespace
