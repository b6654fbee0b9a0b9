// The disk flushes of NO SALE and Cancel Sale, each all or nothing across a
// crash (sale/filed_transaction.h), counted once the till is warm: the
// counts docs/measured-figures.md states, and what each buys there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/form1.h"
#include "app/till.h"
#include "common/config_file.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/forms/dialog_constants.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"
#include "tests/key_calls/system_calls.h"

namespace {

// The flushes the figures file states for each key.
constexpr int kNoSaleFlushes = 8;
constexpr int kCancelSaleFlushes = 8;

class FiledTransactionFlushesTest : public testing::Test {
 protected:
  FiledTransactionFlushesTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    CreateFreshDatabases(dir.data());
    EXPECT_TRUE(AppendMissingConfigBlocks(dir.data()));
    till.OpenDatabases(TillDatabaseOptions());
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 2.0);
    products.SetField("ProductName", std::string("PRODUCT 2"));
    products.SetField("price1", basic::Variant(std::string("12.50")));
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("main_stk_item", 2.0);
    products.SetField("ratio2", std::int32_t{1});
    products.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 3;
    form.ResetSaleState(0);
    form.ResetSaleGrid();
    // The day's journal and SALE.OLD are there already, as after the day's first sale.
    dir.Write("JNL/5032026.TXT", "\"2\",\"PRODUCT 2\",1,12.5,3,0,0\r\n");
    dir.Write("SALE.OLD", "\"2\",\"PRODUCT 2\",1,12.5,3,0,0\r\n");
  }

  void RingUp() {
    form.info.SetText("2");
    std::int16_t item_ref = -3;
    form.RingUpItem(item_ref);
  }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{dir.data(), clock, TillServices{printers, spooler}};
  Form1 form{app, till};
};

TEST_F(FiledTransactionFlushesTest, NoSaleMakesItsFlushes) {
  form.Command9_Click();  // the first one warms the till
  for (int press = 0; press < 3; ++press) {
    // A sale closed between them: SALE.OLD holds it, not the last NO SALE.
    dir.Write("SALE.OLD", "\"2\",\"PRODUCT 2\",1,12.5,3,0,0\r\n");
    key_calls_test::StartCountingCalls();
    form.Command9_Click();
    const key_calls_test::CallCount counted = key_calls_test::StopCountingCalls();
    EXPECT_EQ(counted.flushes, kNoSaleFlushes) << "NO SALE " << press;
    // The record of its lines goes once they are written.
    EXPECT_TRUE(!dir.Exists("ASIDE") || std::filesystem::is_empty(dir.path("ASIDE"))) << "NO SALE " << press;
  }
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(dir.Read("SALE.OLD"), "\"-1\",\"NO SALE\",0,0,3,0,0\r\n");
}

TEST_F(FiledTransactionFlushesTest, CancelSaleMakesItsFlushes) {
  for (int sale = 0; sale < 3; ++sale) {
    RingUp();
    RingUp();
    dialogs.QueueAnswer(forms::vbYes);
    key_calls_test::StartCountingCalls();
    form.CancelSale_Click();
    const key_calls_test::CallCount counted = key_calls_test::StopCountingCalls();
    ASSERT_FALSE(dir.Exists("SALE.NEW")) << "sale " << sale;
    EXPECT_TRUE(!dir.Exists("ASIDE") || std::filesystem::is_empty(dir.path("ASIDE"))) << "sale " << sale;
    if (sale > 0) {
      EXPECT_EQ(counted.flushes, kCancelSaleFlushes) << "Cancel Sale " << sale;
    }
  }
}

}  // namespace
