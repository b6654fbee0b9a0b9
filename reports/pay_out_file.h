// The day's paid-out file, REPORTS\PO<ReportDayCode>.TXT (any letter case):
// one line per pay out, as the PAY OUT key appends them, with quoted texts
// and bare numbers: "reason",amount,"receipt number",POS number,"clerk
// name","date","time".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/files/data_directory.h"

struct PayOutRecord {
  std::string reason;
  basic::Currency amount;
  std::string receipt_number;  // five digits
  std::uint8_t pos_number = 0;
  std::string clerk_name;
  std::string date;  // the short date of the day of the pay out
  std::string time;  // "hh:mm:ss"
};

struct PayOutFile {
  std::vector<PayOutRecord> records;  // in file order
  // Lines that are not a pay out (another number of values, an amount or a
  // POS number that is none): left out of the report, never half read.
  std::vector<std::string> refused_lines;
};

// One line read as a pay out; nothing when it is not one.
std::optional<PayOutRecord> ParsePayOutRecord(std::string_view line);

// The paid-out file of the day `today`; nothing when there is none.
std::optional<PayOutFile> ReadPayOutFile(const files::DataDirectory& data, basic::Date today);
