// STORAGE where the sale screen's state decides (a tab open, a tender given),
// the order slip's lines and footer, and the bytes of the barcode tickets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "common/sale_record.h"
#include "platform/devices/ping.h"
#include "printing/barcode_ticket.h"
#include "printing/printer_not_chosen.h"
#include "tests/app/logon_fixture.h"
#include "tests/app/sale_screen_test_support.h"

namespace {

using Messages = std::vector<std::string>;

// One sale line of each kind the slip must handle: a plain item, an item with a bracketed suffix,
// a multiplied line with its "@" price line under it, a voided line, a line with a negative
// quantity, a fractional quantity, a -2 note line and a VAT line. The slip test shows how each of
// them prints.
constexpr const char* kSale =
    "\"101\",\"BURGER\",1,45,5,0,0\r\n"
    "\"102\",\"STEAK [O/R]\",1,99,5,0,0\r\n"
    "\"103\",\"3   X  CHIPS\",3,0,5,0,0\r\n"
    "\"0\",\"@  7.50\",0,22.5,5,0,0\r\n"
    "\"104\",\"V O I D WINE\",-1,-30,5,0,0\r\n"
    "\"105\",\"2   X  BEER\",-3,0,5,0,0\r\n"
    "\"106\",\"HALF\",1.5,10,5,0,0\r\n"
    "\"-2\",\"NO ONIONS\",0,0,5,0,0\r\n"
    "\"0\",\"VAT\",0,5.52,5,0,0\r\n";

// The fixture gives the till a fake pinger and sets up clerk 5, MARY, logging on with 42. The
// tests drive storage_Click and the print calls, then read SALE.NEW, the STORAGE folder, the media
// row, the dialogs and the spooler.
class ParkedSaleTest : public LogonTest {
 protected:
  ParkedSaleTest() {
    till.pinger = &pinger;
    SetClerk(5, "MARY", "42", "");
  }

  // The sale screen must be up before LogOn. Frame5 is shown here so the tests can check that a
  // refusal hides it.
  void StartSale() {
    ShowSaleScreen();
    LogOn("5", "42");
    dir.Write("SALE.NEW", kSale);
    state.sale_active = true;
    state.receipt_printer_name = "Receipt Printer";
    form.Frame5.SetVisible(true);
  }

  // The slip is a document of its own, ended by the slip itself.
  std::string Slip() { return printers.PrintedText(1); }

