// Repair and compaction of one database of the data directory, done so that
// the live file is only ever replaced by a complete, checked copy:
//
//   1. take the file's write lock and run a full integrity check: a damaged
//      file is reported and left exactly as it was;
//   2. delete the compacted copy a previous repair left, cmp<name>;
//   3. write a compacted copy to cmp<name> and check it;
//   4. copy that into a new file beside the database, check it, flush it,
//      and rename it over the database; flush the folder.
//
// A failure or a kill at any step leaves the database as it was, or (after
// the rename) already replaced by its checked copy. cmp<name> stays after a
// repair and is deleted at the start of the next one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/data_directory.h"

enum class RepairStep {
  kChecking,    // the database's lock is held; its check begins
  kCompacting,  // the compacted copy is written next
  kReplacing,   // the checked replacement is complete; the rename comes next
};

struct RepairOptions {
  int busy_timeout_ms = 2000;
  // Told as each step begins (a test stops the process there).
  std::function<void(RepairStep)> on_step;
};

// The compacted copy a repair of `file_name` leaves: cmp<file name> in the
// data directory.
std::filesystem::path CompactedCopyPath(const files::DataDirectory& data, std::string_view file_name);

// Repairs and compacts the database `file_name` ("media.mdb", "veldo.mdb")
// in place. Throws db::DbError (3051 when another program holds the file,
// 3049 when it is damaged) or std::filesystem::filesystem_error.
void RepairAndCompact(const files::DataDirectory& data, std::string_view file_name, const RepairOptions& options);
