/*
 * Turns the words of a scenario command into numbers, yes/no values, forms and controls, and
 * escaped lines into bytes. Every failure is a CommandError that quotes the word or line at fault,
 * so a scenario line reports what it got wrong.
 */
#include "tools/orvex-scenario/command_args.h"

#include <cctype>
#include <charconv>
#include <string>

#include "platform/forms/application.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {

int IntegerArg(const Word& word, std::string_view what) {
  int value = 0;
  const char* first = word.text.data();
  const char* last = first + word.text.size();
  // std::from_chars takes an optional leading minus but no plus sign or spaces. A value outside
  // int sets an error, and end != last rejects trailing text such as "12a".
  const auto [end, error] = std::from_chars(first, last, value);
  if (word.text.empty() || error != std::errc() || end != last) {
    throw CommandError(std::string(what) + " must be a whole number, not " + Quoted(word.text));
  }
  return value;
}

bool BoolArg(const Word& word) {
  if (word.Is("true") || word.Is("yes")) return true;
  if (word.Is("false") || word.Is("no")) return false;
  throw CommandError("wanted true or false, not " + Quoted(word.text));
}

forms::Element& ElementArg(ScenarioRun& run, const Word& word) {
  // Any form or control is accepted here. ControlArg below accepts controls only.
  forms::Element* element = run.harness().app().FindElement(word.text);
  if (element == nullptr) throw CommandError("there is no form or control " + word.text);
  return *element;
}

forms::Control& ControlArg(ScenarioRun& run, const Word& word) {
  forms::Control* control = run.harness().app().FindControl(word.text);
  if (control == nullptr) throw CommandError("there is no control " + word.text);
  return *control;
}

// A line of an escaped block as bytes: \xNN is the byte NN, \\ a backslash.
std::string UnescapedLine(const std::string& line) {
  std::string bytes;
  // For example, "\x1B@" gives the two bytes 0x1B and '@', and "a\\b" gives a, one backslash and
  // b.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      bytes += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '\\') {
      bytes += '\\';
      ++i;
    } else if (i + 3 < line.size() && line[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(line[i + 2])) &&
               std::isxdigit(static_cast<unsigned char>(line[i + 3]))) {
      // Two hex digits are at most 255, so the value always fits one byte.
      bytes += static_cast<char>(std::stoul(line.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      throw CommandError("a backslash in an escaped block stands before \\ or xNN: " + Quoted(line));
    }
  }
  return bytes;
}

}  // namespace scenario