  // Only "localhost" answers. The refusal test checks that nothing was pinged at all.
  devices::FakePinger pinger{{"localhost"}};
};

TEST_F(ParkedSaleTest, ATabOrATenderRefusesStorageAndTouchesNothing) {
  struct Case {
    bool tab_open;
    bool amount_tendered;
    const char* message;
  } cases[] = {
      {true, false, "Storage not allowed in TAB / TABLE SALE...."},
      {true, true, "Storage not allowed in TAB / TABLE SALE...."},
      {false, true, "CANNOT STORE A SALE ONCE AMOUNT HAS BEEN TENDERED....."},
  };
  // Sets up the sale once. Each case below rewrites only the flags and SALE.NEW.
  StartSale();
  // Money taken is a tender line of the sale.
  const std::string tendered = std::string(kSale) + "\"0\",\"CASH\",0,10,5,0,0\r\n\"0\",\"STILL DUE\",0,1,5,0,0\r\n";
  for (const Case& c : cases) {
    dialogs.ClearRecords();
    // A refusal hides Frame5, so it is shown again before each case can check that the refusal
    // hides it.
    form.Frame5.SetVisible(true);
    state.tab_open = c.tab_open;
    state.amount_tendered = c.amount_tendered;
    // SALE.NEW is rewritten for each case, so the byte comparison below shows that the refusal
    // left the file exactly as it was.
    const std::string sale = c.amount_tendered ? tendered : std::string(kSale);
    dir.Write("SALE.NEW", sale);
    dialogs.QueueAnswer(forms::vbOK);
    form.storage_Click();
    EXPECT_EQ(dialogs.Messages(), Messages{c.message});
    EXPECT_FALSE(form.Frame5.Visible());
    EXPECT_TRUE(state.sale_active);
    EXPECT_EQ(dir.Read("SALE.NEW"), sale);
    // With posid 5 and storage_num 1 the stored name would be 51. Its absence shows that nothing
    // was parked.
    EXPECT_FALSE(dir.Exists("STORAGE/51.txt"));
  }
  // A refused press pings no host and prints no ticket.
  EXPECT_TRUE(pinger.asked().empty());
  EXPECT_TRUE(spooler.jobs().empty());
}

TEST_F(ParkedSaleTest, ParkingTakesTheSalesVoidsAndRefundsOutOfTheTotals) {
  StartSale();
  {
    db::Recordset media = till.media().OpenRecordset("media");
    media.Edit();
    media.SetField("posid", 5);
    media.SetField("voidcount", 4);
    media.SetField("voidtotal", basic::Variant(basic::CCur(-50)));
    media.SetField("refundcount", 2);
    media.SetField("refundtotal", basic::Variant(basic::CCur(-20)));
    media.Update();
  }
  // The media totals hold 4 voids (-50) and 2 refunds (-20), and this sale holds 1 void (-30) and
  // 1 refund (-12.5). Parking subtracts the sale's share: 4-1=3 voids, -50-(-30)=-20, 2-1=1
  // refund, -20-(-12.5)=-7.5.
  state.sale_void_count = 1;
  state.sale_void_amount = basic::CCur(-30);
  state.sale_refund_count = 1;
  state.sale_refund_amount = basic::CCur(-12.5);
  form.storage_Click();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  // The name is posid followed by storage_num: 5 and 1 give 51. The number then rises to 2.
  EXPECT_EQ(dir.Read("STORAGE/51.txt"), kSale);
  db::Recordset media = till.media().OpenRecordset("media");
  EXPECT_EQ(media.Field("voidcount").ToLong(), 3);
  EXPECT_EQ(media.Field("voidtotal").ToCurrency(), basic::CCur(-20));
  EXPECT_EQ(media.Field("refundcount").ToLong(), 1);
  EXPECT_EQ(media.Field("refundtotal").ToCurrency(), basic::CCur(-7.5));
  EXPECT_EQ(media.Field("storage_num").ToLong(), 2);
  EXPECT_FALSE(state.sale_active);
  EXPECT_EQ(state.sale_void_count, 0);
  EXPECT_EQ(form.Text5.Tag(), "0");
}

// What is no parked sale at the name (a folder, a link, a pipe) is named,
// not taken for a sale still waiting; it is left as it is, and the number is
// passed over as for a name in use.
TEST_F(ParkedSaleTest, WhatStandsAtANameThatIsNoFileIsNamed) {
  struct Case {
    const char* planted;
    std::function<void(const std::filesystem::path&)> plant;
    const char* said;
  } cases[] = {
      {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
       "a folder stands at its name"},
      {"link", [](const std::filesystem::path& at) { std::filesystem::create_symlink("elsewhere.txt", at); },
       "a link or another entry that is no file stands at its name"},
      {"pipe", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       "a link or another entry that is no file stands at its name"},
  };
  StartSale();
  int storage_num = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    // With posid 1 each name is "1" plus the current number: 11, then 12, then 13 as each refused
    // name is passed over.
    const std::string name = "1" + std::to_string(storage_num);
    const std::filesystem::path at = dir.path("STORAGE/" + name + ".txt");
    std::filesystem::create_directories(at.parent_path());
    // Runs the case's own way of planting the entry: a folder, a link or a pipe.
    c.plant(at);
    dialogs.QueueAnswer(forms::vbOK);
    form.storage_Click();
    EXPECT_EQ(dialogs.Messages().back(),
              "Storage " + name + " cannot be used (STORAGE\\" + name + ".txt: " + c.said + ")....sale not stored");
    // symlink_status looks at the entry itself without following a link, so this shows that
    // nothing at the name was turned into a regular file.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(at)));
    EXPECT_EQ(dir.Read("SALE.NEW"), kSale);
    EXPECT_TRUE(state.sale_active);
    // Each refused press still advances the number, so the next press tries a fresh name.
    EXPECT_EQ(till.media().OpenRecordset("media").Field("storage_num").ToLong(), ++storage_num);
  }
  EXPECT_TRUE(spooler.jobs().empty());
}

