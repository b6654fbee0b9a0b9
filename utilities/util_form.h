// "Utilities": the menu of the data utilities, opened by the settings menu's
// UTILITIES key. Its keys open the imports and the scanner check, start the
// database reset and three small housekeeping actions, or close it (EXIT is
// the only way out). It keeps nothing between key presses.
//
// The import keys' handlers live beside their imports; the window only wires
// them. "Import CSV file" opens the back-office form "Import" and stays
// disabled until that form is built.
#pragma once

#include <string>
#include <vector>

#include "app/till.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"

class Util : public forms::Form {
 public:
  static constexpr int kDesignWidth = 8295;
  static constexpr int kDesignHeight = 3510;

  Util(forms::Application& app, Till& till);

  // Row by row, as the keys stand on the window.
  forms::CommandButton Command1{*this, "Command1"};    // Import CSV file
  forms::CommandButton Command2{*this, "Command2"};    // Delete DataBase
  forms::CommandButton Command6{*this, "Command6"};    // Import QXR file
  forms::CommandButton Command4{*this, "Command4"};    // Delete Pending Updates
  forms::CommandButton Command8{*this, "Command8"};    // Export to CSV file (never enabled)
  forms::CommandButton Command5{*this, "Command5"};    // Import Ver20xx File (never enabled)
  forms::CommandButton Command7{*this, "Command7"};    // Import JXF file (never enabled)
  forms::CommandButton Command12{*this, "Command12"};  // Group B reset
  forms::CommandButton Command9{*this, "Command9"};    // Import Tab Totals from previous software version
  forms::CommandButton Command10{*this, "Command10"};  // Check Scanner Settings
  forms::CommandButton Command11{*this, "Command11"};  // CLEAR STORAGES
  forms::CommandButton Command3{*this, "Command3"};    // EXIT

  // The import handlers, each defined beside its import. JXF's key is never
  // enabled; its handler is reached only by code.
  void Command6_Click();  // foreign product file (plus.old)
  void Command7_Click();  // JXF product file (plu.jxf)
  void Command9_Click();  // tab totals of the previous version

 private:
  void SetDesignValues();  // utilities/util_form_layout.cpp

  void Command1_Click();   // opens the PLU.CSV import
  void Command10_Click();  // opens the scanner check
  void Command3_Click();   // EXIT
  void Command2_Click();   // utilities/database_reset.cpp
  // utilities/housekeeping.cpp
  void Command11_Click();  // CLEAR STORAGES
  void Command12_Click();  // Group B reset
  void Command4_Click();   // Delete Pending Updates

  // Deny by default: the clerk's utilities right, read now.
  bool ClerkMayUseUtilities();
  // The failures of emptying folders, as one message; empty when none.
  static std::string FailureMessage(const std::vector<std::string>& failures);

  Till* till_;
};

// Shows the window modally; it returns when EXIT has closed it.
void ShowUtil(forms::Application& app, Till& till);
