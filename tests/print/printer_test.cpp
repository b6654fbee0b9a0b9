/*
 * Drives Printer over TestPrinterBackend, whose two printers start on the first as default and
 * whose fixed metrics make widths predictable. A document gathers runs until EndDoc hands it to
 * the backend, which keeps successful documents for inspection and renders them as text with
 * PrintedText; RenderAsText is checked on its own at the end.
 */
#include "platform/print/printer.h"

#include <gtest/gtest.h>

#include "platform/print/test_printer_backend.h"
#include "platform/print/text_rendering.h"

namespace print {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  TestPrinterBackend backend{{"Receipt Printer", "KP1 Kitchen"}};
  Printer printer{backend};
};

TEST_F(PrinterTest, StartsOnTheDefaultPrinterWithTheInstalledList) {
  EXPECT_EQ(printer.DeviceName(), "Receipt Printer");
  EXPECT_EQ(printer.Printers(), (std::vector<std::string>{"Receipt Printer", "KP1 Kitchen"}));
}

// The fixed metrics give 10 twips per point per character and 23 per point per line: at size 9
// "CASH" is 4 × 90 = 360 and a line is 207. Bold changes nothing, and two lines give 414.
TEST_F(PrinterTest, TextWidthAndHeightFollowTheFixedMetrics) {
  printer.SetFontSize(9);
  EXPECT_DOUBLE_EQ(printer.TextWidth("CASH"), 360);
  EXPECT_DOUBLE_EQ(printer.TextHeight(), 207);
  printer.SetFontBold(true);
  EXPECT_DOUBLE_EQ(printer.TextWidth("CASH"), 360);
  EXPECT_DOUBLE_EQ(printer.TextWidth("R\xC3\xA9sum\xC3\xA9"), 540) << "characters, not bytes";
  EXPECT_DOUBLE_EQ(printer.TextWidth("AB\nABCD"), 360) << "the widest line";
  EXPECT_DOUBLE_EQ(printer.TextHeight("A\nB"), 414);
}

// PrintStay moves X by the text's width, 5 × 100 = 500 at size 10, and keeps Y. Print returns X to
// 0 and moves Y down one line of 230. The bare Print() is a run too, so THANK YOU lands at 2 × 230
// = 460.
TEST_F(PrinterTest, PrintStayContinuesTheLineAndPrintEndsIt) {
  printer.SetFontSize(10);
  printer.PrintStay("TOTAL");
  EXPECT_DOUBLE_EQ(printer.CurrentX(), 500);
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 0);
  printer.SetCurrentX(2000);
  printer.Print("12.50");
  EXPECT_DOUBLE_EQ(printer.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 230);
  printer.Print();
  printer.Print("THANK YOU");
  ASSERT_TRUE(printer.EndDoc());

  ASSERT_EQ(backend.documents().size(), 1u);
  const Page& page = backend.documents()[0].pages.at(0);
  ASSERT_EQ(page.runs.size(), 4u);
  EXPECT_DOUBLE_EQ(page.runs[1].x, 2000);
  EXPECT_DOUBLE_EQ(page.runs[3].y, 460);
  // In the text form a column is 100 twips, so x 2000 starts 12.50 at column 20.
  EXPECT_EQ(backend.PrintedText(1), "TOTAL               12.50\n\nTHANK YOU\n");
}

TEST_F(PrinterTest, FontAppliesToWhatIsPrintedAfterIt) {
  printer.SetFontName("Arial");
  printer.PrintStay("a");
  printer.SetFontSize(12);
  printer.SetFontBold(true);
  printer.Print("b");
  ASSERT_TRUE(printer.EndDoc());
  const auto& runs = backend.documents()[0].pages[0].runs;
  EXPECT_EQ(runs[0].font, (Font{"Arial", 10, false}));
  EXPECT_EQ(runs[1].font, (Font{"Arial", 12, true}));
  // b starts at 100 because a was measured at size 10, before the font changed.
  EXPECT_DOUBLE_EQ(runs[1].x, 100);
  EXPECT_DOUBLE_EQ(printer.FontSize(), 12) << "the font outlasts the document";
}

