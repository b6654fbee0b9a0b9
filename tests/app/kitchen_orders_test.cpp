/*
 * These tests drive the sale screen's kitchen-order printing. PrintKitchenOrders reads the sale
 * lines in SALE.OLD and prints one ticket for each kitchen number that appears, on the installed
 * printer whose name holds that number after "KP", or else on the receipt printer. The checks
 * cover the order in which documents reach printers, the exact ticket text, which printer the till
 * is left on, and the clerk's message boxes. PrintRecordedKitchenOrders prints orders stored as
 * pending work and keeps in the record only the lines whose printer refused them.
 */
#include <gtest/gtest.h>

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "printing/kitchen_order_record.h"
#include "tests/app/form1_fixture.h"
#include "tests/app/sale_screen_test_support.h"

namespace {

using common_test::CrLf;
using sale_screen_test::SetField;

class KitchenOrdersTest : public Form1Test {
 protected:
  void SetUp() override {
    UseFreshDatabases();
    // The order of this list matters: "KP1 Kitchen" comes before "Second KP1", and the tests
    // expect the first match to be used; "kp2 small" is lowercase, so kitchen 2 finds no printer
    // of its own.
    printers.SetPrinters({"Receipt Printer", "KP1 Kitchen", "Bar KP3 Upstairs", "Second KP1", "kp2 small"});
    state.receipt_printer_name = "Receipt Printer";
    state.clerk_number = 1;
    // Receipt number 42 becomes "ORDER........42". The kp1 and kp3 fields give the ticket titles,
    // and clerk 1's name appears in the sign-off.
    SetField(till.media(), "media", 0, "receipt_number", basic::Variant(std::int32_t{42}));
    SetField(till.media(), "media", 0, "posid", basic::Variant(std::uint8_t{1}));
    SetField(till.media(), "media", 0, "kp1", basic::Variant("KITCHEN"));
    SetField(till.media(), "media", 0, "kp3", basic::Variant("BAR"));
    SetField(till.media(), "clerk", 1, "clerk_name", basic::Variant("ANNE"));
  }

  // Each line has the form code, text, quantity, amount, an unnamed field, kitchen number, and an
  // unnamed field; kitchen 0 is never printed.
  void WriteSaleOld(std::initializer_list<std::string_view> lines) { dir.Write("SALE.OLD", CrLf(lines)); }

  // Gives the device names in the order the documents were printed, so the tests also check the
  // printing sequence.
  std::vector<std::string> DeviceNames() const {
    std::vector<std::string> names;
    for (const print::Document& document : printers.documents()) names.push_back(document.device_name);
    return names;
  }
};

TEST_F(KitchenOrdersTest, EachKitchenGetsItsOwnTicketOnItsOwnPrinter) {
  WriteSaleOld({R"("101","COKE",1,12.5,1,3,0)", R"("205","BURGER [O/R]",1,45,1,1,0)",
                R"("-2","NO ONIONS",0,0,1,1,0)", R"("0","TOTAL",0,57.5,1,0,0)"});
  till.printer.SetDeviceName("EPSON TM-T20");
  form.PrintKitchenOrders();

  EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"KP1 Kitchen", "Bar KP3 Upstairs"}));
  // PrintedText counts from 1. "[O/R]" is removed from the burger's text, the "-2" line prints
  // indented under it, and the bar's COKE and the TOTAL line stay off this ticket.
  EXPECT_EQ(printers.PrintedText(1),
      "KITCHEN\n"
      "\n"
      "ORDER........42\n"
      "\n"
      "______________________________\n"
      "\n"
      "\n"
      " 1 X  BURGER\n"
      "        NO ONIONS\n"
      "\n"
      "\n"
      "#001  ANNE  2026/03/05  14:32:05\n"
      "\n"
      "\n");
  EXPECT_EQ(till.printer.DeviceName(), "Receipt Printer");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(KitchenOrdersTest, NoKitchenLinesPrintNothingAndLeaveThePrinter) {
  WriteSaleOld({R"("101","COKE",1,12.5,1,0,0)", R"("0","TOTAL",0,12.5,1,0,0)"});
  // With nothing for a kitchen, no printer is selected, so the device set here is still there
  // afterwards.
  till.printer.SetDeviceName("EPSON TM-T20");
  form.PrintKitchenOrders();
  EXPECT_TRUE(printers.documents().empty());
  EXPECT_EQ(till.printer.DeviceName(), "EPSON TM-T20");
}

