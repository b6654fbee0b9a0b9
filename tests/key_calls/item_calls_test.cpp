// What an item rung costs in calls to the kernel, once the till is warm:
// the catalogue read, the sale's files asked after, its lines appended and
// flushed. The data directory is held open, so no file of the key is
// walked to from the root. A key that books at once (VOID, REFUND, a part
// payment in cash) writes its lines as an item does and adds the commit of
// what it books beside them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/form1.h"
#include "app/till.h"
#include "common/config_file.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "common/media_tables.h"
#include "platform/basic/clock.h"
#include "platform/db/database.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"
#include "tests/key_calls/system_calls.h"

namespace {

// An item looks at the data directory and at CONFIG.INI's stamp once (16
// calls; before, at every look-up and question: 23).
constexpr int kMostCallsOfAnItem = 19;
// Beyond an item's calls in the same sale: the commit's (the log's header
// and page written for each of the two or three pages booked) and, for VOID
// and REFUND, the look for the key's password flag; VOID and REFUND hold the
// data directory as an item does (before: 11 beyond). Where the key's lines
// begin comes from the handle that appends them, not from a look at the
// sale's length of its own (before: 7 beyond, the part payment 8). VOID and
// REFUND read the sale once for their two checks of the item taken back
// (before: twice, 6 beyond).
constexpr int kMostCallsBeyondAnItem = 7;
constexpr int kMostCallsBeyondAnItemTakenBack = 5;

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

struct BookedKey {
  const char* name;
  std::function<void()> press;
  const char* line;  // its line in SALE.NEW after the press
  int most_calls_beyond_an_item;
};

TEST_F(ItemCallsTest, AKeyThatBooksMakesAnItemsCallsAndItsCommitNotAWalkPerFile) {
  // The key page as the load draws it, which marks the pictures the new
  // catalogue lacks once: a cash tender draws it again.
  form.LoadSaleKeys();
  for (int code = 2; code <= 7; ++code) RingUpTyped(code);  // the sale, the catalogue read in
  key_calls_test::StartCountingCalls();
  RingUpTyped(8);
  const key_calls_test::CallCount item = key_calls_test::StopCountingCalls();
  ASSERT_EQ(item.flushes, 1);
  // The run's first commit, which also leaves the run's mark on the disk.
  form.Command6_Click();
  RingUpTyped(2);
  const BookedKey keys[] = {
      {"VOID",
       [this] {
         form.Command6_Click();
         RingUpTyped(4);
       },
       "\"-1\",\"VOID\"", kMostCallsBeyondAnItemTakenBack},
      {"REFUND",
       [this] {
         form.Refund1_Click();
         RingUpTyped(5);
       },
       "\"-1\",\"REFUND\"", kMostCallsBeyondAnItemTakenBack},
      {"part payment",
       [this] {
         form.info.SetText("5");
         form.Cash_Click();
       },
       "\"0\",\"CASH\",0,5", kMostCallsBeyondAnItem},
  };
  for (const BookedKey& key : keys) {
    key_calls_test::StartCountingCalls();
    key.press();
    const key_calls_test::CallCount counted = key_calls_test::StopCountingCalls();
    EXPECT_NE(dir.Read("SALE.NEW").find(key.line), std::string::npos) << key.name;
    // The key's lines flushed; the commit that books them is not: lost to
    // a power cut, it leaves the lines without a record, which the start
    // books once.
    EXPECT_EQ(counted.flushes, 1) << key.name;
    EXPECT_LE(counted.calls, item.calls + key.most_calls_beyond_an_item) << key.name << " beside an item's " << item.calls;
    EXPECT_EQ(counted.folder_reads, 0) << key.name;
  }
  // Every other commit is flushed again after them.
  key_calls_test::StartCountingCalls();
  till.media().Execute("UPDATE " + std::string(kMediaAlias) + "." + std::string(kMediaTable) +
                       " SET rowid = rowid WHERE rowid = 1");
  EXPECT_EQ(key_calls_test::StopCountingCalls().flushes, 1) << "a commit after the keys";
}

}  // namespace
