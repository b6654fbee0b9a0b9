// What a tab bill (TAB PRINT) and a cash close cost in calls to the kernel
// once the till is warm. Each key looks at the data directory's name once
// and reaches its files from the folder held then, spells each of its names
// once (a new RECEIPT\<n>.txt is not tried in all its spellings at every
// look-up, and no receipt copy is looked for but the ones the key names),
// reads CONFIG.INI's stamp once, and reads each copy it replaces once: the
// figures docs/measured-figures.md states.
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
#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"
#include "tests/key_calls/system_calls.h"

namespace {

// The most calls of one bill of a 20-item visit, and of one cash close of
// one item, as this counter sees them (before: 323 and 273, then 177 and
// 170 while the receipt number's look at the day journal also looked for a
// receipt copy numbered 0, then a close 158 while its file moves read
// SALE.NEW a third time, then 165 and 148 while a replaced file's name was
// looked at twice, each name of a move twice, a temporary file's name
// before it was made, each file read asked for its size a second time, and
// the bill's sale file, day journal and copies were reached by walking their
// whole paths).
constexpr int kMostCallsOfABill = 136;
constexpr int kMostCallsOfACashClose = 133;

// A saved visit of 20 items to account 5, owing 250.00.
std::string SavedVisit() {
  std::string lines = "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n";
  for (int item = 0; item < 20; ++item) lines += "\"2\",\"PRODUCT 2\",1,12.5,1,0,0\r\n";
  return lines + "\"0\",\"NEW BALANCE\",0,250,1,0,0\r\n\"-1\",\"                                   00041\",0,0,1,0,0\r\n";
}

class BillAndCloseCallsTest : public testing::Test {
 protected:
  BillAndCloseCallsTest() {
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
    till.media().Execute("UPDATE Tabs SET active = -1, Tab_Total = 2500000, cust_name = 'ANNA' WHERE ID = 5");
    till.media().Execute("UPDATE Flags SET TABS = -1");
    dir.Write("TAB/TAB5.NEW", SavedVisit());
    // CONFIG.INI as a running till meets it: not read again at every question.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
    till.state.pos_number = 1;
    form.ResetSaleState(0);
    form.ResetSaleGrid();
  }

  // Account 5 reopened with its balance brought forward.
  void ReopenAccount() {
    form.Command14_Click();
    form.Command1_Click(4);
    ASSERT_TRUE(till.state.sale_active);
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

TEST_F(BillAndCloseCallsTest, ATabBillMakesFewCalls) {
  ReopenAccount();
  form.Command11_Click();  // the first bill makes the day's folders and files
  for (int bill = 2; bill <= 4; ++bill) {
    // Each bill takes a new receipt number, so its copy is a new file.
    ReopenAccount();
    key_calls_test::StartCountingCalls();
    form.Command11_Click();
    const key_calls_test::CallCount counted = key_calls_test::StopCountingCalls();
    EXPECT_FALSE(till.state.sale_active) << "bill " << bill;
    EXPECT_LE(counted.calls, kMostCallsOfABill) << "bill " << bill;
    EXPECT_EQ(counted.folder_reads, 0) << "bill " << bill;
  }
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(dir.Exists("TAB/TAB5.BIL"));
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
}

TEST_F(BillAndCloseCallsTest, ACashCloseMakesFewCalls) {
  RingUp();
  form.TenderCash(basic::Currency::FromInt(20));  // the first close makes the day's folders and files
  for (int close = 2; close <= 4; ++close) {
    RingUp();
    key_calls_test::StartCountingCalls();
    form.TenderCash(basic::Currency::FromInt(20));
    const key_calls_test::CallCount counted = key_calls_test::StopCountingCalls();
    EXPECT_FALSE(till.state.sale_active) << "close " << close;
    EXPECT_LE(counted.calls, kMostCallsOfACashClose) << "close " << close;
  }
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(dir.Exists("RECEIPT/4.txt")) << "each close filed";
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
}

}  // namespace
