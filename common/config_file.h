// CONFIG.INI: the hand-edited file of switches and texts, KEY=VALUE a line.
// Lines beginning "[" or ";" are comments. A line's key is everything before
// its first "=", its value everything after it; nothing is trimmed and keys
// are compared exactly, case and blanks included.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files/data_directory.h"

struct ConfigEntry {
  std::string key;
  std::string value;
};

// The file under its exact name in the data directory.
std::filesystem::path ConfigFilePath(const files::DataDirectory& data);

// Splits an entry line at its first "="; a line without one has the empty
// key and the empty value.
ConfigEntry SplitConfigLine(std::string_view line);
bool IsConfigComment(std::string_view line);

// Every entry line in file order, comments left out; empty when there is no
// CONFIG.INI. For the settings where the last line of a key decides.
std::optional<std::vector<ConfigEntry>> ReadConfigEntries(const files::DataDirectory& data);

// The value of the first line whose key equals `key`; the empty text when the
// file or the key is missing. Reads the file afresh on every call, so a hand
// edit counts from the next read on.
std::string ReadConfigValue(const files::DataDirectory& data, std::string_view key);

// Appends each of the default blocks whose marker stands on no line of the
// file, all of them in one write and one flush; a missing file is made with
// all of them at once (the file and its folder flushed). False when the file
// could not be read or written, with the reason in `error`; none of the
// blocks is there then.
bool AppendMissingConfigBlocks(const files::DataDirectory& data, std::error_code* error = nullptr);
