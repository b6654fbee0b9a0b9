// A SALE.NEW the till's user may write but not read (mode 0200) when CASH
// is pressed: the close writes
// nothing, books nothing and says what stands in the way; the sale stays on
// the screen, and once the file can be read the same key closes it once and
// the next sale is rung, with no start between. The till's user is played by
// a child that gives up root (tests/common/till_user.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/text_file.h"
#include "tests/app/counter_program.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/common/till_user.h"
#include "tests/tabs/sale_products.h"

namespace {

namespace fs = std::filesystem;
using counter_test::Program;
using counter_test::Ring;
using counter_test::Start;
using counter_test::Typed;

// The exact text expected as the one new dialog when CASH meets an unreadable SALE.NEW; it is
// compared whole.
constexpr const char* kRefused =
    "The sale cannot be closed: SALE.NEW cannot be read (SALE.NEW: permission denied)....the sale stays open";

class SaleFileUnreadAtClose : public ::testing::Test {
 protected:
  void SetUp() override {
    // Files owned by another user cannot be made without that ability, so the test is skipped
    // rather than failed.
    if (!common_test::CanMakeOtherUsersFiles()) GTEST_SKIP() << "the till's user and another are made by the superuser";
    common_test::CopyOfFreshDatabases(dir_.data());
    Program program(dir_.data());
    // The first media row gets VAT and a receipt printer, and product 101 is added, so that
    // ringing 101 writes BURGER into SALE.NEW.
    program.till.veldo().Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
    sale_test::AddProduct(program.till.veldo(), 101, "BURGER", 45, 40, true, true, false);
  }

  fs::path SaleNew() const { return dir_.data().root() / "SALE.NEW"; }
  std::string Read(const char* name) const { return files::ReadAll(dir_.data().root() / name).value_or(""); }

  static std::string CashInDrawer(Program& program) { return counter_test::CashInDrawer(program); }
  static std::size_t Count(const std::string& text, const std::string& word) { return counter_test::Count(text, word); }

  common_test::TempDataDir dir_;
};

TEST_F(SaleFileUnreadAtClose, TheCloseIsRefusedThenClosesOnceWithoutAStart) {
  { (void)Start(dir_.data()); }
  // Ownership of the directory above the data root goes to the till's user before any program runs
  // as that user.
  common_test::GiveToTillUser(dir_.data().root().parent_path());
  std::string cash_before;
  {
    std::unique_ptr<Program> program = Start(dir_.data());
    // The drawer total is read in a start of its own and kept as text to compare after each close.
    cash_before = CashInDrawer(*program);
  }
  // The child's return code names the step that failed; the message on the status check below
  // lists what each code means.
  const int status = common_test::AsTillUser([&] {
    std::unique_ptr<Program> program = Start(dir_.data());
    Ring(*program, "101");
    const std::string sale = files::ReadAll(SaleNew()).value_or("");
    if (sale.find("BURGER") == std::string::npos) return 1;
    // With owner_write alone, the till's user can still write SALE.NEW but can no longer read it.
    fs::permissions(SaleNew(), fs::perms::owner_write);
    // boxes counts the dialogs shown so far, so the refusal must add exactly one more.
    const std::size_t boxes = program->dialogs.Messages().size();
    Typed(*program, "50", &Form1::Cash_Click);
    const std::vector<std::string>& said = program->dialogs.Messages();
    if (said.size() != boxes + 1 || said.back() != kRefused) return 2;
    if (program->till.end_requested || !program->till.state.sale_active) return 3;
    if (CashInDrawer(*program) != cash_before) return 4;
    // Read permission is restored, and the file must be byte for byte what was rung before the
    // refused close.
    fs::permissions(SaleNew(), fs::perms::owner_read | fs::perms::owner_write);
    if (files::ReadAll(SaleNew()).value_or("") != sale) return 5;

    // The way clear: the same key closes the sale, and the next is rung.
    Typed(*program, "50", &Form1::Cash_Click);
    const std::vector<std::string>& then = program->dialogs.Messages();
    // Only dialogs after the refusal are searched, and none of them may name SALE.NEW.
    if (std::any_of(then.begin() + static_cast<std::ptrdiff_t>(boxes) + 1, then.end(),
                    [](const std::string& box) { return box.find("SALE.NEW") != std::string::npos; })) {
      return 6;
    }
    if (program->till.state.sale_active || CashInDrawer(*program) == cash_before) return 7;
    Ring(*program, "101");
    if (!program->till.state.sale_active || program->till.state.sale_item_count != 1) return 8;
    // end_requested set would mean the till asked to stop, which counts as a failure.
    return program->till.end_requested ? 9 : 0;
  });
  std::string cash_after;
  {
    std::unique_ptr<Program> program = Start(dir_.data());
    cash_after = CashInDrawer(*program);
  }
  // Read in the parent after the child has ended, the total must differ from before, since the
  // close was booked.
  EXPECT_NE(cash_after, cash_before);
  EXPECT_EQ(status, 0) << "1 not rung, 2 not refused as told, 3 the sale did not stay on screen, 4 booked, "
                          "5 SALE.NEW changed, 6 SALE.NEW named at the second close, 7 not booked, 8 the next sale not rung, "
                          "9 the till ended";
  const std::string journal = Read("JNL/5032026.TXT");
  EXPECT_EQ(Count(journal, "BURGER"), 1u) << journal;
  EXPECT_EQ(Count(journal, "CASH"), 1u) << journal;
  // A further start as the till's user must find the same drawer total, proving the start books
  // nothing again.
  const int again = common_test::AsTillUser([&] {
    std::unique_ptr<Program> program = Start(dir_.data());
    return CashInDrawer(*program) == cash_after ? 0 : 1;
  });
  EXPECT_EQ(again, 0) << "a start booked the close again";
  // SALE.NEW now holds only the sale rung after the close: one BURGER and no CASH line.
  const std::string sale_after = Read("SALE.NEW");
  EXPECT_EQ(Count(sale_after, "BURGER"), 1u) << "the sale rung after: " << sale_after;
  EXPECT_EQ(sale_after.find("CASH"), std::string::npos) << sale_after;
  EXPECT_EQ(Count(Read("JNL/5032026.TXT"), "BURGER"), 1u) << "a start filed the close again";
}

}  // namespace
