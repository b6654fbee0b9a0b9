/*
 * Reads a scenario's text into commands and writes words back for messages. SplitLines cuts the
 * text into lines, SplitWords cuts each line into words, and TakesBlock decides whether a command
 * takes the lines after it up to `end`. ParseScenario records each syntax error with its 1-based
 * line and reads on, so one pass reports every bad line. Quoted and JoinWords write words back in
 * scenario form.
 */
#include "tools/orvex-scenario/scenario_file.h"

#include "platform/basic/text_compare.h"

namespace scenario {
namespace {

// '\r' counts as a blank, so TrimRight also drops a CR that SplitLines left behind, as in
// "end\r\r".
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Lines without their line ends (LF or CR LF).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Text ending in "\n" gives no empty last line, because the loop stops once the text is used up:
  // "a\nb\n" gives {"a","b"}, while "a\n\nb" gives {"a","","b"}.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // For a last line without LF, find gives npos and substr takes the rest of the text.
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

bool Word::Is(std::string_view keyword) const { return !quoted && basic::EqualsIgnoringCase(text, keyword); }

std::vector<Word> SplitWords(std::string_view line, std::string* error) {
  std::vector<Word> words;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    // "#" starts a comment only where a word would begin. Inside a word such as a#b, or inside
    // quotes, it is kept as text.
    if (pos >= line.size() || line[pos] == '#') break;
    Word word;
    while (pos < line.size() && !IsBlank(line[pos])) {
      // Quotes may open anywhere in a word: ProductName="DIET COKE" gives the one word
      // `ProductName=DIET COKE`, marked quoted. Blanks inside quotes are kept, because the inner
      // loop does not test for blanks.
      if (line[pos] != '"') {
        word.text += line[pos++];
        continue;
      }
      word.quoted = true;
      ++pos;
      bool closed = false;
      while (pos < line.size()) {
        if (line[pos] == '"') {
          // A doubled quote inside quotes adds one quote and stays inside, so "a""b" gives a"b. In
          // `""` the second quote is followed by the end of the line or a blank, so it closes and
          // the text stays empty.
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            word.text += '"';
            pos += 2;
            continue;
          }
          ++pos;
          closed = true;
          break;
        }
        word.text += line[pos++];
      }
      // The partial word is not pushed. ParseScenario drops the whole line, because the error is
      // set.
      if (!closed) {
        if (error) *error = "a quote is not closed";
        return words;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

bool TakesBlock(const std::vector<Word>& words) {
  // The block is chosen by keyword and word count alone. For example, `expect file PATH` (3 words)
  // takes a block, but `expect file PATH x` (4 words) does not.
  if (words.size() == 2 && (words[0].Is("file") || (words[0].Is("expect") && words[1].Is("msg")))) return true;
  if (words.size() == 4 && words[0].Is("expect") && words[1].Is("raw") && words[3].Is("escaped")) return true;
  if (words.size() == 3 && words[0].Is("file") && words[2].Is("escaped")) return true;
  if (words.size() >= 4 && words[0].Is("access")) return true;
  return words.size() == 3 && words[0].Is("expect") && (words[1].Is("file") || words[1].Is("printed") || words[1].Is("raw"));
}

ParsedScenario ParseScenario(std::string_view text, std::string file_name, std::filesystem::path folder) {
  ParsedScenario parsed;
  parsed.scenario.file_name = std::move(file_name);
  parsed.scenario.folder = std::move(folder);
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line_number = static_cast<int>(i) + 1;
    std::string error;
    std::vector<Word> words = SplitWords(lines[i], &error);
    if (!error.empty()) {
      parsed.errors.push_back({line_number, error});
      continue;
    }
    if (words.empty()) continue;
    Command command{line_number, std::move(words), false, {}};
    if (TakesBlock(command.words)) {
      command.has_block = true;
      std::size_t j = i + 1;
      while (j < lines.size() && TrimRight(lines[j]) != "end") command.block.emplace_back(lines[j++]);
      // Without an `end` line, the command is still kept, with every remaining line as its block.
      // Then i becomes lines.size() and the loop ends.
      if (j == lines.size()) {
        parsed.errors.push_back({line_number, "the lines of this block have no \"end\" line"});
      }
      // When `end` is found, i points at it, and the loop's ++i skips it.
      i = j;
    }
    parsed.scenario.commands.push_back(std::move(command));
  }
  return parsed;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
      // A quote is doubled, as SplitWords reads it: a"b gives "a""b".
      if (c == '"') quoted += '"';
    }
  }
  return quoted + "\"";
}

std::string JoinWords(const std::vector<Word>& words, std::size_t count) {
  std::string joined;
  for (std::size_t i = 0; i < words.size() && i < count; ++i) {
    if (i > 0) joined += ' ';
    // A word is quoted again when it was quoted, is empty, or holds a blank, tab, "#" or quote.
    // Written bare, such a word would read back differently or vanish.
    const bool needs_quotes = words[i].quoted || words[i].text.empty() ||
                              words[i].text.find_first_of(" \t#\"") != std::string::npos;
    joined += needs_quotes ? Quoted(words[i].text) : words[i].text;
  }
  return joined;
}

}  // namespace scenario
