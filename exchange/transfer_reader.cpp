/*
 * Splits transfer file content into lines and each line into comma-separated fields. Lines are
 * sorted into records and refused lines, and strict converters turn a record's text values into
 * numbers. ParseTransferContent collects the whole result, while ForEachTransferLine hands out one
 * line at a time. Every numeric converter goes through PlainNumber, which accepts only a plain
 * decimal pattern and parses it with from_chars. LogRefusedLines records refused lines in the
 * activity log and in REFUSED.TXT, and SetTransferFileAside renames a file that cannot be used out
 * of the readers' way.
 */
#include "exchange/transfer_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/sale_recovery.h"
#include "common/activity_log.h"
#include "common/input_fields.h"
#include "common/product_number.h"
#include "exchange/transfer_files.h"
#include "platform/basic/rounding.h"
#include "platform/basic/utf8.h"
#include "platform/files/directories.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace {

// The length is checked before any conversion, so a long digit string is refused outright.
constexpr std::size_t kLongestProductNumber = 14;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with at most one point (at least one digit), and an exponent.
bool IsPlainDecimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  // The digit count covers both sides of the point, so "5." and ".5" pass while "." and "-" fail.
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t exponent_start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    // An exponent mark needs at least one digit: "1E" fails and "1E+07" passes.
    if (at == exponent_start) return false;
  }
  // Anything left over fails, such as "12a" or "1 " with a trailing blank.
  return at == text.size();
}

std::optional<double> PlainNumber(std::string_view value) {
  // An empty value reads as 0, before the pattern check that would refuse it.
  if (value.empty()) return 0.0;
  if (!IsPlainDecimal(value)) return std::nullopt;
  // from_chars takes no '+' and reads the same digits whatever the locale.
  if (value.front() == '+') value.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // An overflowing value such as "1E999" is refused by the error or the finiteness check.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::vector<std::string> Values(const InputFieldLine& line) {
  std::vector<std::string> values;
  values.reserve(line.fields.size());
  for (const InputField& field : line.fields) values.push_back(field.text);
  return values;
}

// A quote inside an unquoted value: the line was not written by a writer
// of these files, which never quote and turn " into '.
bool HoldsStrayQuote(const InputFieldLine& line) {
  for (const InputField& field : line.fields) {
    // Only unquoted values are checked, so a quoted value may hold a quote.
    if (!field.quoted && field.text.find('"') != std::string::npos) return true;
  }
  return false;
}

// A NUL, TAB or other control character inside a value: no writer of these
// files leaves one, and the database would cut the text at a NUL.
bool HoldsControlCharacter(const InputFieldLine& line) {
  for (const InputField& field : line.fields) {
    if (basic::HoldsControlCharacter(field.text)) return true;
  }
  return false;
}

std::string CountReason(std::size_t found, std::size_t wanted) {
  // For example, found 3 and wanted 2 give "3 VALUES WHERE 2 BELONG".
  return std::to_string(found) + " VALUES WHERE " + std::to_string(wanted) + " BELONG";
}

}  // namespace

void ForEachTransferLine(std::string_view content, std::size_t value_count,
                         const std::function<void(const TransferRecord&)>& take,
                         const std::function<void(RefusedLine)>& refuse) {
  // The mark is dropped before splitting so it cannot become part of the first value.
  content = files::WithoutByteOrderMark(content);
  std::size_t line_number = 0;
  std::size_t start = 0;
  // One record is reused for every line, so `take` must copy anything it keeps beyond its call.
  TransferRecord record;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = content.size();
    std::string text = files::DecodeTextLine(content.substr(start, end - start));
    start = end + (content.substr(end, 2) == "\r\n" ? 2 : 1);
    ++line_number;
    // Lines of only blanks and tabs are skipped but still counted, so the line numbers match the
    // file.
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    const InputFieldLine fields = SplitInputFields(text);
    // The checks run in this order, and the first one that fails gives the reason.
    if (!fields.well_formed) {
      refuse({line_number, std::move(text), "QUOTES DO NOT CLOSE"});
    } else if (fields.fields.size() != value_count) {
      refuse({line_number, std::move(text), CountReason(fields.fields.size(), value_count)});
    } else if (HoldsStrayQuote(fields)) {
      refuse({line_number, std::move(text), "A VALUE HOLDS A QUOTE"});
    } else if (HoldsControlCharacter(fields)) {
      refuse({line_number, std::move(text), "A VALUE HOLDS A CONTROL CHARACTER"});
    } else {
      record.line_number = line_number;
      record.text = std::move(text);
      record.values = Values(fields);
      take(record);
    }
  }
}

