// Expectations on the data directory: files (whole, one line, there or
// not), folders (there or not) and database fields.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/stored_value.h"
#include "platform/files/text_file.h"
#include "tools/orvex-scenario/command_args.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/expect_secrets.h"
#include "tools/orvex-scenario/expectations.h"
#include "tools/orvex-scenario/scenario_database.h"

namespace scenario {
namespace {

// Shared by every file and folder failure below, whatever form the command takes.
constexpr std::size_t kFileSubject = 3;  // expect file PATH, expect folder PATH

// The whole file against the block: the lines as the system reads them
// back, then the bytes, which the system writes as UTF-8 lines each ending
// in CR LF.
void ExpectWholeFile(ScenarioRun& run, const Command& command, const std::filesystem::path& file,
                     const std::string& content) {
  // The bytes a right file holds: each block line followed by CR LF, so the block ["A", "B"] wants
  // "A\r\nB\r\n" and an empty block wants an empty file.
  std::string wanted;
  for (const std::string& line : command.block) wanted += line + "\r\n";
  // An exact byte match settles it at once; the line reading below serves only to say what went
  // wrong.
  if (content == wanted) return;
  // A file that cannot be read back as lines counts as having none.
  const std::vector<std::string> got_lines = files::ReadLines(file).value_or(std::vector<std::string>{});
  // Lines that differ get a line-by-line report; lines that agree while the bytes differ mean the
  // fault lies only in how they were written.
  if (got_lines != command.block) {
    ExpectEqualLines(run, command, kFileSubject, command.block, got_lines);
  } else {
    run.Fail(command, kFileSubject, "the lines are right, but not written as UTF-8 lines each ending in CR LF");
  }
}

void ExpectFileLine(ScenarioRun& run, const Command& command, const std::filesystem::path& file) {
  const int number = IntegerArg(command.words[4], "the line");
  // The file is read again as lines here. A read that fails gives no lines, so every N fails with
  // "0 lines".
  const std::vector<std::string> lines = files::ReadLines(file).value_or(std::vector<std::string>{});
  if (number < 1 || static_cast<std::size_t>(number) > lines.size()) {
    run.Fail(command, 5, "there is no such line: the file has " + std::to_string(lines.size()) + " lines");
    return;
  }
  ExpectEqual(run, command, 5, command.words[5].text, lines[static_cast<std::size_t>(number - 1)]);
}

void ExpectRowCount(ScenarioRun& run, const Command& command, db::Database& database) {
  const std::string& table = command.words[3].text;
  // A missing table is an error in the scenario itself and stops the command, rather than failing
  // the expectation.
  if (!database.HasTable(table)) throw CommandError("there is no table " + table);
  // In "expect db DB TABLE rows N", N is word 5.
  const std::int64_t wanted = IntegerArg(command.words[5], "the number of rows");
  const std::int64_t got = database.OpenRecordset(table).RecordCount();
  if (got != wanted) run.Fail(command, 5, "wanted " + std::to_string(wanted) + ", got " + std::to_string(got));
}

// The wanted text converted by the field's type against the value stored,
// as a look-up compares them: so 12.50 matches a Currency 12.5, True a
// Yes/No -1, and 12.5 does not match a Long 12.
void ExpectField(ScenarioRun& run, const Command& command, db::Database& database) {
  // Words 3 and 4 name the table and the row; the recordset comes back positioned on that row.
  db::Recordset records = RecordsetOnRow(database, command.words[3], command.words[4]);
  const db::FieldInfo& field = FieldNamed(records, command.words[5].text);
  const basic::Variant got = records.Field(field.name);
  // The text of the stored value is formed before the comparison, with Null shown bare and
  // anything else quoted.
  const std::string got_text = got.IsNull() ? "Null" : Quoted(got.ToString());
  // When the wanted word cannot be read as a value of the field's type, that is a scenario error
  // and not a failed expectation.
  const std::optional<db::StoredValue> wanted = db::ToComparable(field, ValueOfWord(command.words[6]));
  if (!wanted) {
    throw CommandError(Quoted(command.words[6].text) + " is no value of " + field.name + " (" +
                       std::string(db::JetTypeName(field.type)) + ")");
  }
  // Both sides go through the same conversion before they are compared. A stored value that does
  // not convert gives an empty optional, which never equals a wanted value.
  if (wanted != db::ToComparable(field, got)) {
    const std::string wanted_text = command.words[6].Is("null") ? "Null" : Quoted(command.words[6].text);
    run.Fail(command, 6, "wanted " + wanted_text + ", got " + got_text);
  }
}

}  // namespace

void ExpectFile(ScenarioRun& run, const Command& command) {
  // An empty path marks a PATH outside the data directory.
  const std::filesystem::path file = run.harness().ResolvePath(command.words[2].text);
  if (file.empty()) throw CommandError(Quoted(command.words[2].text) + " is no file of the data directory");
  // Only a regular file counts, so a folder of that name makes a file "missing".
  const bool exists = std::filesystem::is_regular_file(file);
  const std::size_t count = command.words.size();
  // The form is chosen by word count: 4 words for exists or missing, 5 for contains or lacks, 3
  // plus a block for the whole file, and 6 for one line.
  if (count == 4 && (command.words[3].Is("exists") || command.words[3].Is("missing"))) {
    const bool wanted = command.words[3].Is("exists");
    if (exists != wanted) run.Fail(command, kFileSubject, wanted ? "there is no such file" : "the file is there");
    return;
  }
  if (count == 5 && (command.words[3].Is("contains") || command.words[3].Is("lacks"))) {
    if (exists) {
      ExpectFileText(run, command, file);
    } else {
      run.Fail(command, kFileSubject, "there is no such file");
    }
    return;
  }
  const bool whole = count == 3 && command.has_block;
  const bool one_line = count == 6 && command.words[3].Is("line");
  if (!whole && !one_line) {
    throw CommandError(
        "usage: expect file PATH exists|missing | expect file PATH line N TEXT | expect file PATH contains|lacks TEXT | "
        "expect file PATH, then its lines, then end");
  }
  // The file is read only when it exists. An empty result then has two causes, which the failure
  // message tells apart.
  const std::optional<std::string> content = exists ? files::ReadAll(file) : std::nullopt;
  if (!content) {
    run.Fail(command, kFileSubject, exists ? "the file cannot be read" : "there is no such file");
    return;
  }
  if (whole) {
    ExpectWholeFile(run, command, file, *content);
  } else {
    // ExpectFileLine reads the file again, as lines, instead of using content.
    ExpectFileLine(run, command, file);
  }
}

void ExpectFolder(ScenarioRun& run, const Command& command) {
  // The path resolves the same way as for files: empty means outside the data directory.
  const std::filesystem::path folder = run.harness().ResolvePath(command.words[2].text);
  if (folder.empty()) throw CommandError(Quoted(command.words[2].text) + " is no folder of the data directory");
  if (!command.words[3].Is("exists") && !command.words[3].Is("missing")) {
    throw CommandError("usage: expect folder PATH exists|missing");
  }
  const bool wanted = command.words[3].Is("exists");
  // The check passes when whether a directory exists agrees with what was wanted.
  if (std::filesystem::is_directory(folder) == wanted) return;
  if (!wanted) {
    run.Fail(command, kFileSubject, "the folder is there");
  } else if (std::filesystem::exists(folder)) {
    run.Fail(command, kFileSubject, "there is a file of that name, no folder");
  } else {
    run.Fail(command, kFileSubject, "there is no such folder");
  }
}

void ExpectDb(ScenarioRun& run, const Command& command) {
  // Six words with "rows" check a row count, eight with "hashes" check a password hash, and any
  // other seven-word command checks a field.
  const bool row_count = command.words.size() == 6 && command.words[4].Is("rows");
  const bool hash = command.words.size() == 8 && command.words[6].Is("hashes");
  if (!row_count && !hash && command.words.size() != 7) {
    throw CommandError(
        "usage: expect db DB TABLE ROW FIELD VALUE | expect db DB TABLE ROW FIELD hashes TEXT | "
        "expect db DB TABLE rows N");
  }
  // The database is opened only once the form is known, so a usage error never opens it.
  ScenarioDatabase database = OpenScenarioDatabase(run, command.words[2], MissingDatabase::kRefuse);
  if (hash) {
    ExpectPasswordHash(run, command, *database);
  } else if (row_count) {
    ExpectRowCount(run, command, *database);
  } else {
    ExpectField(run, command, *database);
  }
}

}  // namespace scenario