// The name must hold "KP" in capitals; otherwise the receipt printer takes it.
TEST_F(KitchenOrdersTest, KitchenWithoutItsPrinterUsesTheReceiptPrinter) {
  WriteSaleOld({R"("101","SOUP",1,20,1,2,0)"});
  form.PrintKitchenOrders();
  EXPECT_EQ(DeviceNames(), std::vector<std::string>{"Receipt Printer"});
}

TEST_F(KitchenOrdersTest, WithNoPrinterFoundTheLinesGoToTheCurrentOneWithoutHeading) {
  // Only "Office" is installed, so neither a kitchen printer nor the receipt printer exists, and
  // the lines print with no heading.
  printers.SetPrinters({"Office"});
  till.printer.SetDeviceName("Office");
  WriteSaleOld({R"("101","SOUP",1,20,1,2,0)"});
  form.PrintKitchenOrders();
  ASSERT_EQ(DeviceNames(), std::vector<std::string>{"Office"});
  EXPECT_EQ(printers.PrintedText(1), "\n 1 X  SOUP\n");
}

// A new data directory names no receipt printer: receipts go to the
// system's default queue. The tickets must leave the till there, and a
// kitchen without a printer of its own must not take the one the kitchen
// before it used.
TEST_F(KitchenOrdersTest, WithNoReceiptPrinterChosenTheDefaultQueueStaysTheReceiptPrinter) {
  // An empty name falls back to the default queue; in this setup the tests expect that queue to be
  // "Receipt Printer".
  state.receipt_printer_name = "";
  WriteSaleOld({R"("205","BURGER",1,45,1,1,0)", R"("101","SOUP",1,20,1,2,0)"});
  form.PrintKitchenOrders();
  // BURGER goes to kitchen 1's printer; SOUP, on kitchen 2, must go to the receipt printer and not
  // to "KP1 Kitchen".
  EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"KP1 Kitchen", "Receipt Printer"}));
  EXPECT_EQ(printers.PrintedText(2), "\n 1 X  SOUP\n");
  EXPECT_EQ(till.printer.DeviceName(), "Receipt Printer");
  // A receipt printer named but not installed: the same default queue.
  state.receipt_printer_name = "EPSON TM-T88";
  // SALE.OLD is unchanged, so the same order prints again, this time with a receipt printer named
  // that is not installed.
  form.PrintKitchenOrders();
  EXPECT_EQ(till.printer.DeviceName(), "Receipt Printer");
  EXPECT_EQ(printers.documents().back().device_name, "Receipt Printer");
}

TEST_F(KitchenOrdersTest, QuantitiesPrintTheirOwnForms) {
  // Negative quantities print as CANCEL lines. A line whose text already holds "X" prints as it
  // stands, and the "@" price line with code 0 is left out. The expected text fixes how each
  // fractional quantity fills the three-character field.
  WriteSaleOld({R"("101","3   X  COKE",3,0,1,1,0)", R"("0","@  12.50",0,37.5,1,1,0)",
                R"("102","TEA",1.5,15,1,1,0)", R"("103","SALAD",-1,-30,1,1,0)",
                R"("104","2   X  PIE",-2,0,1,1,0)", R"("105","CAKE",.5,5,1,1,0)"});
  form.PrintKitchenOrders();
  EXPECT_EQ(printers.PrintedText(1),
      "KITCHEN\n"
      "\n"
      "ORDER........42\n"
      "\n"
      "______________________________\n"
      "\n"
      "\n"
      "3   X  COKE\n"
      "\n"
      " 1.X  TEA\n"
      "\n"
      "TEA\n"
      " CANCEL    1  X   SALAD\n"
      " CANCEL  2   X  PIE\n"
      "\n"
      " .5X  CAKE\n"
      "\n"
      "\n"
      "#001  ANNE  2026/03/05  14:32:05\n"
      "\n"
      "\n");
}

