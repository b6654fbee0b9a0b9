#include "fenmar/dbutils.h"

#include <filesystem>
#include <system_error>

#include "common/built_in_codes.h"
#include "fenmar/daily_copies.h"
#include "fenmar/database_repair.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"

namespace {

void StyleKey(forms::CommandButton& key, int top, int width, float font_size) {
  key.Move(1680, top, width, 615);
  key.SetFontName("MS Sans Serif");
  key.SetFontSize(font_size);
  key.SetFontBold(true);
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
  for (const std::string& name : failed) {
    MsgBox("Unable to make today's copy of " + name + " in BACK\\REPAIR....");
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

// The code is compared exactly: blanks and letter case count.
bool dbutils::MaintenanceCodeGiven() {
  const std::string typed = MaskedInputBox("Enter Password", "Password Required", "0");
  return BuiltInCodeMatches(MaintenanceCode(maintenance_.site), typed);
}

bool dbutils::Db_Util(const std::string& strDatabaseName) {
  const std::string name_in_capitals = basic::UCase(strDatabaseName);
  try {
    RepairOptions options;
    options.busy_timeout_ms = maintenance_.busy_timeout_ms;
    RepairAndCompact(maintenance_.data, strDatabaseName, options);
    return true;
  } catch (const db::DbError& error) {
    MsgBox("Unable to compact and repair " + name_in_capitals);
    if (error.code() == db::error_code::kLocked) MsgBox("Database already open " + name_in_capitals);
  } catch (const std::exception&) {
    MsgBox("Unable to compact and repair " + name_in_capitals);
  }
  return false;
}

// Deleting an interrupted sale loses it, so the key asks for the
// maintenance code as the repairs do.
void dbutils::Command4_Click() {
  if (!MaintenanceCodeGiven()) return;
  DeleteTransactionFile("SALE.NEW");
  DeleteTransactionFile("SALE.OLD");
}

void dbutils::DeleteTransactionFile(const std::string& name) {
  const std::filesystem::path file = maintenance_.data.Resolve("C:\\VELDO\\" + name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    MsgBox(" File   " + name + "  does not exist....");
    return;
  }
  if (!std::filesystem::remove(file, error)) {
    MsgBox("Transaction file  " + name + "   could not be deleted....");
    return;
  }
  MsgBox("Transaction file  " + name + "   deleted....");
}
