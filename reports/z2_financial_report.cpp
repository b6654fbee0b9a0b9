// Z2 FINANCIAL: prints the Z2 period and ends it, so the next Z report
// starts a new period. The clear, the Z2 number and the record of the
// printout and the log line commit together; the printout and the line
// follow the commit (or, after a crash, the next start).
#include <exception>
#include <string>

#include "app/pending_work_completion.h"
#include "platform/print/document_text.h"
#include "reports/financial_header.h"
#include "reports/period_clear.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

void Reports::z2financial_Click() {
  if (!ClerkHoldsRight({kZ2Right})) return;
  db::Database& media = till_->media();
  ReportPage page(*till_);
  page.PrintLogoHeader(ReportPage::kReportHeader);
  page.SetBodyFont();
  const int number = ReportNumber(media, "z2_number");
  PrintFinancialTitle(page, 8, words_.title_z2_financial, number);
  page.Print();
  page.Print();
  PrintFinancialBody(page, media, BodyOf(FinancialReport::Z2), nullptr);
  page.Print();
  page.PrintFooterLine();
  const std::string document = TakeDocument(page);
  PeriodClear clear;
  clear.after_step = [this](PeriodClearStep step) { AfterPeriodClearStep(step); };
  clear.record_work = [&](db::Database& databases) {
    RaiseReportNumber(databases, "z2_number", number);
    if (!document.empty()) RecordPendingWork(databases, {0, std::string(kPendingPrint), "", 0, document});
    RecordReportLogLine(databases, "Z2 FINANCIAL Report Number " + std::to_string(number) + " taken at ");
  };
  try {
    ClearZ2Period(media, clear);
  } catch (const std::exception& error) {
    MsgBox(std::string("The Z2 period was not cleared: ") + error.what() + ". Take the Z2 report again.");
    return;
  }
  AfterPeriodClearStep(PeriodClearStep::kCommitted);
  const auto after_work = [this](const PendingWork&) { AfterPeriodClearStep(PeriodClearStep::kWorkDone); };
  for (const std::string& problem : FinishPendingWork(*till_, after_work)) MsgBox(problem);
}
