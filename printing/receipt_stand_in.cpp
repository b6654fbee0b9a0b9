// Temporary receipt routines until the receipt printing lands: the receipt
// lists each grid row's description and amount; the logo and the kitchen
// orders print nothing.
#include "app/form1.h"

void Form1::PrintReceipt(std::int16_t& receipt_rows, std::uint8_t ticket_flag) {
  (void)ticket_flag;
  print::Printer& printer = till().printer;
  for (int row = 1; row <= receipt_rows && row < grid.Rows(); ++row) {
    printer.PrintStay(grid.TextMatrix(row, 1));
    printer.SetCurrentX(3000);
    printer.Print(grid.TextMatrix(row, 3));
  }
  (void)printer.EndDoc();
}

void Form1::PrintReceiptLogo(std::int16_t mode) { (void)mode; }

void Form1::PrintKitchenOrders() {}
