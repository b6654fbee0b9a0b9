// orvex-scenario: runs a scenario file against the till program (or, with
// `program fenmar`, the maintenance program), headless.
//
//   orvex-scenario [--keep DIR] FILE
//
// Exit status 0 when every expectation held, 1 when any failed, 2 when the
// file could not be run (unreadable, faulty lines, bad arguments).
#include <cstring>
#include <iostream>
#include <string>

#include "tools/orvex-scenario/fenmar_program.h"
#include "tools/orvex-scenario/run_scenario.h"
#include "tools/orvex-scenario/till_program.h"

namespace {

void PrintUsage(std::ostream& out) { out << "usage: orvex-scenario [--keep DIR] FILE\n"; }

}  // namespace

int main(int argc, char** argv) {
  scenario::RunOptions options;
  options.programs = {{"orvex", scenario::MakeTillProgram}, {"fenmar", scenario::MakeFenmarProgram}};
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--keep" && i + 1 < argc) {
      options.keep_directory = argv[++i];
    } else if (argument == "--help") {
      PrintUsage(std::cerr);
      return 0;
    } else if (argument.starts_with("-") || !file.empty()) {
      std::cerr << "orvex-scenario: unexpected argument '" << argument << "'\n";
      PrintUsage(std::cerr);
      return scenario::kScenarioNotRun;
    } else {
      file = argument;
    }
  }
  if (file.empty()) {
    PrintUsage(std::cerr);
    return scenario::kScenarioNotRun;
  }
  return scenario::RunScenarioFile(file, scenario::MakeTillProgram, options, std::cerr);
}
