// "I AGREE": the data directory is made ready for the day's work, each step
// guarded so that on an up-to-date directory nothing is written, and then
// the sale screen opens.
#include <exception>
#include <optional>
#include <string>

#include "app/account_sale_notice.h"
#include "app/agreement.h"
#include "app/button_table_repair.h"
#include "app/product_repairs.h"
#include "app/sale_file_check.h"
#include "app/till_activity_log.h"
#include "app/working_folders.h"
#include "common/button_table_migration.h"
#include "common/config_file.h"
#include "platform/files/entry_in_the_way.h"

void Dialog::OKButton_Click() {
  problems_.clear();
  MakeWorkingFolders();
  RepairProducts();
  UpdateButtonTable();
  CheckSaleFile();
  UpdateConfigFile();
  ReportProblems();
  TellAccountSalesSetAside();
  Unload();
  show_sale_screen_();
}

void Dialog::MakeWorkingFolders() {
  for (std::string& failure : EnsureWorkingFolders(till_->data)) problems_.push_back(std::move(failure));
  std::string why_not;
  if (!EnsureReceiptNumberFile(till_->data, &why_not)) {
    problems_.push_back("reports\\curr_rcpt.txt could not be made (" + why_not + ")");
  }
}

void Dialog::RepairProducts() {
  if (!product_repairs_due_) return;
  try {
    RepairProductNumberFields(till_->veldo());
  } catch (const std::exception& error) {
    problems_.push_back(std::string("Empty product fields could not be set to 0: ") + error.what());
  }
}

void Dialog::UpdateButtonTable() {
  const ButtonTableRepair repair = SetAsideDamagedButtonTable(*till_);
  if (!repair.problem.empty()) {
    problems_.push_back(repair.problem);  // no upgrade rewrites a file nobody kept a copy of
    return;
  }
  if (!MigrateButtonTable(till_->data)) problems_.push_back("BUTTONS.INF could not be brought up to date");
}

void Dialog::CheckSaleFile() {
  const SaleFileCheck check = SetAsideUnusableSaleFile(*till_);
  if (!check.problem.empty()) problems_.push_back(check.problem);
}

// Each once: after its box, never again.
void Dialog::TellAccountSalesSetAside() { ::TellAccountSalesSetAside(*this, *till_); }

// Said with what stands at the file's name, or why it was refused.
void Dialog::UpdateConfigFile() {
  std::error_code error;
  if (AppendMissingConfigBlocks(till_->data, &error)) return;
  std::string problem = "CONFIG.INI could not be brought up to date";
  if (const std::optional<std::string> cause =
          files::WhatStandsInTheWay("CONFIG.INI", ConfigFilePath(till_->data), error)) {
    problem += " (" + *cause + ")";
  }
  problems_.push_back(problem);
}

// The sale screen opens all the same: the till can sell, and the shop
// learns what to put right. Each problem also goes into the activity log.
void Dialog::ReportProblems() {
  if (problems_.empty()) return;
  std::string prompt = "Some start-up work could not be done:";
  for (const std::string& problem : problems_) {
    prompt += "\n" + problem;
    AppendStartLogLine(*till_, "Start-up: " + problem + "  ");
  }
  MsgBox(prompt, forms::vbExclamation);
}
