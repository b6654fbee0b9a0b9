#include "common/input_fields.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  return pos;
}

// The comma that ends the field at `pos`, or line.size(). Values are mostly
// a few characters long, where a plain loop beats a call to memchr.
std::size_t FieldEnd(std::string_view line, std::size_t pos) {
  while (pos < line.size() && line[pos] != ',') ++pos;
  return pos;
}

// Reads the quoted field starting at the opening quote `pos`; returns the
// position of the comma that ends it, or line.size(). With `doubled_quotes`
// a "" inside the quotes stands for one " of the value and does not close
// it; the view keeps both quotes (FieldText makes them one).
// Both readers are inlined into the loop over the fields: called, each wrote
// its field to memory in two halves that the loop read back whole, a stall
// on every field of every line.
[[gnu::always_inline]] inline std::size_t ReadQuoted(std::string_view line, std::size_t pos, bool doubled_quotes,
                                                     InputFieldView& field, bool& well_formed) {
  const std::size_t start = pos + 1;
  std::size_t close = line.find('"', start);
  while (doubled_quotes && close != std::string_view::npos && close + 1 < line.size() && line[close + 1] == '"') {
    close = line.find('"', close + 2);
  }
  if (close == std::string_view::npos) {
    field = {line.substr(start), true};
    well_formed = false;
    return line.size();
  }
  field = {line.substr(start, close - start), true};
  // Whatever stands between the closing quote and the comma is dropped.
  std::size_t after = SkipBlanks(line, close + 1);
  std::size_t end = FieldEnd(line, after);
  if (after != end) well_formed = false;
  return end;
}

[[gnu::always_inline]] inline std::size_t ReadUnquoted(std::string_view line, std::size_t pos,
                                                       InputFieldView& field) {
  std::size_t end = FieldEnd(line, pos);
  std::size_t last = end;
  while (last > pos && IsBlank(line[last - 1])) --last;
  field = {line.substr(pos, last - pos), false};
  return end;
}

// Hands each field of the line to `take` in order; false when the line is
// not well formed.
template <typename Take>
bool ForEachField(std::string_view line, bool doubled_quotes, Take take) {
  bool well_formed = true;
  std::size_t pos = 0;
  while (true) {
    pos = SkipBlanks(line, pos);
    InputFieldView field;
    if (pos < line.size() && line[pos] == '"') {
      pos = ReadQuoted(line, pos, doubled_quotes, field, well_formed);
    } else {
      pos = ReadUnquoted(line, pos, field);
    }
    take(field);
    if (pos >= line.size()) break;
    ++pos;  // past the comma; a comma at the very end leaves one empty field
  }
  return well_formed;
}

// Inside quotes with `doubled_quotes` every quote is one of a pair.
std::string FieldText(const InputFieldView& field, bool doubled_quotes) {
  if (!doubled_quotes || !field.quoted) return std::string(field.text);
  std::string text;
  text.reserve(field.text.size());
  for (std::size_t at = 0; at < field.text.size(); ++at) {
    text += field.text[at];
    if (field.text[at] == '"') ++at;
  }
  return text;
}

InputFieldLine SplitFields(std::string_view line, bool doubled_quotes) {
  InputFieldLine out;
  // At most one field more than the commas: one allocation for the list.
  out.fields.reserve(1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')));
  out.well_formed = ForEachField(line, doubled_quotes, [&](const InputFieldView& field) {
    out.fields.push_back({FieldText(field, doubled_quotes), field.quoted});
  });
  return out;
}

}  // namespace

InputFieldLine SplitInputFields(std::string_view line) { return SplitFields(line, false); }

InputFieldLine SplitCsvFields(std::string_view line) { return SplitFields(line, true); }

InputFieldCount SplitInputFieldViews(std::string_view line, std::span<InputFieldView> fields) {
  InputFieldCount out;
  out.well_formed = ForEachField(line, false, [&](const InputFieldView& field) {
    if (out.count < fields.size()) fields[out.count] = field;
    ++out.count;
  });
  return out;
}
