// hold, release: what another program on the machine holds while the
// scenario's program runs, so its refusals can be tried.
#include <filesystem>
#include <memory>
#include <string>

#include "common/data_directory_lock.h"
#include "platform/db/db_error.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {
namespace {

// The argument of hold or release that means the data directory's lock; any other argument is
// taken as the path of a database file.
constexpr const char* kDataDirectoryWord = "data-directory";

// Resolve gives an empty path for a name that leads outside the data directory, and that becomes a
// command error, so no file outside it is held.
std::filesystem::path DataPath(ScenarioRun& run, const std::string& path) {
  const std::filesystem::path resolved = run.harness().data().Resolve(path);
  if (resolved.empty()) throw CommandError("the path " + Quoted(path) + " leaves the data directory");
  return resolved;
}

}  // namespace

void RunHold(ScenarioRun& run, const Command& command) {
  Harness& harness = run.harness();
  const std::string& what = command.words[1].text;
  if (what == kDataDirectoryWord) {
    // A failure from LockDataDirectory says whether the lock is taken already or could not be made
    // at all, and each case gets its own message.
    if (const auto failure = LockDataDirectory(harness.data(), harness.held_data_directory())) {
      throw CommandError(failure->held_elsewhere ? "the data directory's lock is held by the program already"
                                                 : "the data directory's lock cannot be made: " + failure->reason);
    }
    return;
  }
  run.TouchData();
  try {
    // Holding a name that is already held replaces its map entry, so the earlier holder object is
    // destroyed; a DbError from opening the file becomes a command error.
    harness.held_databases()[what] = std::make_unique<db::HeldDatabaseFile>(DataPath(run, what), 0);
  } catch (const db::DbError& error) {
    throw CommandError(error.what());
  }
}

void RunRelease(ScenarioRun& run, const Command& command) {
  Harness& harness = run.harness();
  const std::string& what = command.words[1].text;
  if (what == kDataDirectoryWord) {
    // Releasing a lock that is not held is refused, so a release without a matching hold is
    // reported.
    if (!harness.held_data_directory().held()) throw CommandError("the data directory is not held (hold)");
    harness.held_data_directory().Release();
    return;
  }
  // erase returns how many entries it removed, and zero means the name was never held; the name
  // must match the text given to hold exactly.
  if (harness.held_databases().erase(what) == 0) throw CommandError(Quoted(what) + " is not held (hold)");
}

}  // namespace scenario
