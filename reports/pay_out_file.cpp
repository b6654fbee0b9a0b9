/*
 * Reads the day's paid-out text file into records. ReadPayOutFile finds the file under REPORTS by
 * the day code, skips blank lines and passes each other line to ParsePayOutRecord. That function
 * splits the line with SplitInputFields and keeps it only when it has seven fields, a bare numeric
 * amount and a bare whole POS number from 0 to 255. Every other line goes to refused_lines, in
 * file order.
 */
#include "reports/pay_out_file.h"

#include <exception>

#include "common/day_codes.h"
#include "common/input_fields.h"
#include "platform/basic/val.h"
#include "platform/files/text_file.h"

namespace {

// A line with more or fewer values is refused whole.
constexpr std::size_t kFieldCount = 7;

std::optional<basic::Currency> AmountOf(const InputField& field) {
  // A quoted field is text even when its contents are digits, so a quoted amount makes the whole
  // line refused.
  if (field.quoted || !basic::IsNumeric(field.text)) return std::nullopt;
  try {
    return basic::CCur(basic::Val(field.text));
  } catch (const std::exception&) {  // beyond what Currency holds
    return std::nullopt;
  }
}

std::optional<std::uint8_t> PosNumberOf(const InputField& field) {
  if (field.quoted || !basic::IsNumeric(field.text)) return std::nullopt;
  const double value = basic::Val(field.text);
  // The range tests run first, so the int cast only sees values from 0 to 255. A fraction fails
  // because 3.5 cast to int is 3 and 3 is not 3.5; 12 passes.
  if (value < 0 || value > 255 || value != static_cast<double>(static_cast<int>(value))) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<PayOutRecord> ParsePayOutRecord(std::string_view line) {
  const InputFieldLine split = SplitInputFields(line);
  // A line the splitter finds malformed is refused even when it has seven fields.
  if (!split.well_formed || split.fields.size() != kFieldCount) return std::nullopt;
  const std::vector<InputField>& fields = split.fields;
  const std::optional<basic::Currency> amount = AmountOf(fields[1]);
  const std::optional<std::uint8_t> pos_number = PosNumberOf(fields[3]);
  // Only the two numeric fields are checked; the five text fields are taken as they stand.
  if (!amount || !pos_number) return std::nullopt;
  return PayOutRecord{fields[0].text, *amount,         fields[2].text, *pos_number,
                      fields[4].text, fields[5].text, fields[6].text};
}

std::optional<PayOutFile> ReadPayOutFile(const files::DataDirectory& data, basic::Date today) {
  const std::optional<std::vector<std::string>> lines =
      files::ReadLines(data.Resolve("REPORTS\\PO" + ReportDayCode(today) + ".TXT"));
  // When ReadLines gives nothing, the result is nothing rather than an empty PayOutFile, so
  // callers can tell a missing file from a file with no pay outs.
  if (!lines) return std::nullopt;
  PayOutFile file;
  for (const std::string& line : *lines) {
    // An empty line or one of only blanks and tabs is neither a record nor refused.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (std::optional<PayOutRecord> record = ParsePayOutRecord(line)) {
      file.records.push_back(std::move(*record));
    } else {
      file.refused_lines.push_back(line);
    }
  }
  return file;
}
