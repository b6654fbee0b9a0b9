#include "fenmar/dbutils.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "common/booked_rows.h"
#include "common/built_in_codes.h"
#include "common/database_files.h"
#include "common/sale_record.h"
#include "fenmar/daily_copies.h"
#include "fenmar/database_repair.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

void StyleKey(forms::CommandButton& key, int top, int width, float font_size) {
  key.Move(1680, top, width, 615);
  key.SetFontName("MS Sans Serif");
  key.SetFontSize(font_size);
  key.SetFontBold(true);
}

// What the operator must know after a damaged database was recovered: where
// the damaged file is, and what could not be read back.
std::string RecoveryReport(const std::string& name_in_capitals, const RepairOutcome& outcome) {
  const db::SalvageReport& salvage = *outcome.salvage;
  std::string text = name_in_capitals + " was damaged: what could be read of it was recovered. The damaged file is kept as " +
                     outcome.damaged_kept_as.filename().string() + ".";
  for (const db::SalvagedTable& table : salvage.tables) {
    if (!table.rows_held) {
      text += "\n" + table.name + ": " + std::to_string(table.rows_recovered) +
              " rows recovered; how many were lost cannot be told";
    } else if (*table.rows_held > table.rows_recovered) {
      text += "\n" + table.name + ": " + std::to_string(*table.rows_held - table.rows_recovered) + " of " +
              std::to_string(*table.rows_held) + " rows lost";
    }
  }
  for (const std::string& part : salvage.not_recovered) text += "\n" + part + ": not recovered";
  if (salvage.Complete()) text += "\nNothing was lost.";
  return text;
}

// A file step that failed outside the repair's own: the file by its name
// in the data directory, then why.
std::string WhatStoodInTheWay(const std::filesystem::filesystem_error& error) {
  const std::filesystem::path& file = error.path2().empty() ? error.path1() : error.path2();
  return file.filename().string() + ": " + files::CauseWords(error.code());
}

}  // namespace

dbutils::dbutils(forms::Application& app, Maintenance& maintenance)
    : Form(app, "dbutils"), maintenance_(maintenance) {
  SetDesignValues();
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
}

void dbutils::SetDesignValues() {
  SetCaption("Database Utilities");
  SetStartUpPosition(forms::vbStartUpScreen);
  Move(0, 0, 6450, 3975);
  Command4.SetCaption("Delete Current Transaction File");
  StyleKey(Command4, 240, 2775, 9.75f);
  Command1.SetCaption("Repair and compact Media.MDB");
  StyleKey(Command1, 1200, 2895, 9.75f);
  Command2.SetCaption("Repair and compact Veldo.MDB");
  StyleKey(Command2, 2160, 2895, 9.75f);
  Command3.SetCaption("Exit");
  StyleKey(Command3, 3120, 2895, 12.0f);
}

// A copy that cannot be made is said, so no one counts on it; the window
// opens all the same.
void dbutils::Form_Load() {
  const auto failed = MakeDailyCopies(maintenance_.data, maintenance_.clock.Now(), maintenance_.busy_timeout_ms);
  for (const DailyCopyFailure& failure : failed) {
    if (failure.damaged) {
      MsgBox(failure.name + " is damaged: no copy of it was made today in BACK\\REPAIR....Repair it first");
    } else {
      MsgBox("Unable to make today's copy of " + failure.name + " in BACK\\REPAIR....\n" + failure.reason);
    }
  }
}

void dbutils::Command1_Click() { RepairKey("media.mdb", "Repair carried out on MEDIA.MDB"); }

void dbutils::Command2_Click() { RepairKey("veldo.mdb", "Repair carried out on VELDO.MDB"); }

void dbutils::Command3_Click() { Unload(); }

void dbutils::RepairKey(const std::string& database_name, const std::string& done_message) {
  if (!MaintenanceCodeGiven()) return;
  if (MsgBox("Are you sure you want to repair the database?", forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
             "Confirm") != forms::vbYes) {
    return;
  }
  if (Db_Util(database_name)) MsgBox(done_message);
}

// The code is compared exactly: blanks and letter case count. A wrong code
// is told, so the operator does not take the repair for done; Cancel (an
// empty entry) is the operator's own choice and says nothing.
bool dbutils::MaintenanceCodeGiven() {
  const std::string typed = MaskedInputBox("Enter Password", "Password Required", "0");
  if (BuiltInCodeMatches(MaintenanceCode(maintenance_.site), typed)) return true;
  if (!typed.empty()) MsgBox(kWrongCodeMessage);
  return false;
}

