/*
 * Reads the till's formerly built-in codes from SITE.INI with their old values as defaults, stores
 * a changed maintenance code only as its hash, and compares a typed code against either form.
 */
#include "common/built_in_codes.h"

#include "common/password_hash.h"
#include "platform/files/site_setting_change.h"

std::string DefaultClerkPassword(const files::SiteSettings& site) {
  return site.Get("DEFAULT_CLERK_PASSWORD", "6285");
}

NewDatabaseSettings NewDatabaseSettingsOf(const files::SiteSettings& site) {
  NewDatabaseSettings settings;
  settings.first_clerk_password = DefaultClerkPassword(site);
  return settings;
}

std::string MaintenanceCode(const files::SiteSettings& site) { return site.Get("MAINTENANCE_CODE", "9073"); }

std::string PosNumberCode(const files::SiteSettings& site) { return site.Get("POS_NUMBER_CODE", "8471"); }

std::string UtilitiesCode(const files::SiteSettings& site) { return site.Get("UTILITIES_CODE", "5027"); }

bool ChangeMaintenanceCode(const files::DataDirectory& data, std::string_view new_code) {
  // A code of blanks alone cannot be told apart from none when typed.
  if (new_code.find_first_not_of(" \t") == std::string_view::npos) return false;
  // Only the hash reaches SITE.INI, so BuiltInCodeMatches must later tell a hashed setting from a
  // plain one.
  return files::ChangeSiteSetting(data, "MAINTENANCE_CODE", HashPassword(new_code));
}

bool BuiltInCodeMatches(std::string_view setting, std::string_view typed) {
  if (setting.empty()) return false;
  // A setting shaped like a hash is checked as one; any other text must equal the typed code byte
  // for byte.
  if (IsPasswordHash(setting)) return PasswordMatches(setting, typed);
  return setting == typed;
}
