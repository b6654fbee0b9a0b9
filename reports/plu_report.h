// The page shared by the X, Z, X2 and Z2 PLU reports: for every product
// sold, its quantities and amounts at price 1, at price 2 and at overridden
// prices; then the PLU totals, the margins and the footer. The X and Z
// reports read the day's counters, the X2 and Z2 reports the Z2 period's
// accumulators. Separators, labels, columns and a few figures differ by
// report; the Z report also files its lines, in texts of their own, in the
// day's zplu file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "reports/report_page.h"
#include "reports/report_words.h"

enum class PluReport { X, Z, X2, Z2 };

// The running sums of one report run.
struct PluReportSums {
  basic::Currency sales_total;    // the stored amounts of every listed product
  basic::Currency non_vat_sales;  // the same, of the listed products without VAT
  basic::Currency cost_total;     // cost times the quantities sold
};

// A line of blanks (as many as the report has), the title and "NUMBER..."
// with the number, centred
// (at x 1 on generic text printers; a title too long for 58 mm paper is
// cut to its first 30 characters at x 1).
void PrintPluTitle(ReportPage& page, PluReport report, std::string_view title, int number);

// Prints the product section, the totals block and the footer line, ready
// for the end of the document. The Z report's file lines (its products,
// totals, footer, end mark and empty line) are added to *file_lines when it
// is given.
struct PluPage {
  PluReport report;
  const ReportWords& words;
  basic::Currency vat_rate;  // per cent, read from media row 1 as the run starts
  int clerk_number;          // the logged-on clerk, named in the footer
};
PluReportSums PrintPluPage(ReportPage& page, db::Database& databases, const PluPage& what,
                           std::vector<std::string>* file_lines);

// The GP% and MU% figures: (net - cost) / net and (net - cost) / cost in
// per cent, "###0.00"; ".00" when there were no sales, no cost or no net
// sales to divide by.
std::string GrossProfitPercent(basic::Currency sales_total, basic::Currency net_sales, basic::Currency cost_total);
std::string MarkUpPercent(basic::Currency sales_total, basic::Currency net_sales, basic::Currency cost_total);
