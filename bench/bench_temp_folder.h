// A temporary folder for one benchmark, removed afterwards. ORVEX_BENCH_DIR
// moves it (e.g. to /dev/shm, to see a figure without the disk's flushes).
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/data_directory.h"

class BenchTempFolder {
 public:
  BenchTempFolder() {
    const char* base = std::getenv("ORVEX_BENCH_DIR");
    const std::filesystem::path parent = base != nullptr ? base : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "orvex-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~BenchTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchTempFolder(const BenchTempFolder&) = delete;
  BenchTempFolder& operator=(const BenchTempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  files::DataDirectory data() const { return files::DataDirectory(path_); }

 private:
  std::filesystem::path path_;
};
