// The maintenance program's start: it takes the data directory's lock that
// the till takes, then opens its window. The program, the Qt front end and
// the scenario runner all start it through this one object.
//
//   Maintenance maintenance{files::DataDirectory(root), clock};
//   FenmarProgram program{app, maintenance};
//   program.Start();
//   while (program.Running()) { ... feed input, app.DoEvents() ... }
#pragma once

#include <memory>

#include "fenmar/dbutils.h"
#include "fenmar/maintenance.h"
#include "platform/forms/application.h"

// The refusal while the till (or another copy) holds the data directory.
inline constexpr const char* kDataDirectoryInUse =
    "Another program (orvex or fenmar) is using this data directory....Close it and start fenmar again";

class FenmarProgram {
 public:
  // The window made here goes with the program object, which must go
  // before `app`.
  FenmarProgram(forms::Application& app, Maintenance& maintenance);
  ~FenmarProgram();
  FenmarProgram(const FenmarProgram&) = delete;
  FenmarProgram& operator=(const FenmarProgram&) = delete;

  // Takes the data directory's lock, then shows the window, whose load
  // makes the daily copies. While another program holds the lock, or when
  // it cannot be made, the operator is told so and nothing else happens: no
  // window, no file touched. Call once.
  void Start();
  // While the window is loaded and the start was not refused.
  bool Running() const;

  // The window, once made; null before.
  dbutils* window() const { return window_.get(); }

 private:
  forms::Application& app_;
  Maintenance& maintenance_;
  std::unique_ptr<dbutils> window_;
};
