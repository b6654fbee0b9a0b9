// The bill of an account (TAB PRINT): what both of its forms print from,
// and the parts they share.
#pragma once

#include <string>
#include <vector>

#include "common/config_cache.h"
#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "platform/files/data_directory.h"
#include "platform/print/printer.h"
#include "printing/printer_mode.h"

// The eight words by which a bill finds its rows, the shop's labels under
// FOREIGN_LANGUAGE=YES.
struct TabBillWords {
  std::string voucher = "VOUCHER";
  std::string card = "CARD";
  std::string cash = "CASH";
  std::string eft = "EFT";
  std::string total = "TOTAL";
  std::string change = "CHANGE";
  std::string vat_incl = "Vat Incl";
  std::string item_count = "Item Count";
};

TabBillWords ReadTabBillWords(const files::DataDirectory& data, ConfigCache& config);

struct TabBill {
  PrinterMode layout = PrinterMode::standard_80mm;
  TabBillWords words;
  bool table_billing = false;  // CONFIG.INI TABLE_FUNCTION=YES
  int account = 0;             // 1..100
  std::vector<SaleRecord> records;  // TAB<account>.NEW
};

// The plain bill's lines after the header: the saved lines visit by visit,
// a line of asterisks between visits, the new balance and the ending.
void PrintPlainBillLines(print::Printer& printer, const TabBill& bill, basic::Currency balance_due);

// Where the plain bill's amount `value` starts, in twips.
double PlainAmountX(PrinterMode layout, basic::Currency value);

// Where the consolidated bill's amount `amount` starts: its column less the
// width of the amount in its shortest form.
double ConsolidatedAmountX(print::Printer& printer, PrinterMode layout, basic::Currency amount);

// The gratuity and total lines of table billing, or the signature line,
// then an empty line.
void PrintBillEnding(print::Printer& printer, const TabBill& bill);
