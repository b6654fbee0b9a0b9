/*
 * Opens a database file named in a scenario and helps the database commands work inside it. While
 * the program runs with its databases open, either of the till's two database files is served
 * through the program's own handle. Any other file is opened separately; when the caller allows
 * it, fresh databases are made first if a till file is missing.
 */
#include "tools/orvex-scenario/scenario_database.h"

#include <filesystem>

#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "platform/db/db_error.h"
#include "platform/forms/text_utf8.h"
#include "tools/orvex-scenario/command_args.h"
#include "tools/orvex-scenario/harness.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {
namespace {

bool IsTillDatabase(const files::DataDirectory& data, const std::filesystem::path& file) {
  return file == VeldoDatabasePath(data) || file == MediaDatabasePath(data);
}

}  // namespace

ScenarioDatabase OpenScenarioDatabase(ScenarioRun& run, const Word& file_word, MissingDatabase missing) {
  const files::DataDirectory& data = run.harness().data();
  const std::filesystem::path file = data.Resolve(file_word.text);
  if (file.empty()) throw CommandError(Quoted(file_word.text) + " is no file of the data directory");
  ScenarioProgram* program = run.harness().program();
  // The program's handle is used only for the till's own files; any other file in the data
  // directory is opened separately, even while the program runs.
  if (db::Database* programs = program != nullptr ? program->databases() : nullptr;
      programs != nullptr && IsTillDatabase(data, file)) {
    return ScenarioDatabase::Programs(*programs);
  }
  if (!std::filesystem::exists(file)) {
    if (missing == MissingDatabase::kRefuse || !IsTillDatabase(data, file)) {
      throw CommandError("there is no database file " + file_word.text);
    }
    // CreateFreshDatabases is given the whole data directory, not just the one file that is
    // missing.
    CreateFreshDatabases(data);
  }
  try {
    return ScenarioDatabase::Own(db::Database::Open(file));
  } catch (const db::DbError& error) {
    throw CommandError("cannot open " + file_word.text + ": " + error.what());
  }
}

db::Recordset RecordsetOnRow(db::Database& database, const Word& table, const Word& row) {
  if (!database.HasTable(table.text)) throw CommandError("there is no table " + table.text);
  const int number = IntegerArg(row, "the row");
  db::Recordset records = database.OpenRecordset(table.text);
  const std::int64_t count = records.RecordCount();
  if (number < 1 || number > count) {
    throw CommandError("there is no row " + row.text + " in " + table.text + ", which has " +
                       std::to_string(count) + " rows");
  }
  // The scenario counts rows from 1, but the recordset's absolute position counts from 0, so row 3
  // sets position 2.
  records.SetAbsolutePosition(number - 1);
  return records;
}

basic::Variant ValueOfWord(const Word& word) {
  // The word null, as Word::Is recognises it, stands for a database null; every other word goes in
  // as text.
  if (word.Is("null")) return basic::Variant::Null();
  return basic::Variant(word.text);
}

const db::FieldInfo& FieldNamed(const db::Recordset& records, const std::string& name) {
  for (const db::FieldInfo& field : records.Fields()) {
    if (forms::EqualsIgnoringCase(field.name, name)) return field;
  }
  throw CommandError("there is no field " + name + " in " + records.TableName());
}

}  // namespace scenario
