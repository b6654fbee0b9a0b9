#include "common/sale_record.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/input_fields.h"
#include "common/quoted_field.h"
#include "platform/basic/decimal.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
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

// The digits of a plain number and the power of ten that scales them.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // significant digits, no leading zeros
  long long exponent = 0;
};

// Exponents beyond this make any amount overflow or round to 0.
constexpr long long kExponentLimit = 100000;

std::optional<DecimalDigits> SplitDecimal(std::string_view text) {
  DecimalDigits out;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    out.negative = true;
    ++pos;
  }
  bool after_point = false;
  for (; pos < text.size() && text[pos] != 'e' && text[pos] != 'E'; ++pos) {
    if (text[pos] == '.') {
      after_point = true;
      continue;
    }
    if (after_point) --out.exponent;
    if (!out.digits.empty() || text[pos] != '0') out.digits.push_back(text[pos]);
  }
  if (pos == text.size()) return out;
  std::string_view exponent = text.substr(pos + 1);
  const bool negative_exponent = exponent[0] == '-';
  if (exponent[0] == '+' || exponent[0] == '-') exponent.remove_prefix(1);
  long long value = 0;
  auto [end, error] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
  if (error != std::errc() || value > kExponentLimit) {
    if (out.digits.empty() || negative_exponent) return DecimalDigits{};
    return std::nullopt;
  }
  out.exponent += negative_exponent ? -value : value;
  return out;
}

// An amount read exactly from its decimal text, so that every value the
// writers produce reads back unchanged; more than four places round halves
// to even, as Currency does.
std::optional<basic::Currency> ParseAmount(std::string_view text) {
  if (!IsPlainNumber(text)) return std::nullopt;
  std::optional<DecimalDigits> decimal = SplitDecimal(text);
  if (!decimal) return std::nullopt;
  std::string& digits = decimal->digits;
  if (digits.empty()) return basic::Currency();
  // Beyond 36 digits only whether something non-zero follows can matter.
  if (digits.size() > 36) {
    const bool rest = digits.find_first_not_of('0', 36) != std::string::npos;
    decimal->exponent += static_cast<long long>(digits.size()) - 36;
    digits.resize(36);
    if (rest) {
      digits.push_back('1');
      --decimal->exponent;
    }
  }
  const long long shift = decimal->exponent + 4;  // Currency keeps four places
  if (shift > 0 && static_cast<long long>(digits.size()) + shift > 20) return std::nullopt;
  basic::Int128 raw = 0;
  for (char digit : digits) raw = raw * 10 + (digit - '0');
  if (shift > 0) {
    raw *= basic::PowerOfTen(static_cast<int>(shift));
  } else if (shift < 0) {
    raw = -shift > 38 ? 0 : basic::DivideRounded(raw, basic::PowerOfTen(static_cast<int>(-shift)),
                                                 basic::HalfRule::kToEven);
  }
  if (decimal->negative) raw = -raw;
  if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min()) {
    return std::nullopt;
  }
  return basic::Currency::FromRaw(static_cast<std::int64_t>(raw));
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
  std::optional<std::string> content = files::ReadAll(path);
  if (!content) return std::nullopt;
  return ParseSaleFile(*content);
}

SaleFileContents ParseSaleFile(std::string_view content) {
  std::vector<std::string> lines = files::DecodeLines(content);
  SaleFileContents contents;
  // Once: a big sale's records would otherwise be moved at every growth.
  contents.records.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ParsedSaleRecord parsed = ParseSaleRecord(lines[i]);
    if (parsed.record) {
      contents.records.push_back(std::move(*parsed.record));
    } else {
      contents.damaged.push_back({i + 1, std::move(lines[i]), std::move(parsed.problem)});
    }
  }
  return contents;
}

namespace {

constexpr std::size_t kReceiptLineBlanks = 35;
constexpr std::size_t kReceiptNumberDigits = 5;

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool IsReceiptNumberLine(const SaleRecord& record) {
  const std::string& text = record.description;
  if (basic::Val(record.code) != -1) return false;
  if (text.size() != kReceiptLineBlanks + kReceiptNumberDigits) return false;
  if (text.find_first_not_of(' ') != kReceiptLineBlanks) return false;
  return AllDigits(std::string_view(text).substr(kReceiptLineBlanks));
}

bool HoldsUnfinishedClose(const std::filesystem::path& sale_file) {
  const std::optional<SaleFileContents> contents = ReadSaleFile(sale_file);
  if (!contents) return true;
  for (const SaleRecord& record : contents->records) {
    if (IsReceiptNumberLine(record)) return true;
  }
  return false;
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
