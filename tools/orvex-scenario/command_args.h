// Reading a command's words: numbers, yes/no words, and the controls they name.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/control.h"
#include "platform/forms/element.h"
#include "tools/orvex-scenario/scenario_file.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {

// A whole number; CommandError naming `what` when the word is none.
int IntegerArg(const Word& word, std::string_view what);
// true/false (also True/False, yes/no); CommandError otherwise.
bool BoolArg(const Word& word);

// A form or control by its path ("Form1", "Form1.info", "Form1.Command1(3)");
// CommandError when there is none.
forms::Element& ElementArg(ScenarioRun& run, const Word& word);
forms::Control& ControlArg(ScenarioRun& run, const Word& word);
// A control of the given kind, as its class; CommandError on another kind.
template <typename ControlClass>
ControlClass& ControlOfKind(ScenarioRun& run, const Word& word, std::string_view kind_name) {
  auto* control = dynamic_cast<ControlClass*>(&ControlArg(run, word));
  if (control == nullptr) throw CommandError(word.text + " is not " + std::string(kind_name));
  return *control;
}

// A line of an escaped block as bytes: \xNN is the byte NN, \\ a backslash;
// CommandError for a backslash before anything else.
std::string UnescapedLine(const std::string& line);

}  // namespace scenario
