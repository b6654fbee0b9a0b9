/*
 * Tests the reprint key, buffprint_Click, against the closed sale kept in SALE.OLD. SetUp writes a
 * twelve-row sale whose receipt number row reads 00124 and sets the media receipt number to 124.
 * Each test then writes reports/curr_rcpt.txt to choose between a first copy and a reprint.
 * Printed text is read back from the test printer backend, or through RawText for the generic
 * printer. The number file is checked afterwards to see whether the copy counted as printed, and
 * tests that expect a message queue a vbOK answer before the click.
 */
#include <gtest/gtest.h>

#include "tests/app/receipt_fixture.h"

namespace {

using common_test::CrLf;
using sale_screen_test::SetField;

class ReprintTest : public ReceiptTest {
 protected:
  void SetUp() override {
    ReceiptTest::SetUp();
    // The media number 124 matches the 00124 row below. When curr_rcpt.txt also holds 124 the copy
    // is a reprint; when it holds 123, or the file is absent, the copy is the first one.
    SetField(till.media(), "media", 0, "receipt_number", basic::Variant(std::int32_t{124}));
    // Rows use the same seven-field form as SALE.NEW. The VAT and ITEMS rows never show in the
    // expected copies. The two "-1" rows print as the receipt number and the footer line.
    dir.Write("SALE.OLD", CrLf({R"("101","COKE",1,12.5,1,0,0)", R"("0","VAT",0,1.54,1,0,0)",
                                R"("102","3   X  CHEESE BURGER DELUXE MEAL",3,0,1,0,0)",
                                R"("0","@  45.00",0,135,1,0,0)", R"("0","ITEMS",0,4,1,0,0)",
                                R"("0","TOTAL",0,147.5,1,0,0)", R"("0","CASH",0,200,1,0,0)",
                                R"("0","CHANGE",0,52.5,1,0,0)", R"("0","Vat Incl",0,19.24,1,0,0)",
                                R"("0","Item Count",0,4,1,0,0)",
                                R"("-1","                                   00124",0,0,1,0,0)",
                                R"("-1","#001  ANNE  5/3/26  14:32:05",0,0,1,0,0)"}));
  }

  // Adds the CRLF ending that later reads compare against, so "124" is stored as "124\r\n".
  void SetReceiptNumberFile(std::string_view line) { dir.Write("reports/curr_rcpt.txt", std::string(line) + "\r\n"); }
  // Documents are numbered from 1, as in PrintedText(1), and the banner may sit anywhere in the
  // text.
  bool HasBanner(std::size_t document) const {
    return printers.PrintedText(document).find("!!! REPRINT !!!") != std::string::npos;
  }
};

TEST_F(ReprintTest, StandardCopyOfAPrintedReceiptCarriesTheBanner) {
  SetReceiptNumberFile("124");
  form.buffprint_Click();
  ASSERT_EQ(printers.documents().size(), 1u);
  // Amounts are right-aligned to one column and the quantity line carries no amount. Item Count
  // prints with two decimals, so 4 becomes 4.00.
  EXPECT_EQ(printers.PrintedText(1),
      "\n"
      "\n"
      "           THE CORNER CAFE\n"
      "             12 MAIN ROAD\n"
      "\n"
      "                           5 Mar 2026\n"
      "\n"
      "\n"
      "                           !!! REPRINT !!!\n"
      "\n"
      "COKE                                12.50\n"
      "3   X  CHEESE BURGER DELUXE MEAL\n"
      "@  45.00                           135.00\n"
      "TOTAL                              147.50\n"
      "\n"
      "CASH                               200.00\n"
      "\n"
      "CHANGE                              52.50\n"
      "Vat Incl                            19.24\n"
      "Item Count                           4.00\n"
      "\n"
      "                           00124\n"
      "\n"
      "     #001  ANNE  5/3/26  14:32:05\n"
      "\n");
  // A reprint leaves the number file as it was.
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "124\r\n");
}

// Receipts switched off: the first copy is the receipt, the second a reprint.
TEST_F(ReprintTest, FirstCopyOfAnUnprintedReceiptCountsAsPrinted) {
  SetReceiptNumberFile("123");
  // These are set nonzero so that the reset done by the first copy can be seen.
  state.sale_vat = basic::Currency::FromInt(3);
  state.sale_item_count = 2;
  form.buffprint_Click();
  EXPECT_FALSE(HasBanner(1));
  // The first copy raises the file from 123 to 124, matching the media number, so the second click
  // at 75 prints the banner.
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "124\r\n");
  EXPECT_EQ(state.sale_vat, basic::Currency());
  EXPECT_EQ(state.sale_item_count, 0);
  form.buffprint_Click();
  EXPECT_TRUE(HasBanner(2));
}

TEST_F(ReprintTest, QuotedDigitsReadAsTheSameNumber) {
  // The quotes and leading zeros are dropped when compared, so "00124" reads as 124 and this copy
  // is a reprint.
  SetReceiptNumberFile("\"00124\"");
  form.buffprint_Click();
  EXPECT_TRUE(HasBanner(1));
}

TEST_F(ReprintTest, MissingNumberFileGivesTheFirstCopy) {
  // With no number file the copy counts as the first one, and the file is created holding 124.
  form.buffprint_Click();
  EXPECT_FALSE(HasBanner(1));
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "124\r\n");
}

TEST_F(ReprintTest, NarrowCopyCutsDescriptionsAndCentresItsBanner) {
  SetReceiptNumberFile("124");
  // Narrow paper shortens the amount column and cuts the description to 23 characters ("3   X
  // CHEESE BURGER DE"). The footer line is not cut. Setting eat_in_state to 1 adds the EAT IN line
  // above the banner.
  state.paper_58mm = true;
  state.eat_in_state = 1;
  form.buffprint_Click();
  EXPECT_EQ(printers.PrintedText(1),
      "\n"
      "\n"
      "       THE CORNER CAFE\n"
      "        12 MAIN ROAD\n"
      "\n"
      "                5 Mar 2026\n"
      "\n"
      "\n"
      "       * * EAT IN * *\n"
      "\n"
      "               !!! REPRINT !!!\n"
      "\n"
      "COKE                   12.50\n"
      "3   X  CHEESE BURGER DE\n"
      "@  45.00              135.00\n"
      "TOTAL                 147.50\n"
      "\n"
      "CASH                  200.00\n"
      "\n"
      "CHANGE                 52.50\n"
      "Vat Incl               19.24\n"
      "Item Count              4.00\n"
      "\n"
      "                       00124\n"
      "\n"
      "     #001  ANNE  5/3/26  14:32:05\n"
      "\n");
}

TEST_F(ReprintTest, GenericCopyGoesAsPlainText) {
  SetReceiptNumberFile("124");
  state.generic_printer = true;
  form.buffprint_Click();
  EXPECT_TRUE(printers.documents().empty());
  // The generic copy never reaches the printer backend and is read as raw text with CRLF endings.
  // It has its own column layout and no blank lines around the receipt number and footer.
  EXPECT_EQ(RawText(1),
      "\r\n"
      "\r\n"
      "                        THE CORNER CAFE\r\n"
      "                         12 MAIN ROAD\r\n"
      "\r\n"
      "               5 Mar 2026\r\n"
      "\r\n"
      "\r\n"
      "              !!! REPRINT !!!\r\n"
      "\r\n"
      "COKE                                               12.50\r\n"
      "3   X  CHEESE BURGER DELUXE MEAL\r\n"
      "@  45.00                                          135.00\r\n"
      "TOTAL                                             147.50\r\n"
      "\r\n"
      "CASH                                              200.00\r\n"
      "\r\n"
      "CHANGE                                             52.50\r\n"
      "Vat Incl                                           19.24\r\n"
      "Item Count                                          4.00\r\n"
      "                   00124\r\n"
      "#001  ANNE  5/3/26  14:32:05\r\n");
}

TEST_F(ReprintTest, ArmedModesAndOpenSalesPrintNothing) {
  // Only void mode shows "Sequence Error....". An open sale and pay-out mode print nothing and
  // show no message, so one message in all is expected.
  state.void_mode = true;
  dialogs.QueueAnswer(forms::vbOK);
  form.buffprint_Click();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Sequence Error...."});
  state.void_mode = false;
  state.sale_active = true;
  form.buffprint_Click();
  state.sale_active = false;
  state.pay_out_mode = true;
  form.buffprint_Click();
  EXPECT_TRUE(printers.documents().empty());
  EXPECT_EQ(dialogs.Messages().size(), 1u);
}

TEST_F(ReprintTest, FailedCopyIsToldAndDoesNotCountAsPrinted) {
  SetReceiptNumberFile("123");
  // The failure text from the backend is added to the message after the printer name.
  printers.FailJobs("offline");
  dialogs.QueueAnswer(forms::vbOK);
  form.buffprint_Click();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"The receipt copy was not printed on the printer \"Receipt Printer\": offline"});
  // A failed job leaves the file at 123, so the next press still gives the first copy.
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "123\r\n");
}