TransferContent ParseTransferContent(std::string_view content, std::size_t value_count) {
  TransferContent parsed;
  // Only a file of zero bytes is marked empty. A file of blank lines is not, yet it yields no
  // records.
  parsed.empty_file = content.empty();
  ForEachTransferLine(
      content, value_count, [&](const TransferRecord& record) { parsed.records.push_back(record); },
      [&](RefusedLine refused) { parsed.refused.push_back(std::move(refused)); });
  return parsed;
}

std::optional<TransferContent> ReadTransferFile(const std::filesystem::path& file, std::size_t value_count,
                                                std::error_code* error) {
  const std::optional<std::string> content = files::ReadAll(file, error);
  // A read failure gives nothing, with the reason left in `error` by ReadAll.
  if (!content) return std::nullopt;
  return ParseTransferContent(*content, value_count);
}

RefusedLine Refuse(const TransferRecord& record, std::string reason) {
  return {record.line_number, record.text, std::move(reason)};
}

std::optional<double> TransferProductNumber(std::string_view value) {
  // Unlike PlainNumber, an empty value is refused here, not read as 0.
  if (value.empty() || value.size() > kLongestProductNumber) return std::nullopt;
  for (char c : value) {
    if (!IsDigit(c)) return std::nullopt;
  }
  const std::optional<double> number = PlainNumber(value);
  // IsProductNumber refuses what the digit check lets through, such as "00", whose value is 0.
  if (!number || !IsProductNumber(*number)) return std::nullopt;
  return number;
}

std::optional<double> TransferProductNumberOrNone(std::string_view value) {
  // Only "0" and empty mean no product; "00" goes on to the strict rule and is refused.
  if (value.empty() || value == "0") return 0.0;
  return TransferProductNumber(value);
}

std::optional<std::int64_t> TransferWhole(std::string_view value, std::int64_t low, std::int64_t high) {
  const std::optional<double> number = PlainNumber(value);
  if (!number) return std::nullopt;
  // nearbyint in the default rounding mode takes halves to even.
  const double whole = std::nearbyint(*number);
  if (whole < static_cast<double>(low) || whole > static_cast<double>(high)) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

std::optional<double> TransferDouble(std::string_view value) { return PlainNumber(value); }

std::optional<float> TransferSingle(std::string_view value) {
  const std::optional<double> number = PlainNumber(value);
  // A value beyond float's range is refused instead of becoming infinity.
  if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*number);
}

std::optional<basic::Currency> TransferCurrency(std::string_view value) {
  const std::optional<double> number = PlainNumber(value);
  if (!number) return std::nullopt;
  try {
    return basic::CCur(*number);
  } catch (const std::exception&) {
    // CCur throws for a value beyond the range of money, and that becomes a refusal instead of an
    // escaping exception.
    return std::nullopt;  // beyond the range of money
  }
}

void LogRefusedLines(const files::DataDirectory& data, basic::Date now, std::string_view file_label,
                     const std::vector<RefusedLine>& refused) {
  if (refused.empty()) return;
  const std::filesystem::path kept = data.Resolve("C:\\VELDO\\log\\REFUSED.TXT");
  std::error_code error;
  (void)files::EnsureDirectory(kept.parent_path(), &error);
  // A clerk line carries passwords, which are never kept outside their table.
  const bool carries_passwords = file_label.ends_with(kClerkTransferFile);
  for (const RefusedLine& line : refused) {
    const std::string number = std::to_string(line.line_number);
    (void)AppendActivityLog(data, now,
                            "TRANSFER LINE REFUSED " + std::string(file_label) + " LINE " + number + " " +
                                line.reason + "  ");
    // For a clerk file the kept line holds only the label and number, such as "IN\CLERK.TXT,7,".
    std::string text = carries_passwords ? std::string() : line.text;
    // Removing CR and LF keeps each refused line on one line of REFUSED.TXT.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    (void)files::AppendLine(kept, std::string(file_label) + "," + number + "," + text, &error);
  }
}

std::optional<std::filesystem::path> SetTransferFileAside(const files::DataDirectory& data, basic::Date now,
                                                          const std::filesystem::path& file,
                                                          std::string_view file_label, std::string_view reason) {
  const std::filesystem::path target = SetAsideName(file, SetAsideStamp(now));
  const std::error_code error = MoveTransferFile(file, target);
  (void)AppendActivityLog(data, now,
                          "TRANSFER FILE SET ASIDE " + std::string(file_label) + " " + std::string(reason) + "  ");
  if (error) return std::nullopt;
  return target;
}
