/*
 * Starts the maintenance program: Start takes the data directory's lock and only then builds and
 * shows the dbutils window, so a refused lock ends the program before any window or file is
 * touched. Running stays true while no end was asked for and some form is loaded.
 */
#include "fenmar/fenmar_program.h"

#include "common/data_directory_lock.h"

#include <optional>
#include <string>

namespace {

std::string CannotLockMessage(const files::DataDirectory& data, const std::string& reason) {
  return "The data directory " + data.root().string() + " cannot be locked (" + reason +
         ").\nfenmar cannot start.";
}

}  // namespace

FenmarProgram::FenmarProgram(forms::Application& app, Maintenance& maintenance)
    : app_(app), maintenance_(maintenance) {}

FenmarProgram::~FenmarProgram() = default;

void FenmarProgram::Start() {
  if (const std::optional<DataDirectoryLockFailure> failure = LockDataDirectory(maintenance_.data, maintenance_.lock)) {
    app_.MsgBox(failure->held_elsewhere ? kDataDirectoryInUse : CannotLockMessage(maintenance_.data, failure->reason));
    // No window will ever load, so this alone makes Running false.
    maintenance_.end_requested = true;
    return;
  }
  window_ = std::make_unique<dbutils>(app_, maintenance_);
  window_->Show();
}

bool FenmarProgram::Running() const { return !maintenance_.end_requested && app_.AnyFormLoaded(); }
