// data, demo, clock, file, touch, till, db set, db add, printer: what the data directory and the clock
// hold before (or while) the program runs.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/basic/date_format.h"
#include "platform/db/db_error.h"
#include "platform/files/directories.h"
#include "platform/files/file_date.h"
#include "platform/files/text_file.h"
#include "tools/orvex-scenario/command_args.h"
#include "tools/orvex-scenario/command_handlers.h"
#include "tools/orvex-scenario/scenario_database.h"
#include "tools/orvex-scenario/scenario_run.h"
#include "tools/orvex-demo-data/demo_data.h"
#include "tools/orvex-demo-data/demo_menu.h"

namespace scenario {
namespace {

// The value a field refused, said as the database layer says it.
[[noreturn]] void RefusedValue(const db::DbError& error) { throw CommandError(error.what()); }

// Sets FIELD=VALUE words on the record set's pending row.
void SetFieldFromWord(db::Recordset& records, const Word& assignment) {
  // The field name is everything before the first equals sign, so a value may itself hold one;
  // NOTE=a=b sets NOTE to a=b. No equals sign at all, or an empty name as in =x, is refused.
  const std::size_t equals = assignment.text.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw CommandError("wanted FIELD=VALUE, not " + Quoted(assignment.text));
  }
  const std::string field = assignment.text.substr(0, equals);
  // The value keeps the whole word's quoted flag, so ValueOfWord reads it as the word was written.
  Word value{assignment.text.substr(equals + 1), assignment.quoted};
  records.SetField(FieldNamed(records, field).name, ValueOfWord(value));
}

// An installed printer refuses every job from now on, drawn or raw, as an
// offline printer does, or takes jobs again.
void SetPrinterRefusing(ScenarioRun& run, const std::string& name, const Word& state) {
  // Only a printer already installed can be switched.
  const std::vector<std::string> printers = run.harness().printers().InstalledPrinters();
  if (std::find(printers.begin(), printers.end(), name) == printers.end()) {
    throw CommandError("the printer " + Quoted(name) + " is not installed");
  }
  if (state.Is("refuses")) {
    // The drawn-document backend and the raw spooler are both switched, so jobs of either kind are
    // refused or taken alike.
    run.harness().printers().RefuseJobs(name);
    run.harness().spooler().RefuseJobs(name);
  } else if (state.Is("takes")) {
    run.harness().printers().TakeJobs(name);
    run.harness().spooler().TakeJobs(name);
  } else {
    throw CommandError("a printer refuses or takes, not " + Quoted(state.text));
  }
}

}  // namespace

