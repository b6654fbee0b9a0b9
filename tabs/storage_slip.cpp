// The order slip of a parked sale: the ticket with its number as a barcode,
// then the sale's items in bold and a footer, as a document of its own on the
// receipt printer. A part the printer refuses is kept until a printer takes
// it: without the ticket nobody knows the number to recall the sale by.
#include "app/clerk_passwords.h"
#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "common/sale_record.h"
#include "platform/basic/date_format.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/print/document_text.h"
#include "platform/print/raw_print_job.h"
#include "printing/barcode_ticket.h"
#include "printing/kept_ticket.h"
#include "printing/order_item_line.h"
#include "printing/printer_not_chosen.h"
#include "printing/printer_selection.h"

void Form1::PrintStorageSlip(const std::string& name) {
  const std::optional<SaleFileContents> sale = ReadSaleFile(SaleNewPath(till().data));
  PrintStorageSlip(name, sale ? sale->records : std::vector<SaleRecord>());
}

// The slip carries the name the sale is stored under, digit for digit.
void Form1::PrintStorageSlip(const std::string& name, const std::vector<SaleRecord>& records) {
  const std::string clerk_name = SlipClerkName();
  const std::string parked_sale = "parked sale " + name;
  const std::vector<std::string> ticket = OrderTicketChunks(name, state().paper_58mm);
  const std::string ticket_device = TicketPrinterDevice();
  const print::RawJobResult sent = print::RawPrintJob(till().spooler, ticket_device, "VOUCHER", ticket);
  // Not printed, for a printer that refused it or for none to go to: kept.
  const bool ticket_kept = !sent.printed() &&
                           KeepRefusedSlipPart({0, std::string(kPendingTicket), "The order ticket of " + parked_sale,
                                                0, KeptTicketText(ticket)},
                                               sent.printer_opened() ? ticket_device : std::string(), sent.error);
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
  const std::string device = printer.DeviceName();
  const std::string slip = printer.OpenDocument() ? print::DocumentText(*printer.OpenDocument()) : std::string();
  const PendingWork slip_part{0, std::string(kPendingPrint), "The order slip of " + parked_sale, 0, slip};
  // The slip follows its ticket: behind a kept ticket it waits too.
  if (ticket_kept && KeepSlipBehindTicket(slip_part)) {
    printer.KillDoc();
  } else if (const print::JobStatus status = printer.EndDoc(); !status.ok()) {
    KeepRefusedSlipPart(slip_part, device, status.error());
  }
  ReturnToReceiptPrinter(printer, state().receipt_printer_name);
}

bool Form1::KeepSlipBehindTicket(const PendingWork& slip) {
  if (const std::optional<std::string> failure = KeepRefusedPrintout(till(), slip)) {
    MsgBox(slip.path + " could not be kept behind its order ticket, and is printed now: " + *failure);
    return false;
  }
  MsgBox(slip.path + " was not printed: it waits for its order ticket. " + std::string(kKeptPrintoutWhen));
  return true;
}

bool Form1::KeepRefusedSlipPart(const PendingWork& part, std::string_view device_name, std::string_view error) {
  const std::string& chosen = state().receipt_printer_name;
  if (const std::optional<std::string> failure = KeepRefusedPrintout(till(), part)) {
    MsgBox(ReceiptNotPrinted(part.path, device_name, chosen, error) +
           "\r\nIt could not be kept to print later: " + *failure);
    return false;
  }
  MsgBox(KeptPrintoutNotPrinted(part.path, false, device_name, chosen, error));
  return true;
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
