#include "common/input_fields.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  return pos;
}

// Reads the quoted field starting at the opening quote `pos`; returns the
// position of the comma that ends it, or line.size(). With `doubled_quotes`
// a "" inside the quotes stands for one " of the value.
std::size_t ReadQuoted(std::string_view line, std::size_t pos, bool doubled_quotes, InputFieldLine& out) {
  InputField field{.text = {}, .quoted = true};
  std::size_t start = pos + 1;
  std::size_t close = line.find('"', start);
  while (doubled_quotes && close != std::string_view::npos && close + 1 < line.size() && line[close + 1] == '"') {
    field.text.append(line.substr(start, close + 1 - start));
    start = close + 2;
    close = line.find('"', start);
  }
  if (close == std::string_view::npos) {
    field.text.append(line.substr(start));
    out.fields.push_back(std::move(field));
    out.well_formed = false;
    return line.size();
  }
  field.text.append(line.substr(start, close - start));
  out.fields.push_back(std::move(field));
  // Whatever stands between the closing quote and the comma is dropped.
  std::size_t after = SkipBlanks(line, close + 1);
  std::size_t comma = line.find(',', after);
  std::size_t end = comma == std::string_view::npos ? line.size() : comma;
  if (after != end) out.well_formed = false;
  return end;
}

std::size_t ReadUnquoted(std::string_view line, std::size_t pos, InputFieldLine& out) {
  std::size_t comma = line.find(',', pos);
  std::size_t end = comma == std::string_view::npos ? line.size() : comma;
  std::size_t last = end;
  while (last > pos && IsBlank(line[last - 1])) --last;
  out.fields.push_back(InputField{.text = std::string(line.substr(pos, last - pos)), .quoted = false});
  return end;
}

InputFieldLine SplitFields(std::string_view line, bool doubled_quotes) {
  InputFieldLine out;
  std::size_t pos = 0;
  while (true) {
    pos = SkipBlanks(line, pos);
    if (pos < line.size() && line[pos] == '"') {
      pos = ReadQuoted(line, pos, doubled_quotes, out);
    } else {
      pos = ReadUnquoted(line, pos, out);
    }
    if (pos >= line.size()) break;
    ++pos;  // past the comma; a comma at the very end leaves one empty field
  }
  return out;
}

}  // namespace

InputFieldLine SplitInputFields(std::string_view line) { return SplitFields(line, false); }

InputFieldLine SplitCsvFields(std::string_view line) { return SplitFields(line, true); }
