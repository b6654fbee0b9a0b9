#include "utilities/plu_csv_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/file_numbers.h"
#include "common/input_fields.h"
#include "common/product_number.h"
#include "platform/basic/utf8.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace {

// Column names as the import form captions them, for the messages.
constexpr std::array<std::string_view, 16> kColumnNames = {"PLU Number",
                                                           "PLU Name",
                                                           "Group Number",
                                                           "Cost Price",
                                                           "Price 1",
                                                           "Price 2",
                                                           "Kitchen Printer Number",
                                                           "Preset Item",
                                                           "Stock Item",
                                                           "VAT",
                                                           "Use Scale",
                                                           "Price by Weight Length",
                                                           "Prompt for REF",
                                                           "Barcode Type",
                                                           "Button Colour",
                                                           "Sub Group B number"};

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Only spaces and tabs count as blank: "  \t" is blank, while ",,,,," is a line of six empty
// values.
bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// One record's values converted by their column's kind; the first problem
// found is kept, naming the column and the value.
class RecordReader {
 public:
  // Keeps references to the caller's fields and problem string, so the reader must not outlive
  // either. The caller must also have checked that the field count covers every column asked for.
  RecordReader(const std::vector<InputField>& fields, std::string& problem) : fields_(fields), problem_(problem) {}

  std::string Text(std::size_t column) const { return fields_[column].text; }

  // An empty value reads as 0, as the sequential reader reads it.
  double Number(std::size_t column) {
    const std::string& text = fields_[column].text;
    if (text.empty()) return 0;
    // The empty case returns first, so ParseFloating never sees empty text here.
    if (std::optional<double> value = ParseFloating<double>(text)) return *value;
    Fail(column, "is not a number");
    return 0;
  }

  // A positive number outside the product-number rule (a fraction, more
  // than 14 digits) is refused: no sale line or other till could carry it.
  // 0 and below pass, for the import to leave the record out.
  double ProductNumber(std::size_t column) {
    const std::string& text = fields_[column].text;
    const std::optional<double> value = ParseFloating<double>(text);
    // Zero and negative values come back unchanged ("-3" gives -3) for the import to skip. "12.5"
    // is refused as not whole, and "abc" as not a number.
    if (value && (*value <= 0 || IsProductNumber(*value))) return *value;
    Fail(column, value ? "is not a whole number from 1 to 99999999999999" : "is not a number");
    return 0;
  }

  // The group text must hold a number: an empty one is refused too.
  double RequiredNumber(std::size_t column) {
    // Checked before Number, which would otherwise read the empty text as 0 and let it pass.
    if (fields_[column].text.empty()) {
      Fail(column, "is empty");
      return 0;
    }
    return Number(column);
  }

  basic::Currency Amount(std::size_t column) {
    const std::string& text = fields_[column].text;
    if (text.empty()) return {};
    if (std::optional<basic::Currency> value = ParseAmount(text)) return *value;
    Fail(column, "is not an amount of money");
    return {};
  }

  // Whole numbers 0 to 255; a fraction is rounded as a conversion to Byte does.
  int Byte(std::size_t column) {
    const double value = Number(column);
    // In the default rounding mode, ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The range is tested after rounding, so 255.4 passes as 255 while 255.6 becomes 256 and is
    // refused.
    const double whole = std::nearbyint(value);
    if (whole < 0 || whole > 255) {
      Fail(column, "is not a whole number from 0 to 255");
      return 0;
    }
    return static_cast<int>(whole);
  }

  // Only "y" or "Y" says yes.
  bool YesNo(std::size_t column) const { return fields_[column].text == "y" || fields_[column].text == "Y"; }

 private:
  void Fail(std::size_t column, std::string_view what) {
    // Only the first failure is kept. Later failures in the same record are dropped, so the
    // message names the earliest column in ReadRecord's order.
    if (!problem_.empty()) return;
    // For example: "Price 1" holds "abc", which is not an amount of money.
    problem_ = Quote(kColumnNames[column]) + " holds " + Quote(fields_[column].text) + ", which " + std::string(what);
  }

  const std::vector<InputField>& fields_;
  std::string& problem_;
};