// One case: whether a tab is open, the tag that marks it as a table or a named tab, and the lines
// its ticket must contain.
struct OrderLineCase {
  bool tab_open;
  const char* tab_kind;
  std::vector<std::string> wanted;
};

TEST_F(KitchenOrdersTest, OrderLineNamesTheTableTheTabOrTheReceipt) {
  SetField(till.media(), "Tabs", 6, "cust_name", basic::Variant("SMITH"));
  // With tab_index 6, a table prints as TABLE 7, and a named tab prints the customer name from
  // Tabs row 6 under the receipt number.
  const OrderLineCase cases[] = {
      {true, "TABLE", {"TABLE........7"}},
      // Printed by the close, after it stored the tab sale's own number.
      {true, "TABS", {"ORDER........42", "SMITH"}},
      {false, "TABLE", {"ORDER........42"}},
  };
  WriteSaleOld({R"("101","SOUP",1,20,1,1,0)"});
  for (const OrderLineCase& c : cases) {
    state.tab_open = c.tab_open;
    state.tab_index = 6;
    form.Command14.SetTag(c.tab_kind);
    // Each case prints a new document, so the count taken beforehand picks out that document
    // through the 1-based PrintedText.
    const std::size_t before = printers.documents().size();
    form.PrintKitchenOrders();
    ASSERT_EQ(printers.documents().size(), before + 1);
    const std::string text = printers.PrintedText(before + 1);
    for (const std::string& line : c.wanted) EXPECT_NE(text.find(line + "\n"), std::string::npos) << text;
  }
}

TEST_F(KitchenOrdersTest, NarrowPaperSignsOffWithShortDateAndTime) {
  WriteSaleOld({R"("101","SOUP",1,20,1,1,0)"});
  form.PrintKitchenOrders();
  state.paper_58mm = true;
  form.PrintKitchenOrders();
  EXPECT_NE(printers.PrintedText(1).find("#001  ANNE  2026/03/05  14:32:05\n"), std::string::npos);
  EXPECT_NE(printers.PrintedText(2).find("#001  ANNE  05/03/26  14:32\n"), std::string::npos);
  // The second document is the 58 mm one; its last run, the sign-off, uses font size 8.
  EXPECT_EQ(printers.documents()[1].pages[0].runs.back().font.size, 8);
}

TEST_F(KitchenOrdersTest, FailedTicketIsToldToTheClerkNamingThePrinter) {
  WriteSaleOld({R"("101","SOUP",1,20,1,1,0)"});
  // A failed job produces one message box. The queued vbOK answers it, and the message names the
  // order and the printer.
  printers.FailJobs("out of paper");
  dialogs.QueueAnswer(forms::vbOK);
  form.PrintKitchenOrders();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{
                                    "The kitchen order 42 was not printed on the printer \"KP1 Kitchen\": out of paper"});
  EXPECT_EQ(till.printer.DeviceName(), "Receipt Printer");
  // A table's ticket names the table alone, and so does the message.
  state.tab_open = true;
  state.tab_index = 6;
  form.Command14.SetTag("TABLE");
  dialogs.ClearRecords();
  dialogs.QueueAnswer(forms::vbOK);
  form.PrintKitchenOrders();
  // With a table open, the message names the order "of TABLE 7" and not by receipt number.
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"The kitchen order of TABLE 7 was not printed on the printer "
                                                         "\"KP1 Kitchen\": out of paper"});
}

