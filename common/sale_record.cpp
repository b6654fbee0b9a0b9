#include "common/sale_record.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/input_fields.h"
#include "common/quoted_field.h"
#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"
#include "platform/files/text_file.h"

namespace {

constexpr std::size_t kFieldCount = 7;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// The numbers the writers produce and the ones an older writer may have left:
// an optional "-", digits with at most one point ("12", "12.5", ".5",
// "0.5"), and an optional exponent.
bool IsPlainNumber(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && text[pos] == '-') ++pos;
  const std::size_t whole_start = pos;
  pos = SkipDigits(text, pos);
  std::size_t digits = pos - whole_start;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fraction_start = ++pos;
    pos = SkipDigits(text, pos);
    digits += pos - fraction_start;
  }
  if (digits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t exponent_start = pos;
    pos = SkipDigits(text, pos);
    if (pos == exponent_start) return false;
  }
  return pos == text.size();
}

bool IsWholeNumber(std::string_view text) {
  std::size_t pos = (!text.empty() && text[0] == '-') ? 1 : 0;
  return pos < text.size() && SkipDigits(text, pos) == text.size();
}

template <typename Number>
std::optional<Number> ParseFloating(std::string_view text) {
  if (!IsPlainNumber(text)) return std::nullopt;
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

template <typename Whole>
std::optional<Whole> ParseWhole(std::string_view text) {
  if (!IsWholeNumber(text)) return std::nullopt;
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < std::numeric_limits<Whole>::min() || value > std::numeric_limits<Whole>::max()) {
    return std::nullopt;
  }
  return static_cast<Whole>(value);
}

std::optional<basic::Currency> ParseAmount(std::string_view text) {
  std::optional<double> value = ParseFloating<double>(text);
  if (!value) return std::nullopt;
  try {
    return basic::CCur(*value);
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
}

// Reads the seven values into `record`; the text of the first problem found,
// or the empty text.
std::string ReadValues(const std::vector<InputField>& fields, SaleRecord& record) {
  const InputField& code = fields[0];
  if (!code.quoted && !IsPlainNumber(code.text)) return "the code is neither quoted text nor a number";
  record.code = code.text;
  record.bare_code = !code.quoted;

  if (!fields[1].quoted) return "the description is not quoted text";
  record.description = fields[1].text;

  for (std::size_t i = 2; i < kFieldCount; ++i) {
    if (fields[i].quoted) return "value " + std::to_string(i + 1) + " is text where a number belongs";
  }
  std::optional<float> quantity = ParseFloating<float>(fields[2].text);
  if (!quantity) return "the quantity is not a number";
  std::optional<basic::Currency> amount = ParseAmount(fields[3].text);
  if (!amount) return "the amount is not an amount of money";
  std::optional<std::int16_t> clerk = ParseWhole<std::int16_t>(fields[4].text);
  if (!clerk) return "the clerk number is not a whole number";
  std::optional<std::int16_t> printer = ParseWhole<std::int16_t>(fields[5].text);
  if (!printer) return "the printer number is not a whole number";
  std::optional<std::uint8_t> flag = ParseWhole<std::uint8_t>(fields[6].text);
  if (!flag) return "the barcode flag is not a whole number from 0 to 255";

  record.quantity = *quantity;
  record.amount = *amount;
  record.clerk_no = *clerk;
  record.printer = *printer;
  record.barcode_flag = *flag;
  return {};
}

}  // namespace

std::string FormatSaleRecord(const SaleRecord& record) {
  std::string line;
  if (record.bare_code && IsPlainNumber(record.code)) {
    line = record.code;
  } else {
    line = QuotedField(record.code);
  }
  line += ',';
  line += QuotedField(record.description);
  line += ',' + basic::NumberText(record.quantity);
  line += ',' + basic::NumberText(record.amount);
  line += ',' + basic::NumberText(std::int64_t{record.clerk_no});
  line += ',' + basic::NumberText(std::int64_t{record.printer});
  line += ',' + basic::NumberText(std::int64_t{record.barcode_flag});
  return line;
}

SaleRecord ProductNumberRecord(std::string_view product_number) {
  SaleRecord record;
  record.code = "-1";
  record.bare_code = true;
  record.description = "[ " + std::string(product_number) + " ]";
  return record;
}

ParsedSaleRecord ParseSaleRecord(std::string_view line) {
  const InputFieldLine split = SplitInputFields(line);
  if (!split.well_formed) return {std::nullopt, "a quoted value is not closed properly"};
  if (split.fields.size() != kFieldCount) {
    return {std::nullopt, std::to_string(split.fields.size()) + " values where 7 belong"};
  }
  SaleRecord record;
  std::string problem = ReadValues(split.fields, record);
  if (!problem.empty()) return {std::nullopt, std::move(problem)};
  return {std::move(record), {}};
}

std::optional<SaleFileContents> ReadSaleFile(const std::filesystem::path& path) {
  std::optional<std::vector<std::string>> lines = files::ReadLines(path);
  if (!lines) return std::nullopt;
  SaleFileContents contents;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    ParsedSaleRecord parsed = ParseSaleRecord((*lines)[i]);
    if (parsed.record) {
      contents.records.push_back(std::move(*parsed.record));
    } else {
      contents.damaged.push_back({i + 1, std::move((*lines)[i]), std::move(parsed.problem)});
    }
  }
  return contents;
}

std::filesystem::path SaleNewPath(const files::DataDirectory& data) {
  return data.root() / "SALE.NEW";
}

bool AppendSaleRecord(const std::filesystem::path& path, const SaleRecord& record) {
  return files::AppendLine(path, FormatSaleRecord(record));
}

bool AppendSaleRecords(const std::filesystem::path& path, const std::vector<SaleRecord>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (const SaleRecord& record : records) lines.push_back(FormatSaleRecord(record));
  return files::AppendLines(path, lines);
}