// Returns an empty string on success. Every column count other than 16 reads only the first six
// columns and leaves the other fields at their defaults.
std::string ReadRecord(const std::vector<InputField>& fields, int columns, PluCsvRecord& record) {
  std::string problem;
  RecordReader read(fields, problem);
  record.plu_number = read.ProductNumber(0);
  record.name = read.Text(1);
  record.group_number = read.RequiredNumber(2);
  record.cost = read.Amount(3);
  record.price1 = read.Amount(4);
  record.price2 = read.Amount(5);
  if (columns == 16) {
    record.kp = read.Byte(6);
    record.preset_item = read.YesNo(7);
    record.stock_item = read.YesNo(8);
    record.vat = read.YesNo(9);
    record.price_embedded = read.YesNo(10);
    record.scale_item = read.YesNo(11);
    record.serial_num = read.YesNo(12);
    record.barcode_type = read.Byte(13);
    record.colour = read.Byte(14);
    record.groupb_num = read.Byte(15);
  }
  return problem;
}

// A NUL would cut the name short in the database; no product name holds a
// TAB or any other control character.
bool HoldsControlCharacter(const InputFieldLine& line) {
  for (const InputField& field : line.fields) {
    if (basic::HoldsControlCharacter(field.text)) return true;
  }
  return false;
}

std::string LineProblem(std::size_t line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

}  // namespace

PluCsvLayoutCheck CheckPluCsvLayout(std::string_view content) {
  // Emptiness is tested before the byte order mark is removed. A file holding only the mark
  // therefore reaches the comma count with an empty first line, finds 0 commas, and gets
  // kWrongLayout.
  if (content.empty()) return PluCsvLayoutCheck::kEmptyFile;
  content = files::WithoutByteOrderMark(content);
  const std::string_view first = content.substr(0, std::min(content.find_first_of("\r\n"), content.size()));
  const auto commas = std::count(first.begin(), first.end(), ',');
  if (commas == 5) return PluCsvLayoutCheck::kSixColumns;
  if (commas == 15) return PluCsvLayoutCheck::kSixteenColumns;
  return PluCsvLayoutCheck::kWrongLayout;
}

PluCsvContents ReadPluCsv(std::string_view content, int columns, bool skip_heading) {
  PluCsvContents contents;
  const std::vector<std::string_view> lines = files::SplitLineViews(files::WithoutByteOrderMark(content));
  contents.records.reserve(lines.size());
  // Lives outside the loop because the line view may point into it until the end of the iteration.
  std::string decoded;
  for (std::size_t i = skip_heading ? 1 : 0; i < lines.size(); ++i) {
    const std::size_t line_number = i + 1;
    std::string_view line = lines[i];
    // Each line is judged on its own: a line that is not valid UTF-8 is taken as Windows-1252 and
    // converted.
    if (!files::IsValidUtf8(line)) {
      decoded = files::Windows1252ToUtf8(line);
      line = decoded;
    }
    // A blank line is skipped, but it still counts in the numbering of later lines.
    if (IsBlankLine(line)) continue;
    const InputFieldLine split = SplitCsvFields(line);
    if (!split.well_formed) {
      contents.problem = LineProblem(line_number, "a quoted value is not closed properly");
      break;
    }
    if (split.fields.size() != static_cast<std::size_t>(columns)) {
      contents.problem = LineProblem(
          line_number, std::to_string(split.fields.size()) + " values where " + std::to_string(columns) + " belong");
      break;
    }
    if (HoldsControlCharacter(split)) {
      contents.problem = LineProblem(line_number, "a value holds a control character");
      break;
    }
    // The record is placed before it is converted so ReadRecord fills it in place. If the
    // conversion fails, it is removed with the rest below.
    PluCsvRecord& record = contents.records.emplace_back();
    record.line = line_number;
    if (std::string problem = ReadRecord(split.fields, columns, record); !problem.empty()) {
      contents.problem = LineProblem(line_number, problem);
      break;
    }
  }
  // Any problem empties the records, so a half-read file never reaches the store.
  if (!contents.problem.empty()) contents.records.clear();
  return contents;
}
