#include "common/built_in_codes.h"

std::string DefaultClerkPassword(const files::SiteSettings& site) {
  return site.Get("DEFAULT_CLERK_PASSWORD", "6285");
}

NewDatabaseSettings NewDatabaseSettingsOf(const files::SiteSettings& site) {
  NewDatabaseSettings settings;
  settings.first_clerk_password = DefaultClerkPassword(site);
  return settings;
}
