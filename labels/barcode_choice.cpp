/*
 * Chooses a label's barcode lines from its id. It gives a length line for 12, 13 or 14 characters,
 * then at most one line picked by the id's numeric value. AddBarcodeLines passes each line through
 * a caller's shaping function.
 */
#include "labels/barcode_choice.h"

#include <optional>

#include "platform/basic/utf8.h"

namespace {

std::size_t CharCount(const std::string& text) {
  std::size_t count = 0;
  // NextCodePoint advances `at`, so this counts code points, not bytes.
  for (std::size_t at = 0; at < text.size(); ++count) basic::NextCodePoint(text, at);
  return count;
}

// Below 100 the text gets two leading zeros: "42" yields "0042". The bands are tried in table
// order, and the first whose up_to covers the value wins. Above every band, only ids shorter than
// 12 characters get the last prefix.
std::optional<BarcodeLine> ValueLine(const BarcodeTable& table, const LabelRequest& request, std::size_t length) {
  const double value = request.id_value;
  if (value < 100) return BarcodeLine{table.below100, "00" + request.id_text};
  for (const ValueBand& band : table.bands) {
    if (value <= band.up_to) return BarcodeLine{band.prefix, request.id_text};
  }
  if (length < 12) return BarcodeLine{table.last, request.id_text};
  return std::nullopt;
}

}  // namespace

std::vector<BarcodeLine> ChooseBarcodeLines(const BarcodeTable& table, const LabelRequest& request) {
  std::vector<BarcodeLine> lines;
  const std::size_t length = CharCount(request.id_text);
  // At most one of these three holds, and each takes the id text unchanged.
  if (length == 12) lines.push_back({table.length12, request.id_text});
  if (length == 14) lines.push_back({table.length14, request.id_text});
  if (length == 13) lines.push_back({table.length13, request.id_text});
  if (std::optional<BarcodeLine> line = ValueLine(table, request, length)) lines.push_back(*line);
  return lines;
}

// Returns a digit only when it differs from the last character. Nothing is returned for a correct
// id, for a length other than 12 or 13 bytes, or for a non-digit. For example, "123456789012"
// passes, while "123456789015" returns '2'.
std::optional<char> ExpectedCheckDigit(std::string_view id_text) {
  if (id_text.size() != 12 && id_text.size() != 13) return std::nullopt;
  // GS1: from the digit left of the check digit leftwards, weights 3, 1, 3, ...
  int sum = 0;
  int weight = 3;
  // The condition `at-- > 0` starts at the digit left of the check digit and stops after index 0.
  // The weight alternates 3, 1, 3 and so on.
  for (std::size_t at = id_text.size() - 1; at-- > 0; weight = 4 - weight) {
    if (id_text[at] < '0' || id_text[at] > '9') return std::nullopt;
    sum += (id_text[at] - '0') * weight;
  }
  // The outer % 10 turns a sum that ends in 0 into '0' rather than ten.
  const char expected = static_cast<char>('0' + (10 - sum % 10) % 10);
  if (id_text.back() == expected) return std::nullopt;
  return expected;
}

void AddBarcodeLines(std::vector<std::string>& lines, const BarcodeTable& table, const LabelRequest& request,
                     BarcodeLineShape shape) {
  for (const BarcodeLine& line : ChooseBarcodeLines(table, request)) lines.push_back(shape(line.prefix, line.data));
}

std::string PlainBarcodeLine(std::string_view prefix, std::string_view data) {
  return std::string(prefix) + std::string(data);
}
