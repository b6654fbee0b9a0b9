#include "app/button_table_repair.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/sale_recovery.h"
#include "app/till_activity_log.h"
#include "common/button_table.h"
#include "common/input_fields.h"
#include "common/quoted_field.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

using Lines = std::vector<std::string>;

// The layout of the first readable record: four values (old) or five.
bool IsOldLayout(const Lines& lines) {
  for (const std::string& line : lines) {
    if (IsReadableButtonLine(line)) return SplitInputFields(line).fields.size() == 4;
  }
  return false;
}

std::string DefaultLine(int number, bool old_layout) {
  const ButtonRecord record = DefaultButtonRecord(number);
  std::string line = std::to_string(number) + "," + QuotedField(record.caption) + "," +
                     std::to_string(record.enabled) + ",0";
  return old_layout ? line : line + "," + std::to_string(record.password_flag);
}

// The record number a readable line carries; nothing for a number outside 1..55.
std::optional<int> RecordNumberOf(const std::string& line) {
  const std::optional<ButtonRecord> record = ParseButtonRecordOfAnyLayout(line);
  return record ? ButtonRecordNumber(*record) : std::nullopt;
}

// Record n on line n, up to the highest record the file holds: each readable
// record by its number (the first line of a number), a default record where
// one is missing. Unreadable lines and lines without a record number are
// dropped, so junk never stands in for a record or moves one off its line.
Lines MendedLines(const Lines& lines) {
  const bool old_layout = IsOldLayout(lines);
  std::vector<std::optional<std::string>> by_number(kButtonRecordCount + 1);
  int highest = 0;
  for (const std::string& line : lines) {
    if (!IsReadableButtonLine(line)) continue;
    const std::optional<int> number = RecordNumberOf(line);
    if (!number || by_number[static_cast<std::size_t>(*number)]) continue;
    by_number[static_cast<std::size_t>(*number)] = line;
    highest = std::max(highest, *number);
  }
  Lines mended;
  for (int number = 1; number <= highest; ++number) {
    const std::optional<std::string>& line = by_number[static_cast<std::size_t>(number)];
    mended.push_back(line ? *line : DefaultLine(number, old_layout));
  }
  return mended;
}

bool AllReadable(const Lines& lines) {
  for (const std::string& line : lines) {
    if (!IsReadableButtonLine(line)) return false;
  }
  return true;
}

std::string JoinLines(const Lines& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  return content;
}

}  // namespace

ButtonTableRepair SetAsideDamagedButtonTable(Till& till) {
  ButtonTableRepair repair;
  const std::filesystem::path path = ButtonTablePath(till.data);
  if (files::OwnEntryAt(path) == files::OwnEntry::kNone) return repair;
  std::error_code error;
  const std::optional<std::string> content = files::ReadAll(path, &error);
  if (!content) {
    repair.problem = "BUTTONS.INF could not be read";
    if (const std::optional<std::string> cause = files::WhatStandsInTheWay("BUTTONS.INF", path, error)) {
      repair.problem += " (" + *cause + ")";
    }
    return repair;
  }
  const Lines lines = files::DecodeLines(*content);
  if (AllReadable(lines)) return repair;
  const std::filesystem::path copy = SetAsideName(path, SetAsideStamp(till.clock.Now()));
  if (!files::WriteFileAtomically(copy, *content)) {
    repair.problem = "BUTTONS.INF is damaged and could not be set aside";
    return repair;
  }
  repair.set_aside_as = copy;
  AppendStartLogLine(till, std::string(kDamagedButtonTableLogText) + copy.filename().string() + "  ");
  if (!files::WriteFileAtomically(path, JoinLines(MendedLines(lines)))) {
    repair.problem = "BUTTONS.INF is damaged and could not be mended";
  }
  return repair;
}
