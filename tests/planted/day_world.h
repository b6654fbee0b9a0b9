// The world of the planted-names day: POS 3 with a sale of one BURGER open,
// account 5 (ANNA) owing 30.00, the storage till 10.0.0.77 and POS 2 at
// 10.0.0.2 mounted under tills/, transfer files waiting in IN and staged
// for POS 2 in NEW, and one run of the till, or of fenmar, over it as its
// user starts it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/till.h"
#include "fenmar/fenmar_program.h"
#include "fenmar/maintenance.h"
#include "platform/basic/clock.h"
#include "platform/devices/ping.h"
#include "platform/forms/application.h"
#include "platform/forms/dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"

namespace planted_day {

// The clerk at the counter: every question answered Yes (or OK), every
// input box from the codes queued (else Cancel), a modal window worked by
// the action set for it. Messages are kept, so a test can say what a step
// was told.
class Clerk : public forms::DialogHost {
 public:
  int ShowMessageBox(const forms::MessageBoxRequest& request) override;
  std::optional<std::string> ShowInputBox(const forms::InputBoxRequest& request) override;
  void RunModal(forms::Form& form) override;
  void Beep(int, int) override {}

  std::vector<std::string> inputs;               // the next input boxes' texts, in order
  std::function<void(forms::Form&)> modal_work;  // what the clerk does on a modal window
  std::vector<std::string> messages;
};

// One run of the till, started as its user starts it (the agreement
// answered "I AGREE", the sale screen loaded), clerk 1 logged on with his
// rights. Throws when the sale screen does not open.
class DayRun {
 public:
  DayRun(const files::DataDirectory& data, basic::TestClock& clock);

  Form1& form() const { return *program_->sale_screen(); }
  Till& till() { return *till_; }

  Clerk clerk;
  forms::Application app;
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  devices::FakePinger pinger{{"localhost", "10.0.0.77", "10.0.0.2"}};

 private:
  void LogOnClerk1();

  // The program goes before the till it works on.
  std::optional<Till> till_;
  std::optional<TillProgram> program_;
};

// One run of fenmar, started as its user starts it: the window's load has
// made the day's copies. Throws when the window does not open.
class FenmarRun {
 public:
  FenmarRun(const files::DataDirectory& data, basic::TestClock& clock);

  dbutils& window() const { return *program_->window(); }

  Clerk clerk;
  forms::Application app;

 private:
  std::optional<Maintenance> maintenance_;
  std::optional<FenmarProgram> program_;
};

// 5 March 2026 (a Thursday), 14:32:05.
basic::TestClock DayClock();

// The world copied into `dir`, built once per process.
void PrepareDay(const common_test::TempDataDir& dir);

}  // namespace planted_day
