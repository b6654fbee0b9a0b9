// The sale screen of a till whose close fails after a chosen step, by an
// error or by the process being killed, and one run of the program around
// it: the crash tests of the close start the program again and again on
// one data directory.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include "app/form1.h"
#include "app/till.h"
#include "common/database_files.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tender/sale_close.h"

namespace close_test {

struct CutShort {};

// The moment the crash tests' sales close: 5 March 2026, 14:32:05.
inline basic::TestClock SaleClock() {
  basic::TestClock clock;
  clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
  return clock;
}

// The moment the crash tests' days close: 5 March 2026, 22:00.
inline basic::TestClock DayCloseClock() {
  basic::TestClock clock;
  clock.Set(basic::DateTime(2026, 3, 5, 22, 0, 0));
  return clock;
}

// The sale screen with a failure after one step of the close.
class InterruptedForm : public Form1 {
 public:
  using Form1::Form1;
  std::optional<CloseStep> stop_after;
  bool kill_process = false;

 private:
  void AfterCloseStep(CloseStep step) override {
    if (stop_after != step) return;
    if (kill_process) std::raise(SIGKILL);
    throw CutShort{};
  }
};

// What one run of the program holds, with its sale screen of kind
// `SaleScreen`; a new one is a new start.
template <class SaleScreen>
struct ProgramRun {
  ProgramRun(const files::DataDirectory& data, basic::TestClock& clock)
      : app(clock, dialogs, "orvex"), till(data, clock, TillServices{printers, spooler}), form(app, till) {
    till.OpenDatabases(TillDatabaseOptions());  // as the running till holds them
  }
  forms::ScriptedDialogHost dialogs;
  forms::Application app;
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  Till till;
  SaleScreen form;
};

using TillProgram = ProgramRun<InterruptedForm>;

// A start (the sale screen shown) killed once its `commits`th commit has
// gone through; false when it made fewer and ran through.
inline bool StartKilledAfterCommit(const files::DataDirectory& data, const basic::TestClock& clock, int commits) {
  const pid_t child = fork();
  if (child == 0) {
    basic::TestClock own = clock;
    TillProgram program(data, own);
    program.till.databases->RenewLogMarks();  // as the start does before its screen
    program.dialogs.QueueAnswer(forms::vbOK);   // the files found from different copies
    int made = 0;
    program.till.media().AfterEachCommit([&made, commits] {
      if (++made == commits) std::raise(SIGKILL);
    });
    program.form.Show();
    _exit(3);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 3));
  return killed;
}

// Clerk 1 on the sale screen, and the account of key `key` of the first
// account page opened (OPEN TAB, then the key).
inline void OpenAccount(TillProgram& program, int key) {
  program.form.Show();
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
  program.form.Command14_Click();
  program.form.Command1_Click(key);
}

}  // namespace close_test
