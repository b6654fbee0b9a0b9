// TAB PRINT: the bill of the open account, printed only for an account
// reopened with its balance brought forward and nothing rung up since. Once
// printed, the bill closes its sale without posting it, marking the account
// billed (which its settlement needs) in the commit that keeps its copies.
#include "app/clerk_passwords.h"
#include "app/form1.h"
#include "platform/basic/date_format.h"
#include "platform/basic/format.h"
#include "platform/db/db_error.h"
#include "tabs/tab_bill.h"
#include "tabs/tab_files.h"
#include "tabs/tab_kind.h"
#include "tender/sale_close.h"

void Form1::Command11_Click() {
  const files::DataDirectory::KeyHold key(till().data);
  if (!TabBillAdmitted()) return;
  const TabBill bill = PrepareTabBill();
  if (till().config.Value(till().data, "CONSOLIDATE_BILL") == "YES") {
    PrintConsolidatedTabBill(bill);
  } else {
    PrintPlainTabBill(bill);
  }
  if (!CloseTabBill(bill)) return;
  AfterCloseStep(CloseStep::kPrinted);
  FinishTabSale(0);
}

bool Form1::TabBillAdmitted() {
  const SaleState& s = state();
  if (!s.sale_active) {
    SelectEntryText();
    Timer1.SetEnabled(true);
    return false;
  }
  if (!s.tab_open) {
    SelectEntryText();
    return false;
  }
  const bool table_billing = till().config.Value(till().data, "TABLE_FUNCTION") == "YES";
  if (s.grid_row < 3) {
    MsgBox(table_billing ? "No items have been rung up on this TABLE...Finalise with SAVE TABLE"
                         : "No items have been rung up on this TAB...Finalise with SAVE TAB");
    return false;
  }
  const std::string kind = TabKindWord(AccountKind());
  if (info.Text().find("Balance B/F") == std::string::npos || !TabNewExists(till().data, s.tab_index + 1)) {
    MsgBox("Please finalise sale with SAVE " + kind + " and re-open " + kind + " to print the bill");
    return false;
  }
  return true;
}

TabBill Form1::PrepareTabBill() {
  TabBill bill;
  bill.layout = ReceiptLayout();
  bill.words = ReadTabBillWords(till().data, till().config);
  bill.table_billing = till().config.Value(till().data, "TABLE_FUNCTION") == "YES";
  bill.account = state().tab_index + 1;
  bill.records = ReadTabFile(till().data, bill.account).value_or(std::vector<SaleRecord>{});
  return bill;
}

void Form1::PrintPlainTabBill(const TabBill& bill) {
  SaleState& s = state();
  PrintReceiptLogo(1);
  PrintPlainBillLines(ReceiptPrinter(), bill, s.balance_due);
  s.sale_vat = basic::Currency();
  s.sale_item_count = 0;
}

// The footer and the end of the document. A bill that did not reach its
// printer closes nothing: the clerk is told and can print it again.
bool Form1::CloseTabBill(const TabBill& bill) {
  SaleState& s = state();
  print::Printer& printer = ReceiptPrinter();
  const bool narrow = bill.layout == PrinterMode::narrow_58mm;
  if (narrow) printer.SetFontSize(7);
  std::string posid;
  std::string clerk_name;
  try {
    constexpr std::string_view kTillNumber[] = {"posid"};
    db::Recordset media = till().media().OpenRecordset("media", kTillNumber);
    posid = basic::Format(media.Field("posid"), "000");
    clerk_name = LoggedOnClerkName();
  } catch (const db::DbError&) {
  }
  const basic::Date now = till().clock.Now();
  printer.Print("#" + posid + "  " + clerk_name + "  " + basic::FormatDate(now, till().site.ShortDateFormat()) + "  " +
                basic::FormatDate(now, narrow ? "hh:mm" : "hh:mm:ss"));
  if (!EndPrintedDocument(printer, "The bill")) return false;
  s.tab_bill_printed = true;
  return true;
}
