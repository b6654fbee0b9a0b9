#include "menus/settings_menu.h"

#include <initializer_list>

#include "app/clerk_passwords.h"
#include "menus/back_office_forms.h"
#include "backoffice/table_rows.h"
#include "common/media_tables.h"
#include "platform/db/recordset.h"

settings::settings(forms::Application& app, Till& till) : Form(app, "settings"), till_(&till) {
  SetDesignValues();
  Opens(Command1, "PLU");
  Opens(Command2, "Groups");
  Opens(Command3, "MODIFIERS");
  Opens(Command4, "LOGO");
  Opens(Command5, "Reports");
  Opens(Command6, "system");
  Opens(Command7, "CLERK");
  Opens(Command8, "FLAG");
  Opens(Command9, "Clear_Totals");
  Opens(Utility, "Util");
  Opens(Command12, "Scale_barcode");
  Opens(Command13, "IRC");
  Opens(Command14, "food_prep");
  Command10.Click = [this] { Command10_Click(); };
  // The blank keys take presses and do nothing.
  for (forms::CommandButton* blank : {&Command15, &Command16, &Command17, &Command18, &Command19}) {
    blank->Click = [] {};
  }
  // LOGO and REPORTS are never gated.
  Command4.SetEnabled(BackOfficeFormBuilt("LOGO"));
  Command5.SetEnabled(BackOfficeFormBuilt("Reports"));
}

void settings::Opens(forms::CommandButton& key, std::string_view form_name) {
  key.Click = [this, form_name] { ShowBackOfficeForm(App(), *till_, form_name); };
  key.SetTag(std::string(form_name));
}

void settings::Gate(forms::CommandButton& key, bool rule) { key.SetEnabled(rule && BackOfficeFormBuilt(key.Tag())); }

void settings::Form_Activate() {
  GateByClerkRights();
  GateCommunications();
}

// The rights are read from the clerk's row now, not from the copies taken at
// logon. Nobody logged on, or no row for the clerk: every gated key is off.
void settings::GateByClerkRights() {
  db::Recordset clerk = OpenClerkTable(till_->media());
  const SaleState& state = till_->state;
  const bool found = state.clerk_logged_on && FindClerkRow(clerk, state.clerk_number);
  auto right = [&](std::string_view name) { return found && IsYes(clerk, name); };
  Gate(Command1, right("plu_access") || right("flag1") || right("flag2"));
  Gate(Command6, right("system_access"));
  Gate(Command2, right("group_access"));
  Gate(Command7, right("clerk_access"));
  Gate(Command9, right("init_access"));
  Gate(Command3, right("modifier_access"));
  Gate(Command8, right("flag_access"));
  Gate(Utility, right("utilities_access"));
  Gate(Command12, right("barcode_setup"));
  Gate(Command14, right("food_prep"));
}

// COMMUNICATIONS belongs to the master till, whoever is logged on.
void settings::GateCommunications() {
  db::Recordset media = till_->media().OpenRecordset(kMediaTable);
  Gate(Command13, !media.Eof() && media.Field("posid").ToString() == "1");
}

// The EAT IN / TAKE AWAY choice that the SETTINGS key left pending is asked
// as soon as the sale screen is active again.
void settings::Command10_Click() {
  if (till_->state.eat_in_state == 3) till_->state.eat_in_state = 4;
  Unload();
}

void ShowSettingsMenu(forms::Application& app, Till& till) {
  settings menu(app, till);
  menu.Show(forms::vbModal);
}
