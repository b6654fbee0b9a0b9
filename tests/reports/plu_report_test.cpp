// The PLU report page: where each report places a product's P1 line in
// each printer layout (the Z report's generic-text shift of an open-price
// line, which amount decides the amount column), the 58 mm title cut, and
// the GP% and MU% figures with their guards.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "reports/plu_report.h"
#include "reports/report_page.h"
#include "tests/reports/reports_fixture.h"

namespace {

using basic::Currency;

struct PlacedText {
  double x;
  std::string text;
  bool operator==(const PlacedText&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlacedText& run) {
  return out << "{" << run.x << ", " << run.text << "}";
}

class PluReportTest : public ReportsTest {
 protected:
  void AddProduct(bool fixed_price, Currency stored_p1, float quantity) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 101.0);
    products.SetField("ProductName", "COKE");
    products.SetField("preset_item", fixed_price);
    products.SetField("price1", Currency::FromRaw(125000));
    for (const char* field : {"sales_today", "z2sales_p1"}) products.SetField(field, stored_p1);
    for (const char* field : {"qty_sold_P1", "z2qtyP1"}) products.SetField(field, quantity);
    products.Update();
  }

  void SetLayout(PrinterMode mode) {
    till.state.generic_printer = mode == PrinterMode::generic_text;
    till.state.paper_58mm = mode == PrinterMode::narrow_58mm;
  }

  // The runs of the line that starts with "P1".
  std::vector<PlacedText> P1Line(PluReport report) {
    const ReportWords words;
    {
      ReportPage page(till);
      PrintPluPage(page, till.media(), PluPage{report, words, Currency(), 1}, nullptr);
      EXPECT_TRUE(page.EndDoc().ok());
    }
    const std::deque<print::TextRun>& runs = printers.documents().back().pages.at(0).runs;
    std::vector<PlacedText> line;
    for (const print::TextRun& p1 : runs) {
      if (p1.text != "P1") continue;
      for (const print::TextRun& run : runs) {
        if (run.y == p1.y) line.push_back({run.x, run.text});
      }
      break;
    }
    return line;
  }
};

TEST_F(PluReportTest, AnOpenPriceLineMovesOnGenericTextOnlyInTheDayReports) {
  AddProduct(false, Currency::FromRaw(75000), 1);
  SetLayout(PrinterMode::generic_text);
  // The amount ends at the column: 5100 and the offset of 7.50 (475).
  EXPECT_EQ(P1Line(PluReport::Z), (std::vector<PlacedText>{{200, "P1"}, {800, " 1 "}, {1900, "@"}, {5575, "7.50"}}));
  EXPECT_EQ(P1Line(PluReport::X), (std::vector<PlacedText>{{200, "P1"}, {800, " 1 "}, {1900, "@"}, {5575, "7.50"}}));
  EXPECT_EQ(P1Line(PluReport::X2), (std::vector<PlacedText>{{0, "P1"}, {1000, " 1 "}, {2000, "@"}, {5575, "7.50"}}));
  EXPECT_EQ(P1Line(PluReport::Z2), (std::vector<PlacedText>{{0, "P1"}, {1000, " 1 "}, {2000, "@"}, {5575, "7.50"}}));
}

