// The head of a financial report: its title and number line, and the report
// numbers kept in media row 1 (x_number, z_number, x2_number, z2_number),
// which run 1 to 9999 and are consumed before the body prints.
#pragma once

#include <string_view>

#include "platform/db/database.h"
#include "reports/report_page.h"

// `blanks` blanks on a line, the title and "NUMBER..." with the number, each
// centred (at x 1 on generic text printers).
void PrintFinancialTitle(ReportPage& page, int blanks, std::string_view title, int number);

// The number the report prints: the stored one (an empty field reads 0).
int ReportNumber(db::Database& media, std::string_view field);
// Stores the number after `printed`, saved at once: a raised value of
// 10000 becomes 1 (so does one the field cannot hold).
void RaiseReportNumber(db::Database& media, std::string_view field, int printed);
