/*
 * Sale lines of seven values are written and read back here. AppendSaleRecordText builds a line
 * from a SaleRecord. SaleRecordParser splits a line into field views held in its own array, and
 * ReadValues checks each value's kind before filling the record. WalkSaleLines drives one parser
 * over every line of a text and hands each line on as a record or as a DamagedSaleLine;
 * ParseSaleFile, ForEachSaleRecord and ReadSaleFile are built on it.
 */
#include "common/sale_record.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/file_numbers.h"
#include "common/input_fields.h"
#include "common/quoted_field.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace {

constexpr std::size_t kFieldCount = 7;

// Reads the seven values into `record`; the text of the first problem found,
// or the empty text.
std::string ReadValues(std::span<const InputFieldView, kFieldCount> fields, SaleRecord& record) {
  // An unquoted code must pass IsPlainNumber; bare_code keeps which form it had, so formatting can
  // write it back the same way.
  const InputFieldView& code = fields[0];
  if (!code.quoted && !IsPlainNumber(code.text)) return "the code is neither quoted text nor a number";
  record.code = code.text;
  record.bare_code = !code.quoted;

  if (!fields[1].quoted) return "the description is not quoted text";
  record.description = fields[1].text;

  // Fields 3 to 7 must all be unquoted before any is read: a quoted fifth field gives "value 5 is
  // text where a number belongs".
  for (std::size_t i = 2; i < kFieldCount; ++i) {
    if (fields[i].quoted) return "value " + std::to_string(i + 1) + " is text where a number belongs";
  }
  // Code and description are already in `record` when a number fails here, which is why a failed
  // Parse leaves values that are not to be used.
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

  // The numbers are stored only after all five have parsed.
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
  AppendSaleRecordText(line, record);
  return line;
}

void AppendSaleRecordText(std::string& text, const SaleRecord& record) {
  // bare_code alone does not write a code unquoted: a code that is no plain number is quoted
  // anyway, so the line still reads back as seven values.
  if (record.bare_code && IsPlainNumber(record.code)) {
    text += record.code;
  } else {
    AppendQuotedField(text, record.code);
  }
  text += ',';
  AppendQuotedField(text, record.description);
  text += ',';
  basic::AppendNumberText(text, record.quantity);
  text += ',';
  basic::AppendNumberText(text, record.amount);
  // Each value is widened to int64, so one AppendNumberText call serves the two int16 values and
  // the uint8 flag; each one is preceded by its comma.
  for (const std::int64_t whole : {std::int64_t{record.clerk_no}, std::int64_t{record.printer},
                                   std::int64_t{record.barcode_flag}}) {
    text += ',';
    basic::AppendNumberText(text, whole);
  }
}

SaleRecord ProductNumberRecord(std::string_view product_number) {
  SaleRecord record;
  record.code = "-1";
  record.bare_code = true;
  // For product number 4711 the description is "[ 4711 ]"; every numeric field keeps its zero
  // default.
  record.description = "[ " + std::string(product_number) + " ]";
  return record;
}

ParsedSaleRecord ParseSaleRecord(std::string_view line) {
  SaleRecord record;
  // This parser is made for this one line; reading a whole file reuses one parser across all its
  // lines instead.
  std::string problem = SaleRecordParser().Parse(line, record);
  if (!problem.empty()) return {std::nullopt, std::move(problem)};
  return {std::move(record), {}};
}

std::string SaleRecordParser::Parse(std::string_view line, SaleRecord& record) {
  static_assert(std::tuple_size_v<decltype(fields_)> == kFieldCount);
  // Looked at in place: a day journal reads tens of thousands of lines.
  const InputFieldCount split = SplitInputFieldViews(line, fields_);
  if (!split.well_formed) return "a quoted value is not closed properly";
  // Any count other than seven is refused: a line of six values gives "6 values where 7 belong".
  if (split.count != kFieldCount) return std::to_string(split.count) + " values where 7 belong";
  return ReadValues(fields_, record);
}

std::string DamagedLineWords(const DamagedSaleLine& line) {
  return "line " + std::to_string(line.line_number) + ": " + line.problem;
}

std::optional<SaleFileContents> ReadSaleFile(const std::filesystem::path& path) {
  return ReadSaleFile(files::OwnFolder(), path);
}

std::optional<SaleFileContents> ReadSaleFile(const files::OwnFolder& from, const std::filesystem::path& path) {
  std::optional<std::string> content = files::ReadAll(from, path);
  if (!content) return std::nullopt;
  return ParseSaleFile(*content);
}

namespace {

// Each line of the text decoded as it is read, looked at in place when it is
// UTF-8 already, and handed on as a record or as a damaged line.
template <typename TakeRecord, typename TakeDamaged>
void WalkSaleLines(std::string_view text, TakeRecord take_record, TakeDamaged take_damaged) {
  std::string converted;
  SaleRecordParser parser;
  std::size_t number = 0;
  // NextLine moves start past each line, and the loop ends when start reaches the end of the text.
  for (std::size_t start = 0; start < text.size();) {
    const std::string_view line = files::DecodeTextLine(files::NextLine(text, start), converted);
    // Every line is counted, damaged ones included, so the first line is number 1.
    ++number;
    SaleRecord record;
    std::string problem = parser.Parse(line, record);
    if (problem.empty()) {
      take_record(std::move(record));
    } else {
      take_damaged(DamagedSaleLine{number, std::string(line), std::move(problem)});
    }
  }
}

}  // namespace

SaleFileContents ParseSaleFile(std::string_view content) {
  // A big sale is never held twice over as lines and records.
  const std::string_view text = files::WithoutByteOrderMark(content);
  SaleFileContents contents;
  // Once: a big sale's records would otherwise be moved at every growth.
  contents.records.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  WalkSaleLines(
      text, [&contents](SaleRecord&& record) { contents.records.push_back(std::move(record)); },
      [&contents](DamagedSaleLine&& line) { contents.damaged.push_back(std::move(line)); });
  return contents;
}

void ForEachSaleRecord(std::string_view content, const std::function<void(SaleRecord&&)>& take) {
  // An empty handler drops the damaged lines; unlike ParseSaleFile, nothing collects them.
  WalkSaleLines(files::WithoutByteOrderMark(content), take, [](DamagedSaleLine&&) {});
}

namespace {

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
  // The length first: every line of a long sale is asked.
  if (text.size() != kReceiptLineBlanks + kReceiptNumberDigits) return false;
  // The code is compared by its value through Val, so it is checked the same way whether it was
  // quoted or bare.
  if (basic::Val(record.code) != -1) return false;
  // The first non-blank character must sit exactly at index 35, so 34 or 36 leading blanks fail.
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
  return AppendSaleRecords(path, {record});
}

bool AppendSaleRecords(const std::filesystem::path& path, const std::vector<SaleRecord>& records) {
  return AppendSaleRecords(files::OwnFolder(), path, records);
}

bool AppendSaleRecords(const files::OwnFolder& from, const std::filesystem::path& path,
                       const std::vector<SaleRecord>& records, std::error_code* error,
                       std::uintmax_t* appended_at) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  // Every line is formatted first and then handed to AppendLines in one call, together with the
  // caller's error and appended_at.
  for (const SaleRecord& record : records) lines.push_back(FormatSaleRecord(record));
  return files::AppendLines(from, path, lines, error, appended_at);
}
