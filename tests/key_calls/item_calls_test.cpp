// What an item rung costs in calls to the kernel, once the till is warm:
// the catalogue read, the sale's files asked after, its lines appended and
// flushed. The data directory is held open, so no file of the key is
// walked to from the root.
#include <gtest/gtest.h>

#include <chrono>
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
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"
#include "tests/key_calls/system_calls.h"

namespace {

constexpr int kMostCallsOfAnItem = 40;

void AddProducts(db::Database& veldo, int last) {
  db::Recordset products = veldo.OpenRecordset("Products");
  for (int n = 2; n <= last; ++n) {
    products.AddNew();
    products.SetField("PRODUCTID", static_cast<double>(n));
    products.SetField("ProductName", "PRODUCT " + std::to_string(n));
    products.SetField("price1", basic::Variant(std::string("12.50")));
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("main_stk_item", static_cast<double>(n));
    products.SetField("ratio2", std::int32_t{1});
    products.Update();
  }
}

class ItemCallsTest : public testing::Test {
 protected:
  ItemCallsTest() {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    CreateFreshDatabases(dir.data());
    EXPECT_TRUE(AppendMissingConfigBlocks(dir.data()));
    till.OpenDatabases(TillDatabaseOptions());  // as the running till holds them
    AddProducts(till.veldo(), 20);
    // CONFIG.INI as a running till meets it, written long before: a file
    // changed in the last two seconds is read again at every question.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 3;
    form.ResetSaleState(0);
    form.ResetSaleGrid();
  }

  void RingUpTyped(int code) {
    form.info.SetText(std::to_string(code));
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

TEST_F(ItemCallsTest, AnItemRungMakesAFewCallsNotAWalkPerFile) {
  RingUpTyped(2);  // the first line makes SALE.NEW and reads the catalogue in
  RingUpTyped(3);
  for (int code = 4; code <= 8; ++code) {
    key_calls_test::StartCountingCalls();
    RingUpTyped(code);
    const key_calls_test::CallCount counted = key_calls_test::StopCountingCalls();
    ASSERT_EQ(form.info.Text(), "PRODUCT " + std::to_string(code));
    // The counter sees the key's own flush of its line, so it sees its calls.
    EXPECT_EQ(counted.flushes, 1) << "item " << code;
    EXPECT_LE(counted.calls, kMostCallsOfAnItem) << "item " << code;
  }
  EXPECT_NE(dir.Read("SALE.NEW").find("\"8\",\"PRODUCT 8\""), std::string::npos);
}

}  // namespace
