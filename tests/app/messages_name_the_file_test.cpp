// A message about a file names the file that failed and what stands at its
// name. A NO SALE or a cancelled sale whose booking in media.mdb cannot be
// committed (a full disk) names media.mdb, not veldo.mdb, the connection's
// main file. A file planted at SALE.NEW between sales that does not read as
// a sale takes no line: the item is refused naming it, and the till goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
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

class MessagesNameTheFile : public ::testing::Test {
 protected:
  void SetUp() override {
    common_test::CopyOfFreshDatabases(dir_.data());
    Program program(dir_.data());
    program.till.veldo().Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
    sale_test::AddProduct(program.till.veldo(), 101, "BURGER", 45, 40, true, true, false);
  }

  common_test::TempDataDir dir_;
};

struct FiledKey {
  const char* name;
  bool rings_first;
  void (Form1::*key)();
};

TEST_F(MessagesNameTheFile, AFiledTransactionsFailedCommitNamesMediaMdb) {
  const FiledKey keys[] = {{"NO SALE", false, &Form1::Command9_Click}, {"Cancel Sale", true, &Form1::CancelSale_Click}};
  for (const FiledKey& key : keys) {
    SCOPED_TRACE(key.name);
    std::unique_ptr<Program> program = Start(dir_.data());
    if (key.rings_first) Ring(*program, "101");
    program->dialogs.ClearRecords();
    program->till.media().FailNextCommit("pending_work", db::Database::RowWrite::kAdd);
    (program->form.*key.key)();
    std::string said;
    for (const std::string& message : program->dialogs.Messages()) {
      if (message.find("could not") != std::string::npos) said = message;
    }
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.find("media.mdb: "), std::string::npos) << said;
    EXPECT_EQ(said.find("veldo.mdb"), std::string::npos) << said;
    if (key.rings_first) program->form.CancelSale_Click();
    program.reset();
    (void)Start(dir_.data());
  }
}

// Whatever else is planted at SALE.NEW between sales: the next item is
// refused, naming SALE.NEW and what stands there, the file is left as it
// is, and once it is gone the till sells and closes as before.
TEST_F(MessagesNameTheFile, AFilePlantedAtSaleNewBetweenSalesStopsNoSale) {
  const std::string kRefused =
      "The sale file SALE.NEW could not be written (SALE.NEW: a file the till cannot read as a sale stands at its "
      "name)....Item not rung up";
  for (const char* planted : {"not the till's\r\n", "garbage without a line end",
                              "\"101\",\"BURGER\",1,45,1,0,0\r\nnot the till's\r\n"}) {
    SCOPED_TRACE(planted);
    std::unique_ptr<Program> program = Start(dir_.data());
    Ring(*program, "101");
    Typed(*program, "", &Form1::Cash_Click);
    ASSERT_FALSE(program->till.state.sale_active);
    const std::filesystem::path sale_new = dir_.data().root() / "SALE.NEW";
    ASSERT_FALSE(std::filesystem::exists(sale_new));
    std::ofstream(sale_new, std::ios::binary) << planted;
    program->dialogs.ClearRecords();
    Ring(*program, "101");
    EXPECT_EQ(program->dialogs.Messages(), std::vector<std::string>{kRefused});
    EXPECT_EQ(files::ReadAll(sale_new), std::string(planted));
    EXPECT_EQ(program->till.state.balance_due, basic::Currency());
    std::filesystem::remove(sale_new);
    program->dialogs.ClearRecords();
    Ring(*program, "101");
    Typed(*program, "", &Form1::Cash_Click);
    for (const std::string& message : program->dialogs.Messages()) {
      EXPECT_EQ(message.find("SALE.NEW"), std::string::npos) << message;
    }
    EXPECT_FALSE(program->till.state.sale_active);
    EXPECT_FALSE(std::filesystem::exists(sale_new));
  }
}

}  // namespace
