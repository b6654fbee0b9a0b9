// Repair and compaction of one database of the data directory, done so that
// the live file is only ever replaced by a complete, checked copy:
//
//   1. take the file's write lock and run a full integrity check;
//   2. a damaged file: read what can still be read of it into a new file
//      beside it (database_salvage.h) and check that;
//   3. delete the compacted copy a previous repair left, cmp<name>;
//   4. write a compacted copy (of the database, or of what was recovered) to
//      cmp<name> and check it;
//   5. copy that into a new file beside the database and check it;
//   6. a damaged file is kept beside the database under a new name (a second
//      link to it, so the database's own name never goes missing);
//   7. rename the checked copy over the database; flush the folder.
//
// A failure or a kill at any step leaves the database as it was, or (after
// the rename) already replaced by its checked copy. cmp<name> stays after a
// repair and is deleted at the start of the next one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/basic/date.h"
#include "platform/db/database_salvage.h"
#include "platform/files/data_directory.h"

enum class RepairStep {
  kChecking,        // the database's lock is held; its check begins
  kSalvaging,       // the database is damaged; what can be read is copied next
  kCompacting,      // the compacted copy is written next
  kKeepingDamaged,  // the damaged file gets its second name next
  kReplacing,       // the checked replacement is complete; the rename comes next
};

struct RepairOptions {
  int busy_timeout_ms = 2000;
  // When the repair runs: the stamp of a damaged file kept.
  basic::Date now;
  // Told as each step begins (a test stops the process there).
  std::function<void(RepairStep)> on_step;
};

struct RepairOutcome {
  // The database was damaged: what its recovery read, and where the
  // damaged file is kept.
  std::optional<db::SalvageReport> salvage;
  std::filesystem::path damaged_kept_as;
};

// The compacted copy a repair of `file_name` leaves: cmp<file name> in the
// data directory.
std::filesystem::path CompactedCopyPath(const files::DataDirectory& data, std::string_view file_name);

// Repairs and compacts the database `file_name` ("media.mdb", "veldo.mdb")
// in place. Throws db::DbError: 3051 when another program holds the file,
// 3049 when it is damaged past recovering anything, 3043 when a file step
// fails, naming the file as the till does ("cmpmedia.mdb: the disk is full").
RepairOutcome RepairAndCompact(const files::DataDirectory& data, std::string_view file_name,
                               const RepairOptions& options);