// A paid order for two kitchens whose bar printer is offline: the kitchen
// gets its ticket, the clerk is told the bar's will print later, and the
// record keeps the bar's lines alone until its printer takes them.
TEST_F(KitchenOrdersTest, ARecordedOrderKeepsTheTicketsItsPrintersRefused) {
  KitchenOrder order;
  // Titles are indexed by kitchen: entry 0 is kitchen 1's title and entry 2 is kitchen 3's. The
  // BEER line is on kitchen 3.
  order.heading.titles = {"KITCHEN", "", "BAR", "", ""};
  order.heading.order_lines = {"ORDER........42"};
  order.heading.sign_off = "#001  ANNE  2026/03/05  14:32:05";
  order.lines = ParseSaleFile(CrLf({R"("205","BURGER",1,45,1,1,0)", R"("301","BEER",1,20,1,3,0)"})).records;
  {
    // The pending-work record is written inside a committed transaction, so
    // PrintRecordedKitchenOrders finds it stored.
    db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
    RecordPendingWork(till.media(), {0, std::string(kPendingKitchenOrders), "42", 0, KitchenOrderText(order)});
    transaction.Commit();
  }
  // A refusal, unlike FailJobs, reports the printer as offline and keeps the lines for a later
  // try.
  printers.RefuseJobs("Bar KP3 Upstairs");
  dialogs.QueueAnswer(forms::vbOK);
  EXPECT_TRUE(form.PrintRecordedKitchenOrders());
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"The kitchen order 42 was not printed on the printer \"Bar KP3 Upstairs\": "
                                     "the printer is offline. It will be printed after the next sale or when the till "
                                     "starts again."});
  EXPECT_EQ(DeviceNames(), std::vector<std::string>{"KP1 Kitchen"});
  // Tried again (the next close or start) while it still refuses: kept.
  dialogs.QueueAnswer(forms::vbOK);
  EXPECT_TRUE(form.PrintRecordedKitchenOrders());
  EXPECT_EQ(DeviceNames(), std::vector<std::string>{"KP1 Kitchen"});
  printers.TakeJobs("Bar KP3 Upstairs");
  EXPECT_TRUE(form.PrintRecordedKitchenOrders());
  EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"KP1 Kitchen", "Bar KP3 Upstairs"}));
  EXPECT_NE(printers.PrintedText(2).find("BEER"), std::string::npos) << printers.PrintedText(2);
  EXPECT_NE(printers.PrintedText(2).find("ORDER........42"), std::string::npos) << printers.PrintedText(2);
  EXPECT_FALSE(form.PrintRecordedKitchenOrders()) << "the record is gone";
  EXPECT_EQ(dialogs.Unused(), 0u);
}

// Paid orders whose bar printer is offline: the clerk reads each order
// named as its ticket names it, by its own number, not the bar's printer
// number twice, and a table's by its table.
TEST_F(KitchenOrdersTest, RefusedOrdersAreToldAsTheirTicketsNameThem) {
  const std::pair<const char*, const char*> orders[] = {
      {"42", "ORDER........42"}, {"43", "ORDER........43"}, {"21", "TABLE........6"}};
  for (const auto& [number, order_line] : orders) {
    KitchenOrder order;
    order.heading.titles = {"KITCHEN", "", "BAR", "", ""};
    order.heading.order_lines = {order_line};
    order.lines = ParseSaleFile(CrLf({R"("301","BEER",1,20,1,3,0)"})).records;
    db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
    RecordPendingWork(till.media(), {0, std::string(kPendingKitchenOrders), number, 0, KitchenOrderText(order)});
    transaction.Commit();
  }
  printers.RefuseJobs("Bar KP3 Upstairs");
  // One answer for each refused order: three records, three boxes.
  for (int answer = 0; answer < 3; ++answer) dialogs.QueueAnswer(forms::vbOK);
  EXPECT_TRUE(form.PrintRecordedKitchenOrders());
  const std::string refused = " was not printed on the printer \"Bar KP3 Upstairs\": the printer is offline. It will "
                              "be printed after the next sale or when the till starts again.";
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"The kitchen order 42" + refused,
                                                          "The kitchen order 43" + refused,
                                                          "The kitchen order of TABLE 6" + refused}));
}

}  // namespace
