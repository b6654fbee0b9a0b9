// Helpers for the tests of the till's databases: a fresh data directory,
// older file layouts, and a dump of everything a file holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/database_files.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

namespace database_test {

class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-tables-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    // A folder of its own inside the temporary one: the folders beside a
    // data directory (backup/, upgrade/, xq/) then belong to this test alone.
    root_ = std::filesystem::path(pattern) / "data";
    std::error_code error;
    if (!std::filesystem::create_directory(root_, error)) ADD_FAILURE() << "no data folder: " << error.message();
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_.parent_path(), ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  files::DataDirectory data() const { return files::DataDirectory(root_); }
  std::filesystem::path operator/(const std::string& name) const { return root_ / name; }

 private:
  std::filesystem::path root_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A table definition without some of its fields, and without indexes: the
// layout of an older file.
inline db::TableDef Without(db::TableDef table, const std::set<std::string>& dropped) {
  std::erase_if(table.fields, [&](const db::FieldDef& field) { return dropped.count(field.name) > 0; });
  table.indexes.clear();
  return table;
}

// Every table of the file with its fields, types and defaults, then every
// row, value by value: two dumps are equal when the files hold the same.
inline std::vector<std::string> Dump(db::Database& database) {
  std::vector<std::string> lines;
  for (const auto& table : database.TableNames()) {
    std::string layout = table + ":";
    for (const auto& field : database.Fields(table)) {
      layout += " " + field.name + "/" + std::to_string(static_cast<int>(field.type)) + "/" +
                std::to_string(field.size) + "=" + field.default_value.ToString();
    }
    lines.push_back(layout);
    auto rows = database.OpenRecordset(table);
    for (; !rows.Eof(); rows.MoveNext()) {
      std::string row = table + " #" + std::to_string(rows.Bookmark()) + ":";
      for (const auto& field : rows.Fields()) {
        const auto value = rows.Field(field.name);
        row += " " + (value.IsNull() ? std::string("Null") : value.ToString());
      }
      lines.push_back(row);
    }
  }
  return lines;
}

// Opened as the till opens it, which leaves its journal as it is.
inline std::vector<std::string> Dump(const std::filesystem::path& file) {
  db::Database database = db::Database::Open(file, TillDatabaseOptions());
  return Dump(database);
}

}  // namespace database_test