TEST_F(ReprintTest, NoClosedSaleIsToldAndPrintsNothing) {
  std::filesystem::remove(dir.path("SALE.OLD"));
  dialogs.QueueAnswer(forms::vbOK);
  form.buffprint_Click();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"There is no closed sale to print again."});
  EXPECT_TRUE(printers.documents().empty());
}

TEST_F(ReprintTest, GarbledClosedSaleIsToldAndPrintsNothing) {
  struct Case {
    std::string content;
    const char* message;
  } cases[] = {
      {std::string("\x8f\x00\x13,\xfe\"\r\n\x7f\x01,,,\x02", 13),
       "The last sale SALE.OLD is damaged (line 1)....it cannot be printed again"},
      {CrLf({R"("101","COKE",1,12.5,1,0,0)", "%%garbled%%"}),
       "The last sale SALE.OLD is damaged (line 2)....it cannot be printed again"},
      {"", "The last sale SALE.OLD is damaged (it holds no line)....it cannot be printed again"},
  };
  SetReceiptNumberFile("123");
  for (const Case& c : cases) {
    dir.Write("SALE.OLD", c.content);
    dialogs.QueueAnswer(forms::vbOK);
    form.buffprint_Click();
    EXPECT_EQ(dialogs.Messages().back(), c.message);
  }
  // No damaged case prints, and the number file stays at 123 through all three.
  EXPECT_TRUE(printers.documents().empty());
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "123\r\n");
}

}  // namespace
