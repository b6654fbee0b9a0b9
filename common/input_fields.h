// Fields of one comma-separated line, taken the way the sequential-file reader
// takes them: a field that starts with a double quote runs to the next double
// quote and may hold commas; an unquoted field runs to the next comma. Blanks
// and tabs before a field are skipped, and an unquoted field loses its
// trailing blanks.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct InputField {
  std::string text;     // without its quotes
  bool quoted = false;  // the field was written between double quotes
};

struct InputFieldLine {
  std::vector<InputField> fields;
  // False when a quote is never closed or text stands between a closing quote
  // and the next comma: the line was not written as a field list.
  bool well_formed = true;
};

// An empty line is one empty field, so the field count is always the number
// of commas outside quotes plus one.
InputFieldLine SplitInputFields(std::string_view line);

// The same for files made by spreadsheets and other programs: inside quotes
// a doubled quote ("") is one quote of the value ("12"" PIZZA" is 12" PIZZA).
InputFieldLine SplitCsvFields(std::string_view line);

// A field of SplitInputFields seen in place, for a reader that only looks at
// its values: `text` is a view into the line.
struct InputFieldView {
  std::string_view text;
  bool quoted = false;
};

struct InputFieldCount {
  std::size_t count = 0;  // the fields the line holds
  bool well_formed = true;
};

// The fields SplitInputFields finds, into `fields` as far as they reach,
// without a copy of any text; says how many the line holds, which may be more.
InputFieldCount SplitInputFieldViews(std::string_view line, std::span<InputFieldView> fields);