void RunData(ScenarioRun& run, const Command& command) {
  // Data copies into the data directory, so it is refused once anything has marked the data
  // touched.
  if (run.data_touched()) throw CommandError("data must come before file, db and start");
  const std::filesystem::path source = run.ScenarioPath(command.words[1].text);
  if (!std::filesystem::is_directory(source)) throw CommandError("there is no folder " + source.string());
  // Copies the folder's contents recursively into the data directory, overwriting files of the
  // same name.
  std::filesystem::copy(source, run.harness().data().root(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  run.TouchData();
}

// The demo shop as scripts/run.sh starts it: its data directory made by
// orvex-demo-data, and its receipt printer, the demo queue, installed.
void RunDemo(ScenarioRun& run, const Command&) {
  // Like data, demo builds the whole data directory and must come first.
  if (run.data_touched()) throw CommandError("demo must come before data, file, db and start");
  demo::MakeDemoDataDirectory(run.harness().data());
  run.TouchData();
  std::vector<std::string> printers = run.harness().printers().InstalledPrinters();
  // The demo printer goes after any printers already installed, and the backend and spooler get
  // the same list.
  printers.emplace_back(demo::kDemoPrinter);
  run.harness().printers().SetPrinters(printers);
  run.harness().spooler().SetPrinters(printers);
}

void RunClock(ScenarioRun& run, const Command& command) {
  std::string text = command.words[1].text;
  // The date and time may be one word or two; two are rejoined with a blank before parsing.
  if (command.words.size() == 3) text += " " + command.words[2].text;
  const std::optional<basic::Date> now = basic::ParseDateText(text);
  if (!now) throw CommandError("wanted a date and time as 2026-03-05 14:32:05, not " + Quoted(text));
  run.harness().clock().Set(*now);
}

void RunFile(ScenarioRun& run, const Command& command) {
  // An empty path means the name is neither in the data directory nor in a till share.
  const std::filesystem::path file = run.harness().ResolvePath(command.words[1].text);
  if (file.empty()) throw CommandError(Quoted(command.words[1].text) + " is no file of the data directory");
  // A third word must be escaped, which passes each block line through UnescapedLine.
  const bool escaped = command.words.size() == 3;
  if (escaped && !command.words[2].Is("escaped")) throw CommandError("usage: file PATH [escaped], then its lines, then end");
  std::string content;
  // Every line, the last included, ends in a carriage return and line feed.
  for (const std::string& line : command.block) content += (escaped ? UnescapedLine(line) : line) + "\r\n";
  std::error_code error;
  // The parent folder is made first, then the whole content is written; error carries the reason
  // from whichever step failed.
  if (!files::EnsureDirectory(file.parent_path(), &error) || !files::WriteFileAtomically(file, content, &error)) {
    throw CommandError("cannot write " + file.string() + ": " + error.message());
  }
  // Only a file actually written marks the data touched, so a failed write leaves data and demo
  // still allowed.
  run.TouchData();
}

// The file's modification time, as a file left there on that date has it.
void RunTouch(ScenarioRun& run, const Command& command) {
  const std::filesystem::path file = run.harness().ResolvePath(command.words[1].text);
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
    throw CommandError("there is no file " + Quoted(command.words[1].text));
  }
  std::string text = command.words[2].text;
  // As with clock, the date and time may come as one word or two.
  if (command.words.size() == 4) text += " " + command.words[3].text;
  const std::optional<basic::Date> written = basic::ParseDateText(text);
  if (!written) throw CommandError("wanted a date and time as 2026-03-05 14:32:05, not " + Quoted(text));
  if (!files::SetWrittenAt(file, *written)) throw CommandError("cannot set the time of " + file.string());
}

void RunCut(ScenarioRun& run, const Command& command) {
  const std::filesystem::path file = run.harness().ResolvePath(command.words[1].text);
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
    throw CommandError("there is no file " + Quoted(command.words[1].text));
  }
  const std::string& bytes = command.words[2].text;
  // Only digits, at most nine of them, are accepted, so stoull can neither overflow nor throw; a
  // ten-digit word such as 1234567890 is refused.
  const bool whole = !bytes.empty() && bytes.find_first_not_of("0123456789") == std::string::npos && bytes.size() < 10;
  // A length greater than the file's current size is refused.
  if (!whole || std::stoull(bytes) > std::filesystem::file_size(file, error)) {
    throw CommandError("wanted a length of at most the file's size, not " + Quoted(bytes));
  }
  if (!files::CutFileBack(file, std::stoull(bytes), &error)) throw CommandError("cannot cut " + file.string());
}

// A folder made where the owner makes one: at a file's name, the file's
// writes meet it.
void RunFolder(ScenarioRun& run, const Command& command) {
  const std::filesystem::path folder = run.harness().ResolvePath(command.words[1].text);
  std::error_code error;
  // Using symlink_status means a link at the name, even a dangling one, counts as something
  // already there.
  if (folder.empty() || std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
    throw CommandError("there is something at " + Quoted(command.words[1].text) + " already");
  }
  // Missing parent folders are made too.
  if (!std::filesystem::create_directories(folder, error)) {
    throw CommandError("cannot make the folder " + folder.string() + ": " + error.message());
  }
}

// A file, or a folder with all it holds, removed as the owner removes it.
void RunRemove(ScenarioRun& run, const Command& command) {
  const std::filesystem::path path = run.harness().ResolvePath(command.words[1].text);
  std::error_code error;
  // Using symlink_status means a link itself, dangling or not, is found and removed, not what it
  // points to.
  if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    throw CommandError("there is nothing at " + Quoted(command.words[1].text));
  }
  // Failures are collected in error rather than thrown, so the message can name the path.
  std::filesystem::remove_all(path, error);
  if (error) throw CommandError("cannot remove " + path.string() + ": " + error.message());
}

// At the till's next read-back of SALE.NEW, something in the file's place.
void RunReadBack(ScenarioRun& run, const Command& command) {
  // SALE.NEW is the only name accepted.
  if (!command.words[1].Is("SALE.NEW")) throw CommandError("only SALE.NEW is read back, not " + Quoted(command.words[1].text));
  ReadBackObstacle obstacle;
  const Word& kind = command.words[2];
  if (kind.Is("folder")) {
    obstacle.kind = ReadBackObstacle::Kind::kFolder;
  } else if (kind.Is("link")) {
    obstacle.kind = ReadBackObstacle::Kind::kLink;
  } else if (kind.Is("pipe")) {
    obstacle.kind = ReadBackObstacle::Kind::kPipe;
  } else {
    throw CommandError("a folder, a link or a pipe stands at SALE.NEW, not " + Quoted(kind.text));
  }
  const Word& how_long = command.words[3];
  if (!how_long.Is("instant") && !how_long.Is("stays")) {
    throw CommandError("it stands there for an instant or stays, not " + Quoted(how_long.text));
  }
  obstacle.instant = how_long.Is("instant");
  // Stored on the harness for the next read-back; a later read-back command replaces one not yet
  // used.
  run.harness().read_back_obstacle() = obstacle;
}

