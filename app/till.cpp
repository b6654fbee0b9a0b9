#include "app/till.h"

#include <exception>
#include <stdexcept>

#include "common/database_close_record.h"
#include "common/database_files.h"
#include "platform/db/db_error.h"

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
  if (!databases) databases = OpenTillDatabases(data, options);
}

db::Database& Till::media() {
  if (!databases) throw std::logic_error("the till's databases are not open");
  return *databases;
}

db::Database& Till::veldo() { return media(); }

void Till::WriteBackGrownLogs() {
  constexpr int kPagesLeftInTheLog = 1000;  // about 4 MB a file, some fifty closes
  if (!databases) return;
  try {
    databases->CheckpointWhenLogExceeds(kPagesLeftInTheLog);
  } catch (const db::DbError&) {
  }
}

bool Till::Reachable(std::string_view address) const { return pinger != nullptr && pinger->Reachable(address); }