// A stored amount of .9999 lies in the band below 1; the figure printed,
// 1.00, in the band below 10. The Z report prints price x quantity.
TEST_F(PluReportTest, WhichAmountPlacesTheP1AmountDiffersByReport) {
  AddProduct(true, Currency::FromRaw(9999), 2);
  struct Case {
    PluReport report;
    PrinterMode mode;
    std::vector<PlacedText> line;
  };
  const std::vector<PlacedText> columns = {{200, "P1"}, {600, " 2 "}, {1500, "@"}, {2075, "12.50"}};
  const auto with = [&columns](PlacedText amount) {
    std::vector<PlacedText> line = columns;
    line.push_back(amount);
    return line;
  };
  const std::vector<Case> cases = {
      {PluReport::Z, PrinterMode::standard_80mm, with({3510, "25.00"})},
      {PluReport::X, PrinterMode::standard_80mm, with({3425, "1.00"})},
      {PluReport::X2, PrinterMode::standard_80mm, with({3425, "1.00"})},
      {PluReport::Z2, PrinterMode::standard_80mm, with({3510, "1.00"})},
      {PluReport::Z, PrinterMode::narrow_58mm, {{1, "P1"}, {400, " 2 "}, {800, "@"}, {1320, "12.50"}, {2425, "25.00"}}},
      {PluReport::Z, PrinterMode::generic_text,
       {{0, "P1"}, {1000, " 2 "}, {2000, "@"}, {2500, "12.50"}, {5750, "25.00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.report) * 10 + static_cast<int>(c.mode));
    SetLayout(c.mode);
    EXPECT_EQ(P1Line(c.report), c.line);
  }
}

TEST_F(PluReportTest, ATitleTooLongForNarrowPaperIsCutAtTheLeftMargin) {
  SetLayout(PrinterMode::narrow_58mm);
  const std::string thirty(30, 'T');
  struct Case {
    std::string title;
    std::string printed;
    bool at_margin;
  };
  for (const Case& c : {Case{thirty, thirty, false}, Case{thirty + "X", thirty, true}}) {
    {
      ReportPage page(till);
      page.SetBodyFont();
      PrintPluTitle(page, PluReport::Z, c.title, 5);
      EXPECT_TRUE(page.EndDoc().ok());
    }
    const std::deque<print::TextRun>& runs = printers.documents().back().pages.at(0).runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, std::string(8, ' '));
    EXPECT_EQ(runs[1].text, c.printed);
    EXPECT_EQ(runs[1].x == 1, c.at_margin) << runs[1].x;
    EXPECT_EQ(runs[2].text, "NUMBER...5");
  }
}

// The printed captions follow the site's words; the file keeps its English
// ones, except the net line, whose caption is the printed TOTAL.
TEST_F(PluReportTest, TheFileKeepsItsOwnWordsButForTheNetLine) {
  AddProduct(true, Currency::FromInt(25), 2);
  ReportWords words;
  words.label_total_sales = "VERKOPE";
  words.label_total = "TOTAAL";
  words.label_cost_of_sales = "KOSTE";
  std::vector<std::string> file;
  {
    ReportPage page(till);
    PrintPluPage(page, till.media(), PluPage{PluReport::Z, words, Currency(), 1}, &file);
    EXPECT_TRUE(page.EndDoc().ok());
  }
  const std::string printed = printers.PrintedText(1);
  for (const char* caption : {"VERKOPE", "TOTAAL ", "KOSTE", "TOTAAL(less vat & discounts)"}) {
    EXPECT_NE(printed.find(caption), std::string::npos) << caption;
  }
  const std::vector<std::string> totals(file.begin() + 4, file.begin() + 11);
  EXPECT_EQ(totals, (std::vector<std::string>{"TOTAL SALES      25.00", "LESS ROUNDING      .00",
                                              "LESS DISCOUNTS      .00", "0.00(V)   +   0.00(N/V)",
                                              "TOTAL            25.00", "COST OF SALES    .00",
                                              "TOTAAL(less vat & discounts)    25.00"}));
}

TEST(PluMargins, GuardEveryDivision) {
  struct Case {
    double sales, net, cost;
    const char* gp_percent;
    const char* mu_percent;
  };
  const std::vector<Case> cases = {
      {56.5, 47.73, 23, "51.81", "107.52"},
      {10, 10.01, 4, "60.04", "150.25"},     // the rounded net
      {0, 0, 0, ".00", ".00"},               // nothing sold
      {-5, -4.39, 3, "168.34", "-246.33"},  // sales that cancel out are not nothing
      {12, 10.53, 0, ".00", ".00"},          // no cost: no margin to tell
      {3, 0, 2, ".00", "-100.00"},           // discounts as large as the sales
      {1, 0.45, 2, "-344.44", "-77.50"},     // below 1: a digit before the point
  };
  for (const Case& c : cases) {
    const Currency sales = basic::CCur(c.sales), net = basic::CCur(c.net), cost = basic::CCur(c.cost);
    EXPECT_EQ(GrossProfitPercent(sales, net, cost), c.gp_percent) << c.sales << " " << c.net << " " << c.cost;
    EXPECT_EQ(MarkUpPercent(sales, net, cost), c.mu_percent) << c.sales << " " << c.net << " " << c.cost;
  }
}

}  // namespace