bool dbutils::Db_Util(const std::string& strDatabaseName) {
  const std::string name_in_capitals = basic::UCase(strDatabaseName);
  try {
    RepairOptions options;
    options.busy_timeout_ms = maintenance_.busy_timeout_ms;
    options.now = maintenance_.clock.Now();
    const RepairOutcome outcome = RepairAndCompact(maintenance_.data, strDatabaseName, options);
    if (outcome.salvage) MsgBox(RecoveryReport(name_in_capitals, outcome));
    return true;
  } catch (const db::DbError& error) {
    // The second box names the holder of a database in use; any other
    // failure is named in the first.
    if (error.code() == db::error_code::kLocked) {
      MsgBox("Unable to compact and repair " + name_in_capitals);
      MsgBox("Database already open " + name_in_capitals);
    } else {
      MsgBox("Unable to compact and repair " + name_in_capitals + "\n" + error.what());
    }
  } catch (const std::filesystem::filesystem_error& error) {
    MsgBox("Unable to compact and repair " + name_in_capitals + "\n" + WhatStoodInTheWay(error));
  } catch (const std::exception& error) {
    MsgBox("Unable to compact and repair " + name_in_capitals + "\n" + error.what());
  }
  return false;
}

// Why SALE.NEW must stay: it holds rows the totals have booked, or that
// cannot be told as media.mdb cannot be read. Nothing when it may go.
std::optional<std::string> dbutils::BookedRowsRefusal(const std::filesystem::path& sale_file) {
  const std::filesystem::path media_file = MediaDatabasePath(maintenance_.data);
  std::error_code error;
  const files::OwnEntry media_entry = files::OwnEntryAt(media_file);
  if (media_entry == files::OwnEntry::kNone) return std::nullopt;
  try {
    // The database library follows a link: only the till's own file is read.
    if (media_entry != files::OwnEntry::kFile) throw db::DbError(db::error_code::kGeneral, "media.mdb is no file");
    const std::optional<std::string> content = files::ReadAll(sale_file, &error);
    if (!content) throw db::DbError(db::error_code::kGeneral, "SALE.NEW cannot be read");
    db::OpenOptions options = TillDatabaseOptions();
    options.exclusive_lock = false;
    options.busy_timeout_ms = maintenance_.busy_timeout_ms;
    db::Database media = db::Database::Open(media_file, options);
    if (!HoldsBookedRows(media, *content)) return std::nullopt;
    return "Transaction file  SALE.NEW   holds a sale with payments already booked: finish or cancel that sale on "
           "the till....";
  } catch (const db::DbError&) {
    return "Transaction file  SALE.NEW   was not deleted: whether it holds booked payments cannot be read....";
  }
}

// No code and no confirmation: one box on SALE.NEW, then one on SALE.OLD.
void dbutils::Command4_Click() {
  DeleteTransactionFile("SALE.NEW");
  DeleteTransactionFile("SALE.OLD");
}

void dbutils::DeleteTransactionFile(const std::string& name) {
  const std::filesystem::path file = maintenance_.data.Resolve("C:\\VELDO\\" + name);
  const files::OwnEntry entry = files::OwnEntryAt(file);
  if (entry == files::OwnEntry::kNone) {
    MsgBox(" File   " + name + "  does not exist....");
    return;
  }
  // A link or a pipe in the file's place is left alone.
  if (entry != files::OwnEntry::kFile) {
    MsgBox("Transaction file  " + name + "   could not be deleted....");
    return;
  }
  // A close cut short holds the sale's money until the till's next start
  // books it: deleting the file would lose that sale.
  if (name == "SALE.NEW" && HoldsUnfinishedClose(file)) {
    MsgBox("Transaction file  " + name + "   holds a sale whose close was cut short: start orvex to finish it....");
    return;
  }
  // A part payment or tip already in the totals: without its sale the money
  // would stand booked for nothing.
  if (name == "SALE.NEW") {
    if (const std::optional<std::string> refusal = BookedRowsRefusal(file)) {
      MsgBox(*refusal);
      return;
    }
  }
  if (files::RemoveOwnFile(file)) {
    MsgBox("Transaction file  " + name + "   could not be deleted....");
    return;
  }
  MsgBox("Transaction file  " + name + "   deleted....");
}
