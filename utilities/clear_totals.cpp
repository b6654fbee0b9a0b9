/*
 * A modal form that clears totals, stock or both. Each check box colours its label when clicked.
 * Command1 checks the choice, the clerk's right, the administrator code and a confirmation in that
 * order, then calls ClearSelectedItems, shows any pending-work problems and a closing message.
 * Command2 unloads the form.
 */
#include "utilities/clear_totals.h"

#include <exception>
#include <string>

#include "app/pending_work_completion.h"
#include "backoffice/clerk_right.h"
#include "platform/forms/color.h"
#include "utilities/admin_prompts.h"
#include "utilities/totals_clearing.h"

Clear_Totals::Clear_Totals(forms::Application& app, Till& till) : Form(app, "Clear_Totals"), till_(&till) {
  SetDesignValues();
  totalchk.Click = [this] { totalchk_Click(); };
  stkchk.Click = [this] { stkchk_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

void Clear_Totals::ShowTick(const forms::CheckBox& box, forms::Label& label) {
  // A ticked box shows its label white on red, an unticked one black on green.
  const bool ticked = box.Value() == forms::vbChecked;
  label.SetForeColor(ticked ? forms::vbWhite : forms::vbBlack);
  label.SetBackColor(ticked ? forms::vbRed : forms::vbGreen);
}

void Clear_Totals::totalchk_Click() { ShowTick(totalchk, Label2); }

void Clear_Totals::stkchk_Click() { ShowTick(stkchk, Label3); }

// The code first, then the confirmation. A refusal at any step changes nothing.
void Clear_Totals::Command1_Click() {
  const ClearingChoice choice{stkchk.Value() == forms::vbChecked, totalchk.Value() == forms::vbChecked};
  if (!choice.stock && !choice.totals) {
    MsgBox("Please tick one of the options above...");
    return;
  }
  // The clerk's right is checked before anything is asked, so a clerk without init_access never
  // sees the code box.
  if (!LoggedOnClerkHolds(*till_, "init_access")) {
    MsgBox(kNoRightMessage);
    return;
  }
  if (!AskAdministratorCode(*this, *till_)) {
    MsgBox("Incorrect Password !!!!");
    return;
  }
  if (!AskConfirmation(*this, "Are you sure you want to clear selected items?")) return;
  // An exception from the clearing is shown and ends the click before FinishPendingWork and the
  // closing message.
  try {
    ClearSelectedItems(*till_, choice);
  } catch (const std::exception& error) {
    MsgBox(std::string("Nothing was cleared: ") + error.what());
    return;
  }
  // Each problem from FinishPendingWork gets its own message box, before the closing message.
  for (const std::string& problem : FinishPendingWork(*till_)) MsgBox(problem);
  MsgBox(ClosingMessage());
}

// The boxes are read again. The last return is reached only with stock alone ticked, because
// Command1 returns early when neither box is ticked.
const char* Clear_Totals::ClosingMessage() const {
  const bool totals = totalchk.Value() == forms::vbChecked;
  const bool stock = stkchk.Value() == forms::vbChecked;
  if (totals && stock) {
    return "All Totals and Stock Cleared.....Please close and restart software if TABLES or ROOM functionality is "
           "used";
  }
  if (totals) return "All Totals Cleared.....Please close and restart software if TABLES or ROOM functionality is used";
  return "All Stock reset to zero.....";
}

void Clear_Totals::Command2_Click() { Unload(); }

void ShowClearTotals(forms::Application& app, Till& till) {
  Clear_Totals window(app, till);
  // The form lives on this stack frame, and the modal Show returns only once it is closed.
  window.Show(forms::vbModal);
}
