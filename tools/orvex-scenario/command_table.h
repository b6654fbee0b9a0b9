// The command set: each command's words, how many it takes, and the
// function that carries it out. tools/README.md documents the same set.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/orvex-scenario/scenario_file.h"

namespace scenario {

class ScenarioRun;

using CommandHandler = void (*)(ScenarioRun& run, const Command& command);

struct CommandSpec {
  std::string_view verb;
  std::string_view kind;     // the second word of `expect` and `db` commands; "" for others
  std::size_t min_words;     // all words, the verb and kind included
  std::size_t max_words;
  std::string_view usage;
  CommandHandler handler;

  bool is_expectation() const { return verb == "expect"; }
};

// The command these words name; null when there is none.
const CommandSpec* FindCommand(const std::vector<Word>& words);

// Why the command cannot run as written (unknown, too few or too many
// words); "" when it can.
std::string CheckCommand(const Command& command);

}  // namespace scenario
