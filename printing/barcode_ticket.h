// The ESC/POS bytes of the two tickets with a barcode that go to the receipt
// printer as one raw job "VOUCHER": the gift voucher (mode 0) and the order
// ticket of a parked sale (mode 1).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/files/data_directory.h"

// The gift voucher's texts from CONFIG.INI; a text of exactly "NONE" is left
// out, any other (the empty one too) is printed.
struct VoucherTexts {
  std::string title;                   // VOUCHER_TITLE
  std::array<std::string, 5> headers;  // VOUCHER_HEADER1..5
  std::array<std::string, 5> footers;  // VOUCHER_FOOTER1..5
};

VoucherTexts ReadVoucherTexts(const files::DataDirectory& data);

// The barcode of a gift voucher: "$%", the date as mmdd, the value in cents.
std::string VoucherReference(basic::Currency value, basic::Date today);

// The chunks of the job, each one write, texts in Windows-1252. Mode 0: the
// gift voucher worth `value`; any other mode: the order ticket of parked sale
// number `value` (one tab less on 58 mm paper).
std::vector<std::string> BarcodeTicketChunks(int mode, basic::Currency value, const VoucherTexts& texts,
                                             bool paper_58mm, basic::Date today);

// The order ticket of the sale parked under `name`, which it carries as it
// stands (digits; never through a number, which could drop or change one).
std::vector<std::string> OrderTicketChunks(const std::string& name, bool paper_58mm);
