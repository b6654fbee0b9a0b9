/*
 * Tests Form1's load through Show() on fresh databases from the fixture. After the load the screen
 * is ready for a clerk, a POWER UP line is in the day's log and the day's journal exists. Other
 * tests change a media or Tabs row, CONFIG.INI or SITE.INI first. They check how the load repairs
 * discount percentages, names tab rows, reports ports it cannot open, picks the receipt printer,
 * and refuses a second copy through the lock on orvex.lock. The last test rebuilds an interrupted
 * SALE.NEW from its item lines.
 */
#include <gtest/gtest.h>

#include "app/sale_recovery.h"
#include "platform/files/instance_lock.h"
#include "platform/forms/user_input.h"
#include "tests/app/form1_fixture.h"
#include "tests/app/sale_screen_test_support.h"

namespace {

using common_test::CrLf;
using sale_screen_test::SetField;

class SaleScreenLoadTest : public Form1Test {
 protected:
  // Each test starts from fresh databases, so SetField positions always refer to the same starting
  // rows.
  SaleScreenLoadTest() { UseFreshDatabases(); }

  // Reads a field from the media table's current row after opening, taken as the till's settings
  // row.
  basic::Variant MediaField(const char* field) {
    db::Recordset media = till.media().OpenRecordset("media");
    return media.Field(field);
  }
  // Finds the Tabs row whose ID matches and returns its cust_name.
  std::string TabName(int id) {
    db::Recordset tabs = till.media().OpenRecordset("Tabs");
    tabs.FindFirst("ID", db::CompareOp::Like, basic::Variant(std::int32_t{id}));
    return tabs.Field("cust_name").ToString();
  }
};

TEST_F(SaleScreenLoadTest, ReadyForAClerkAfterTheLoad) {
  form.Show();

  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(form.info.Text(), "Enter Clerk ID...");
  EXPECT_TRUE(form.info.HasFocus());
  // 17 characters select the whole prompt, so the first keystroke replaces it.
  EXPECT_EQ(form.info.SelLength(), 17);
  EXPECT_EQ(form.grid.TextMatrix(0, 1), "DESCRIPTION");
  EXPECT_EQ(form.grid.Rows(), 50);
  EXPECT_EQ(state.grid_row, 1);
  EXPECT_TRUE(state.receipts_on);
  EXPECT_FALSE(state.clerk_logged_on);
  EXPECT_FALSE(state.sale_active);
  // pos_number 1 and the 15 VAT rate are the fresh databases' values.
  EXPECT_EQ(state.pos_number, 1);
  EXPECT_EQ(state.vat_rate, basic::Currency::FromInt(15));
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_EQ(form.Command1[0].Caption(), "Open Department");
  // The log line is POWER UP, two spaces, the day code and the fixture clock's time.
  EXPECT_EQ(dir.Read("log/5032026.txt"), CrLf({"POWER UP  5032026 14:32:05"}));
  EXPECT_TRUE(dir.Exists("JNL/5032026.TXT"));
  EXPECT_FALSE(state.pole_display_open);  // ports 0: no device, no message
  EXPECT_FALSE(state.scale_comm_open);
}

// Without a store name the load stops: no reset, no grid, no recovery; the
// activation still draws the keys and starts the timer, and no key can do
// anything that needs the state the load did not give.
TEST_F(SaleScreenLoadTest, MissingStoreNameStopsTheLoad) {
  // An empty logo1 in the first logo row counts as a missing store name.
  SetField(till.media(), "logo", 0, "logo1", basic::Variant(""));
  dir.Write("SALE.NEW", CrLf({R"("101","COKE",1,12.5,3,1,0)"}));
  dialogs.QueueAnswer(forms::vbOK);
  form.Show();

  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Please enter a valid Store Name..."});
  // grid_row 0 and receipts_on false show that the reset, which would set them, never ran.
  EXPECT_EQ(state.grid_row, 0);
  EXPECT_FALSE(state.receipts_on);
  EXPECT_FALSE(state.sale_active) << "the interrupted sale waits for a start with a store name";
  EXPECT_TRUE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(form.info.Text(), "");
  EXPECT_EQ(form.Command1[0].Caption(), "Open Department");
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_EQ(dir.Read("log/5032026.txt"), CrLf({"POWER UP  5032026 14:32:05"}));

  // The sale keys are safe to press: nothing opens a sale; a product key
  // asks for a clerk, as no clerk is logged on.
  dialogs.QueueAnswer(forms::vbOK);
  // Each key is clicked through the form layer and the events are processed; only the product key
  // shows a message, so a single OK is queued.
  for (forms::CommandButton* key : {&form.Command1[0], &form.Cash, &form.Command10, &form.Command2[1]}) {
    forms::ClickControl(*key);
    app.DoEvents();
  }
  EXPECT_FALSE(state.sale_active);
  EXPECT_TRUE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{"Please enter a valid Store Name...", "CLERK LOGON REQUIRED"}));
}