void RunTill(ScenarioRun& run, const Command& command) {
  const std::string& address = command.words[1].text;
  bool known = false;
  // With only an address the till is added; a third word instead sets how an existing address
  // stands.
  if (command.words.size() == 2) {
    known = run.harness().AddOtherTill(address);
  } else {
    const std::string& state = command.words[2].text;
    using Presence = Harness::TillPresence;
    // On is the default, so only off and unmounted change it; any other word but on is refused.
    Presence presence = Presence::kOn;
    if (state == "off") {
      presence = Presence::kOff;
    } else if (state == "unmounted") {
      presence = Presence::kUnmounted;
    } else if (state != "on") {
      throw CommandError("a till is on, off or unmounted, not " + Quoted(state));
    }
    known = run.harness().SetOtherTill(address, presence);
  }
  // Both harness calls return false only when the address maps to no till folder.
  if (!known) throw CommandError(Quoted(address) + " is no IPv4 address or host name");
}

void RunDbSet(ScenarioRun& run, const Command& command) {
  // The data is marked touched before opening, so data and demo are refused afterwards even if
  // this command fails.
  run.TouchData();
  // A missing database file is created fresh.
  ScenarioDatabase database = OpenScenarioDatabase(run, command.words[2], MissingDatabase::kCreateFresh);
  db::Recordset records = RecordsetOnRow(*database, command.words[3], command.words[4]);
  const db::FieldInfo& field = FieldNamed(records, command.words[5].text);
  // Edit, SetField and Update sit in one try, so a value the database refuses surfaces as a
  // CommandError with the database layer's own message.
  try {
    records.Edit();
    records.SetField(field.name, ValueOfWord(command.words[6]));
    records.Update();
  } catch (const db::DbError& error) {
    RefusedValue(error);
  }
}

// The next commit that writes the table as named fails as a disk's write
// error fails it; only on a connection the running program holds, so that
// the failure lands in the program's own work.
void RunDbFail(ScenarioRun& run, const Command& command) {
  ScenarioProgram* program = run.harness().program();
  if (program == nullptr || program->databases() == nullptr) throw CommandError("db fail needs the program running");
  // Unlike db set and db add, a missing database is not created here.
  ScenarioDatabase database = OpenScenarioDatabase(run, command.words[2], MissingDatabase::kRefuse);
  const std::string& table = command.words[3].text;
  // The table is checked before arming, so a misspelt name is reported, not silently never
  // matched.
  if (!database->HasTable(table)) throw CommandError("there is no table " + table);
  const Word& write = command.words[4];
  if (write.Is("add")) {
    database->FailNextCommit(table, db::Database::RowWrite::kAdd);
  } else if (write.Is("change")) {
    database->FailNextCommit(table, db::Database::RowWrite::kChange);
  } else if (write.Is("delete")) {
    database->FailNextCommit(table, db::Database::RowWrite::kDelete);
  } else {
    throw CommandError("a commit fails that does add, change or delete, not " + Quoted(write.text));
  }
}

void RunDbAdd(ScenarioRun& run, const Command& command) {
  run.TouchData();
  // A missing database file is created fresh, as for db set.
  ScenarioDatabase database = OpenScenarioDatabase(run, command.words[2], MissingDatabase::kCreateFresh);
  const std::string& table = command.words[3].text;
  if (!database->HasTable(table)) throw CommandError("there is no table " + table);
  db::Recordset records = database->OpenRecordset(table);
  try {
    records.AddNew();
    // Words from the fifth on are FIELD=VALUE pairs, set on the new row in order before the single
    // Update.
    for (std::size_t i = 4; i < command.words.size(); ++i) SetFieldFromWord(records, command.words[i]);
    records.Update();
  } catch (const db::DbError& error) {
    RefusedValue(error);
  }
}

// Installs one more printer, after those already there, for drawn documents
// and raw jobs alike.
void RunPrinter(ScenarioRun& run, const Command& command) {
  const std::string& name = command.words[1].text;
  // With a third word the command switches an installed printer instead of installing one.
  if (command.words.size() == 3) {
    SetPrinterRefusing(run, name, command.words[2]);
    return;
  }
  std::vector<std::string> printers = run.harness().printers().InstalledPrinters();
  // Refused when the name is empty or already installed.
  if (name.empty() || std::find(printers.begin(), printers.end(), name) != printers.end()) {
    throw CommandError("the printer " + Quoted(name) + " is installed already");
  }
  printers.push_back(name);
  run.harness().printers().SetPrinters(printers);
  // The same list goes to backend and spooler, so both know the same printers in the same order.
  run.harness().spooler().SetPrinters(printers);
}

}  // namespace scenario
