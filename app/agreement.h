// The user agreement, shown at every start. Its load brings the databases
// up to date (made new when the data directory has none; one missing beside
// the other stops the start), quick-checks them and sets its title from
// CONFIG.INI; "I AGREE" prepares the data directory for the day's work
// and opens the sale screen; "I DISAGREE" or the close box ends the program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/till.h"
#include "platform/db/database.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"

class Dialog : public forms::Form {
 public:
  // `show_sale_screen` makes and shows the sale screen; "I AGREE" calls it
  // once the agreement is closed. The databases are opened into the till
  // with `database_options` once they are up to date.
  Dialog(forms::Application& app, Till& till, std::function<void()> show_sale_screen,
         db::OpenOptions database_options = {});

  // The design title, kept when CONFIG.INI has no LOGO line.
  static constexpr const char* kDesignTitle = "VELDO SOFTWARE";

  forms::Label Label2{*this, "Label2"};  // title
  forms::Label Label1{*this, "Label1"};
  forms::Label Label3{*this, "Label3"};
  forms::Label Label4{*this, "Label4"};
  forms::Label Label5{*this, "Label5"};
  forms::CommandButton OKButton{*this, "OKButton"};          // I AGREE
  forms::CommandButton CancelButton{*this, "CancelButton"};  // I DISAGREE

 private:
  void Form_Load() override;
  void OKButton_Click();
  void CancelButton_Click();

  void SetDesignValues();

  // Steps of the load.
  [[nodiscard]] bool BringDatabasesUpToDate();
  [[nodiscard]] bool StopForMissingDatabase();
  void ReportDamagedDatabases();
  void SetAsideLogsOfOtherFiles();
  void RenewDatabaseMarks();
  void SetTitleFromConfig();

  // Steps of "I AGREE" (agreement_acceptance.cpp); each notes what it could
  // not do in `problems_`.
  void MakeWorkingFolders();
  void RepairProducts();
  void UpdateButtonTable();
  void CheckSaleFile();
  void UpdateConfigFile();
  void ReportProblems();
  void TellAccountSalesSetAside();

  Till* till_;
  std::function<void()> show_sale_screen_;
  db::OpenOptions database_options_;
  std::vector<std::string> problems_;
  // The repairs of the product rows run after an upgrade or a start that
  // finds no record of a sound end: nothing the till itself writes leaves
  // them to do, and at a million products they are most of a start.
  bool product_repairs_due_ = true;
};