TEST_F(PrinterTest, NegativeXIsKeptAndCutOffInTheTextForm) {
  printer.SetCurrentX(-200);
  printer.Print("LONG LOGO");
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_DOUBLE_EQ(backend.documents()[0].pages[0].runs[0].x, -200);
  // x -200 is two columns before the edge, so the text form drops the first two letters.
  EXPECT_EQ(backend.PrintedText(1), "NG LOGO\n");
}

TEST_F(PrinterTest, DocumentStaysOpenUntilEndDocAndGoesToItsOwnPrinter) {
  printer.Print("REPORT");
  // The new device applies from the next document; the open one stays on the printer it started
  // with.
  printer.SetDeviceName("KP1 Kitchen");
  printer.Print("CASH DECLARATION");
  EXPECT_TRUE(printer.DocumentOpen());
  EXPECT_TRUE(backend.documents().empty());
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_EQ(backend.documents()[0].device_name, "Receipt Printer");
  EXPECT_EQ(backend.PrintedText(1), "REPORT\nCASH DECLARATION\n");

  printer.Print("ORDER");
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_EQ(backend.documents()[1].device_name, "KP1 Kitchen");
}

TEST_F(PrinterTest, EndDocWithNothingPrintedSendsNoJob) {
  EXPECT_TRUE(printer.EndDoc());
  EXPECT_TRUE(backend.documents().empty());
}

TEST_F(PrinterTest, KillDocDropsTheDocument) {
  printer.Print("VOID");
  printer.KillDoc();
  EXPECT_FALSE(printer.DocumentOpen());
  EXPECT_TRUE(printer.EndDoc());
  EXPECT_TRUE(backend.documents().empty());
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 0);
}

// A failed job returns its error, which names an unknown printer or passes on the backend's
// message, and is not added to documents().
TEST_F(PrinterTest, FailedJobIsReportedAndNotKept) {
  printer.SetDeviceName("No Such Printer");
  printer.Print("LOST");
  const JobStatus status = printer.EndDoc();
  EXPECT_FALSE(status);
  EXPECT_NE(status.error().find("No Such Printer"), std::string::npos);

  printer.SetDeviceName("Receipt Printer");
  backend.FailJobs("out of paper");
  printer.Print("AGAIN");
  EXPECT_EQ(printer.EndDoc().error(), "out of paper");
  EXPECT_TRUE(backend.documents().empty());
}

// At 230 twips a line, two lines fit the 500-twip sheet and the third starts a second page;
// NewPage makes a third, and the text form shows each break as a form feed. The receipt printer
// breaks no page even after 100 lines.
TEST_F(PrinterTest, PagesBreakOnSheetsButNotOnRolls) {
  backend.SetPageSize("KP1 Kitchen", PageSize{4000, 500});
  printer.SetDeviceName("KP1 Kitchen");
  EXPECT_DOUBLE_EQ(printer.ScaleWidth(), 4000);
  for (const char* line : {"1", "2", "3"}) printer.Print(line);  // 230 twips a line
  printer.NewPage();
  printer.Print("4");
  ASSERT_TRUE(printer.EndDoc());
  const Document& sheet = backend.documents()[0];
  ASSERT_EQ(sheet.pages.size(), 3u);
  EXPECT_EQ(backend.PrintedText(1), "1\n2\n\f\n3\n\f\n4\n");

  printer.SetDeviceName("Receipt Printer");
  EXPECT_DOUBLE_EQ(printer.ScaleWidth(), 4320);
  for (int i = 0; i < 100; ++i) printer.Print("line");
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_EQ(backend.documents()[1].pages.size(), 1u);
}

TEST_F(PrinterTest, LineBreakInsideATextEndsTheLineThere) {
  printer.Print("A\r\nB");
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_EQ(backend.PrintedText(1), "A\nB\n");
}

// The empty run at y 300 leaves a blank line, and xy at column 2 overwrites the C and D of the
// earlier ABCDEF.
TEST(TextRendering, RunsArePlacedByTheirTwipsAndLaterRunsOverwrite) {
  Document document;
  document.pages.push_back(Page{{
      TextRun{0, 0, "ITEM", {}},
      TextRun{1449, 0, "9.99", {}},  // rounds to column 14
      TextRun{0, 300, "", {}},
      TextRun{0, 600, "ABCDEF", {}},
      TextRun{200, 600, "xy", {}},
  }});
  EXPECT_EQ(RenderAsText(document), "ITEM          9.99\n\nABxyEF\n");
}

}  // namespace
}  // namespace print
