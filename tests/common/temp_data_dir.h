// A fresh data directory per test, removed afterwards, with helpers to put
// files into it and read them back byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/files/data_directory.h"

namespace common_test {

class TempDataDir {
 public:
  TempDataDir() : data_(MakeFolder()) {}
  ~TempDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(data_.root().parent_path(), ignored);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const files::DataDirectory& data() const { return data_; }
  std::filesystem::path path(std::string_view name) const { return data_.root() / name; }

  void Write(std::string_view name, std::string_view bytes) const {
    std::filesystem::create_directories(path(name).parent_path());
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
  }

  std::string Read(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool Exists(std::string_view name) const { return std::filesystem::exists(path(name)); }

 private:
  // The data directory is a folder of its own inside the temporary one, so
  // the folders beside it (backup/, upgrade/, xq/) belong to this test alone.
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-common-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    const std::filesystem::path data = std::filesystem::path(pattern) / "data";
    std::error_code error;
    if (!std::filesystem::create_directory(data, error)) ADD_FAILURE() << "no data folder: " << error.message();
    return data;
  }

  files::DataDirectory data_;
};

// Lines joined with CR LF after each, as the system writes its files.
inline std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace common_test
