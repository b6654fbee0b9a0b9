// What a cash close costs in folder listings once the till is warm: none.
// Whether a close set aside still waits is known from media.mdb's kept work,
// so the close lists no folder to find one, nor to number its receipt. The
// same on the demo shop's data directory with the working folders the start
// makes (OUT among them), by cash and by card: a till that reports no stock
// moves does not look for their file in OUT.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/form1.h"
#include "app/till.h"
#include "app/working_folders.h"
#include "common/config_file.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "platform/basic/clock.h"
#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"
#include "tests/key_calls/system_calls.h"
#include "tools/orvex-demo-data/demo_data.h"

namespace {

class CloseCallsTest : public testing::Test {
 protected:
  CloseCallsTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    CreateFreshDatabases(dir.data());
    EXPECT_TRUE(AppendMissingConfigBlocks(dir.data()));
    till.OpenDatabases(TillDatabaseOptions());  // as the running till holds them
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 2.0);
    products.SetField("ProductName", std::string("PRODUCT 2"));
    products.SetField("price1", basic::Variant(std::string("12.50")));
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("main_stk_item", 2.0);
    products.SetField("ratio2", std::int32_t{1});
    products.SetField("soh", 100.0f);
    products.SetField("group_number", std::int16_t{1});
    products.SetField("groupb_num", std::int16_t{1});
    products.Update();
    // CONFIG.INI as a running till meets it: not read again at every question.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 3;
    form.ResetSaleState(0);
    form.ResetSaleGrid();
  }

  void RingUpAndClose() {
    form.info.SetText("2");
    std::int16_t item_ref = -3;
    form.RingUpItem(item_ref);
    form.TenderCash(basic::Currency::FromInt(20));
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

TEST_F(CloseCallsTest, ACashCloseListsNoFolder) {
  RingUpAndClose();  // the first close makes the day's folders and files
  for (int close = 2; close <= 4; ++close) {
    form.info.SetText("2");
    std::int16_t item_ref = -3;
    form.RingUpItem(item_ref);
    key_calls_test::StartCountingCalls();
    form.TenderCash(basic::Currency::FromInt(20));
    const key_calls_test::CallCount counted = key_calls_test::StopCountingCalls();
    EXPECT_EQ(counted.folder_reads, 0) << "close " << close;
  }
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(dir.Exists("RECEIPT/4.txt")) << "each close filed";
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
}

// The demo shop as scripts/run.sh makes it, with the working folders the
// till's start makes, and its manager logged on.
class DemoCloseCallsTest : public testing::Test {
 protected:
  DemoCloseCallsTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    demo::MakeDemoDataDirectory(dir.data());
    EXPECT_TRUE(EnsureWorkingFolders(dir.data()).empty());
    EXPECT_TRUE(EnsureReceiptNumberFile(dir.data()));
    EXPECT_TRUE(AppendMissingConfigBlocks(dir.data()));
    till.OpenDatabases(TillDatabaseOptions());
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
    form.ResetSaleState(0);
    form.ResetSaleGrid();
  }

  void RingUp() {
    form.info.SetText("2");
    std::int16_t item_ref = -3;
    form.RingUpItem(item_ref);
  }

  // Cash, or the card for the whole sale (its question answered yes).
  void Close(bool by_card) {
    if (!by_card) {
      form.TenderCash(basic::Currency::FromInt(50));
      return;
    }
    form.info.SetText("");
    dialogs.QueueAnswer(forms::vbYes);
    form.CreditCard_Click();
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

TEST_F(DemoCloseCallsTest, ACashOrCardCloseOnTheDemoShopListsNoFolder) {
  ASSERT_TRUE(dir.Exists("OUT"));
  RingUp();
  Close(false);  // the first close makes the day's files
  int closes = 1;
  for (const bool by_card : {false, true, false, true}) {
    RingUp();
    key_calls_test::StartCountingCalls();
    Close(by_card);
    const key_calls_test::CallCount counted = key_calls_test::StopCountingCalls();
    ++closes;
    EXPECT_EQ(counted.folder_reads, 0) << (by_card ? "card" : "cash") << " close " << closes;
  }
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>(2, "Are you sure you want to tender to CREDIT CARD..."));
  EXPECT_TRUE(dir.Exists("RECEIPT/" + std::to_string(closes) + ".txt")) << "each close filed";
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_FALSE(dir.Exists("OUT/STOCK.TXT"));
}

}  // namespace
