// Codes the till used to have built in are SITE.INI settings whose default is
// the old built-in value. A setting holds the code itself, or its hash
// (password_hash.h) once an administrator has changed it.
#pragma once

#include <string>
#include <string_view>

#include "common/fixed_rows.h"
#include "platform/files/data_directory.h"
#include "platform/files/site_settings.h"

// The password a new clerk gets when none is given, and clerk 1 of a new
// clerk table: key DEFAULT_CLERK_PASSWORD, default 6285.
std::string DefaultClerkPassword(const files::SiteSettings& site);

// The code that lets the maintenance program repair a database and delete
// the transaction files: key MAINTENANCE_CODE, default 9073.
std::string MaintenanceCode(const files::SiteSettings& site);

// The code that lets the system settings change the till's POS number: key
// POS_NUMBER_CODE, default 8471.
std::string PosNumberCode(const files::SiteSettings& site);

// The code that guards the data utilities (the database reset, the clearing
// of totals and stock, the imports): key UTILITIES_CODE, default 5027.
std::string UtilitiesCode(const files::SiteSettings& site);

// Changes the maintenance code: SITE.INI keeps only its hash from now on.
// False, and SITE.INI unchanged, for an empty code, a code of blanks alone or
// a file that could not be written.
[[nodiscard]] bool ChangeMaintenanceCode(const files::DataDirectory& data, std::string_view new_code);

// Whether `typed` is the code a setting holds: the same text exactly (case
// and blanks count), or the text its hash was made from. An empty setting
// matches nothing.
bool BuiltInCodeMatches(std::string_view setting, std::string_view typed);

// What a new or older pair of databases is completed with on this site.
NewDatabaseSettings NewDatabaseSettingsOf(const files::SiteSettings& site);
