// Names planted where the till keeps its files by someone who writes the
// share: a link to a file or to a folder outside the data directory, or a
// pipe. The outside world records every byte it holds, so a test shows that
// nothing there changed. A pipe nobody writes would hold a program that
// waits on it for good: the test harness's time limit catches that.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace common_test {

enum class Plant { kFileLink, kFolderLink, kFifo };

inline const char* PlantName(Plant plant) {
  switch (plant) {
    case Plant::kFileLink: return "a link to a file outside";
    case Plant::kFolderLink: return "a link to a folder outside";
    case Plant::kFifo: return "a pipe";
  }
  return "";
}

class OutsideWorld {
 public:
  // The world is the folder `folder` (made here), beside the data directory.
  explicit OutsideWorld(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_ / "kept");
    Write(file(), "outside bytes\r\n");
    Write(this->folder() / "TAB1.NEW", "outside tab\r\n");
    Write(this->folder() / "media.mdb", "outside database");
    before_ = Snapshot();
  }

  std::filesystem::path file() const { return folder_ / "secret.txt"; }
  std::filesystem::path folder() const { return folder_ / "kept"; }

  // Puts `plant` at `at`, in place of anything there, its folders made.
  void PlantAt(const std::filesystem::path& at, Plant plant) const {
    std::error_code ignored;
    std::filesystem::remove_all(at, ignored);
    std::filesystem::create_directories(at.parent_path());
    switch (plant) {
      case Plant::kFileLink: std::filesystem::create_symlink(file(), at); break;
      case Plant::kFolderLink: std::filesystem::create_directory_symlink(folder(), at); break;
      case Plant::kFifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0) << at; break;
    }
  }

  // Every file outside with its bytes, every folder with none, no link followed.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
      const std::string name = entry.path().lexically_relative(folder_).string();
      if (entry.is_symlink()) {
        found[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
      } else if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        found[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      } else {
        found[name] = "folder";
      }
    }
    return found;
  }

  // Whether every byte outside is as it was.
  bool Unchanged() const { return Snapshot() == before_; }

 private:
  static void Write(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path folder_;
  std::map<std::string, std::string> before_;
};

}  // namespace common_test
