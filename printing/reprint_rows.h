// The lines of a reprint: the records of SALE.OLD as the copy shows them,
// with the receipt number and sign-off recognised after the item count.
#pragma once

#include "common/sale_record.h"
#include "platform/print/printer.h"
#include "printing/printer_mode.h"
#include "printing/receipt_rows.h"
#include "printing/receipt_words.h"

class ReprintRows {
 public:
  ReprintRows(print::Printer& printer, PrinterMode mode, ReceiptLabels labels)
      : printer_(printer), mode_(mode), labels_(std::move(labels)) {}

  void PrintRecord(const SaleRecord& record);

 private:
  void PrintDescription(const std::string& description);
  void PrintReceiptNumber(const std::string& description);
  void PrintSignOff(const std::string& description);

  print::Printer& printer_;
  PrinterMode mode_;
  ReceiptLabels labels_;
  ReceiptRowState state_ = ReceiptRowState::ordinary_row;
};
