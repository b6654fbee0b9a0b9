/*
 * Turns a Document into tab-separated lines and back. A "D" header carries the device name and six
 * measures, a "P" line opens each page, and an "R" line holds each run. Every line, the last
 * included, ends in a newline. Strings are escaped so their tabs and line breaks cannot split a
 * field or a line. Numbers use the shortest form that reads back to the same double, so
 * DocumentFromText rebuilds the document exactly.
 */
#include "platform/print/document_text.h"

#include <charconv>
#include <vector>

namespace print {

namespace {

constexpr char kSeparator = '\t';

std::string Number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> ReadNumber(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be a number, so "12x" or an empty field fails rather than reading as 12
  // or 0.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// A backslash at the end, or before anything but t, n, r or a backslash, makes the text invalid.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // No field holds a raw tab, since Escaped writes tabs as \t. For example, "a\t\tb" gives three
  // fields with an empty middle one.
  for (std::size_t at = line.find(kSeparator); at != std::string_view::npos; at = line.find(kSeparator, start)) {
    fields.push_back(line.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

// "R x y size bold font text" into the last page.
bool ReadRun(const std::vector<std::string_view>& fields, Document& document) {
  // A run before any "P" line has no page and fails the text. Example:
  // "R\t0\t240\t10\t1\tArial\tTotal" adds "Total" in Arial 10 bold at x 0, y 240.
  if (fields.size() != 7 || document.pages.empty()) return false;
  const std::optional<double> x = ReadNumber(fields[1]);
  const std::optional<double> y = ReadNumber(fields[2]);
  const std::optional<double> size = ReadNumber(fields[3]);
  std::optional<std::string> font = Unescaped(fields[5]);
  std::optional<std::string> text = Unescaped(fields[6]);
  if (!x || !y || !size || !font || !text || (fields[4] != "0" && fields[4] != "1")) return false;
  document.pages.back().runs.push_back({*x, *y, std::move(*text), Font{std::move(*font), *size, fields[4] == "1"}});
  return true;
}

// "D device width height left top right bottom"; a text kept before the
// margins were (four fields) has none.
bool ReadHeader(const std::vector<std::string_view>& fields, Document& document) {
  // With four fields only width and height are read, and the zero-filled array leaves the margins
  // at 0.
  if ((fields.size() != 4 && fields.size() != 8) || fields[0] != "D") return false;
  std::optional<std::string> device = Unescaped(fields[1]);
  if (!device) return false;
  double measures[6] = {};
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const std::optional<double> measure = ReadNumber(fields[i]);
    if (!measure) return false;
    measures[i - 2] = *measure;
  }
  document.device_name = std::move(*device);
  document.page_size = {measures[0], measures[1], measures[2], measures[3], measures[4], measures[5]};
  return true;
}

}  // namespace

std::string DocumentText(const Document& document) {
  const PageSize& size = document.page_size;
  std::string text = "D\t" + Escaped(document.device_name);
  for (const double measure : {size.width, size.height, size.left, size.top, size.right, size.bottom}) {
    text += "\t" + Number(measure);
  }
  text += "\n";
  for (const Page& page : document.pages) {
    text += "P\n";
    for (const TextRun& run : page.runs) {
      text += "R\t" + Number(run.x) + "\t" + Number(run.y) + "\t" + Number(run.font.size) + "\t" +
              (run.font.bold ? "1" : "0") + "\t" + Escaped(run.font.name) + "\t" + Escaped(run.text) + "\n";
    }
  }
  return text;
}

std::optional<Document> DocumentFromText(std::string_view text) {
  Document document;
  bool header = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A last line without its newline fails, so cut-off text is refused.
    if (end == std::string_view::npos) return std::nullopt;
    const std::vector<std::string_view> fields = Fields(text.substr(0, end));
    text.remove_prefix(end + 1);
    if (!header) {
      if (!ReadHeader(fields, document)) return std::nullopt;
      header = true;
    } else if (fields.size() == 1 && fields[0] == "P") {
      document.pages.emplace_back();
    } else if (fields[0] != "R" || !ReadRun(fields, document)) {
      return std::nullopt;
    }
  }
  // Empty text gives nothing. A header alone gives a document with no pages.
  if (!header) return std::nullopt;
  return document;
}

}  // namespace print
