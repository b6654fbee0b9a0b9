/*
 * Builds the Utilities window and wires each enabled key to its handler. It also holds the simple
 * handlers, plus the rights check and the failure message that the other handlers share.
 */
#include "utilities/util_form.h"

#include "backoffice/clerk_right.h"
#include "utilities/import_form.h"
#include "utilities/test_hardware.h"

// Command5 and Command8 get no handler, and the layout disables their keys.
Util::Util(forms::Application& app, Till& till) : Form(app, "Util"), till_(&till) {
  SetDesignValues();
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command6.Click = [this] { Command6_Click(); };
  Command7.Click = [this] { Command7_Click(); };
  Command9.Click = [this] { Command9_Click(); };
  Command10.Click = [this] { Command10_Click(); };
  Command11.Click = [this] { Command11_Click(); };
  Command12.Click = [this] { Command12_Click(); };
}

void Util::Command1_Click() { ShowImportForm(App(), *till_); }

void Util::Command10_Click() { ShowTestHardware(App()); }

void Util::Command3_Click() { Unload(); }

bool Util::ClerkMayUseUtilities() {
  if (LoggedOnClerkHolds(*till_, "utilities_access")) return true;
  MsgBox(kNoRightMessage);
  return false;
}

// With failures a and b, the message is the heading followed by a and b, each on its own CR LF
// line.
std::string Util::FailureMessage(const std::vector<std::string>& failures) {
  if (failures.empty()) return {};
  std::string message = "These files could not be deleted:";
  for (const std::string& failure : failures) message += "\r\n" + failure;
  return message;
}

// The window lives on the stack and stays alive while every handler it runs is active, since a
// modal Show returns only after EXIT.
void ShowUtil(forms::Application& app, Till& till) {
  Util window(app, till);
  window.Show(forms::vbModal);
}
