// The order slip of a parked sale: the ticket with its number as a barcode,
// then the sale's items in bold and a footer, as a document of its own on the
// receipt printer.
#include "app/clerk_passwords.h"
#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/date_format.h"
#include "platform/basic/format.h"
#include "printing/order_item_line.h"
#include "printing/printer_selection.h"

void Form1::PrintStorageSlip(float number) {
  const std::optional<SaleFileContents> sale = ReadSaleFile(SaleNewPath(till().data));
  PrintStorageSlip(number, sale ? sale->records : std::vector<SaleRecord>());
}

void Form1::PrintStorageSlip(float number, const std::vector<SaleRecord>& records) {
  const std::string clerk_name = SlipClerkName();
  PrintBarcodeTicket(1, basic::CCur(static_cast<double>(number)));
  print::Printer& printer = till().printer;
  printer.SetFontBold(true);
  for (const SaleRecord& record : records) PrintOrderItemLine(printer, record);
  if (records.empty()) return;
  printer.SetFontSize(8);
  printer.SetFontBold(false);
  printer.Print(std::string(32, ' '));
  printer.Print(std::string(32, ' '));
  printer.Print(SlipFooterLine(clerk_name));
  printer.Print(std::string(3, ' '));
  // Ended here: left open it would go out at the head of the next
  // customer's receipt, and take the next kitchen ticket's printer with it.
  printer.EndDoc();
  SelectPrinterByName(printer, state().receipt_printer_name);
}

// The logged-on clerk's name; when his row is gone, that of the row the
// clerk table stands on, as every footer prints it.
std::string Form1::SlipClerkName() {
  db::Recordset clerks = OpenClerkTable(till().media());
  if (clerks.RecordCount() == 0) return "";
  FindClerkRow(clerks, state().clerk_number);
  return clerks.Field("clerk_name").ToString();
}

std::string Form1::SlipFooterLine(const std::string& clerk_name) {
  const basic::Date now = till().clock.Now();
  db::Recordset media = till().media().OpenRecordset("media");
  const bool narrow = state().paper_58mm;
  const std::string date = narrow ? basic::FormatDate(now, "dd/mm/yy") : basic::FormatDate(now, till().site.ShortDateFormat());
  const std::string time = basic::FormatDate(now, narrow ? "hh:mm" : "hh:mm:ss");
  return "#" + basic::Format(media.Field("posid"), "000") + "  " + clerk_name + "  " + date + "  " + time;
}
