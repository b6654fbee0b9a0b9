/*
 * Checks PrintReceiptLogo, which prints the logo table's header (mode 1, row 0) or footer (mode 2,
 * row 1) on the receipt printer. Printed ends the document so its text can be read back, Run picks
 * one run of the newest document's first page, and Stored reads a logo field afterwards to show
 * what the print wrote back to the table.
 */
#include <gtest/gtest.h>

#include "tests/app/receipt_fixture.h"

namespace {

using sale_screen_test::SetField;

class ReceiptLogoTest : public ReceiptTest {
 protected:
  // The header or footer alone, as one document.
  std::string Printed(std::int16_t mode) {
    form.PrintReceiptLogo(mode);
    // Without EndDoc the runs are not a finished document; the text read is the newest document's,
    // as PrintedText counts from 1.
    EXPECT_TRUE(till.printer.EndDoc().ok());
    return printers.PrintedText(printers.documents().size());
  }
  // at() fails the test with an exception when the page holds fewer runs than asked for.
  const print::TextRun& Run(std::size_t index) const { return printers.documents().back().pages[0].runs.at(index); }
  basic::Variant Stored(int position, const char* field) {
    db::Recordset rows = till.media().OpenRecordset("logo");
    // Position 0 is the header row and 1 the footer row, as the fixture's SetLogo fills them.
    rows.SetAbsolutePosition(position);
    return rows.Field(field);
  }
};

// Centred by the test metrics (12 points: 120 twips a character) across 4000 twips.
TEST_F(ReceiptLogoTest, HeaderCentresTheShopsLinesAboveTheDate) {
  EXPECT_EQ(Printed(1),
            "\n\n"
            "           THE CORNER CAFE\n"
            "             12 MAIN ROAD\n"
            "\n"
            "                           5 Mar 2026\n"
            "\n");
  EXPECT_EQ(Run(2).x, 1100);  // (4000 - 15 x 120) / 2
  EXPECT_EQ(Run(2).font, (print::Font{"Arial", 12, false}));
  // The printer is left at 9 points after the header, whatever size its lines were printed in.
  EXPECT_EQ(till.printer.FontSize(), 9);
}

TEST_F(ReceiptLogoTest, FooterHasNoDateAndNullLinesBecomeEmptyTexts) {
  SetField(till.media(), "logo", 1, "logo3", basic::Variant::Null());
  SetField(till.media(), "logo", 1, "logo2", basic::Variant("COME AGAIN"));
  EXPECT_EQ(Printed(2), "\n\n               THANK YOU\n              COME AGAIN\n\n");
  EXPECT_EQ(Stored(1, "logo3").ToString(), "");
  // The null is replaced in the table by an empty text, not only on paper.
  EXPECT_FALSE(Stored(1, "logo3").IsNull());
}

// A receipt whose logo lines all hold text writes nothing: a write outside
// the close would cost the disk a flush at every receipt.
TEST_F(ReceiptLogoTest, LinesThatHoldTextAreNotWrittenBack) {
  for (const std::int16_t mode : {1, 2}) {
    const db::DataStamp before = till.media().Stamp();
    Printed(mode);
    EXPECT_EQ(till.media().Stamp(), before) << "mode " << mode;
  }
  SetField(till.media(), "logo", 0, "logo5", basic::Variant::Null());
  const db::DataStamp before = till.media().Stamp();
  Printed(1);
  EXPECT_NE(till.media().Stamp(), before);
  EXPECT_EQ(Stored(0, "logo1").ToString(), "THE CORNER CAFE");
  EXPECT_EQ(Stored(0, "logo5").ToString(), "");
  EXPECT_FALSE(Stored(0, "logo5").IsNull());
}

TEST_F(ReceiptLogoTest, HeaderWithoutUpperLogoIsTheDateAlone) {
  SetField(till.media(), "logo", 0, "print_upper", basic::Variant(false));
  SetField(till.media(), "logo", 0, "logo3", basic::Variant::Null());
  EXPECT_EQ(Printed(1), "\n                        5 Mar 2026\n\n");
  EXPECT_EQ(Run(1).font, (print::Font{"Arial", 8, false}));
  // With the upper logo off its lines are neither printed nor rewritten, so the null stays.
  EXPECT_TRUE(Stored(0, "logo3").IsNull());  // not rewritten
  state.generic_printer = true;
  form.PrintReceiptLogo(1);
  ASSERT_TRUE(till.text_printer.EndDoc().ok());
  // The text-only printer gets the same lines with CRLF endings and its own indent for the date.
  EXPECT_EQ(RawText(1), "\r\n                5 Mar 2026\r\n\r\n");
}

TEST_F(ReceiptLogoTest, GraphicLogoLeavesOutTheStoreNameOnly) {
  SetField(till.media(), "logo", 0, "print_lower", basic::Variant(true));
  const std::string header = Printed(1);
  EXPECT_EQ(header.find("THE CORNER CAFE"), std::string::npos);
  EXPECT_NE(header.find("12 MAIN ROAD"), std::string::npos);
  SetField(till.media(), "logo", 0, "print_lower", basic::Variant::Null());
  // A null print_lower is read as set.
  EXPECT_EQ(Printed(1).find("THE CORNER CAFE"), std::string::npos);
}

TEST_F(ReceiptLogoTest, NarrowHeaderIsBoldAndALineWiderThanThePaperStartsLeftOfIt) {
  state.paper_58mm = true;
  SetField(till.media(), "logo", 0, "logo2", basic::Variant(std::string(40, 'W')));
  Printed(1);
  // On 58 mm paper the width is 2600 twips at 80 a bold character, so 40 characters start at -300,
  // left of the paper.
  EXPECT_EQ(Run(3).x, (2600 - 40 * 80) / 2);
  EXPECT_TRUE(Run(3).font.bold);
  const print::TextRun& date = printers.documents().back().pages[0].runs.at(6);
  EXPECT_EQ(date.text, "5 Mar 2026");
  EXPECT_EQ(date.font, (print::Font{"Arial", 8, true}));
}

}  // namespace
