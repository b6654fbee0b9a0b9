#include "tools/orvex-scenario/read_back_obstacle.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace scenario {

namespace fs = std::filesystem;

void PlantReadBackObstacle(const ReadBackObstacle& obstacle, const fs::path& sale_file, const fs::path& held) {
  fs::create_directories(held.parent_path());
  fs::rename(sale_file, held);
  switch (obstacle.kind) {
    case ReadBackObstacle::Kind::kFolder:
      fs::create_directory(sale_file);
      break;
    case ReadBackObstacle::Kind::kLink:
      fs::create_symlink(held, sale_file);
      break;
    case ReadBackObstacle::Kind::kPipe:
      // mkfifo reports failure through errno, which is wrapped in the same filesystem_error that
      // the std::filesystem calls throw.
      if (::mkfifo(sale_file.c_str(), 0600) != 0) {
        throw fs::filesystem_error("cannot make a pipe", sale_file, std::error_code(errno, std::generic_category()));
      }
      break;
  }
}

void ClearReadBackObstacle(const fs::path& sale_file, const fs::path& held) {
  fs::remove(sale_file);
  fs::rename(held, sale_file);
}

}  // namespace scenario
