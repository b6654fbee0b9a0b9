// Reading the files the tills hand each other. A file is read whole before
// anything of it is applied. Each line is one record of a fixed number of
// values; a line with too few or too many values, a control character in a
// value, or values not of their kind, is refused: set aside (logged, and its text kept in
// log\REFUSED.TXT), never applied in part. Values are unquoted and separated
// by commas; blanks before a value are skipped, a value in double quotes
// loses them, and an empty value reads as 0 or as empty text.
//
//   const auto content = ReadTransferFile(*file, kGroupTransferValues);
//   if (!content) ... cannot be read: SetTransferFileAside
//   for (const TransferRecord& record : content->records) {
//     const auto number = TransferWhole(record.values[0], 1, 100);
//     if (!number) { refused.push_back(Refuse(record, "the group number is not 1 to 100")); continue; }
//     ...
//   }
//   LogRefusedLines(till.data, till.clock.Now(), "IN\\GROUP.TXT", refused);
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/files/data_directory.h"

struct TransferRecord {
  std::size_t line_number = 0;  // from 1, in the file
  std::string text;             // the line as read (UTF-8)
  std::vector<std::string> values;
};

struct RefusedLine {
  std::size_t line_number = 0;
  std::string text;
  std::string reason;
};

struct TransferContent {
  std::vector<TransferRecord> records;  // the lines with the right number of values, in order
  std::vector<RefusedLine> refused;     // the others
  bool empty_file = false;              // the file holds no byte at all
};

// The records of file content: a UTF-8 byte order mark at its start is
// dropped; lines end at CR LF, LF or CR; blank lines are skipped; each line
// is taken as UTF-8 where it is valid, else Windows-1252.
TransferContent ParseTransferContent(std::string_view content, std::size_t value_count);

// The same one line at a time, for files too big to hold parsed whole (a
// PLU.TXT of the whole catalogue): `take` gets each record, `refuse` each
// line that is none, in file order.
void ForEachTransferLine(std::string_view content, std::size_t value_count,
                         const std::function<void(const TransferRecord&)>& take,
                         const std::function<void(RefusedLine)>& refuse);

// The whole file read and parsed; nothing when it cannot be read.
std::optional<TransferContent> ReadTransferFile(const std::filesystem::path& file, std::size_t value_count,
                                                std::error_code* error = nullptr);

// A record refused after reading, for a reason its values gave.
RefusedLine Refuse(const TransferRecord& record, std::string reason);

// Value conversions. Each gives nothing for a value that does not convert:
// the record is then refused. Numbers are plain decimals ("12.5", "-.75",
// "1E+07"): no "&H", no thousands separator, no blanks inside.

// A product number: 1 to 14 digits and nothing else (no sign, point or
// letters), by the one rule for them (common/product_number.h): never 0.
std::optional<double> TransferProductNumber(std::string_view value);
// The same, or 0 (written "0", or left empty) where a field may name no
// product: a linked PLU, a stock link.
std::optional<double> TransferProductNumberOrNone(std::string_view value);
// A whole number from `low` to `high`; a fraction is rounded half to even, as
// a whole-number read of the value rounds it.
std::optional<std::int64_t> TransferWhole(std::string_view value, std::int64_t low, std::int64_t high);
std::optional<double> TransferDouble(std::string_view value);
std::optional<float> TransferSingle(std::string_view value);
std::optional<basic::Currency> TransferCurrency(std::string_view value);

// For the log and for messages: refused lines with their line numbers, in the
// activity log as "TRANSFER LINE REFUSED <file> LINE <n> <reason>  " and the
// time; the line's own text appended to log\REFUSED.TXT after "<file>,<n>,".
// `file_label` names the file as the till names it ("IN\PLU.TXT"). The text
// of a CLERK.TXT line is not kept: it carries passwords.
void LogRefusedLines(const files::DataDirectory& data, basic::Date now, std::string_view file_label,
                     const std::vector<RefusedLine>& refused);

// A file that cannot be taken in at all (unreadable, empty): renamed beside
// itself to <NAME>.<yyyymmdd-hhmmss> (with "-2", ... when taken), which no
// reader takes for a transfer file, and logged as
// "TRANSFER FILE SET ASIDE <file_label> <reason>  " and the time. The new
// path, or nothing when the rename failed (the file then stays).
std::optional<std::filesystem::path> SetTransferFileAside(const files::DataDirectory& data, basic::Date now,
                                                          const std::filesystem::path& file,
                                                          std::string_view file_label, std::string_view reason);