// Both a Null and a 0 count as missing: the first percentage becomes 5 and the second 10, both in
// the media row and in the disc1 and disc2 tags.
TEST_F(SaleScreenLoadTest, DiscountPercentagesRepairedToFiveAndTen) {
  SetField(till.media(), "media", 0, "discount_percent_1", basic::Variant::Null());
  SetField(till.media(), "media", 0, "discount_percent_2", basic::Variant(std::int16_t{0}));
  form.Show();
  EXPECT_EQ(MediaField("discount_percent_1").ToString(), "5");
  EXPECT_EQ(MediaField("discount_percent_2").ToString(), "10");
  EXPECT_EQ(form.disc1.Tag(), "5");
  EXPECT_EQ(form.disc2.Tag(), "10");
}

// Non-zero percentages, here 7 and 15, are kept as they are.
TEST_F(SaleScreenLoadTest, ShopsOwnPercentagesStay) {
  SetField(till.media(), "media", 0, "discount_percent_1", basic::Variant(std::int16_t{7}));
  SetField(till.media(), "media", 0, "discount_percent_2", basic::Variant(std::int16_t{15}));
  form.Show();
  EXPECT_EQ(form.disc1.Tag(), "7");
  EXPECT_EQ(form.disc2.Tag(), "15");
}

// With TABLE_FUNCTION=YES each tab row is named TABLE and its ID. Position 6 is ID 7, so JOHN
// becomes TABLE 7; position 4, ID 5, keeps TABLE 3 WINDOW because the name already holds TABLE.
TEST_F(SaleScreenLoadTest, TableNamesGivenToTabRows) {
  dir.Write("CONFIG.INI", CrLf({"TABLE_FUNCTION=YES"}));
  SetField(till.media(), "Tabs", 6, "cust_name", basic::Variant("JOHN"));
  SetField(till.media(), "Tabs", 4, "cust_name", basic::Variant("TABLE 3 WINDOW"));
  form.Show();
  EXPECT_EQ(TabName(7), "TABLE 7");
  EXPECT_EQ(TabName(5), "TABLE 3 WINDOW") << "a name that holds TABLE stays, wherever it is";
  EXPECT_EQ(TabName(1), "TABLE 1");
  EXPECT_EQ(TabName(100), "TABLE 100");
}

// ROOM_FUNCTION=YES names each tab row ROOM and its ID in the same way.
TEST_F(SaleScreenLoadTest, RoomNamesGivenToTabRows) {
  dir.Write("CONFIG.INI", CrLf({"ROOM_FUNCTION=YES"}));
  form.Show();
  EXPECT_EQ(TabName(12), "ROOM 12");
}

TEST_F(SaleScreenLoadTest, TabsKeepTheirNamesWithoutTableOrRoomMode) {
  SetField(till.media(), "Tabs", 6, "cust_name", basic::Variant("JOHN"));
  form.Show();
  EXPECT_EQ(TabName(7), "JOHN");
}

// COM3 and COM4 are mapped to paths that do not exist, and the media row points the pole display
// at port 3 and the scale at port 4. Each failure shows its own message, both open flags stay
// false and the load still reaches the clerk prompt.
TEST_F(SaleScreenLoadTest, MissingDisplayPortIsReportedAndTheLoadGoesOn) {
  dir.Write("SITE.INI", CrLf({"COM3=" + dir.path("no-such-tty").string(), "COM4=" + dir.path("no-tty").string()}));
  Till other{dir.data(), clock, TillServices{printers, spooler}};  // reads SITE.INI afresh
  other.OpenDatabases();
  SetField(other.media(), "media", 0, "Pole_disp_port", basic::Variant(std::int16_t{3}));
  SetField(other.media(), "media", 0, "scale_port", basic::Variant(std::int16_t{4}));
  Form1 screen{app, other};
  dialogs.QueueAnswer(forms::vbOK);
  dialogs.QueueAnswer(forms::vbOK);
  screen.Show();

  const std::vector<std::string> messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0],
            "COM PORT 3 is not available for customer display...ensure that it is present and not being used by "
            "other devices");
  EXPECT_EQ(messages[1],
            "COM PORT 4 is not available for scale...ensure that it is present and not being used by other devices");
  EXPECT_FALSE(other.state.pole_display_open);
  EXPECT_FALSE(other.state.scale_comm_open);
  EXPECT_EQ(screen.info.Text(), "Enter Clerk ID...");
}

// The name must match a printer exactly; the next test shows that a change of case is enough to
// leave the default printer in place.
TEST_F(SaleScreenLoadTest, ReceiptPrinterChosenByItsExactName) {
  SetField(till.media(), "media", 0, "rcpt_printer", basic::Variant("EPSON TM-T20"));
  form.Show();
  EXPECT_EQ(state.receipt_printer_name, "EPSON TM-T20");
  EXPECT_EQ(till.printer.DeviceName(), "EPSON TM-T20");
}

TEST_F(SaleScreenLoadTest, UnknownReceiptPrinterLeavesTheDefault) {
  SetField(till.media(), "media", 0, "rcpt_printer", basic::Variant("epson tm-t20"));
  form.Show();
  EXPECT_EQ(state.receipt_printer_name, "epson tm-t20");
  EXPECT_EQ(till.printer.DeviceName(), "Receipt Printer");
}

