#include "fenmar/database_repair.h"

#include <string>
#include <vector>

#include "platform/db/database_files.h"
#include "platform/db/db_error.h"
#include "platform/files/posix_file.h"

namespace {

void Tell(const RepairOptions& options, RepairStep step) {
  if (options.on_step) options.on_step(step);
}

void RequireSound(const std::vector<std::string>& problems, const std::filesystem::path& file) {
  if (problems.empty()) return;
  throw db::DbError(db::error_code::kCorrupt,
                    file.string() + " is damaged (" + problems.front() + "); it was left as it is");
}

// A leftover of a repair that was cut short is never used.
void RemoveIfThere(const std::filesystem::path& file) {
  if (std::filesystem::exists(std::filesystem::symlink_status(file))) std::filesystem::remove(file);
}

}  // namespace

std::filesystem::path CompactedCopyPath(const files::DataDirectory& data, std::string_view file_name) {
  return data.Resolve("C:\\VELDO\\cmp" + std::string(file_name));
}

void RepairAndCompact(const files::DataDirectory& data, std::string_view file_name, const RepairOptions& options) {
  const std::filesystem::path database = data.Resolve("C:\\VELDO\\" + std::string(file_name));
  const std::filesystem::path compacted = CompactedCopyPath(data, file_name);
  const std::filesystem::path replacement = data.root() / ("." + std::string(file_name) + ".new");

  db::HeldDatabaseFile held(database, options.busy_timeout_ms);
  Tell(options, RepairStep::kChecking);
  RequireSound(held.IntegrityProblems(), database);

  RemoveIfThere(compacted);
  Tell(options, RepairStep::kCompacting);
  held.CompactInto(compacted);
  RequireSound(db::IntegrityProblemsOf(compacted, options.busy_timeout_ms), compacted);

  RemoveIfThere(replacement);
  db::HeldDatabaseFile(compacted, options.busy_timeout_ms).CompactInto(replacement);
  RequireSound(db::IntegrityProblemsOf(replacement, options.busy_timeout_ms), replacement);
  Tell(options, RepairStep::kReplacing);
  std::filesystem::rename(replacement, database);
  if (const std::error_code error = files::SyncFolder(data.root())) {
    throw std::filesystem::filesystem_error("flushing the data directory", data.root(), error);
  }
}
