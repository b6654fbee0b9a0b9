// New database files for a data directory that has none: veldo.mdb and
// media.mdb with every table, every field and the fixed rows (fixed_rows.h),
// the same layout the start-up upgrade gives an older file.
#pragma once

#include "common/fixed_rows.h"
#include "platform/files/data_directory.h"

struct FreshDatabases {
  bool veldo_created = false;
  bool media_created = false;
};

// Creates whichever of the two files is missing (and the data directory when
// it is missing). A file that exists is left exactly as it is, even an empty
// or damaged one: opening it reports that. A new file is built under a
// temporary name and renamed into place only when complete, so a failure
// part-way leaves no half-made database behind. Throws db::DbError or
// std::filesystem::filesystem_error on failure.
FreshDatabases CreateFreshDatabases(const files::DataDirectory& data, const NewDatabaseSettings& settings = {});
