/*
 * Builds the names of a date's Z report files from the date's report day code.
 */
#include "reports/z_report_file.h"

#include "common/day_codes.h"

std::string ZReportFileName(basic::Date today) { return "reports\\zfin" + ReportDayCode(today) + ".txt"; }

// It uses the same day code as the zfin name, so a date's two files share it.
std::string ZPluFileName(basic::Date today) { return "reports\\zplu" + ReportDayCode(today) + ".txt"; }