TEST_F(ParkedSaleTest, ANameInUseIsPassedOverAndTheSaleStaysOpen) {
  StartSale();
  // A regular file already at 11.txt counts as a parked sale still waiting.
  dir.Write("STORAGE/11.txt", "waiting\r\n");
  dialogs.QueueAnswer(forms::vbOK);
  form.storage_Click();
  EXPECT_EQ(dialogs.Messages(), Messages{"Storage 11 is still in use....sale not stored"});
  EXPECT_EQ(dir.Read("STORAGE/11.txt"), "waiting\r\n");
  EXPECT_EQ(dir.Read("SALE.NEW"), kSale);
  EXPECT_TRUE(state.sale_active);
  EXPECT_TRUE(spooler.jobs().empty());
  // The next press takes the next number.
  form.storage_Click();
  // The second press needs no queued answer: it succeeds under 12 and closes the sale.
  EXPECT_EQ(dir.Read("STORAGE/12.txt"), kSale);
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
}

// A name of nine digits, POS 1234567's sale 89, is printed as it is stored:
// the number is never taken through a float (which made it 123456792).
TEST_F(ParkedSaleTest, TheSlipCarriesTheNameTheSaleIsStoredUnder) {
  StartSale();
  till.media().Execute("UPDATE media SET posid = 1234567, storage_num = 89 WHERE rowid = 1");
  form.storage_Click();
  EXPECT_EQ(dir.Read("STORAGE/123456789.txt"), kSale);
  ASSERT_EQ(spooler.jobs().size(), 1u);
  const std::string ticket = spooler.jobs()[0].bytes();
  EXPECT_NE(ticket.find("ORDER.....123456789\n"), std::string::npos);
  // The length 11 keeps the NUL byte after the name, which a plain C string would cut off.
  EXPECT_NE(ticket.find(std::string("S123456789\x00", 11)), std::string::npos);
}

TEST_F(ParkedSaleTest, TheSlipPrintsItemsByQuantityAndAFooter) {
  StartSale();
  // Called directly with the name 341, so only the slip's layout is under test. Its lines come
  // from kSale in order: STEAK loses its bracketed suffix, the void and negative lines gain
  // CANCEL, and the footer carries the clerk's name and the clock's time.
  form.PrintStorageSlip("341");
  ASSERT_EQ(spooler.jobs().size(), 1u);
  EXPECT_EQ(spooler.jobs()[0].document_name, "VOUCHER");
  EXPECT_EQ(Slip(),
            "\n"
            " 1 X  BURGER\n"
            "\n"
            " 1 X  STEAK\n"
            "\n"
            "3   X  CHIPS\n"
            "V O I D WINE  X   1 CANCEL\n"
            "2   X  BEER CANCEL\n"
            "\n"
            // The quantity runs under the "X" at 300 twips, as on paper.
            " 1.X  HALF\n"
            "\n"
            "HALF\n"
            "NO ONIONS\n"
            "\n"
            "\n"
            "#001  MARY  2026/03/05  14:32:05\n"
            "\n");
}

TEST_F(ParkedSaleTest, OnNarrowPaperTheFooterHasAShortDateAndNoSecondsAndTheTicketOneTab) {
  StartSale();
  // The narrow-paper flag shortens the footer and changes the ticket's bytes, as the two checks
  // below show.
  state.paper_58mm = true;
  form.PrintStorageSlip("7");
  EXPECT_NE(Slip().find("#001  MARY  05/03/26  14:32\n"), std::string::npos);
  const std::string bytes = spooler.jobs()[0].bytes();
  // An explicit length of 7 is needed because the expected bytes contain a NUL. This run has one
  // tab where the wide ticket has two.
  EXPECT_NE(bytes.find(std::string("\x1B\x21\x00\t\x1D\x77\x02", 7)), std::string::npos);
}

// Declared here so that the tests above its definition can build expected bytes.
std::string Bytes(const std::vector<std::string>& chunks);

// The chosen receipt printer gone: the order ticket, the slip and a gift
// voucher go where receipts go, the default queue.
TEST_F(ParkedSaleTest, AGoneReceiptPrinterSendsTheTicketsToTheDefaultQueue) {
  StartSale();
  // A printer name that is not installed. The jobs below land on "Receipt Printer", the default
  // queue, and no message is shown.
  state.receipt_printer_name = "NO SUCH PRINTER";
  form.PrintStorageSlip("7");
  EXPECT_TRUE(dialogs.Messages().empty());
  ASSERT_EQ(spooler.jobs().size(), 1u);
  EXPECT_EQ(spooler.jobs()[0].device_name, "Receipt Printer");
  EXPECT_EQ(spooler.jobs()[0].bytes(), Bytes(OrderTicketChunks("7", false)));
  ASSERT_EQ(printers.documents().size(), 1u);
  EXPECT_EQ(printers.documents()[0].device_name, "Receipt Printer");
  // A gift voucher, the 0 kind, follows the same route to the default queue as the order ticket.
  form.PrintBarcodeTicket(0, basic::CCur(50));
  ASSERT_EQ(spooler.jobs().size(), 2u);
  EXPECT_EQ(spooler.jobs()[1].device_name, "Receipt Printer");
  EXPECT_TRUE(dialogs.Messages().empty());
}

