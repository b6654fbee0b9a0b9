// The Utilities window's three small housekeeping keys: CLEAR STORAGES,
// Group B reset and Delete Pending Updates.
#include <string>
#include <vector>

#include "app/till_activity_log.h"
#include "common/veldo_tables.h"
#include "platform/files/folder_files.h"
#include "utilities/admin_prompts.h"
#include "utilities/util_form.h"

namespace {

constexpr int kMasterTill = 1;
constexpr int kLastServedTill = 8;
constexpr int kLastOtherTill = 9;

}  // namespace

// Only this PC's STORAGE folder: the parked sales of every till lie there
// only on the storage PC.
void Util::Command11_Click() {
  if (!ClerkMayUseUtilities()) return;
  if (!AskConfirmation(*this, "Are you sure you want to CLEAR outstanding storages...?")) return;
  const std::vector<std::string> failures = files::DeleteFilesIn(till_->data.Resolve("STORAGE"));
  if (!failures.empty()) {
    MsgBox(FailureMessage(failures));
    return;
  }
  AppendActivityLog(*till_, "...All storages DELETED...");
  MsgBox("All storages deleted");
}

// Every product into the sub group of Group_B's first row; Group_B itself
// stays as it is.
void Util::Command12_Click() {
  if (!ClerkMayUseUtilities()) return;
  if (!AskConfirmation(*this, "Are you sure you want to RESET GROUP B back to defaults...?")) return;
  if (!AskAdministratorCode(*this, *till_)) {
    MsgBox("Incorrect Password...");
    return;
  }
  db::Database& veldo = till_->veldo();
  const db::FieldRows groups = veldo.ReadFields(kGroupBTable, {"group_name"});
  const std::string name = groups.empty() ? std::string() : groups[0][0].ToString();
  veldo.Execute("UPDATE \"" + std::string(kProductsTable) + "\" SET groupb_num = 1, groupb_name = ?",
                {basic::Variant(name)});
  MsgBox("Done");
}

// The master empties what it has staged for the tills (and the sets of
// whole tables in NEW\POS1); a till empties what waits for its intake.
// OUT (the stock moves the master still collects) is never touched.
void Util::Command4_Click() {
  if (!ClerkMayUseUtilities()) return;
  const int pos_number = till_->state.pos_number;
  std::vector<std::string> failures;
  const auto empty = [&](const std::string& folder) {
    for (std::string& failure : files::DeleteFilesIn(till_->data.Resolve(folder))) {
      failures.push_back(folder + "\\" + failure);
    }
  };
  if (pos_number == kMasterTill) {
    for (int till = kMasterTill; till <= kLastServedTill; ++till) empty("NEW\\POS" + std::to_string(till));
  } else if (pos_number > kMasterTill && pos_number <= kLastOtherTill) {
    empty("IN");
  }
  if (!failures.empty()) {
    MsgBox(FailureMessage(failures));
    return;
  }
  MsgBox(" All pending updates have been deleted...");
}
