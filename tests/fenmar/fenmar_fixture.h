// The maintenance program on a fresh data directory with a test clock and
// scripted dialogs, and the two databases as small files of notes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fenmar/fenmar_program.h"
#include "fenmar/maintenance.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "tests/common/temp_data_dir.h"
#include "tests/db/database_file_fixture.h"

namespace fenmar_test {

class FenmarFixture : public ::testing::Test {
 protected:
  std::filesystem::path DataFile(const std::string& name) const { return dir_.path(name); }

  void MakeDatabases(int rows = 200) {
    db_file_test::MakeNotesDatabase(DataFile("media.mdb"), rows);
    db_file_test::MakeNotesDatabase(DataFile("veldo.mdb"), rows);
  }

  // Starts the program as its user does; the window's load has run after.
  void StartProgram() {
    app_.emplace(clock_, dialogs_, "fenmar");
    maintenance_.emplace(dir_.data(), clock_);
    maintenance_->busy_timeout_ms = 0;
    program_.emplace(*app_, *maintenance_);
    program_->Start();
    app_->DoEvents();
  }

  // Ends it as the process ending would, letting go of the data directory.
  void EndProgram() {
    program_.reset();
    maintenance_.reset();
    app_.reset();
  }

  dbutils& window() { return *program_->window(); }
  std::vector<std::string> Messages() const { return dialogs_.Messages(); }

  common_test::TempDataDir dir_;
  basic::TestClock clock_{basic::DateTime(2026, 3, 5, 9, 30, 0)};
  forms::ScriptedDialogHost dialogs_;
  std::optional<forms::Application> app_;
  std::optional<Maintenance> maintenance_;
  std::optional<FenmarProgram> program_;
};

}  // namespace fenmar_test
