// BUFFER PRINT: the last closed transaction printed again from SALE.OLD,
// with the header and, once its receipt is out, "!!! REPRINT !!!".
#include "app/form1.h"
#include "common/media_tables.h"
#include "common/sale_record.h"
#include "platform/basic/number_text.h"
#include "printing/eat_in_banner.h"
#include "printing/receipt_number_file.h"
#include "printing/reprint_rows.h"

namespace {

std::filesystem::path SaleOldPath(const files::DataDirectory& data) { return data.root() / "SALE.OLD"; }

// The last receipt number issued, as the settings row holds it.
std::optional<float> LastIssuedReceiptNumber(db::Database& media) {
  try {
    db::Recordset row = media.OpenRecordset(kMediaTable);
    if (row.Eof()) return std::nullopt;
    return static_cast<float>(row.Field("receipt_number").ToDouble());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void PrintReprintBanner(print::Printer& printer, PrinterMode mode) {
  if (mode == PrinterMode::generic_text) {
    printer.Print(std::string(14, ' ') + "!!! REPRINT !!!");
  } else if (mode == PrinterMode::standard_80mm) {
    printer.Print(std::string(27, ' ') + "!!! REPRINT !!!");
  } else {
    printer.SetFontSize(9);
    printer.Print(std::string(15, ' ') + "!!! REPRINT !!!");
    printer.SetFontSize(7);
  }
  printer.Print(std::string(35, ' '));
}

}  // namespace

void Form1::buffprint_Click() {
  const ReceiptLabels labels = ReadReceiptLabels(till().data, till().config);
  if (SequenceErrorWhileAnotherKeyWaits(kBufferPrintKey)) return;
  const bool asks_password = KeyAsksPassword(kBufferPrintKey);
  if (BufferPrintRefused()) return;
  if (!PasswordGuardLetsThrough(kBufferPrintKey, asks_password)) return;
  const std::optional<SaleFileContents> sale = ReadSaleFile(SaleOldPath(till().data));
  if (!sale) {
    MsgBox("There is no closed sale to print again.");
    SelectEntryText();
    return;
  }
  // A copy without the lines it cannot read would be a wrong receipt.
  if (!sale->damaged.empty() || sale->records.empty()) {
    const std::string where =
        sale->damaged.empty() ? "it holds no line" : "line " + std::to_string(sale->damaged.front().line_number);
    MsgBox("The last sale SALE.OLD is damaged (" + where + ")....it cannot be printed again");
    SelectEntryText();
    return;
  }
  // The copy is a reprint when the file already holds the last receipt
  // number; otherwise it is the first copy of that receipt.
  const std::optional<float> issued = LastIssuedReceiptNumber(till().media());
  const std::optional<float> printed = ReadReceiptNumberFile(till().data);
  const bool reprint = issued && printed && *issued == *printed;
  const bool copy_printed = PrintSaleCopy(sale->records, labels, reprint);
  // Only a copy that reached its printer counts as the receipt being out.
  if (copy_printed && !reprint && issued) {
    if (const auto refusal = WriteReceiptNumberFile(till().data, basic::NumberText(*issued))) MsgBox(*refusal);
  }
}

// VOID or REFUND armed: a sequence error; a pay out or an open sale: nothing.
bool Form1::BufferPrintRefused() {
  const SaleState& s = state();
  if (s.void_mode || s.refund_mode) {
    MsgBox("Sequence Error....");
    SelectEntryText();
    return true;
  }
  if (s.pay_out_mode || s.sale_active) {
    SelectEntryText();
    return true;
  }
  return false;
}

bool Form1::PrintSaleCopy(const std::vector<SaleRecord>& records, const ReceiptLabels& labels, bool reprint) {
  const PrinterMode mode = ReceiptLayout();
  Timer1.SetEnabled(false);
  PrintReceiptLogo(1);
  print::Printer& printer = ReceiptPrinter();
  printer.Print();
  if (state().eat_in_state == 1 || state().eat_in_state == 2) PrintEatInBanner(printer, mode, EatInCaption());
  printer.SetFontSize(mode == PrinterMode::narrow_58mm ? 7 : 9);
  if (reprint) PrintReprintBanner(printer, mode);
  ReprintRows rows(printer, mode, labels);
  for (const SaleRecord& record : records) rows.PrintRecord(record);
  state().sale_vat = basic::Currency();
  state().sale_item_count = 0;
  const bool printed = EndPrintedDocument(printer, "The receipt copy");
  SelectEntryText();
  Timer1.SetEnabled(true);
  return printed;
}
