// access: an Access (Jet) database file put in place, as the previous
// version's till left one, for the imports that read it.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "common/input_fields.h"
#include "platform/files/directories.h"
#include "tools/jet-file/jet_file_writer.h"
#include "tools/orvex-scenario/command_args.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {
namespace {

// COLUMN:TYPE or COLUMN:text:LENGTH.
jet::Column ColumnOfWord(const Word& word) {
  // The column name is everything before the first colon, and an empty name is refused. For
  // example, "Price:currency" gives Price with length 50, while "Name:text:30" splits off the 30
  // and leaves the type "text".
  const std::size_t colon = word.text.find(':');
  if (colon == std::string::npos || colon == 0) throw CommandError("wanted COLUMN:TYPE, not " + Quoted(word.text));
  std::string type = word.text.substr(colon + 1);
  int length = 50;
  if (const std::size_t second = type.find(':'); second != std::string::npos) {
    // Any type accepts a third part, but the length is only described for text columns.
    length = IntegerArg(Word{type.substr(second + 1), false}, "the text length");
    type.resize(second);
  }
  // Type names are matched in any case by ColumnTypeNamed.
  const std::optional<jet::ColumnType> kind = jet::ColumnTypeNamed(type);
  if (!kind)
    throw CommandError("no column type " + Quoted(type) + " (yesno, byte, integer, long, currency, double, text)");
  return {word.text.substr(0, colon), *kind, length};
}

// A row as comma-separated values; the unquoted word null is Null.
jet::Row RowOfLine(const std::string& line, std::size_t columns) {
  // A quoted "null" stays the four letters. Only the bare word becomes Null.
  const InputFieldLine split = SplitCsvFields(line);
  // A field count that differs from the number of columns is refused here, before the writer sees
  // the row.
  if (!split.well_formed || split.fields.size() != columns) {
    throw CommandError("the row " + Quoted(line) + " does not hold " + std::to_string(columns) + " values");
  }
  jet::Row row;
  for (const InputField& field : split.fields) {
    if (!field.quoted && field.text == "null") {
      row.emplace_back(std::nullopt);
    } else {
      row.emplace_back(field.text);
    }
  }
  return row;
}

}  // namespace

void RunAccess(ScenarioRun& run, const Command& command) {
  // An empty path is treated as one that names no file of the data directory.
  const std::filesystem::path file = run.harness().ResolvePath(command.words[1].text);
  if (file.empty()) throw CommandError(Quoted(command.words[1].text) + " is no file of the data directory");
  // The table's word count of at least 4 guarantees that words 1 to 3 exist.
  jet::Table table{command.words[2].text, {}, {}};
  for (std::size_t i = 3; i < command.words.size(); ++i) table.columns.push_back(ColumnOfWord(command.words[i]));
  for (const std::string& line : command.block) table.rows.push_back(RowOfLine(line, table.columns.size()));
  std::error_code error;
  // The folder is made first, so WriteJetFile can create the file in it.
  if (!files::EnsureDirectory(file.parent_path(), &error)) {
    throw CommandError("cannot make the folder of " + file.string() + ": " + error.message());
  }
  try {
    // Errors from the writer, such as a bad value (std::invalid_argument) or an unwritable file
    // (std::runtime_error), become CommandError carrying the writer's message.
    jet::WriteJetFile(file, {table});
  } catch (const std::exception& failure) {
    throw CommandError(failure.what());
  }
  run.TouchData();
}

}  // namespace scenario
