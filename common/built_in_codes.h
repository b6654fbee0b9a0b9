// Codes the till used to have built in are SITE.INI settings whose default is
// the old built-in value. A setting holds the code itself, or its hash
// (password_hash.h) once an administrator has changed it.
#pragma once

#include <string>

#include "common/fixed_rows.h"
#include "platform/files/site_settings.h"

// The password a new clerk gets when none is given, and clerk 1 of a new
// clerk table: key DEFAULT_CLERK_PASSWORD, default 6285.
std::string DefaultClerkPassword(const files::SiteSettings& site);

// What a new or older pair of databases is completed with on this site.
NewDatabaseSettings NewDatabaseSettingsOf(const files::SiteSettings& site);