// No printer at all to go to: the ticket is kept, never lost, and prints
// once a printer is there; the clerk is told which printer is missing.
TEST_F(ParkedSaleTest, WithNoPrinterToGoToTheTicketIsKeptUntilOneIs) {
  struct Case {
    const char* chosen;
    const char* why;
  } cases[] = {
      {"NO SUCH PRINTER", ": the receipt printer \"NO SUCH PRINTER\" is not installed. "},
      {"", ".\r\nNo receipt printer is chosen: choose one under Receipt Printer Setup in the system settings. "},
  };
  StartSale();
  dir.Write("SALE.NEW", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    dialogs.ClearRecords();
    // Both backends are emptied, so there is no default queue either.
    printers.SetPrinters({});
    spooler.SetPrinters({});
    state.receipt_printer_name = c.chosen;
    dialogs.QueueAnswer(forms::vbOK);
    form.PrintStorageSlip("8");
    EXPECT_EQ(dialogs.Messages(),
              Messages{"The order ticket of parked sale 8 was not printed" + std::string(c.why) +
                       std::string(kKeptPrintoutWhen)});
    EXPECT_TRUE(spooler.jobs().empty());
    EXPECT_FALSE(till.printer.DocumentOpen());
    // The ticket is stored as one pending work entry until a printer is there.
    EXPECT_EQ(ReadPendingWork(till.media()).size(), 1u);
    printers.SetPrinters({"Receipt Printer"});
    spooler.SetPrinters({"Receipt Printer"});
    // An empty result from FinishPendingWork means no pending work is left.
    EXPECT_TRUE(FinishPendingWork(till).empty());
    ASSERT_EQ(spooler.jobs().size(), 1u);
    EXPECT_EQ(spooler.jobs()[0].bytes(), Bytes(OrderTicketChunks("8", false)));
    EXPECT_TRUE(ReadPendingWork(till.media()).empty());
    // A fresh spooler makes the next case count its jobs from zero.
    spooler = print::RecordingSpooler();
  }
}

// Joins the chunks in order, so a whole ticket can be compared as one string.
std::string Bytes(const std::vector<std::string>& chunks) {
  std::string all;
  for (const std::string& chunk : chunks) all += chunk;
  return all;
}

// The order ticket refused: its slip waits behind it, unprinted, even on a
// printer that would take it, and prints after it. By then the chosen
// printer is gone, so both go where the reports go: the default queue.
TEST_F(ParkedSaleTest, ASlipWaitsForItsRefusedTicketWhereverTheReportsGo) {
  StartSale();
  // The spooler refuses every job for this queue until TakeJobs is called.
  spooler.RefuseJobs("Receipt Printer");
  // Two answers are queued, one for each message: the refused ticket and the slip held behind it.
  dialogs.QueueAnswer(forms::vbOK);
  dialogs.QueueAnswer(forms::vbOK);
  form.PrintStorageSlip("341");
  const std::string when(kKeptPrintoutWhen);
  EXPECT_EQ(dialogs.Messages(), (Messages{"The order ticket of parked sale 341 was not printed on the printer "
                                          "\"Receipt Printer\": the printer is offline. " + when,
                                          "The order slip of parked sale 341 was not printed: it waits for its order "
                                          "ticket. " + when}));
  // The slip did not reach the printer backend, although that backend would have taken it.
  EXPECT_TRUE(printers.documents().empty());
  EXPECT_FALSE(till.printer.DocumentOpen());
  // The chosen printer is now one that does not exist, so the retry goes to the default queue,
  // which still refuses.
  sale_screen_test::SetField(till.media(), "media", 0, "rcpt_printer", basic::Variant("Gone Printer"));
  // One entry remains, the ticket with its slip still queued behind it.
  EXPECT_EQ(FinishPendingWork(till).size(), 1u) << "the ticket refused again, the slip behind it";
  EXPECT_TRUE(printers.documents().empty());
  spooler.TakeJobs("Receipt Printer");
  EXPECT_TRUE(FinishPendingWork(till).empty());
  // Only the accepted attempt is recorded, not the refused ones.
  ASSERT_EQ(spooler.jobs().size(), 1u);
  EXPECT_EQ(spooler.jobs()[0].device_name, "Receipt Printer");
  EXPECT_EQ(spooler.jobs()[0].bytes(), Bytes(OrderTicketChunks("341", false)));
  ASSERT_EQ(printers.documents().size(), 1u);
  EXPECT_EQ(printers.documents()[0].device_name, "Receipt Printer");
  // The slip printed after its ticket.
  EXPECT_NE(Slip().find(" 1 X  BURGER\n"), std::string::npos) << Slip();
  EXPECT_TRUE(ReadPendingWork(till.media()).empty());
}

