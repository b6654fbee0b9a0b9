// What the `start` command starts: the till's own start-up, or a stand-in
// in the runner's own tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace forms {
class Application;
}

struct SaleState;

namespace db {
class Database;
}  // namespace db

namespace print {
class Printer;
}  // namespace print

namespace scenario {

class Harness;

class ScenarioProgram {
 public:
  virtual ~ScenarioProgram() = default;

  // Runs the program's start-up in `app`, up to the point where the user
  // takes over, or to where the program ends by itself (a copy refused
  // because another runs on the data directory). `app` is the harness's
  // own, or a second copy's; the program's forms live in it as long as
  // this object, which goes before `app`.
  virtual void Start(Harness& harness, forms::Application& app) = 0;

  // Whether the program still runs: it has not ended, and its main form,
  // once shown, has not been closed.
  virtual bool Running() const = 0;

  // Closes the main form as its user does (the window's close box): its
  // QueryUnload and Unload run. False when the program refuses (the form
  // cannot take input now, or QueryUnload cancels). The program has ended
  // once this returns true; the caller then destroys it, as the process
  // ending would.
  virtual bool Close() = 0;

  // Shows the named form modally, as the key that opens it would, and
  // returns once it is closed (the commands that follow work it meanwhile).
  // False, and nothing shown, for a form the program cannot show this way.
  virtual bool ShowForm(std::string_view name) {
    (void)name;
    return false;
  }

  // App.Title: the title of a message box given none.
  virtual std::string title() const { return "orvex"; }

  // The shared sale state of a running till, for `expect state`; null for
  // a program that keeps none.
  virtual const SaleState* sale_state() const { return nullptr; }

  // The running program's printer object, for what it holds in its open
  // document; null for a program without one.
  virtual const print::Printer* printer() const { return nullptr; }

  // The running program's own connection to the data directory's two
  // databases once it has them open (the till holds them locked while it
  // runs, so the db commands go through it); null otherwise.
  virtual db::Database* databases() { return nullptr; }
};

using ProgramFactory = std::function<std::unique_ptr<ScenarioProgram>()>;

}  // namespace scenario
