// The CONFIG.INI settings that act line by line, so that the last line of
// the key decides (ReadConfigValue answers with the first).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/config_file.h"

// The exchange timer's interval in milliseconds from the POSUPDATE lines:
// each line whose number is below 61 seconds sets it, in file order. A value
// of 0 seconds or less gives 0, with which the timer never runs. Nothing when
// no line sets it (the timer keeps its designed period).
std::optional<int> ExchangeTimerInterval(const std::vector<ConfigEntry>& entries);

// The value of the last LOGO line; nothing without one.
std::optional<std::string> LastLogoValue(const std::vector<ConfigEntry>& entries);
