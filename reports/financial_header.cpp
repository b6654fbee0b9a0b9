/*
 * Prints the centred title lines of a financial report and reads and advances the report counters
 * kept in the media row. A report takes its number with ReportNumber, prints it, then stores the
 * next one with RaiseReportNumber, which saves it at once.
 */
#include "reports/financial_header.h"

#include <cstdint>
#include <limits>
#include <string>

#include "common/media_tables.h"
#include "reports/media_totals.h"

void PrintFinancialTitle(ReportPage& page, int blanks, std::string_view title, int number) {
  page.Print(ReportPage::Blanks(blanks));
  page.PrintAt(page.TitleX(title), title);
  const std::string number_line = "NUMBER..." + std::to_string(number);
  page.PrintAt(page.TitleX(number_line), number_line);
}

int ReportNumber(db::Database& media, std::string_view field) {
  db::Recordset row = media.OpenRecordset(kMediaTable);
  return static_cast<int>(CountOrZero(row.Field(field)));
}

void RaiseReportNumber(db::Database& media, std::string_view field, int printed) {
  constexpr int kWrapsAt = 10000;
  int raised = printed + 1;
  // For example, printed 9999 gives 10000, which is stored as 1. The int16 check also wraps a
  // stored number that was already above 32766.
  if (raised == kWrapsAt || raised > std::numeric_limits<std::int16_t>::max()) raised = 1;
  db::Recordset row = media.OpenRecordset(kMediaTable);
  row.Edit();
  row.SetField(field, static_cast<std::int16_t>(raised));
  row.Update();
}
