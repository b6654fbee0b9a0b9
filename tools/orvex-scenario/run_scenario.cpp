/*
 * Reads a scenario file, checks every line before any of them runs, then runs it and turns the
 * result into one of three exit codes. An unreadable file, a keep folder that is in use, or faulty
 * lines give not-run. Failures during the run, and a data directory that cannot be kept, give
 * failed.
 */
#include "tools/orvex-scenario/run_scenario.h"

#include <optional>
#include <string>

#include "platform/files/text_file.h"
#include "tools/orvex-scenario/command_table.h"
#include "tools/orvex-scenario/scenario_file.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {
namespace {

// Every line that cannot run as written, before anything runs, so a slip
// at the end of a long scenario is found at once.
bool CheckAllLines(const ParsedScenario& parsed, std::ostream& report) {
  const std::string& name = parsed.scenario.file_name;
  for (const SyntaxError& error : parsed.errors) report << name << ':' << error.line << ": " << error.message << '\n';
  // Starts false when parsing already found errors, but every command is still checked so that all
  // faulty lines are reported together.
  bool sound = parsed.errors.empty();
  for (const Command& command : parsed.scenario.commands) {
    const std::string problem = CheckCommand(command);
    if (problem.empty()) continue;
    report << name << ':' << command.line << ": " << problem << '\n';
    sound = false;
  }
  return sound;
}

// An empty path means nothing is to be kept; otherwise the copy may go only into a folder that
// does not exist or is empty.
bool KeepFolderUsable(const std::filesystem::path& folder) {
  std::error_code error;
  return folder.empty() || !std::filesystem::exists(folder, error) || std::filesystem::is_empty(folder, error);
}

}  // namespace

int RunScenarioFile(const std::filesystem::path& file, const ProgramFactory& program, const RunOptions& options,
                    std::ostream& report) {
  const std::string name = file.string();
  const std::optional<std::string> text = files::ReadAll(file);
  if (!text) {
    report << name << ": cannot read the scenario file\n";
    return kScenarioNotRun;
  }
  if (!KeepFolderUsable(options.keep_directory)) {
    report << name << ": the folder to keep the data directory in is not empty: " << options.keep_directory.string()
           << '\n';
    return kScenarioNotRun;
  }
  // The scenario file's folder is made absolute, so a file given by a relative name still hands
  // the parser a full path.
  const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
  const ParsedScenario parsed = ParseScenario(*text, name, folder);
  if (!CheckAllLines(parsed, report)) {
    report << name << ": not run\n";
    return kScenarioNotRun;
  }
  ScenarioRun run(parsed.scenario, program, report);
  run.SetNamedPrograms(options.programs);
  int failures = run.Run();
  // The data directory is kept after the run whatever its result; a copy that cannot be made
  // counts as one more failure, so the file cannot pass.
  if (!options.keep_directory.empty()) {
    try {
      run.harness().KeepDataDirectory(options.keep_directory);
      report << name << ": data directory kept in " << options.keep_directory.string() << '\n';
    } catch (const std::filesystem::filesystem_error& error) {
      report << name << ": cannot keep the data directory: " << error.what() << '\n';
      ++failures;
    }
  }
  // For example, two failures print "2 failures" and return kScenarioFailed, while zero prints
  // "passed".
  if (failures > 0) {
    report << name << ": " << failures << (failures == 1 ? " failure" : " failures") << '\n';
    return kScenarioFailed;
  }
  report << name << ": passed\n";
  return kScenarioPassed;
}

}  // namespace scenario
