#include "reports/report_menu.h"

#include <initializer_list>

#include "app/clerk_passwords.h"
#include "backoffice/clerk_right.h"
#include "backoffice/jnl_view.h"
#include "backoffice/stock_report.h"
#include "common/activity_log.h"
#include "common/day_codes.h"
#include "common/pending_work.h"
#include "platform/db/db_error.h"
#include "platform/print/document_text.h"
#include "printing/printer_not_chosen.h"
#include "reports/report_page.h"

Reports::Reports(forms::Application& app, Till& till) : Form(app, "Reports"), till_(&till) {
  SetDesignValues();
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Stock.Click = [this] { Stock_Click(); };
  XFIN.Click = [this] { XFIN_Click(); };
  ZFIN.Click = [this] { ZFIN_Click(); };
  x2FIN.Click = [this] { x2FIN_Click(); };
  z2financial.Click = [this] { z2financial_Click(); };
  XPLU.Click = [this] { XPLU_Click(); };
  ZPLU.Click = [this] { ZPLU_Click(); };
  X2PLU.Click = [this] { X2PLU_Click(); };
  Z2plu.Click = [this] { Z2plu_Click(); };
}

void Reports::Form_Load() {
  const SaleState& state = till_->state;
  words_ = ReadReportWords(till_->data, CurrentPrinterMode(state.generic_printer, state.paper_58mm));
  use_table = SiteUsesTables(till_->data);
  z_access = 0;
  EnableKeysByRights(ClerkHoldsZ2Right());
  if (!state.clerk_logged_on) DisableKeysWithoutClerk();
}

// The Z2 right is read from the clerk's row at each visit; the other rights
// were copied into the sale state at logon.
bool Reports::ClerkHoldsZ2Right() {
  db::Recordset clerks = OpenClerkTable(till_->media());
  if (!FindClerkRow(clerks, till_->state.clerk_number)) return false;
  return clerks.Field(kZ2Right).ToString() == "True";
}

void Reports::EnableKeysByRights(bool z2_right) {
  const SaleState& state = till_->state;
  const auto enable = &Reports::EnableKey;
  // X PLU and Z PLU wait for the X financial report or the day's close.
  enable(XPLU, false);
  enable(ZPLU, false);
  for (forms::CommandButton* key : {&XFIN, &X2PLU, &x2FIN}) enable(*key, state.xreport_right);
  enable(ZFIN, state.zreport_right);
  if (state.zreport_right) z_access = 255;
  enable(Z2plu, z2_right);
  enable(z2financial, z2_right);
  enable(Command4, state.jnl_right);
  jnl.SetEnabled(Command4.Enabled());
  enable(Stock, state.stock_right);
  enable(Command1, state.tab_right);
  enable(Command2, state.consolidate_right);
}

// A key opens something only once its report is built (its Click wired).
void Reports::EnableKey(forms::CommandButton& key, bool enabled) { key.SetEnabled(enabled && key.Click); }

// STOCK and PAID OUT REPORT keep the state their rights gave them.
void Reports::DisableKeysWithoutClerk() {
  for (forms::CommandButton* key :
       {&XPLU, &XFIN, &X2PLU, &x2FIN, &ZPLU, &ZFIN, &z2financial, &Z2plu, &jnl, &Command1, &Command3, &Command4}) {
    key->SetEnabled(false);
  }
}

void Reports::Command4_Click() {
  if (ClerkHoldsRight({kJournalRight})) ShowJournalView(App(), *till_);
}

void Reports::Stock_Click() {
  if (ClerkHoldsRight({kStockRight})) ShowStockReport(App(), *till_);
}

// EXIT: the next X or Z financial report of a later visit asks for the cash
// declaration again.
void Reports::Command5_Click() {
  till_->state.cash_declared = false;
  Unload();
}

// Checked by each key's handler too, as the clerk's row grants it now, not
// only by the keys the load enabled: a key run by code with the right
// missing does nothing. No right named: any logged-on clerk.
bool Reports::ClerkHoldsRight(std::initializer_list<std::string_view> any_of) {
  bool held = till_->state.clerk_logged_on && any_of.size() == 0;
  for (std::string_view right : any_of) held = held || LoggedOnClerkHolds(*till_, right);
  if (!held) MsgBox(kNoRightMessage);
  return held;
}

std::string Reports::TakeDocument(ReportPage& page) {
  const print::Document* printed = page.printer().OpenDocument();
  std::string document = printed ? print::DocumentText(*printed) : std::string();
  page.printer().KillDoc();
  return document;
}

void Reports::RecordReportLogLine(db::Database& databases, const std::string& text) {
  const basic::Date now = till_->clock.Now();
  till_->state.day_code = JournalDayCode(now);
  RecordPendingAppend(databases, till_->data, ActivityLogName(now), {ActivityLogLine(now, text)});
}

bool Reports::EndReport(ReportPage& page) {
  const std::string device = page.printer().DeviceName();
  const print::JobStatus status = page.EndDoc();
  if (!status.ok()) MsgBox(ReportNotPrinted("The report", device, till_->state.receipt_printer_name, status.error()));
  return status.ok();
}

void Reports::PrintReading(const std::function<void()>& print) {
  try {
    print();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The report was not printed: ") + error.what());
  }
}

void ShowReportMenu(forms::Application& app, Till& till) {
  Reports menu(app, till);
  menu.Show(forms::vbModal);
}
