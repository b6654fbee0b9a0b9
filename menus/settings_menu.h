// The settings menu: the door to the back office. A grid of large keys over
// the sale screen, each opening one maintenance form (or the report menu)
// modally. Ten keys follow the logged-on clerk's rights, read again from the
// clerk table every time the menu is active, and COMMUNICATIONS follows the
// till's POS number, so a change made in a form the menu opened shows on its
// keys as soon as that form closes.
#pragma once

#include <string_view>

#include "app/till.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"

class settings : public forms::Form {
 public:
  static constexpr int kDesignWidth = 10530;
  static constexpr int kDesignHeight = 8430;

  settings(forms::Application& app, Till& till);

  // Row by row, as the keys stand on the form.
  forms::CommandButton Command1{*this, "Command1"};    // PLUs
  forms::CommandButton Command6{*this, "Command6"};    // System Settings
  forms::CommandButton Command4{*this, "Command4"};    // LOGO
  forms::CommandButton Command15{*this, "Command15"};  // blank
  forms::CommandButton Command2{*this, "Command2"};    // Groups
  forms::CommandButton Command7{*this, "Command7"};    // Clerk Setup
  forms::CommandButton Command9{*this, "Command9"};    // Initialize System
  forms::CommandButton Command16{*this, "Command16"};  // blank
  forms::CommandButton Command3{*this, "Command3"};    // Modifiers
  forms::CommandButton Command8{*this, "Command8"};    // FLAGS
  forms::CommandButton Command5{*this, "Command5"};    // REPORTS
  forms::CommandButton Command17{*this, "Command17"};  // blank
  forms::CommandButton Utility{*this, "Utility"};      // UTILITIES
  forms::CommandButton Command12{*this, "Command12"};  // Instore Barcode Setup
  forms::CommandButton Command18{*this, "Command18"};  // blank
  forms::CommandButton Command13{*this, "Command13"};  // COMMUNICATIONS
  forms::CommandButton Command14{*this, "Command14"};  // FOOD PREP INSTUCTIONS
  forms::CommandButton Command19{*this, "Command19"};  // blank
  forms::CommandButton Command10{*this, "Command10"};  // EXIT

 protected:
  void Form_Activate() override;

 private:
  // Design values (menus/settings_menu_layout.cpp).
  void SetDesignValues();

  // Wires a key to the form it opens.
  void Opens(forms::CommandButton& key, std::string_view form_name);
  // A gated key is enabled by its rule, and only once its form is built.
  void Gate(forms::CommandButton& key, bool rule);
  void GateByClerkRights();
  void GateCommunications();
  void Command10_Click();  // EXIT

  Till* till_;
};

void ShowSettingsMenu(forms::Application& app, Till& till);
