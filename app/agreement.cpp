#include "app/agreement.h"

#include <exception>
#include <optional>
#include <utility>

#include "app/files_the_till_may_not_open.h"
#include "common/built_in_codes.h"
#include "common/config_file.h"
#include "common/database_close_record.h"
#include "common/fresh_databases.h"
#include "common/schema_upgrade.h"
#include "platform/forms/color.h"
#include "platform/forms/text_box.h"
#include "tender/open_sale_bookings.h"

Dialog::Dialog(forms::Application& app, Till& till, std::function<void()> show_sale_screen,
               db::OpenOptions database_options)
    : Form(app, "Dialog"),
      till_(&till),
      show_sale_screen_(std::move(show_sale_screen)),
      database_options_(database_options) {
  SetDesignValues();
  OKButton.Click = [this] { OKButton_Click(); };
  CancelButton.Click = [this] { CancelButton_Click(); };
}

void Dialog::SetDesignValues() {
  SetCaption("User Agreement ");
  Move(0, 0, 10755, 5520);
  SetStartUpPosition(forms::vbStartUpScreen);

  Label2.Move(600, 120, 9015, 975);
  Label2.SetCaption(kDesignTitle);
  Label2.SetFontName("Arial Narrow");
  Label2.SetFontSize(36);
  Label2.SetFontBold(true);
  Label2.SetForeColor(forms::vbBlue);
  Label2.SetAlignment(forms::vbCenter);

  // The paragraphs as designed, each given the lines its text takes (the
  // design let the third cover the second's last line), the agreement and
  // the keys moved down by as much.
  Label1.Move(120, 1200, 10335, 855);
  Label1.SetCaption(
      "This software is provided \" as is\" without any warranty. While every effort has been made to "
      "ensure that this software works as it is intended, the software developer or its representatives "
      "shall not be liable for any direct or indirect damages from lost profits, lost data or business "
      "interruption arising out of the use, or the  inability to use the software as named above.");
  Label3.Move(120, 2100, 10215, 495);
  Label3.SetCaption(
      "If the use of the software results in the need for servicing, repair or correction of equipment "
      "or data, the customer will assume all costs thereof.");
  Label4.Move(120, 2640, 10095, 495);
  Label4.SetCaption(
      "If the software is deemed to be nonconforming as per the specifications of the software, the "
      "software developer will attempt to correct such software within a time frame agreed upon by both "
      "parties.");
  Label5.Move(240, 3180, 10215, 495);
  Label5.SetCaption(
      "By clicking \"I AGREE\" you, the customer/user agree to using the software as per the terms and "
      "conditions outlined above.");
  Label5.SetAlignment(forms::vbCenter);

  OKButton.Move(2280, 3840, 1575, 855);
  OKButton.SetCaption("I AGREE");
  CancelButton.Move(6720, 3840, 1455, 855);
  CancelButton.SetCaption("I DISAGREE");
  for (forms::CommandButton* button : {&OKButton, &CancelButton}) {
    button->SetStyle(forms::vbButtonGraphical);
    button->SetBackColor(forms::RGB(192, 192, 255));
  }
}

void Dialog::Form_Load() {
  if (!BringDatabasesUpToDate()) {
    Unload();  // no form is left open, so the program ends
    return;
  }
  till_->state.clerk_number = 999;  // nobody logged on
  SetTitleFromConfig();
}

// A data directory without its databases gets new ones; older files are
// brought up to the current layout. The till cannot work without them, so
// a failure is told to the user and the start ends here.
bool Dialog::BringDatabasesUpToDate() {
  if (StopForMissingDatabase()) return false;
  // A file the till's user may not open is named before a key fails on it.
  const std::string refused = FilesRefusedMessage(FilesTheTillMayNotOpen(till_->data, till_->clock.Now()));
  if (!refused.empty()) MsgBox(refused, forms::vbExclamation);
  // Files nothing has written since the till last closed them soundly need
  // neither the check of every page nor the repairs. Asked before the open,
  // which puts this run's mark into them.
  const bool as_last_closed = DatabasesAsLastClosed(till_->data);
  SetAsideLogsOfOtherFiles();
  try {
    const NewDatabaseSettings settings = NewDatabaseSettingsOf(till_->site);
    CreateFreshDatabases(till_->data, settings);
    // An older build booked the open sale's voids and refunds at their keys
    // without a record: they are recorded, so the start books none again.
    const CarryOlderState carry = [this](db::Database& media) {
      return RecordOlderBuildsTakenBackRows(media, till_->data, TenderWordsOf(till_->data, till_->config));
    };
    const bool upgraded = UpgradeDatabases(till_->data, settings, carry).Changed();
    till_->OpenDatabases(database_options_);
    product_repairs_due_ = upgraded;
  } catch (const std::exception& error) {
    MsgBox(std::string("The databases could not be opened or brought up to date:\n") + error.what() +
               "\nThe program cannot start.",
           forms::vbCritical);
    return false;
  }
  if (!as_last_closed) {
    product_repairs_due_ = true;
    ReportDamagedDatabases();
  }
  RenewDatabaseMarks();
  return true;
}

// The last LOGO line of CONFIG.INI names the shop; unlike ReadConfigValue,
// a later line wins here.
void Dialog::SetTitleFromConfig() {
  const std::optional<std::vector<ConfigEntry>> entries = ReadConfigEntries(till_->data);
  if (!entries) return;
  for (const ConfigEntry& entry : *entries) {
    if (entry.key == "LOGO") Label2.SetCaption(entry.value);
  }
}

void Dialog::CancelButton_Click() { Unload(); }
