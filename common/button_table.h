// BUTTONS.INF: the table of the sale screen's function keys and of the fixed
// words the system prints. Record n is line n; each holds five values:
// number, "caption", enabled, label, password flag. A label "0" means none.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/data_directory.h"

inline constexpr int kButtonRecordCount = 55;

struct ButtonRecord {
  std::string number;      // informative; readers go by position
  std::string caption;     // carried along, shown nowhere
  int enabled = 1;         // 0 switches the key off; any other value leaves it
  std::string label = "0"; // the shop's own text for the key or word
  int password_flag = 0;   // 1: the key asks for a supervisor password

  bool has_label() const { return label != "0"; }
  bool asks_password() const { return password_flag == 1; }
};

// The file under its exact name in the data directory.
std::filesystem::path ButtonTablePath(const files::DataDirectory& data);

// One line read as a record of exactly five values; nothing when the line
// holds another number of values. Number values are read as the whole
// number at their start (text without one is 0).
std::optional<ButtonRecord> ParseButtonRecord(std::string_view line);

// A record of either layout, for the upgrade: four values (the old layout,
// which has no password flag: 0) or more (values past the fifth dropped).
std::optional<ButtonRecord> ParseButtonRecordOfAnyLayout(std::string_view line);

// The record as a line of the file, without its line end: its number, the
// caption quoted, the enabled flag, the label (quoted, or 0 for none) and
// the password flag.
std::string ButtonRecordLine(const ButtonRecord& record);

// The record number a record carries, when it is a whole number 1..55.
std::optional<int> ButtonRecordNumber(const ButtonRecord& record);

// The records in file order, entry n-1 for line n; a line that is not a
// five-value record is left empty, so the key or word keeps its design.
// Nothing when the file is missing or unreadable.
using ButtonTable = std::vector<std::optional<ButtonRecord>>;
std::optional<ButtonTable> ReadButtonTable(const files::DataDirectory& data);

// Record `number` (1..55) read afresh from the file, for the readers that
// take one field when they need it (password flags, labels). Nothing when the
// file or the record is missing or damaged.
std::optional<ButtonRecord> ReadButtonRecord(const files::DataDirectory& data, int number);

// Whether the key of record `number` asks for a supervisor password, read
// afresh: its flag is 1, or the file is there but the record is missing or
// its flag cannot be read, since a damaged record must never unguard a key.
// No password only when the file is missing or the flag is another number.
bool ButtonRecordAsksPassword(const files::DataDirectory& data, int number);

// True when `line` reads as a record of either layout: well formed, four or
// more values, text without control characters, and the enabled and password
// flags (when there) empty or numbers.
bool IsReadableButtonLine(std::string_view line);

// The record as a new file holds it: installed captions for 1 to 19, the
// documented captions after them; enabled except STORAGE (55); label 0 and no
// password.
ButtonRecord DefaultButtonRecord(int number);
