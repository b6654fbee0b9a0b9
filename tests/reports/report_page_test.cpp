/*
 * Tests report page layout: centring of store lines, the logo header from the logo table, the
 * footer line, and what happens to a document cut short by an exception. Printed ends the printer
 * document and returns the runs of the first page of the last document, so each test prints one
 * header and then reads it. Widths assume the test metrics of FontSize x 10 twips per character,
 * and the expected date text depends on the fixture clock.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/media_tables.h"
#include "reports/report_page.h"
#include "tests/reports/reports_fixture.h"

namespace {

struct PrintedRun {
  double x;
  std::string text;
  double size;
  bool bold;
  // The defaulted comparison checks all four fields, with x and size compared as exact doubles.
  bool operator==(const PrintedRun&) const = default;
};

// Lets gtest show a mismatched run as {x, "text", size[, bold]}.
std::ostream& operator<<(std::ostream& out, const PrintedRun& run) {
  return out << "{" << run.x << ", \"" << run.text << "\", " << run.size << (run.bold ? ", bold}" : "}");
}

TEST(CentredX, RoundsHalfToEvenThenHalvesTowardZero) {
  struct Case {
    double width;
    double text_width;
    int x;
  };
  // Worked cases: 4000 - 3998.5 = 1.5; half to even makes the text width 3998, and 2 / 2 gives 1.
  // For 4000 - 4101 = -101, halving toward zero gives -50, and 2600 - 2603 = -3 gives -1.
  for (const Case& c : {Case{4000, 1200, 1400}, Case{4000, 3999.5, 0}, Case{4000, 3998.5, 1},
                        Case{4000, 3996.5, 2}, Case{4000, 4101, -50}, Case{4000, 4100.5, -50},
                        Case{2600, 2603, -1}, Case{6200, 0, 3100}}) {
    EXPECT_EQ(CentredX(c.width, c.text_width), c.x) << c.width << " - " << c.text_width;
  }
}

class ReportPageTest : public ReportsTest {
 protected:
  void SetLogo(std::string_view field, const basic::Variant& value) { SetField(kLogoTable, 1, field, value); }

  // The runs of the document just printed, as x, text and font.
  std::vector<PrintedRun> Printed() {
    // EndDoc must succeed before the document shows up in printers.documents().
    EXPECT_TRUE(till.printer.EndDoc().ok());
    std::vector<PrintedRun> runs;
    // at(0) throws if the header printed no page at all.
    for (const print::TextRun& run : printers.documents().back().pages.at(0).runs) {
      runs.push_back({run.x, run.text, run.font.size, run.font.bold});
    }
    return runs;
  }

  basic::Variant Logo(std::string_view field) {
    db::Recordset logo = till.media().OpenRecordset(kLogoTable);
    return logo.Field(field);
  }
};

// Test metrics: a character is FontSize x 10 twips wide.
TEST_F(ReportPageTest, HeaderCentresTheStoreLinesInEachLayout) {
  // At font 12 this is 11 x 120 = 1320 twips, so x = (4000 - 1320) / 2 = 1340 on 80 mm.
  SetLogo("logo1", "CORNER CAFE");                                  // 11 characters
  // 40 x 120 = 4800 is wider than the 4000 width, so x comes out negative: -400.
  SetLogo("logo2", "12 STATION ROAD, OLD TOWN, CAPETOWN 8001");    // 40: wider than 80 mm
  // The Null and empty lines print no run; only three store lines are expected.
  SetLogo("logo3", basic::Variant::Null());
  SetLogo("logo4", "");
  SetLogo("logo5", "TEL 021 555 0101");                             // 16
  struct Case {
    bool generic;
    bool narrow;
    std::vector<PrintedRun> runs;
  };
  // Store lines print at 12 on 80 mm and generic, and at 8 bold on 58 mm. The date is indented 30
  // spaces on 80 mm and 18 elsewhere, at font 9 or 8. The first two blank runs keep the font in
  // force on entry.
  const std::vector<Case> cases = {
      {false, false, {{0, "", 10, false}, {0, "", 10, false}, {(4000 - 1320) / 2, "CORNER CAFE", 12, false},
                      {(4000 - 4800) / 2, "12 STATION ROAD, OLD TOWN, CAPETOWN 8001", 12, false},
                      {(4000 - 1920) / 2, "TEL 021 555 0101", 12, false}, {0, "", 12, false},
                      {0, std::string(30, ' ') + "5 Mar 2026", 9, false}, {0, "", 9, false}}},
      {false, true, {{0, "", 10, false}, {0, "", 10, false}, {(2600 - 880) / 2, "CORNER CAFE", 8, true},
                     {(2600 - 3200) / 2, "12 STATION ROAD, OLD TOWN, CAPETOWN 8001", 8, true},
                     {(2600 - 1280) / 2, "TEL 021 555 0101", 8, true}, {0, "", 8, true},
                     {0, std::string(18, ' ') + "5 Mar 2026", 8, false}, {0, "", 8, false}}},
      {true, false, {{0, "", 10, false}, {0, "", 10, false}, {(6200 - 1320) / 2, "CORNER CAFE", 12, false},
                     {(6200 - 4800) / 2, "12 STATION ROAD, OLD TOWN, CAPETOWN 8001", 12, false},
                     {(6200 - 1920) / 2, "TEL 021 555 0101", 12, false}, {0, "", 12, false},
                     {0, std::string(18, ' ') + "5 Mar 2026", 9, false}, {0, "", 9, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generic ? "generic" : c.narrow ? "58 mm" : "80 mm");
    // The header leaves the font changed, so each case resets it to 10 to match the first two
    // expected runs.
    till.printer.SetFontSize(10);
    till.printer.SetFontBold(false);
    till.state.generic_printer = c.generic;
    till.state.paper_58mm = c.narrow;
    ReportPage page(till);
    page.PrintLogoHeader(ReportPage::kReportHeader);
    EXPECT_EQ(Printed(), c.runs);
  }
  // The Null line is stored back as an empty text; the others keep theirs.
  EXPECT_EQ(Logo("logo3"), basic::Variant(std::string()));
  EXPECT_EQ(Logo("logo1"), basic::Variant(std::string("CORNER CAFE")));
}

TEST_F(ReportPageTest, HeaderWithoutStoreLinesPrintsOnlyTheDateAndChangesNothing) {
  // With print_upper false, only a blank line, the date and an eight-space line print, at the
  // incoming font 11. The date indent is 30 on both 80 mm and 58 mm, and 17 on generic.
  SetLogo("print_upper", false);
  SetLogo("logo3", basic::Variant::Null());
  struct Case {
    bool generic;
    bool narrow;
    int indent;
  };
  for (const Case& c : {Case{false, false, 30}, Case{false, true, 30}, Case{true, false, 17}}) {
    till.printer.SetFontSize(11);
    till.state.generic_printer = c.generic;
    till.state.paper_58mm = c.narrow;
    ReportPage page(till);
    page.PrintLogoHeader(ReportPage::kReportHeader);
    const std::vector<PrintedRun> expected = {
        {0, "", 11, false}, {0, std::string(c.indent, ' ') + "5 Mar 2026", 11, false}, {0, "        ", 11, false}};
    EXPECT_EQ(Printed(), expected);
  }
  // logo3 stays Null, so this path writes nothing back.
  EXPECT_TRUE(Logo("logo3").IsNull());
}

TEST_F(ReportPageTest, FooterNamesTillClerkDateAndTime) {
  SetField(kMediaTable, 1, "posid", std::int32_t{3});
  // A separate Till is built after SITE.INI is written so that it reads the dd/mm/yyyy short date.
  dir.Write("SITE.INI", "SHORT_DATE=dd/mm/yyyy\r\n");
  Till site_till{dir.data(), clock, TillServices{printers, spooler}};
  site_till.OpenDatabases();
  struct Case {
    std::int16_t clerk;
    bool narrow;
    std::string line;
  };
  // A clerk without a row is named by the row the table opens on.
  for (const Case& c : {Case{1, false, "#003  CLERK 1  05/03/2026  14:32:05"},
                        Case{1, true, "#003  CLERK 1  05/03/2026  14:32"},
                        Case{999, false, "#003  CLERK 0  05/03/2026  14:32:05"}}) {
    site_till.state.clerk_number = c.clerk;
    site_till.state.paper_58mm = c.narrow;
    ReportPage page(site_till);
    page.PrintFooterLine();
    ASSERT_TRUE(page.EndDoc().ok());
    EXPECT_EQ(printers.documents().back().pages.at(0).runs.at(0).text, c.line);
  }
}

TEST_F(ReportPageTest, AReportCutShortByAnErrorPrintsNothing) {
  // The exception unwinds through the page, and the half-printed document is then no longer open.
  try {
    ReportPage page(till);
    page.PrintLogoHeader(ReportPage::kReportHeader);
    page.Print("HALF A REPORT");
    throw std::runtime_error("the database went away");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(till.printer.DocumentOpen());
  // A report that leaves its lines on purpose keeps them for the next one.
  {
    // A page destroyed normally leaves its document open, so the printer still holds these lines.
    ReportPage page(till);
    page.Print("HEADING KEPT");
  }
  EXPECT_TRUE(till.printer.DocumentOpen());
  ASSERT_TRUE(till.printer.EndDoc().ok());
  // Only one document reaches the printer and it holds just the kept heading, so the cut-short
  // report was dropped and never printed.
  ASSERT_EQ(printers.documents().size(), 1u);
  EXPECT_EQ(printers.PrintedText(1), "HEADING KEPT\n");
}

}  // namespace
