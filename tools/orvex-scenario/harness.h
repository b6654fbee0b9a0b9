// The world a scenario runs the program in: a temporary data directory, a
// test clock, scripted dialogs, test printers and spooler, a pinger that only
// this machine ("localhost") and the other tills the scenario sets up answer,
// a folder of those tills' data directories (TILLS_ROOT), and serial ports
// that point at nothing unless SITE.INI says otherwise. Everything is removed
// when the harness goes, unless kept.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/basic/clock.h"
#include "platform/devices/ping.h"
#include "platform/db/database_files.h"
#include "platform/files/data_directory.h"
#include "platform/files/instance_lock.h"
#include "platform/files/site_settings.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tools/orvex-scenario/read_back_obstacle.h"
#include "tools/orvex-scenario/scenario_program.h"

namespace scenario {

// App.Title of the program until one starts (each program names its own).
inline constexpr const char* kAppTitle = "orvex";

class Harness {
 public:
  // Makes the temporary folder with an empty data directory in it; throws
  // std::filesystem::filesystem_error when it cannot.
  Harness();
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // The data directory sits in a folder of its own, so the folders the
  // system keeps beside it (backup, upgrade, xq) stay inside the harness too.
  const files::DataDirectory& data() const { return data_; }

  // SITE.INI of the data directory with every COM port it does not name
  // pointing at a device that does not exist, so no scenario opens a real
  // serial port of the machine it runs on, and TILLS_ROOT, unless named, the
  // run's own folder of other tills.
  files::SiteSettings SerialPortSettings() const;

  // The run's folder of other tills' data directories, one per address.
  std::filesystem::path TillsRoot() const { return root_ / "tills"; }
  // Another till at `address`: it answers the ping, and its data directory is
  // a folder of TillsRoot(). False for a text that is no till address.
  bool AddOtherTill(const std::string& address);
  // How another till stands from then on: kOff does not answer the ping;
  // kUnmounted answers, but its data directory is not there (its files are
  // kept aside); kOn answers with its data directory back in place.
  enum class TillPresence { kOn, kOff, kUnmounted };
  bool SetOtherTill(const std::string& address, TillPresence presence);
  // A path of the data directory (SALE.NEW, C:\VELDO\JNL\...) or of another
  // till's share (\\10.0.0.77\C\VELDO\STORAGE\341.txt); empty when it is
  // neither.
  std::filesystem::path ResolvePath(std::string_view path) const;

  // Copies the data directory as it is now to `target`, which must not exist
  // or be empty. Throws std::filesystem::filesystem_error on failure.
  void KeepDataDirectory(const std::filesystem::path& target) const;

  bool started() const { return program_ != nullptr; }
  // Runs the program's start-up; the program lives until the harness goes,
  // or until EndProgram.
  void Start(std::unique_ptr<ScenarioProgram> program);
  // Ends the running program as its user closes it, then lets it go as the
  // process ending would: its forms, its Application (the next start gets
  // a fresh one, as a new process does), its open files and its hold on the
  // data directory. The data directory, clock, dialogs, printers and
  // spooler stay. False, and nothing ended, when the program refuses to
  // close.
  bool EndProgram();
  ScenarioProgram* program() const { return program_.get(); }

  basic::TestClock& clock() { return clock_; }
  forms::ScriptedDialogHost& dialogs() { return dialogs_; }
  // The running program's Application (a fresh one after EndProgram).
  forms::Application& app() { return *app_; }
  print::TestPrinterBackend& printers() { return printers_; }
  print::RecordingSpooler& spooler() { return spooler_; }
  devices::FakePinger& pinger() { return pinger_; }

  // What another program on the machine holds while the scenario runs: the
  // data directory's lock (as a running till does) and database files
  // (their write lock, as a program with the file open does), by the path
  // the scenario named them with.
  files::InstanceLock& held_data_directory() { return held_data_directory_; }
  std::map<std::string, std::unique_ptr<db::HeldDatabaseFile>>& held_databases() { return held_databases_; }

  // What stands at SALE.NEW's name at the till's next read-back of it, once
  // (`read-back`), and where the sale's file is kept meanwhile, beside the
  // data directory, never in it.
  std::optional<ReadBackObstacle>& read_back_obstacle() { return read_back_obstacle_; }
  std::filesystem::path HeldSaleFile() const { return root_ / "held" / "SALE.NEW"; }

 private:
  std::filesystem::path root_;
  files::DataDirectory data_;
  basic::TestClock clock_;
  forms::ScriptedDialogHost dialogs_;
  print::TestPrinterBackend printers_;
  print::RecordingSpooler spooler_;
  devices::FakePinger pinger_;
  files::InstanceLock held_data_directory_;
  std::map<std::string, std::unique_ptr<db::HeldDatabaseFile>> held_databases_;
  std::optional<ReadBackObstacle> read_back_obstacle_;
  std::optional<forms::Application> app_;
  // Last, so the program's forms go before the Application they live in.
  std::unique_ptr<ScenarioProgram> program_;
};

}  // namespace scenario
