// Records of the comma files other tills and other programs hand this till
// (transfer files, the foreign product file): one record a line, its values
// separated by commas, a text value perhaps between double quotes (which may
// enclose commas). A line is taken whole or refused whole: a line with the
// wrong number of values or with a stray quote is never half-read.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A line that is not a record of its file, and why.
struct RecordLineProblem {
  std::size_t line = 0;  // from 1
  std::string reason;
};

// The values of one line (decoded text), or the reason it is no record of
// `value_count` values. The reason never quotes the line: it may hold a
// password.
struct RecordLine {
  std::vector<std::string> values;
  std::string problem;  // empty when the line is a record
};
RecordLine SplitRecordLine(std::string_view line, std::size_t value_count);

// Calls `take` with the line number (from 1) and the values of every line of
// `content` that is a record, in order; blank lines are skipped (an
// editor's leftovers). Lines are UTF-8 where valid, else Windows-1252.
// The lines that are no record, in order; `take` is not called for them.
std::vector<RecordLineProblem> ForEachRecord(
    std::string_view content, std::size_t value_count,
    const std::function<void(std::size_t line, const std::vector<std::string>& values)>& take);
