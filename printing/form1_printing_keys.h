// Form1's key handlers and the steps other parts of the till call, for the
// receipts, the reprint and the kitchen orders: declared inside the class by
// app/form1.h, which includes this file in its public part; defined in the
// files of this folder.
#pragma once

  // --- Receipts, reprint and kitchen orders (printing/) ----------------------
  // Prints grid rows 1..receipt_rows as the receipt; ticket_flag 1 adds the
  // voucher tickets of the vouchers sold on it.
  void PrintReceipt(std::int16_t& receipt_rows, std::uint8_t ticket_flag);
  // The receipt header (mode 1) or footer (mode 2) on the open page.
  void PrintReceiptLogo(std::int16_t mode);
  // The kitchen tickets of the transaction in SALE.OLD, each on the first
  // printer whose name holds "KP" and its number, else on the receipt
  // printer, which is current again afterwards.
  void PrintKitchenOrders();
  // The kitchen tickets of paid orders whose close recorded them and that
  // are not printed yet (printing/kitchen_order_record.h); each record goes
  // once its printers took its tickets, and keeps the tickets they refused
  // for the next close or start. True when there were any.
  bool PrintRecordedKitchenOrders();
  // BUFFER PRINT: the last closed transaction again from SALE.OLD, under
  // "!!! REPRINT !!!" once its receipt is out (printing/reprint.cpp).
  void buffprint_Click();
  // The drawing object receipts, their header and footer and reprints print
  // on: in the generic text layout the one that sends plain text, on the
  // current printer (printing/receipt_printer.cpp).
  print::Printer& ReceiptPrinter();
  // Ends the document on `printer`. When it did not reach its printer the
  // clerk is told, naming the printer; `what` names the document ("The
  // receipt"). True only when it was printed.
  bool EndPrintedDocument(print::Printer& printer, std::string_view what);
  // One ticket with a barcode as a raw job "VOUCHER" on the receipt printer:
  // mode 0 the gift voucher worth `value`, mode 1 the order ticket of parked
  // sale number `value` (printing/barcode_ticket.cpp).
  void PrintBarcodeTicket(std::int16_t mode, basic::Currency value);
  // That ticket's bytes, one chunk a write.
  std::vector<std::string> BarcodeTicket(std::int16_t mode, basic::Currency value);
  // Where a ticket goes: where receipts go, the chosen receipt printer when
  // it is installed, else the default queue; "" when there is neither.
  std::string TicketPrinterDevice();
