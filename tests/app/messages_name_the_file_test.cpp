// A message about a file names the file that failed and what stands at its
// name. A NO SALE or a cancelled sale whose booking in media.mdb cannot be
// committed (a full disk) names media.mdb, not veldo.mdb, the connection's
// main file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/fresh_databases.h"
#include "tests/app/counter_program.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/sale_products.h"

namespace {

using counter_test::Program;
using counter_test::Ring;
using counter_test::Start;

class MessagesNameTheFile : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFreshDatabases(dir_.data());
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
    EXPECT_NE(said.find(dir_.data().Resolve("media.mdb").string() + ": "), std::string::npos) << said;
    EXPECT_EQ(said.find("veldo.mdb"), std::string::npos) << said;
    if (key.rings_first) program->form.CancelSale_Click();
    program.reset();
    (void)Start(dir_.data());
  }
}

}  // namespace
