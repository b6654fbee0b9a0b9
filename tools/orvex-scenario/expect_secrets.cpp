/*
 * Checks for expect commands about where text lies and how secrets are stored. ExpectFileText
 * looks for a text in one file's lines. ExpectFilesLack walks every regular file under the folder
 * that holds the data directory and fails once for each file holding the text. ExpectPasswordHash
 * reads one field of a database row and checks that it is a password hash matching the given text.
 * Each check reports through run.Fail, passing how many leading command words name the subject. A
 * malformed command or an unreadable folder tree throws CommandError instead.
 */
#include "tools/orvex-scenario/expect_secrets.h"

#include <algorithm>
#include <string>
#include <vector>
#include <system_error>

#include "common/password_hash.h"
#include "platform/files/text_file.h"
#include "tools/orvex-scenario/scenario_database.h"
#include "tools/orvex-scenario/scenario_run.h"

namespace scenario {
namespace {

// Counts of leading command words that name what a failure is about.
constexpr std::size_t kFileSubject = 3;  // expect file PATH
constexpr std::size_t kFieldSubject = 6;  // expect db DB TABLE ROW FIELD

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A database's run marks (media.mdb-mark) are random numbers, one a line:
// a secret of digits stands inside one by chance, about once in a hundred
// runs. There it counts only as a whole number of its own; elsewhere
// anywhere.
bool Holds(const std::filesystem::path& file, const std::string& bytes, const std::string& text) {
  if (!file.filename().string().ends_with("-mark")) return bytes.find(text) != std::string::npos;
  // Each occurrence is tried in turn, resuming one byte past the last start, so overlapping
  // matches are checked too. For example, text 12 in bytes "4123\n12\n" first matches at index 1,
  // after the digit 4, and is skipped; it then matches at index 5, between newlines, and counts.
  for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) {
    const std::size_t after = at + text.size();
    // The file's start and end count as non-digits, so a mark that is the whole file or its first
    // or last number still matches.
    if ((at == 0 || !IsDigit(bytes[at - 1])) && (after == bytes.size() || !IsDigit(bytes[after]))) return true;
  }
  return false;
}

}  // namespace

void ExpectFileText(ScenarioRun& run, const Command& command, const std::filesystem::path& file) {
  // Any word at position 3 other than contains is taken as lacks.
  const bool wanted = command.words[3].Is("contains");
  const std::string& text = command.words[4].text;
  std::string content;
  // An unreadable file counts as empty, so contains fails and lacks passes. Each line gets a
  // newline appended, so a text spanning lines must hold that newline between them.
  for (const std::string& line : files::ReadLines(file).value_or(std::vector<std::string>{})) content += line + "\n";
  const bool found = content.find(text) != std::string::npos;
  if (found == wanted) return;
  // The message states what was found, which is the opposite of what was wanted.
  run.Fail(command, kFileSubject, wanted ? "the file does not hold " + Quoted(text) : "the file holds " + Quoted(text));
}

void ExpectFilesLack(ScenarioRun& run, const Command& command) {
  if (!command.words[2].Is("lack")) throw CommandError("usage: expect files lack TEXT");
  const std::string& text = command.words[3].text;
  if (text.empty()) throw CommandError("every file holds the empty text");
  // The walk starts at the parent of the data directory, so folders beside it, such as the tills
  // root, are searched too.
  const std::filesystem::path world = run.harness().data().root().parent_path();
  std::error_code error;
  std::vector<std::string> holding;  // named in a fixed order, whatever the folders' own
  // Any walk error ends the loop and is thrown after it, so a tree that could not be read in full
  // never passes.
  for (auto entry = std::filesystem::recursive_directory_iterator(world, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    if (!entry->is_regular_file(error)) continue;
    // A file whose bytes cannot be read is skipped rather than failing the check.
    const std::optional<std::string> bytes = files::ReadAll(entry->path());
    if (bytes && Holds(entry->path(), *bytes, text)) {
      holding.push_back(std::filesystem::relative(entry->path(), world).string());
    }
  }
  if (error) throw CommandError("the files cannot be read: " + error.message());
  std::sort(holding.begin(), holding.end());
  // Each holding file gives its own failure; the first two words, expect files, name the subject.
  for (const std::string& file : holding) run.Fail(command, 2, file + " holds " + Quoted(text));
}

void ExpectPasswordHash(ScenarioRun& run, const Command& command, db::Database& database) {
  db::Recordset records = RecordsetOnRow(database, command.words[3], command.words[4]);
  const db::FieldInfo& field = FieldNamed(records, command.words[5].text);
  const basic::Variant got = records.Field(field.name);
  // A Null field is read as empty text but named Null in the failure message.
  const std::string stored = got.IsNull() ? std::string() : got.ToString();
  const std::string& password = command.words[7].text;
  // Whether a hash is stored at all is checked first, so a password kept in the clear gets its own
  // message before any match is tried.
  if (!IsPasswordHash(stored)) {
    run.Fail(command, kFieldSubject, "no password hash is stored: got " + (got.IsNull() ? "Null" : Quoted(stored)));
  } else if (!PasswordMatches(stored, password)) {
    run.Fail(command, kFieldSubject, "the stored hash is not one of " + Quoted(password));
  }
}

}  // namespace scenario
