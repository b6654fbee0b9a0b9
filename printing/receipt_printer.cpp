// The drawing object receipts print on, and the end of a printed document
// with the clerk told when it did not reach its printer.
#include "app/form1.h"
#include "printing/printer_not_chosen.h"

void Form1::WirePrintingKeys() {
  buffprint.Click = [this] { buffprint_Click(); };
}

PrinterMode Form1::ReceiptLayout() const {
  return CurrentPrinterMode(state().generic_printer, state().paper_58mm);
}

// A text-only printer gets the receipt as its characters in columns, so it
// prints the layout as designed; it prints on the current printer.
print::Printer& Form1::ReceiptPrinter() {
  if (ReceiptLayout() != PrinterMode::generic_text) return till().printer;
  print::Printer& text = till().text_printer;
  if (!text.DocumentOpen()) text.SetDeviceName(till().printer.DeviceName());
  return text;
}

bool Form1::EndPrintedDocument(print::Printer& printer, std::string_view what) {
  const std::string device = printer.DeviceName();
  const print::JobStatus status = printer.EndDoc();
  if (status.ok()) return true;
  MsgBox(ReceiptNotPrinted(what, device, state().receipt_printer_name, status.error()));
  return false;
}

// The caption of the key the customer chose: EAT IN for 1, TAKE AWAY otherwise.
std::string Form1::EatInCaption() const {
  return state().eat_in_state == 1 ? Command36.Caption() : Command37.Caption();
}
