// The exchange pass of a till other than the master: the intake of what the
// master or another program left for it, and the end steps that hand the
// screen back to the clerk.
#include <exception>
#include <string>

#include "app/form1.h"
#include "app/till_activity_log.h"
#include "exchange/foreign_file_intake.h"
#include "exchange/transfer_intake.h"

void Form1::RunSlaveIntake() {
  Timer1.SetEnabled(false);
  try {
    if (ForeignFileSwitchOn(till().data)) {
      TakeInForeignFile();
    } else {
      TakeInTransferFiles(till(), {.after_step = [this](IntakeStep step) { AfterIntakeStep(step); }});
    }
  } catch (const std::exception& error) {
    // The pass must never end the program, nor leave the timer off.
    AppendActivityLog(till(), std::string("Intake from the master stopped: ") + error.what() + "  ");
  }
  EndIntakePass();
}

void Form1::TakeInForeignFile() {
  const FileIntakeResult result =
      TakeInForeignProductFile(till(), {.after_step = [this](IntakeStep step) { AfterIntakeStep(step); }});
  if (result.outcome == IntakeOutcome::kSetAside || result.outcome == IntakeOutcome::kFailed) {
    MsgBox("Error encountered while uploading file");
  }
}

void Form1::EndIntakePass() {
  LoadSaleKeys();
  Command14.SetEnabled(state().tabs_enabled);
  Command27.SetEnabled(state().tabs_enabled);
  // The prompt of an awaited password stays in `info`.
  if (!FocusAwaitedPasswordBox()) {
    info.TrySetFocus();
    info.SetText("");
    info.SetSelStart(0);
  }
  Timer1.SetEnabled(true);
}
