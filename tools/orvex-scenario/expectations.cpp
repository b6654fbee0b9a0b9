/*
 * Shared comparisons for expect commands. Each compares a wanted value with the one found and, on
 * a difference, calls run.Fail once with a message quoting both, passing subject_words through.
 * QuotedList formats lists for those messages.
 */
#include "tools/orvex-scenario/expectations.h"

#include <algorithm>

namespace scenario {

void ExpectEqual(ScenarioRun& run, const Command& command, std::size_t subject_words, const std::string& wanted,
                 const std::string& got) {
  if (wanted != got) run.Fail(command, subject_words, "wanted " + Quoted(wanted) + ", got " + Quoted(got));
}

void ExpectEqualLines(ScenarioRun& run, const Command& command, std::size_t subject_words,
                      const std::vector<std::string>& wanted, const std::vector<std::string>& got) {
  const std::size_t common = std::min(wanted.size(), got.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (wanted[i] != got[i]) {
      run.Fail(command, subject_words,
               "line " + std::to_string(i + 1) + ": wanted " + Quoted(wanted[i]) + ", got " + Quoted(got[i]));
      return;
    }
  }
  if (wanted.size() != got.size()) {
    const bool missing = got.size() < wanted.size();
    const std::string& first_odd = missing ? wanted[common] : got[common];
    run.Fail(command, subject_words,
             "wanted " + std::to_string(wanted.size()) + " lines, got " + std::to_string(got.size()) + " (line " +
                 std::to_string(common + 1) + (missing ? " is missing: " : " is extra: ") + Quoted(first_odd) + ")");
  }
}

std::string QuotedList(const std::vector<std::string>& texts) {
  // An empty list is written as none, so a message never trails off into nothing.
  if (texts.empty()) return "none";
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + Quoted(text);
  return joined;
}

}  // namespace scenario