// The choice is asked at logon: the load shows the frame, the first
// activation hides it again.
TEST_F(SaleScreenLoadTest, EatInChoiceWaitsForTheLogon) {
  // After the load, eat_in_state is 3 and the frame hidden; TABS enables Command14 and Command27,
  // and take_away_p2 sets take_away_price2.
  SetFlags({"eat_in", "TABS", "take_away_p2"});
  form.Show();
  EXPECT_EQ(state.eat_in_state, 3);
  EXPECT_FALSE(form.Frame3.Visible());
  EXPECT_TRUE(state.tabs_enabled);
  EXPECT_TRUE(state.take_away_price2);
  EXPECT_TRUE(form.Command14.Enabled());
  EXPECT_TRUE(form.Command27.Enabled());
}

TEST_F(SaleScreenLoadTest, TabKeysOffWithoutTheTabsFlag) {
  SetFlags({});
  form.Show();
  EXPECT_FALSE(form.Command14.Enabled());
  EXPECT_FALSE(form.Command27.Enabled());
}

// A second start on the same day, once the first run has unloaded and released its lock, appends a
// second POWER UP line to the same log and leaves the journal empty.
TEST_F(SaleScreenLoadTest, TwoStartsOnOneDayLogTwiceIntoOneDay) {
  form.Show();
  ASSERT_TRUE(form.Unload());
  till.instance_lock.Release();  // the first run ended
  clock.Set(basic::DateTime(2026, 3, 5, 18, 0, 1));
  Form1 again{app, till};
  again.Show();
  EXPECT_EQ(dir.Read("log/5032026.txt"), CrLf({"POWER UP  5032026 14:32:05", "POWER UP  5032026 18:00:01"}));
  EXPECT_EQ(dir.Read("JNL/5032026.TXT"), "");
}

// Another InstanceLock holds orvex.lock, so Show reports the running copy, asks the till to end
// and neither loads nor shows the form; the other lock is still held.
TEST_F(SaleScreenLoadTest, SecondCopyIsRefusedAndTheFirstUndisturbed) {
  files::InstanceLock running;
  ASSERT_EQ(running.Acquire(dir.path("orvex.lock")), files::InstanceLock::Outcome::kAcquired);
  dialogs.QueueAnswer(forms::vbOK);
  form.Show();

  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Aplication is already running...."});
  EXPECT_TRUE(till.end_requested);
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(running.held());
  EXPECT_FALSE(dir.Exists("log")) << "the refused copy writes nothing";
}

// While a loaded form holds the lock, a second Acquire reports kHeldElsewhere.
TEST_F(SaleScreenLoadTest, RunningTillHoldsTheDataDirectory) {
  form.Show();
  files::InstanceLock second;
  EXPECT_EQ(second.Acquire(dir.path("orvex.lock")), files::InstanceLock::Outcome::kHeldElsewhere);
}

}  // namespace

namespace {

// The open sale's VAT, item count and voids are those its lines give, as
// the keys gave them: never the file's running VAT and ITEMS lines, which
// may be missing (a file recalled from storage) or hold anything.
TEST_F(SaleScreenLoadTest, TheRebuiltSalesFiguresComeFromItsLines) {
  // COKE is made a priced, VAT-liable preset item so the rebuild can work out its VAT.
  sale_screen_test::AddProduct(till.veldo(), {101, "COKE"});
  {
    db::Recordset coke = till.veldo().OpenRecordset("Products");
    coke.FindFirst("PRODUCTID", db::CompareOp::Like, basic::Variant(101.0));
    coke.Edit();
    coke.SetField("price1", basic::Variant(basic::CCur(12.5)));
    coke.SetField("VAT", true);
    coke.SetField("preset_item", true);
    coke.Update();
  }
  // The lines are two COKE sales, a VOID line, a COKE return of −1, a bracketed product-number
  // line and an ITEMS line whose 40000 must be ignored.
  dir.Write("SALE.NEW", CrLf({R"("101","COKE",1,12.5,3,1,0)", R"("101","COKE",1,12.5,3,1,0)",
                              R"("-1","VOID",0,0,3,0,0)", R"("101","COKE",-1,-12.5,3,1,0)",
                              R"(-1,"[ 101 ]",0,0,0,0,0)", R"("0","ITEMS",0,40000,3,0,0)"}));
  form.Show();
  EXPECT_TRUE(state.sale_active);
  EXPECT_TRUE(dir.Exists("SALE.NEW"));
  // 12.5 × 15 / 115 = 1.63043…, which is 1.6304 as currency; the item count is 1 + 1 − 1 = 1, and
  // the single VOID line gives one void.
  EXPECT_EQ(state.sale_vat, basic::CCur(1.6304));
  EXPECT_EQ(state.sale_item_count, 1);
  EXPECT_EQ(state.sale_void_count, 1);
  EXPECT_EQ(state.balance_due, basic::CCur(12.5));
  // The four sale and void lines fill grid rows 1 to 4, so the next free row is 5.
  EXPECT_EQ(state.grid_row, 5) << "the product-number line is the receipt's, not a row";
}

}  // namespace
