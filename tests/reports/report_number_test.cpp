// The financial reports' numbers: the stored number prints, the next one is
// stored, and only a raised value of exactly 10000 starts again at 1. The
// sub group section prints only for PRINT_SUBGROUPS exactly "YES".
#include <gtest/gtest.h>

#include "reports/financial_body.h"
#include "reports/financial_header.h"
#include "tests/reports/reports_fixture.h"

namespace {

class ReportNumberTest : public ReportsTest {};

TEST_F(ReportNumberTest, RaisesTheStoredNumberAndWrapsOnlyAt10000) {
  struct Case {
    int stored;
    int next;
  };
  for (const Case& c : std::vector<Case>{{1, 2}, {41, 42}, {9998, 9999}, {9999, 1}, {12000, 12001}, {0, 1}}) {
    SetField("media", 1, "z_number", static_cast<std::int16_t>(c.stored));
    const int printed = ReportNumber(till.media(), "z_number");
    EXPECT_EQ(printed, c.stored);
    RaiseReportNumber(till.media(), "z_number", printed);
    EXPECT_EQ(ReportNumber(till.media(), "z_number"), c.next) << "after " << c.stored;
  }
  SetField("media", 1, "x_number", basic::Variant::Null());
  EXPECT_EQ(ReportNumber(till.media(), "x_number"), 0);
}

TEST(PrintsSubGroups, OnlyForExactlyYes) {
  EXPECT_TRUE(PrintsSubGroups("YES"));
  for (const char* other : {"yes", " YES", "YES ", "Yes", "", "NO"}) EXPECT_FALSE(PrintsSubGroups(other)) << other;
}

}  // namespace
