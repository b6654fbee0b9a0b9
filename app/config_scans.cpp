/*
 * Scans CONFIG.INI entries in file order, each qualifying line overwriting the one before, so the
 * last one decides.
 */
#include "app/config_scans.h"

#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

std::optional<int> ExchangeTimerInterval(const std::vector<ConfigEntry>& entries) {
  std::optional<int> interval;
  for (const ConfigEntry& entry : entries) {
    if (entry.key != "POSUPDATE") continue;
    const double seconds = basic::Val(entry.value);
    if (!(seconds < 61)) continue;
    // For example "2.5" gives 2500 milliseconds and "-3" gives 0; "75" was already skipped above.
    interval = seconds > 0 ? basic::CLng(seconds * 1000) : 0;
  }
  return interval;
}

std::optional<std::string> LastLogoValue(const std::vector<ConfigEntry>& entries) {
  std::optional<std::string> logo;
  for (const ConfigEntry& entry : entries) {
    if (entry.key == "LOGO") logo = entry.value;
  }
  return logo;
}
