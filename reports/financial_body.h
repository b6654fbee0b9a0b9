// The body shared by the X, Z, X2 and Z2 financial reports: sales by main
// group (and sub group), takings by clerk, the counts, the sales, VAT and
// drawer figures. The four reports print the same sections; where a line
// stands and how many empty lines follow it differ by report, and the Z
// report also files each line, in fixed English words, in its report file.
#pragma once

#include <string>
#include <vector>

#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "reports/media_totals.h"
#include "reports/report_page.h"
#include "reports/report_words.h"

enum class FinancialReport { X, Z, X2, Z2 };

struct FinancialBody {
  FinancialReport report = FinancialReport::X;
  const ReportWords* words = nullptr;
  bool use_table = false;   // the site works with tables: no tab lines
  bool sub_groups = false;  // the sub group section prints (always in X2 and Z2)
};

struct FinancialFigures {
  MediaTotals totals;            // the media row the body printed
  basic::Currency sales_total;   // T: the group total, or the sub group total
  basic::Currency cash_in_draw;  // the CASH IN DRAW line
};

// Prints the body from the group report to the empty line after the
// media lines, reading the day (X, Z) or the period (X2, Z2) totals. The Z
// report's file lines are added to *file_lines when it is given.
FinancialFigures PrintFinancialBody(ReportPage& page, db::Database& databases, const FinancialBody& body,
                                    std::vector<std::string>* file_lines);

// Whether the X and Z reports print the sub group section: PRINT_SUBGROUPS
// is exactly "YES".
bool PrintsSubGroups(std::string_view print_subgroups_setting);
