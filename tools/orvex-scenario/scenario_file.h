// A scenario file: one command a line, words separated by blanks, "#" to the
// end of the line a comment, blank lines ignored. A word may be quoted, as
// "two words" or as part of a word (ProductName="DIET COKE"); inside quotes a
// doubled quote stands for one quote, so "" is the empty text. Commands that
// take a block of lines (`file PATH`, `expect file PATH`, `expect printed N`,
// `expect msg`)
// take every following line as it stands, up to a line holding only `end`.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Word {
  std::string text;
  bool quoted = false;  // some part was in quotes: never a keyword such as `none` or `null`

  // The word as a keyword: unquoted and equal to `keyword` in any letter case.
  bool Is(std::string_view keyword) const;
};

struct Command {
  int line = 0;  // 1-based line of the command in its file
  std::vector<Word> words;
  bool has_block = false;
  std::vector<std::string> block;  // the lines up to `end`, as written
};

struct Scenario {
  std::string file_name;          // as given, for messages
  std::filesystem::path folder;   // relative paths in commands are taken from here
  std::vector<Command> commands;
};

struct SyntaxError {
  int line = 0;
  std::string message;
};

struct ParsedScenario {
  Scenario scenario;
  std::vector<SyntaxError> errors;  // empty when the whole file reads
};

ParsedScenario ParseScenario(std::string_view text, std::string file_name, std::filesystem::path folder);

// The words of one line; on an unterminated quote, *error says so.
std::vector<Word> SplitWords(std::string_view line, std::string* error);

// Whether a command of these words takes a block of lines up to `end`.
bool TakesBlock(const std::vector<Word>& words);

// The first `count` words as written (quoted ones quoted again), for messages.
std::string JoinWords(const std::vector<Word>& words, std::size_t count);

// A text in quotes, with quotes doubled, as messages show wanted and got
// values; control characters show as \r, \n, \t or \xNN so a report stays
// one line a failure.
std::string Quoted(std::string_view text);

}  // namespace scenario
