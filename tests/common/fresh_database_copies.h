// New databases for a test's data directory, copied from a pair this
// process made once with CreateFreshDatabases. Making them table by table
// and row by row costs a sanitized test more than most of what it checks.
// A copy holds every table, field and value the till's new file does; only
// the salt of clerk 1's password hash, drawn anew for each file the till
// makes, is the same in every copy of one process. Tests of the making
// itself, and of what the salt changes, call CreateFreshDatabases.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "platform/files/data_directory.h"
#include "platform/files/own_files.h"

namespace common_test {

// The pairs made so far, one a first clerk's password, in a folder this
// process removes when it ends (a forked child that ends leaves it).
class FreshDatabaseTemplates {
 public:
  static FreshDatabaseTemplates& Instance() {
    static FreshDatabaseTemplates templates;
    return templates;
  }

  const files::DataDirectory& For(const NewDatabaseSettings& settings) {
    auto made = made_.find(settings.first_clerk_password);
    if (made == made_.end()) {
      const std::filesystem::path root = folder_ / std::to_string(made_.size());
      made = made_.emplace(settings.first_clerk_password, files::DataDirectory(root)).first;
      CreateFreshDatabases(made->second, settings);
    }
    return made->second;
  }

  ~FreshDatabaseTemplates() {
    if (::getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  FreshDatabaseTemplates() : owner_(::getpid()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-fresh-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    folder_ = pattern;
  }

  pid_t owner_;
  std::filesystem::path folder_;
  std::map<std::string, files::DataDirectory> made_;
};

// As CreateFreshDatabases: makes the data directory when it is missing and
// gives it whichever of the two files it lacks, leaving one that exists as
// it is.
inline FreshDatabases CopyOfFreshDatabases(const files::DataDirectory& data, const NewDatabaseSettings& settings = {}) {
  const files::DataDirectory& made = FreshDatabaseTemplates::Instance().For(settings);
  std::filesystem::create_directories(data.root());
  FreshDatabases copied;
  if (files::OwnEntryAt(VeldoDatabasePath(data)) == files::OwnEntry::kNone) {
    std::filesystem::copy_file(VeldoDatabasePath(made), VeldoDatabasePath(data));
    copied.veldo_created = true;
  }
  if (files::OwnEntryAt(MediaDatabasePath(data)) == files::OwnEntry::kNone) {
    std::filesystem::copy_file(MediaDatabasePath(made), MediaDatabasePath(data));
    copied.media_created = true;
  }
  return copied;
}

}  // namespace common_test
