// Checks of the two databases while the agreement loads: a file missing
// beside the other stops the start; a damaged one is named before the sale
// screen opens, so the shop learns of it before an item on a bad page fails.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/agreement.h"
#include "app/till_activity_log.h"
#include "common/database_files.h"
#include "platform/db/db_error.h"

bool Dialog::StopForMissingDatabase() {
  const std::optional<std::string_view> missing = DatabaseMissingBesideTheOther(till_->data);
  if (!missing) return false;
  const std::string name(*missing);
  (void)AppendActivityLog(*till_, "Start-up: " + name + " is missing; the till was not started  ");
  MsgBox("The database " + name + " is missing from " + till_->data.root().string() +
             ".\nPut it back from a backup; the till does not make an empty one beside the other." +
             "\nThe program cannot start.",
         forms::vbCritical);
  return true;
}

// The till starts all the same: it can still sell what is on sound pages,
// and the maintenance program repairs the file.
void Dialog::ReportDamagedDatabases() {
  const std::vector<DatabaseDamage> damaged = CheckTillDatabases(till_->databases.value());
  if (damaged.empty()) return;
  till_->databases_in_doubt = true;
  std::string prompt;
  for (const DatabaseDamage& damage : damaged) {
    const std::string text = "The database " + std::string(damage.file) + " is damaged: " + damage.findings.front();
    AppendStartLogLine(*till_, "Start-up: " + text + "  ");
    prompt += text + "\n";
  }
  MsgBox(prompt + "Repair it with the database maintenance program.", forms::vbCritical);
}

// A copy put back over a database by hand is read as the copy holds it: a
// log a killed run left beside it is that run's, and is only set aside; so
// is one written after the till last closed the file soundly, which no run
// of the till wrote. The line says which is known. The lines go behind any a
// kept work of that run still owes the log.
void Dialog::SetAsideLogsOfOtherFiles() {
  for (const db::LogSetAside& log : SetAsideLogsNotOfTheirFiles(till_->data)) {
    const std::string name = log.log.filename().string();
    const std::string database = name.substr(0, name.rfind('-'));
    const std::string why = log.after_sound_end
                                ? " was not written by the till's last run on " + database +
                                      ", which closed it soundly; "
                                : " is not the log of the database beside it (a copy was put back over it); ";
    till_->LogBehindKeptWork("Start-up: " + name + why + "it was set aside as " + log.now.filename().string() +
                             ", not read  ");
  }
}

// This run's files under a mark no copy taken before holds: opened with one
// put in, or else (a log held something at the open) renewed here. Without
// it the logs are still told apart as before; the run goes on.
void Dialog::RenewDatabaseMarks() {
  try {
    till_->databases->RenewLogMarks();
  } catch (const db::DbError& error) {
    AppendStartLogLine(*till_, std::string("Start-up: the databases' marks were not renewed: ") + error.what() + "  ");
  }
}
