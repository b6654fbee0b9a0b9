#include "fenmar/fenmar_program.h"

#include "common/data_directory_lock.h"

FenmarProgram::FenmarProgram(forms::Application& app, Maintenance& maintenance)
    : app_(app), maintenance_(maintenance) {}

FenmarProgram::~FenmarProgram() = default;

void FenmarProgram::Start() {
  if (!LockDataDirectory(maintenance_.data, maintenance_.lock)) {
    app_.MsgBox(kDataDirectoryInUse);
    maintenance_.end_requested = true;
    return;
  }
  window_ = std::make_unique<dbutils>(app_, maintenance_);
  window_->Show();
}

bool FenmarProgram::Running() const { return !maintenance_.end_requested && app_.AnyFormLoaded(); }
