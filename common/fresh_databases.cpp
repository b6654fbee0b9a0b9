#include "common/fresh_databases.h"

#include <filesystem>
#include <vector>

#include "common/database_files.h"
#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "platform/db/database.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/temporary_names.h"

namespace {


// Makes `file` with `tables` and their fixed rows; `seed` adds the rows that
// have a seeding of their own.
void BuildFile(const std::filesystem::path& file, const std::vector<const db::TableDef*>& tables,
               const NewDatabaseSettings& settings, void (*seed)(db::Database&)) {
  const std::filesystem::path building = file.parent_path() / files::TemporaryFileName(file.filename().string(), "new");
  (void)files::RemoveOwnFile(building);  // left by a build that was cut short
  (void)files::RemoveOwnFile(building.string() + "-journal");
  {
    db::Database database = db::Database::Create(building);
    db::Transaction transaction(database);
    for (const db::TableDef* table : tables) database.CreateTable(*table);
    seed(database);
    std::vector<std::string> changes;
    for (const db::TableDef* table : tables) AddMissingFixedRows(database, *table, settings, changes);
    transaction.Commit();
  }
  // One that appeared meanwhile wins; anything else under the name is left alone.
  const std::error_code renamed = files::RenameOwnFile(building, file, files::Replace::kNever);
  if (renamed) {
    (void)files::RemoveOwnFile(building);
    if (renamed != std::errc::file_exists) {
      throw std::filesystem::filesystem_error("the database cannot take its name", file, renamed);
    }
    return;
  }
  (void)files::SyncFolder(file.parent_path());
}

}  // namespace

FreshDatabases CreateFreshDatabases(const files::DataDirectory& data, const NewDatabaseSettings& settings) {
  std::error_code error;
  if (!files::EnsureDirectory(data.root(), &error)) {
    throw std::filesystem::filesystem_error("the data directory cannot be made", data.root(), error);
  }
  FreshDatabases created;
  const auto veldo = VeldoDatabasePath(data);
  if (files::OwnEntryAt(veldo) == files::OwnEntry::kNone) {
    BuildFile(veldo, VeldoTables(), settings, [](db::Database& file) { SeedGroupBWhenEmpty(file); });
    created.veldo_created = true;
  }
  const auto media = MediaDatabasePath(data);
  if (files::OwnEntryAt(media) == files::OwnEntry::kNone) {
    // A new file holds no work of an older build's rules.
    BuildFile(media, MediaTables(), settings, [](db::Database& file) {
      ExtendTabs(file, 1);
      file.SetUserVersion(kMediaFileVersion);
    });
    created.media_created = true;
  }
  return created;
}