TEST(BarcodeTicket, OrderTicketCarriesTheNumberBigAndAsCode39) {
  const basic::Date day = basic::DateSerial(2026, 12, 13);
  // Kind 1 is the order ticket. An explicit length of 38 is needed because the bytes contain NULs.
  EXPECT_EQ(Bytes(BarcodeTicketChunks(1, basic::CCur(12), {}, false, day)),
            std::string("\x1B\x21\x31ORDER.....12\n\n\x1B\x21\x00\t\t\x1D\x77\x02\x1D\x6B\x04S12\x00\x00\n\n\x1B\x64\x01", 38));
  // With the narrow flag set, the double tab before the barcode is gone.
  EXPECT_EQ(Bytes(BarcodeTicketChunks(1, basic::CCur(12), {}, true, day)).find("\t\t"), std::string::npos);
}

TEST(BarcodeTicket, GiftVoucherLeavesOutNoneAndPrintsEverythingElse) {
  const basic::Date day = basic::DateSerial(2026, 12, 13);
  VoucherTexts all_none{"NONE", {"NONE", "NONE", "NONE", "NONE", "NONE"}, {"NONE", "NONE", "NONE", "NONE", "NONE"}};
  // Every text is "NONE", so the voucher starts straight at the barcode, with no title or text
  // lines.
  EXPECT_EQ(Bytes(BarcodeTicketChunks(0, basic::CCur(50), all_none, false, day)),
            std::string("\x1D\x77\x02\x1D\x6B\x04$%12135000\x00R50.00           13-12-26\n\n\x1B\x64\x05\x1B\x69", 49));
  // A missing CONFIG.INI reads empty texts: the title block and ten empty lines.
  const std::string empty = Bytes(BarcodeTicketChunks(0, basic::CCur(7.25), {}, false, day));
  EXPECT_EQ(empty.substr(0, 8), std::string("\x1B\x21\x31\n\n\x1B\x21\x00", 8));
  EXPECT_NE(empty.find("$%1213725"), std::string::npos);
  EXPECT_NE(empty.find("R7.25"), std::string::npos);
  // Only the exact uppercase "NONE" is left out: the lowercase "none" prints, as the check below
  // shows.
  VoucherTexts texts{"GIFT", {"none", "NONE", "", "", ""}, {"THANKS", "NONE", "NONE", "NONE", "NONE"}};
  const std::string printed = Bytes(BarcodeTicketChunks(0, basic::CCur(50), texts, false, day));
  EXPECT_EQ(printed.substr(0, 16), std::string("\x1B\x21\x31GIFT\n\n\x1B\x21\x00none\n\n", 16));
  EXPECT_NE(printed.find("13-12-26\n\nTHANKS\n\n\x1B\x64\x05"), std::string::npos);
}

TEST(BarcodeTicket, VoucherReferenceIsDateAndCents) {
  // The reference is "$%", then the month and day as four digits, then the amount in cents without
  // padding. For example 13 December with 50.00 gives 1213 and 5000, and 2 March with 7.25 gives
  // 0302 and 725.
  EXPECT_EQ(VoucherReference(basic::CCur(50), basic::DateSerial(2026, 12, 13)), "$%12135000");
  EXPECT_EQ(VoucherReference(basic::CCur(7.25), basic::DateSerial(2026, 3, 2)), "$%0302725");
}

}  // namespace
