// The database files of the data directory as the db fixtures and the db
// expectations reach them: by file name (veldo.mdb, media.mdb), tables in
// table order, rows counted from 1, values in their written text form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/basic/variant.h"
#include "platform/db/database.h"
#include "tools/orvex-scenario/scenario_file.h"

namespace scenario {

class ScenarioRun;

enum class MissingDatabase {
  kRefuse,
  // A data directory without the till's databases gets both made fresh, as
  // a cold start of the till makes them, so a fixture can be written whole.
  kCreateFresh,
};

// A database file as one command reaches it: through the running program's
// own connection when it has the file open (the till holds its files
// locked), else through a connection of its own for the command.
class ScenarioDatabase {
 public:
  static ScenarioDatabase Programs(db::Database& programs) {
    ScenarioDatabase database;
    database.programs_ = &programs;
    return database;
  }
  static ScenarioDatabase Own(db::Database own) {
    ScenarioDatabase database;
    database.own_.emplace(std::move(own));
    return database;
  }
  db::Database& operator*() { return programs_ != nullptr ? *programs_ : *own_; }
  db::Database* operator->() { return &**this; }

 private:
  ScenarioDatabase() = default;
  db::Database* programs_ = nullptr;
  std::optional<db::Database> own_;
};

// Opens the database file named by `file_word`; CommandError when it is not
// there (and may not be made) or cannot be opened.
ScenarioDatabase OpenScenarioDatabase(ScenarioRun& run, const Word& file_word, MissingDatabase missing);

// The table's record set standing on row `row` (1 = the first in table order).
db::Recordset RecordsetOnRow(db::Database& database, const Word& table, const Word& row);

// A value as a scenario writes it: the unquoted word null is Null, anything
// else is the text, which the field converts by its type.
basic::Variant ValueOfWord(const Word& word);

// The field of the record set named `name` in any letter case; CommandError
// when the table has none.
const db::FieldInfo& FieldNamed(const db::Recordset& records, const std::string& name);

}  // namespace scenario
