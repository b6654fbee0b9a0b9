// The words every report of the report menu prints: titles and line
// captions, in English unless the site names them in its own language
// through the labels of BUTTONS.INF.
#pragma once

#include <string>

#include "platform/files/data_directory.h"
#include "printing/printer_mode.h"

struct ReportWords {
  std::string title_x_financial = "X FINANCIAL REPORT";
  std::string title_z_financial = "Z FINANCIAL REPORT";
  std::string title_x_plu = "X PLU REPORT";
  std::string title_z_plu = "Z PLU REPORT";
  std::string title_x2_financial = "X2 FINANCIAL REPORT";
  std::string title_z2_financial = "Z2 FINANCIAL REPORT";
  std::string title_x2_plu = "X2 PLU REPORT";
  std::string title_z2_plu = "Z2 PLU REPORT";
  std::string label_total_sales = "TOTAL SALES";
  std::string label_output_vat = "OUTPUT VAT";
  std::string label_cost_of_sales = "COST OF SALES";
  std::string label_void = "VOID";
  std::string label_refund = "REFUND";
  std::string label_paid_outs = "PAID OUTS";
  std::string label_no_sale = "NO SALE";
  std::string label_tab_payments = "TAB PAYMENTS RECEIVED";
  std::string label_rounding_loss = "ROUNDING LOSS";
  std::string label_tab_sales = "TAB SALES";
  std::string label_less_pay_outs = "LESS PAY OUTS";
  std::string label_cash_in_draw = "CASH IN DRAW";
  std::string label_card = "CARD";
  std::string label_eft = "EFT";
  std::string label_voucher = "VOUCHER";
  std::string label_total = "TOTAL";
};

// The defaults, each replaced by the label of its BUTTONS.INF record (taken
// by position among the first 49; "0" keeps the default) when CONFIG.INI
// FOREIGN_LANGUAGE is exactly "YES" and BUTTONS.INF exists under its exact
// name. A few labels are cut to the width their report lines leave, which
// is narrower on 58 mm paper. Missing or damaged records keep the default.
ReportWords ReadReportWords(const files::DataDirectory& data, PrinterMode mode);

// Whether the site works with tables: the label of BUTTONS.INF record 18 is
// exactly "OPEN TABLE", whatever FOREIGN_LANGUAGE says.
bool SiteUsesTables(const files::DataDirectory& data);
