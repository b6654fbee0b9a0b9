// A BUTTONS.INF with lines that cannot be read as records (random bytes, a
// file garbled by a crash) is mended before the upgrade reads it, and never
// without a trace: a copy of the file as found is kept beside it and the
// activity log says so.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/till.h"

struct ButtonTableRepair {
  std::optional<std::filesystem::path> set_aside_as;  // the copy, when one was made
  std::string problem;  // why the file could not be mended; empty when nothing went wrong
};

// The log line, before the copy's name and the time.
inline constexpr std::string_view kDamagedButtonTableLogText = "BUTTONS.INF damaged, set aside as ";

// When BUTTONS.INF holds a line that is no readable record: the file as found
// is copied to BUTTONS.INF.<yyyymmdd-hhmmss> (SetAsideName), the copy is
// logged, and the file is written again with each readable record on the
// line of its number and a default record (in the file's layout) where one
// is missing; unreadable lines and lines without a record number are
// dropped, so the readable records keep their labels and password flags on
// their own keys. A sound or missing file is left alone.
ButtonTableRepair SetAsideDamagedButtonTable(Till& till);
