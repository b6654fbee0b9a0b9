// The body of a receipt: the sale grid's rows printed one by one, each as a
// description and an amount placed by its size, with the receipt number and
// sign-off recognised by the rows that close the sale.
#pragma once

#include <optional>
#include <string>

#include "common/config_cache.h"
#include "platform/files/data_directory.h"
#include "platform/forms/flex_grid.h"
#include "platform/print/printer.h"
#include "printing/printer_mode.h"
#include "printing/receipt_words.h"
#include "printing/voucher_tally.h"

// The CONFIG.INI switches a receipt reads once.
struct ReceiptOptions {
  bool print_plu_number = false;       // PRINT_PLU_NUMBER_ON_RECEIPT
  bool leave_line_after_item = false;  // LEAVE_A_LINE_AFTER_EVERY_ITEM
  bool bold_order_number = false;      // BOLD_ORDER_NUMBER
};
ReceiptOptions ReadReceiptOptions(const files::DataDirectory& data, ConfigCache& config);

// Where a receipt is among the rows that close the sale: the row after the
// item count is a spacer, the one after it the receipt number, then the
// sign-off.
enum class ReceiptRowState { ordinary_row, after_item_count, receipt_number_row, sign_off_row };

class ReceiptRows {
 public:
  ReceiptRows(print::Printer& printer, forms::FlexGrid& grid, PrinterMode mode, ReceiptLabels labels,
              ReceiptOptions options);

  // Prints grid row `row`. A description longer than the layout's width is
  // cut in the grid cell itself.
  void PrintRow(int row);

  // The line for curr_rcpt.txt once a receipt-number row was printed.
  const std::optional<std::string>& receipt_number_line() const { return receipt_number_line_; }
  const VoucherTally& vouchers() const { return vouchers_; }
  // Vouchers on rows above `row` had their tickets printed before: they are
  // printed, not tallied again.
  void SetFirstTicketRow(int row) { first_ticket_row_ = row; }

 private:
  std::string Cell(int row, int col) const;
  bool IsBoldWord(const std::string& description) const;
  void PrintDescription(int row, const std::string& description);
  void PrintOrdinaryDescription(int row, const std::string& description);
  void PrintReceiptNumber(const std::string& description);
  void PrintSignOff(const std::string& description);
  void TallyVoucher(int row);
  void PrintAmount(int row, const std::string& description);

  print::Printer& printer_;
  forms::FlexGrid& grid_;
  PrinterMode mode_;
  ReceiptLabels labels_;
  ReceiptOptions options_;
  ReceiptRowState state_ = ReceiptRowState::ordinary_row;
  std::optional<std::string> receipt_number_line_;
  VoucherTally vouchers_;
  int first_ticket_row_ = 1;
};
