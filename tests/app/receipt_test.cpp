/*
 * Drives PrintReceipt over the fixture's closed cash sale in three layouts: standard 80 mm and
 * narrow 58 mm pages on the page printer, and plain text sent through the spooler to a generic
 * printer. Around that, the receipt number file reports/curr_rcpt.txt changes only when the
 * receipt prints, and each failure to print or to write it is told to the clerk. CONFIG.INI
 * options change bold and spacing, and ReceiptRows, built straight on the grid, tallies gift
 * vouchers through VoucherTally.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "printing/receipt_rows.h"
#include "tests/app/receipt_fixture.h"

using common_test::CrLf;
namespace fs = std::filesystem;

namespace {

// Descriptions are cut to 28 characters, amounts end in one column, each empty grid row prints as
// an empty line, and the receipt number line keeps an indent of its own.
TEST_F(ReceiptTest, StandardLayoutPrintsTheWholeCashReceipt) {
  FillGrid(CashSale());
  PrintWholeReceipt();
  ASSERT_EQ(printers.documents().size(), 1u);
  EXPECT_EQ(printers.PrintedText(1),
      "\n"
      "\n"
      "           THE CORNER CAFE\n"
      "             12 MAIN ROAD\n"
      "\n"
      "                           5 Mar 2026\n"
      "\n"
      "COKE                                12.50\n"
      "CHEESE BURGER WITH EXTRA TOP        45.00\n"
      "\n"
      "TOTAL                               57.50\n"
      "CASH                               100.00\n"
      "CHANGE                              42.50\n"
      "\n"
      "Vat Incl                             7.06\n"
      "Item Count                           2\n"
      "\n"
      "                                 00042\n"
      "\n"
      "#001  ANNE  5/3/26  14:32:05\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "               THANK YOU\n"
      "\n");
}

TEST_F(ReceiptTest, NarrowLayoutPrintsTheWholeCashReceipt) {
  state.paper_58mm = true;
  // eat_in_state 1 adds the EAT IN banner below the date; the narrow width cuts descriptions to 23
  // characters and indents the sign-off line.
  state.eat_in_state = 1;
  FillGrid(CashSale());
  PrintWholeReceipt();
  EXPECT_EQ(printers.PrintedText(1),
      "\n"
      "\n"
      "       THE CORNER CAFE\n"
      "        12 MAIN ROAD\n"
      "\n"
      "                5 Mar 2026\n"
      "\n"
      "       * * EAT IN * *\n"
      "\n"
      "COKE                    12.50\n"
      "CHEESE BURGER WITH EXTR 45.00\n"
      "\n"
      "TOTAL                   57.50\n"
      "CASH                   100.00\n"
      "CHANGE                  42.50\n"
      "\n"
      "Vat Incl                 7.06\n"
      "Item Count               2\n"
      "\n"
      "                            00042\n"
      "\n"
      "     #001  ANNE  5/3/26  14:32:05\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "         THANK YOU\n"
      "\n");
}

TEST_F(ReceiptTest, GenericLayoutGoesToThePrinterAsPlainText) {
  state.generic_printer = true;
  // eat_in_state 2 gives the TAKE AWAY banner. No page document is made: one raw job named RECEIPT
  // goes to the chosen receipt printer, with full descriptions, CRLF endings and no blank line
  // between the number and the sign-off.
  state.eat_in_state = 2;
  FillGrid(CashSale());
  PrintWholeReceipt();
  EXPECT_TRUE(printers.documents().empty());
  ASSERT_EQ(spooler.jobs().size(), 1u);
  EXPECT_EQ(spooler.jobs()[0].device_name, "Receipt Printer");
  EXPECT_EQ(spooler.jobs()[0].document_name, "RECEIPT");
  EXPECT_EQ(RawText(1),
      "\r\n"
      "\r\n"
      "                        THE CORNER CAFE\r\n"
      "                         12 MAIN ROAD\r\n"
      "\r\n"
      "               5 Mar 2026\r\n"
      "\r\n"
      "                    * * TAKE AWAY * *\r\n"
      "\r\n"
      "COKE                                               12.50\r\n"
      "CHEESE BURGER WITH EXTRA TOPPINGS                  45.00\r\n"
      "\r\n"
      "TOTAL                                              57.50\r\n"
      "CASH                                              100.00\r\n"
      "CHANGE                                             42.50\r\n"
      "\r\n"
      "Vat Incl                                            7.06\r\n"
      "Item Count                                          2\r\n"
      "\r\n"
      "                   00042\r\n"
      "#001  ANNE  5/3/26  14:32:05\r\n"
      "\r\n"
      "\r\n"
      "\r\n"
      "                           THANK YOU\r\n"
      "\r\n");
}

}  // namespace

namespace {

// Searches every page's runs in order and returns the first whose text holds `text`, or nullptr
// when none does.
const print::TextRun* RunWithText(const print::Document& document, std::string_view text) {
  for (const print::Page& page : document.pages) {
    for (const print::TextRun& run : page.runs) {
      if (run.text.find(text) != std::string::npos) return &run;
    }
  }
  return nullptr;
}

struct NumberFileCase {
  bool generic, narrow;
  // The exact bytes reports/curr_rcpt.txt should hold after the print.
  const char* wanted;
};

TEST_F(ReceiptTest, ReceiptNumberFileTakesTheLayoutsForm) {
  // The standard layout writes the bare number; the narrow and generic layouts write it quoted
  // with all five digits.
  const NumberFileCase cases[] = {{false, false, "42\r\n"}, {false, true, "\"00042\"\r\n"}, {true, false, "\"00042\"\r\n"}};
  for (const NumberFileCase& c : cases) {
    state.generic_printer = c.generic;
    state.paper_58mm = c.narrow;
    // The grid is filled again for each case because a print cuts long descriptions in the grid
    // itself.
    FillGrid(CashSale());
    PrintWholeReceipt();
    EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), c.wanted);
  }
}

// A settled account's visit counts no items and no VAT: both rows are left
// off, but the receipt keeps its number and whole sign-off, and counts as
// printed for BUFFER PRINT.
TEST_F(ReceiptTest, AnItemCountOfNothingIsLeftOffButTheReceiptNumberStays) {
  dir.Write("reports/curr_rcpt.txt", "41\r\n");
  std::vector<Row> rows = CashSale();
  // Rows 7 and 8 are the Vat Incl and Item Count rows; .00 and 0 both read as nothing.
  rows[7].price = ".00";
  rows[8].price = "0";
  FillGrid(rows);
  PrintWholeReceipt();
  const std::string text = printers.PrintedText(1);
  EXPECT_EQ(text.find("Item Count"), std::string::npos);
  EXPECT_EQ(text.find("Vat Incl"), std::string::npos);
  // With both rows gone, the blank rows around them still print, so CHANGE is followed by two
  // empty lines before the number.
  EXPECT_NE(text.find("CHANGE                              42.50\n\n\n                                 00042\n\n"
                      "#001  ANNE  5/3/26  14:32:05\n"),
            std::string::npos)
      << text;
  // Going from 41 to 42 shows the receipt counted as printed.
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "42\r\n");
}

// A receipt printed while something that is no file stands in the
// receipt number file's way: the clerk is told what, and it stays.
TEST_F(ReceiptTest, AReceiptNumberNotWrittenNamesWhatStandsInItsWay) {
  struct Case {
    const char* planted;
    const char* path;  // what is made a folder, or a file when `file`
    bool file;
    const char* said;
  } cases[] = {
      {"folder at the file's name", "reports/curr_rcpt.txt", false, "a folder stands at its name"},
      {"file at the folder's name", "reports", true, "a link or a file stands at its folder's name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    // Each case starts with no reports folder, so what the first case planted cannot decide the
    // second.
    fs::remove_all(dir.path("reports"));
    if (c.file) {
      // A file named reports leaves no folder for the number file to go in.
      dir.Write(c.path, "");
    } else {
      fs::create_directories(dir.path(c.path));
    }
    dialogs.QueueAnswer(forms::vbOK);
    FillGrid(CashSale());
    PrintWholeReceipt();
    // The message names the file with backslashes, then says in brackets what stands in its way.
    EXPECT_EQ(dialogs.Messages().back(),
              std::string("The receipt number could not be written to reports\\curr_rcpt.txt "
                          "(reports\\curr_rcpt.txt: ") + c.said + ")");
    // The planted folder or file is still there after the print.
    EXPECT_EQ(fs::is_directory(dir.path(c.path)), !c.file);
  }
}

TEST_F(ReceiptTest, LongDescriptionIsCutInTheGridToo) {
  FillGrid(CashSale());
  PrintWholeReceipt();
  // The print writes the cut description back into the grid cell: 28 characters on standard paper,
  // then 23 when printed again on narrow paper.
  EXPECT_EQ(form.grid.TextMatrix(2, 1), "CHEESE BURGER WITH EXTRA TOP");
  state.paper_58mm = true;
  PrintWholeReceipt();
  EXPECT_EQ(form.grid.TextMatrix(2, 1), "CHEESE BURGER WITH EXTR");
}

TEST_F(ReceiptTest, TenderWordsAreBoldAndBoldOrderNumberShrinksTheRest) {
  dir.Write("CONFIG.INI", CrLf({"BOLD_ORDER_NUMBER=YES"}));
  FillGrid(CashSale());
  PrintWholeReceipt();
  const print::Document& receipt = printers.documents().at(0);
  // Tender words and their amounts print bold; TOTAL does not.
  EXPECT_TRUE(RunWithText(receipt, "CASH")->font.bold);
  EXPECT_TRUE(RunWithText(receipt, "100.00")->font.bold);
  EXPECT_FALSE(RunWithText(receipt, "TOTAL")->font.bold);
  const print::TextRun* number = RunWithText(receipt, "00042");
  EXPECT_EQ(number->font.size, 12);
  EXPECT_TRUE(number->font.bold);
  // With BOLD_ORDER_NUMBER the number is 12 point bold with 26 leading blanks in place of the
  // grid's 35, and the sign-off drops to 8 point.
  EXPECT_EQ(number->text, std::string(26, ' ') + "00042");
  EXPECT_EQ(RunWithText(receipt, "#001  ANNE")->font.size, 8);
}

// The till keeps CONFIG.INI between receipts: an edit still counts from the
// next receipt on.
TEST_F(ReceiptTest, AnEditOfTheSettingsCountsFromTheNextReceipt) {
  dir.Write("CONFIG.INI", CrLf({"BOLD_ORDER_NUMBER=YES"}));
  FillGrid(CashSale());
  PrintWholeReceipt();
  EXPECT_TRUE(RunWithText(printers.documents().at(0), "00042")->font.bold);
  dir.Write("CONFIG.INI", CrLf({"BOLD_ORDER_NUMBER=NO"}));
  PrintWholeReceipt();
  // The second print is the second document, index 1, and already reads the NO.
  EXPECT_FALSE(RunWithText(printers.documents().at(1), "00042")->font.bold);
}

TEST_F(ReceiptTest, PluNumbersAndSpacerLinesWhenConfigured) {
  dir.Write("CONFIG.INI", CrLf({"PRINT_PLU_NUMBER_ON_RECEIPT=YES", "LEAVE_A_LINE_AFTER_EVERY_ITEM=YES"}));
  FillGrid({{"101", "3   X  COKE", "3", ""}, {"", "@  12.50", "", "37.50"}, {"102", "CHIPS", "1", "-5.00"}});
  PrintWholeReceipt();
  const std::string text = printers.PrintedText(1);
  // The PLU number prints as [ code ] on a line of its own, right after the row that holds the
  // code.
  EXPECT_NE(text.find("3   X  COKE\n[ 101 ]\n"), std::string::npos) << text;
  // "@" row: a spacer for the "@" and none for its empty quantity.
  EXPECT_NE(text.find("@  12.50                            37.50\n\nCHIPS"), std::string::npos) << text;
  EXPECT_NE(text.find("-5.00\n[ 102 ]\n\n"), std::string::npos) << text;
}

TEST_F(ReceiptTest, FailedReceiptIsToldAndDoesNotCountAsPrinted) {
  dir.Write("reports/curr_rcpt.txt", "41\r\n");
  printers.FailJobs("out of paper");
  dialogs.QueueAnswer(forms::vbOK);
  FillGrid(CashSale());
  PrintWholeReceipt();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"The receipt was not printed on the printer \"Receipt Printer\": out of paper"});
  // The number file keeps 41: a receipt that did not print does not count.
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "41\r\n");
}

TEST_F(ReceiptTest, MissingReceiptPrinterIsToldToo) {
  till.printer.SetDeviceName("Gone");
  dialogs.QueueAnswer(forms::vbOK);
  FillGrid(CashSale());
  PrintWholeReceipt();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  // Only the quoted printer name is checked, not the rest of the message.
  EXPECT_NE(dialogs.Messages()[0].find("\"Gone\""), std::string::npos);
}

// A new data directory names no receipt printer: the clerk is told where to
// choose one, and the receipt does not count as printed. One named but not
// installed, with no printer of the system's to fall back on, is named.
TEST_F(ReceiptTest, NoReceiptPrinterChosenIsToldSo) {
  const struct {
    std::string chosen;
    std::string message;
  } cases[] = {
      {"", "The receipt was not printed.\r\nNo receipt printer is chosen: choose one under Receipt Printer Setup in "
           "the system settings."},
      {"EPSON TM-T20", "The receipt was not printed: the receipt printer \"EPSON TM-T20\" is not installed."},
  };
  for (const auto& c : cases) {
    dialogs.ClearRecords();
    dir.Write("reports/curr_rcpt.txt", "41\r\n");
    // The printer's own device name is cleared, so no system printer stands in for the chosen one.
    till.printer.SetDeviceName("");
    state.receipt_printer_name = c.chosen;
    dialogs.QueueAnswer(forms::vbOK);
    FillGrid(CashSale());
    PrintWholeReceipt();
    // An empty choice says where to choose a printer; a name that is not installed is quoted in
    // the message.
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "41\r\n");
  }
}

// Vouchers are tallied by unit value; a refunded one takes its ticket back.
TEST_F(ReceiptTest, SoldVouchersAreTalliedByValue) {
  FillGrid({{"900", "GIFT VOUCHER <50>", "1", "50.00"},
            {"900", "GIFT VOUCHER <50>", "1", "50.00"},
            {"901", "2   X  GIFT VOUCHER <20>", "2", ""},
            {"", "@  20.00", "", "40.00"},
            {"900", "GIFT VOUCHER <50>", "-1", "-50.00"}});
  // ReceiptRows is built straight on the grid in the standard layout; PrintRow on each row feeds
  // its voucher tally.
  ReceiptRows rows(till.printer, form.grid, PrinterMode::standard_80mm, ReadReceiptLabels(till.data, till.config), {});
  for (int row = 1; row <= 5; ++row) rows.PrintRow(row);
  // The <50> and <20> in the descriptions give the unit value; the 2 X row counts 2 vouchers at
  // 20, and the -1 row takes one 50 back, so 2 - 1 = 1. Slot 0 holds 50 and slot 1 holds 20, the
  // order they appear in, and slot 2 stays empty.
  const VoucherTally& vouchers = rows.vouchers();
  EXPECT_TRUE(vouchers.seen);
  EXPECT_EQ(vouchers.slots()[0].value, basic::Currency::FromInt(50));
  EXPECT_EQ(vouchers.slots()[0].count, 1);
  EXPECT_EQ(vouchers.slots()[1].value, basic::Currency::FromInt(20));
  EXPECT_EQ(vouchers.slots()[1].count, 2);
  EXPECT_EQ(vouchers.slots()[2].count, 0);
}

// A sale rebuilt after a restart shows negatives as "- 2.00": the receipt
// places and tallies them as the amounts they are.
TEST_F(ReceiptTest, RecoveredNegativesCountAsTheAmountsTheyShow) {
  FillGrid({{"102", "CHIPS", "1", "-2.00"},
            {"102", "CHIPS", "1", "- 2.00"},
            {"900", "GIFT VOUCHER <50>", "1", "50.00"},
            {"900", "GIFT VOUCHER <50>", "-1", "- 50.00"}});
  ReceiptRows rows(till.printer, form.grid, PrinterMode::standard_80mm, ReadReceiptLabels(till.data, till.config), {});
  for (int row = 1; row <= 4; ++row) rows.PrintRow(row);
  // The recovered - 50.00 takes its voucher back as -50.00 would, so 1 - 1 = 0.
  EXPECT_EQ(rows.vouchers().slots()[0].count, 0);
  PrintWholeReceipt();
  const std::string text = printers.PrintedText(1);
  const std::size_t plain = text.find("-2.00\n");
  const std::size_t recovered = text.find("- 2.00\n");
  ASSERT_NE(plain, std::string::npos) << text;
  ASSERT_NE(recovered, std::string::npos) << text;
  // Both negatives end in the same column: their offsets from the start of their lines match.
  EXPECT_EQ(plain - text.rfind('\n', plain), recovered - text.rfind('\n', recovered)) << text;
}

TEST_F(ReceiptTest, AnEleventhVoucherValueGetsNoSlot) {
  VoucherTally tally;
  for (int value = 1; value <= 11; ++value) tally.Add(basic::Currency::FromInt(value), 1);
  tally.Add(basic::Currency::FromInt(3), 2);
  // Ten values fill the ten slots in order, so 10 sits in slot 9 and 11 finds none.
  EXPECT_EQ(tally.slots()[9].value, basic::Currency::FromInt(10));
  // Adding value 3 again goes to the slot it already has: 1 + 2 = 3.
  EXPECT_EQ(tally.slots()[2].count, 3);
}

}  // namespace
