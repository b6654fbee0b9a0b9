#include "labels/barcode_choice.h"

#include <optional>

#include "platform/basic/utf8.h"

namespace {

std::size_t CharCount(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) basic::NextCodePoint(text, at);
  return count;
}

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
  if (length == 12) lines.push_back({table.length12, request.id_text});
  if (length == 14) lines.push_back({table.length14, request.id_text});
  if (length == 13) lines.push_back({table.length13, request.id_text});
  if (std::optional<BarcodeLine> line = ValueLine(table, request, length)) lines.push_back(*line);
  return lines;
}

void AddBarcodeLines(std::vector<std::string>& lines, const BarcodeTable& table, const LabelRequest& request,
                     BarcodeLineShape shape) {
  for (const BarcodeLine& line : ChooseBarcodeLines(table, request)) lines.push_back(shape(line.prefix, line.data));
}

std::string PlainBarcodeLine(std::string_view prefix, std::string_view data) {
  return std::string(prefix) + std::string(data);
}
