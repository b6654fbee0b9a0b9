// What the expectations share: comparing a wanted value with the one found
// and saying both when they differ.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {

// Fails the command with "wanted "x", got "y"" when the texts differ; the
// first `subject_words` words name what was looked at.
void ExpectEqual(ScenarioRun& run, const Command& command, std::size_t subject_words, const std::string& wanted,
                 const std::string& got);

// The same for lists of texts (list entries, lines), naming the first
// difference.
void ExpectEqualLines(ScenarioRun& run, const Command& command, std::size_t subject_words,
                      const std::vector<std::string>& wanted, const std::vector<std::string>& got);

// Texts in quotes, separated by blanks, for messages.
std::string QuotedList(const std::vector<std::string>& texts);

}  // namespace scenario
