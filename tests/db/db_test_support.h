// A fresh folder per test and a small products-like table to work on.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/db/database.h"
#include "platform/db/db_error.h"

namespace db_test {

class TempFolder {
 public:
  // mkdtemp replaces the trailing XXXXXX in place, so the string's buffer ends up holding the
  // created folder's name. If it fails, the test is marked failed and the unchanged pattern is
  // kept as the path.
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-db-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overload keeps the destructor from throwing, and any error from the removal
    // is dropped.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is deleted because two copies would each remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Lets a test write folder / "name" to get a path inside the folder.
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // trunc discards any earlier contents, and binary mode writes the bytes exactly as given.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A cut-down Products table with one field of every Jet type.
// How the running till opens its files: locked, with a write-ahead log.
inline db::OpenOptions TillOptions() {
  db::OpenOptions options;
  options.exclusive_lock = true;
  options.journal = db::JournalMode::Wal;
  return options;
}

inline db::TableDef ItemsTable() {
  using db::JetType;
  using basic::Variant;
  // Ten fields. ProductName has a size of 30, which the length tests rely on. sold_on and note
  // default to Null, and every other field defaults to a zero, empty or false value of its own
  // type.
  return db::TableDef{
      "Items",
      {
          {"PRODUCTID", JetType::Double, 0, Variant(0.0)},
          {"ProductName", JetType::Text, 30, Variant("")},
          {"price1", JetType::Currency, 0, Variant(basic::Currency())},
          {"VAT", JetType::YesNo, 0, Variant(false)},
          {"kp", JetType::Integer, 0, Variant(std::int16_t{0})},
          {"prep1", JetType::Byte, 0, Variant(std::uint8_t{0})},
          {"supplier_id", JetType::Long, 0, Variant(std::int32_t{0})},
          {"soh", JetType::Single, 0, Variant(0.0f)},
          {"sold_on", JetType::Date, 0, basic::Variant::Null()},
          {"note", JetType::Memo, 0, basic::Variant::Null()},
      },
      {
          {"idx_items_productid", "PRODUCTID", true, false, ""},
          {"idx_items_productname", "ProductName", false, true, ""},
      },
  };
}

inline db::Database NewItemsDatabase(const std::filesystem::path& file) {
  // The Items table exists before the database is returned, so callers start from an empty table.
  db::Database database = db::Database::Create(file);
  database.CreateTable(ItemsTable());
  return database;
}

inline void AddItem(db::Recordset& items, double id, const std::string& name) {
  // Only PRODUCTID and ProductName are set, so every other field of the new row takes its default.
  items.AddNew();
  items.SetField("PRODUCTID", id);
  items.SetField("ProductName", name);
  items.Update();
}

// The DbError code the action raises, 0 when it raises none.
inline int ErrorCodeOf(const std::function<void()>& action) {
  // Only DbError is caught; any other exception passes on to the test.
  try {
    action();
  } catch (const db::DbError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace db_test
