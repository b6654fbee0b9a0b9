// orvex-scenario: runs a scenario file against the till program (or, with
// `program fenmar`, the maintenance program), headless.
//
//   orvex-scenario [--keep DIR] FILE
//   orvex-scenario FILE FILE...
//
// Several files run one after the other, each in a world of its own, so
// that they pay the program's start once. Exit status 0 when every
// expectation held, 1 when any failed, 2 when a file could not be run
// (unreadable, faulty lines, bad arguments).
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/orvex-scenario/fenmar_program.h"
#include "tools/orvex-scenario/run_scenario.h"
#include "tools/orvex-scenario/till_program.h"

namespace {

void PrintUsage(std::ostream& out) { out << "usage: orvex-scenario [--keep DIR] FILE | FILE FILE...\n"; }

}  // namespace

int main(int argc, char** argv) {
  scenario::RunOptions options;
  options.programs = {{"orvex", scenario::MakeTillProgram}, {"fenmar", scenario::MakeFenmarProgram}};
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--keep" && i + 1 < argc) {
      options.keep_directory = argv[++i];
    } else if (argument == "--help") {
      PrintUsage(std::cerr);
      return 0;
    } else if (argument.starts_with("-")) {
      std::cerr << "orvex-scenario: unexpected argument '" << argument << "'\n";
      PrintUsage(std::cerr);
      return scenario::kScenarioNotRun;
    } else {
      files.push_back(argument);
    }
  }
  if (files.empty() || (files.size() > 1 && !options.keep_directory.empty())) {
    PrintUsage(std::cerr);
    return scenario::kScenarioNotRun;
  }
  // The worst outcome of any file: not run, then failed, then passed.
  int status = scenario::kScenarioPassed;
  for (const std::string& file : files) {
    status = std::max(status, scenario::RunScenarioFile(file, scenario::MakeTillProgram, options, std::cerr));
  }
  return status;
}
