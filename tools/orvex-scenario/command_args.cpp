#include "tools/orvex-scenario/command_args.h"

#include <charconv>
#include <string>

#include "platform/forms/application.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {

int IntegerArg(const Word& word, std::string_view what) {
  int value = 0;
  const char* first = word.text.data();
  const char* last = first + word.text.size();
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
  forms::Element* element = run.harness().app().FindElement(word.text);
  if (element == nullptr) throw CommandError("there is no form or control " + word.text);
  return *element;
}

forms::Control& ControlArg(ScenarioRun& run, const Word& word) {
  forms::Control* control = run.harness().app().FindControl(word.text);
  if (control == nullptr) throw CommandError("there is no control " + word.text);
  return *control;
}

}  // namespace scenario
