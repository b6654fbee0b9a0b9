#include "app/till.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/till_activity_log.h"
#include "common/activity_log.h"
#include "common/database_close_record.h"
#include "common/database_files.h"
#include "common/pending_work.h"
#include "platform/basic/text_compare.h"
#include "platform/db/closed_marks.h"
#include "platform/db/db_error.h"
#include "platform/files/text_file.h"

Till::Till(files::DataDirectory data_directory, const basic::Clock& till_clock, TillServices services)
    : data(std::move(data_directory)),
      clock(till_clock),
      site(files::SiteSettings::Load(data)),
      printer(services.printer_backend),
      spooler(services.spooler),
      pinger(services.pinger),
      text_jobs(services.printer_backend, services.spooler),
      text_printer(text_jobs) {}

Till::~Till() {
  for (const HeldLogLine& line : held_log_lines_) (void)AppendActivityLog(data, line.when, line.text);
  if (!databases) return;
  bool sound = !databases_in_doubt && !databases->DamageSeen() && std::uncaught_exceptions() == 0;
  // The files are recorded as they stand: each holds all its commits first
  // (the connection may close later, with record sets still open on it).
  try {
    if (sound) {
      databases->UseOpenedJournal();  // as the next start opens them: it then writes nothing
      databases->Checkpoint();
    }
  } catch (...) {
    sound = false;
  }
  databases.reset();
  if (!sound) return;
  try {
    (void)RecordDatabasesClosed(data);
  } catch (...) {
    // Without a record the next start checks every page: slower, not wrong.
  }
}

void Till::OpenDatabases(const db::OpenOptions& options) {
  if (databases) return;
  databases = OpenTillDatabases(data, options);
  RecordHeldLogLines();
}

db::Database& Till::media() {
  if (!databases) throw std::logic_error("the till's databases are not open");
  return *databases;
}

db::Database& Till::veldo() { return media(); }

namespace {

// Something put at a database's -mark name, or a file there the till's
// user may not open, is left alone and the till goes on; the day's log
// names it once while it stands.
void LogMarksLeftAlone(Till& till) {
  for (const std::filesystem::path& file : {VeldoDatabasePath(till.data), MediaDatabasePath(till.data)}) {
    if (!db::MarksLeftAlone(file)) continue;
    const std::string note = db::MarksLeftAloneNote(file);
    const std::optional<std::string> log = files::ReadAll(ActivityLogPath(till.data, till.clock.Now()));
    if (!log || log->find(note) == std::string::npos) (void)AppendActivityLog(till, note + "  ");
  }
}

}  // namespace

void Till::WriteBackGrownLogs() {
  constexpr int kPagesLeftInTheLog = 1000;  // about 4 MB a file, some fifty closes
  if (!databases) return;
  try {
    databases->CheckpointWhenLogExceeds(kPagesLeftInTheLog);
  } catch (const db::DbError&) {
  }
  LogMarksLeftAlone(*this);
}

bool Till::Reachable(std::string_view address) const { return pinger != nullptr && pinger->Reachable(address); }

void Till::LogBehindKeptWork(std::string_view event_text) {
  held_log_lines_.push_back({clock.Now(), std::string(event_text)});
  if (databases) RecordHeldLogLines();
}

// Behind the lines kept for the same log, in one commit; written at once
// where none is kept, or when the commit fails.
void Till::RecordHeldLogLines() {
  if (held_log_lines_.empty()) return;
  std::vector<HeldLogLine> behind_kept;
  std::vector<HeldLogLine> at_once;
  try {
    const std::vector<PendingWork> kept = ReadPendingWork(*databases);
    for (const HeldLogLine& line : held_log_lines_) {
      const std::string log = ActivityLogName(line.when);
      const bool owed = std::any_of(kept.begin(), kept.end(), [&log](const PendingWork& work) {
        return work.kind == kPendingAppend && basic::EqualsIgnoringCase(work.path, log);
      });
      (owed ? behind_kept : at_once).push_back(line);
    }
    if (!behind_kept.empty()) {
      db::Transaction transaction(*databases, db::TransactionSpan::kOneFile);
      for (const HeldLogLine& line : behind_kept) {
        RecordPendingAppend(*databases, data, ActivityLogName(line.when), {ActivityLogLine(line.when, line.text)});
      }
      transaction.Commit();
    }
  } catch (const db::DbError&) {
    at_once = held_log_lines_;
  }
  held_log_lines_.clear();
  for (const HeldLogLine& line : at_once) (void)AppendActivityLog(data, line.when, line.text);
}
