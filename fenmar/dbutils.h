// The maintenance program's one window, "Database Utilities": its load makes
// the daily copies; its keys repair and compact either database, delete the
// transaction files and end the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "fenmar/maintenance.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"

class dbutils : public forms::Form {
 public:
  static constexpr const char* kWrongCodeMessage = "Incorrect Password... the database was not repaired.";

  dbutils(forms::Application& app, Maintenance& maintenance);

  // Repairs and compacts the database `strDatabaseName` ("media.mdb"): true
  // when it went through; otherwise the operator has been told why.
  bool Db_Util(const std::string& strDatabaseName);

  forms::CommandButton Command4{*this, "Command4"};  // Delete Current Transaction File
  forms::CommandButton Command1{*this, "Command1"};  // Repair and compact Media.MDB
  forms::CommandButton Command2{*this, "Command2"};  // Repair and compact Veldo.MDB
  forms::CommandButton Command3{*this, "Command3"};  // Exit

 private:
  void SetDesignValues();
  void Form_Load() override;
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

  // Steps of the keys.
  void RepairKey(const std::string& database_name, const std::string& done_message);
  bool MaintenanceCodeGiven();
  void DeleteTransactionFile(const std::string& name);
  std::optional<std::string> BookedRowsRefusal(const std::filesystem::path& sale_file);

  Maintenance& maintenance_;
};
