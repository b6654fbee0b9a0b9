/*
 * Parses plu.jxf into products and group renames. ReadJxf decodes the file into lines and turns
 * each line into code points, so fixed positions count characters. It gives "9001" lines to
 * ReadProduct and "8001" lines to ReadGroup. Both report through one problem string that
 * LineReader fills, and the first failure is the one kept. The order vector marks each stored
 * entry as product or group. The loop stops at the first bad line, and then everything parsed is
 * dropped, so the caller gets either all entries or a problem.
 */
#include "utilities/jxf_file.h"

#include <optional>

#include "common/file_numbers.h"
#include "common/product_number.h"
#include "platform/basic/utf8.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace {

constexpr char32_t kTab = U'\t';

// A line as characters, so positions count characters as the file's layout
// does, whatever their encoding.
std::u32string Characters(std::string_view utf8) {
  std::u32string characters;
  // NextCodePoint moves pos forward itself; the loop ends only because each call advances it.
  for (std::size_t pos = 0; pos < utf8.size();) characters.push_back(basic::NextCodePoint(utf8, pos));
  return characters;
}

std::string Utf8(std::u32string_view characters) {
  std::string text;
  for (char32_t c : characters) text += basic::EncodeUtf8(c);
  return text;
}

// VB's Mid with positions from 1: what there is of `length` characters from `start`.
std::u32string_view Mid(std::u32string_view line, std::size_t start, std::size_t length = std::u32string_view::npos) {
  // A start of 0 or past the end gives empty, and substr clips the length. For example,
  // Mid("ABCDE", 4, 8) is "DE".
  if (start < 1 || start > line.size()) return {};
  return line.substr(start - 1, length);
}

// Position (from 1) of `what`, or 0.
std::size_t InStr(std::u32string_view line, std::u32string_view what) {
  const std::size_t found = line.find(what);
  // The 0-based index becomes a position from 1, so a match at index 9 gives 10.
  return found == std::u32string_view::npos ? 0 : found + 1;
}

// Without the blanks and TABs around it.
std::string Trimmed(std::u32string_view text) {
  const std::size_t first = text.find_first_not_of(U" \t");
  if (first == std::u32string_view::npos) return {};
  // find_last_not_of cannot fail here, because a first non-blank character was found.
  return Utf8(text.substr(first, text.find_last_not_of(U" \t") - first + 1));
}

class LineReader {
 public:
  explicit LineReader(std::string& problem) : problem_(problem) {}

  // A product number by the one rule for them (common/product_number.h).
  double ProductNumber(std::u32string_view text) {
    const std::optional<double> value = ParseFloating<double>(Trimmed(text));
    if (value && IsProductNumber(*value)) return *value;
    Fail("the product number", text);
    return 0;
  }

  // A price has all its 8 places: fewer means the line was cut short.
  basic::Currency Cents(std::u32string_view text, std::string_view what) {
    std::optional<basic::Currency> value;
    if (text.size() == 8) value = ParseAmount(Trimmed(text));
    // The eight places are cents, so "00001250" becomes 12.50.
    if (value) return *value / 100;
    Fail(what, text);
    return {};
  }

  int Byte(std::u32string_view text, std::string_view what) {
    const std::optional<int> value = ParseWhole<int>(Trimmed(text));
    // Text that is not a whole number, or a value outside 0 to 255, fails.
    if (value && *value >= 0 && *value <= 255) return *value;
    Fail(what, text);
    return 0;
  }

  // The first problem of a line is the one told.
  void Fail(std::string_view what, std::u32string_view text) {
    // Keeping the first message lets the rest of the line's fields be parsed without replacing it.
    if (problem_.empty()) problem_ = std::string(what) + " \"" + Utf8(text) + "\" cannot be read";
  }

 private:
  std::string& problem_;
};

std::optional<JxfProduct> ReadProduct(std::u32string_view line, std::string& problem) {
  LineReader read(problem);
  const std::size_t tab = InStr(line, std::u32string(1, kTab));
  const std::size_t price_mark = InStr(line, U"\tP");
  const std::size_t group_mark = InStr(line, U"\tL");
  // A TAB at 8 or later gives the number, read from position 7, at least one character. A "\tP" at
  // 66 or later keeps the name's start before it. Without a "\tL" there is no group.
  if (tab < 8 || price_mark < 66 || group_mark == 0) {
    problem =
        "the line is cut short or not a product line (a TAB after the number, TAB and \"P\" after the name "
        "at position 66, TAB and \"L\" before the group)";
    return std::nullopt;
  }
  JxfProduct product;
  // The number spans position 7 up to the TAB. For example, a TAB at 12 reads positions 7 to 11.
  product.number = read.ProductNumber(Mid(line, 7, tab - 7));
  product.name = Utf8(Mid(line, 66, price_mark - 66));
  if (basic::HoldsControlCharacter(product.name) && problem.empty()) problem = "the name holds a control character";
  // Adding 2 skips the TAB and the "P". With "\tP" at 80, price 1 is read from 82 to 89 and price
  // 2 from 91 to 98, with one character between them.
  product.price1 = read.Cents(Mid(line, price_mark + 2, 8), "price 1");
  product.price2 = read.Cents(Mid(line, price_mark + 11, 8), "price 2");
  // The group is the two characters after "\tL".
  product.group = read.Byte(Mid(line, group_mark + 2, 2), "the group number");
  if (!problem.empty()) return std::nullopt;
  return product;
}

std::optional<JxfGroup> ReadGroup(std::u32string_view line, std::string& problem) {
  LineReader read(problem);
  // A one-digit number stands before a "/" at position 7.
  const bool one_digit = InStr(line, U"/") == 7;
  JxfGroup group;
  group.number = read.Byte(Mid(line, 6, one_digit ? 1 : 2), "the group number");
  if (!problem.empty()) return std::nullopt;
  group.name = Utf8(Mid(line, one_digit ? 13 : 14, 10));
  if (basic::HoldsControlCharacter(group.name)) {
    problem = "the group name holds a control character";
    return std::nullopt;
  }
  // An empty name is filled in, so group 5 becomes "GROUP5". The name is not trimmed.
  if (group.name.empty()) group.name = "GROUP" + std::to_string(group.number);
  return group;
}

}  // namespace

JxfContents ReadJxf(std::string_view content) {
  JxfContents contents;
  const std::vector<std::string> lines = files::DecodeLines(content);
  // The loop condition stops at the first line that sets a problem.
  for (std::size_t i = 0; i < lines.size() && contents.problem.empty(); ++i) {
    const std::u32string line = Characters(lines[i]);
    std::string problem;
    if (line.starts_with(U"9001")) {
      if (std::optional<JxfProduct> product = ReadProduct(line, problem)) {
        // Line numbers count from 1, so messages match the file.
        product->line = i + 1;
        contents.products.push_back(std::move(*product));
        contents.order.push_back(true);
      }
    } else if (line.starts_with(U"8001")) {
      if (std::optional<JxfGroup> group = ReadGroup(line, problem)) {
        group->line = i + 1;
        contents.groups.push_back(std::move(*group));
        contents.order.push_back(false);
      }
    }
    if (!problem.empty()) contents.problem = "line " + std::to_string(i + 1) + ": " + problem;
  }
  // When a problem is set, everything read so far is dropped.
  if (!contents.problem.empty()) {
    contents.products.clear();
    contents.groups.clear();
    contents.order.clear();
  }
  return contents;
}
