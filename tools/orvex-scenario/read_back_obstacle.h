// Something at SALE.NEW's name just as the till reads the file back (a
// close's, a NO SALE's or a Cancel Sale's read-back, once the key's last
// lines are in): the file is moved out of the data directory and a folder,
// a link to it or a pipe stands in its place, for an instant (gone, the file
// back, when the till looks a second time) or until the scenario removes it.
#pragma once

#include <filesystem>

namespace scenario {

struct ReadBackObstacle {
  enum class Kind { kFolder, kLink, kPipe };
  Kind kind = Kind::kFolder;
  bool instant = true;
};

// Moves `sale_file` to `held` and puts the obstacle at its name. Throws
// std::filesystem::filesystem_error when it cannot.
void PlantReadBackObstacle(const ReadBackObstacle& obstacle, const std::filesystem::path& sale_file,
                           const std::filesystem::path& held);
// Takes the obstacle away and puts the file back.
void ClearReadBackObstacle(const std::filesystem::path& sale_file, const std::filesystem::path& held);

}  // namespace scenario
