// The names a day of the till and fenmar reads, writes, empties or removes:
// each file, each folder and each part of a path, below the data directory
// ("../" for the backup beside it). The planted-names day plants at each.
#pragma once

#include <string>
#include <vector>

namespace planted_day {

const std::vector<std::string>& TillNames();

}  // namespace planted_day
