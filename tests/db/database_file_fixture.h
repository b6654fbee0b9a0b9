// Whole database files for the tests of checks, compaction and copies: a
// file of notes with an index, rows deleted from it, a page damaged, and
// what every row holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace db_file_test {

// Runs `sql` on `file` (made when missing); every row of its last statement
// as "value value ...".
inline std::vector<std::string> RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* database = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK) << file;
  std::vector<std::string> rows;
  const char* rest = sql.c_str();
  while (rest != nullptr && *rest != '\0') {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(database, rest, -1, &statement, &rest);
    EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(database);
    if (statement == nullptr) break;
    rows.clear();
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row += (column > 0 ? " " : "") + std::string(text != nullptr ? text : "NULL");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(database);
  return rows;
}

// A database of `rows` notes of some 400 bytes each, indexed by their text.
inline void MakeNotesDatabase(const std::filesystem::path& file, int rows) {
  RunSql(file,
         "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
         "CREATE INDEX notes_body ON notes(body);"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             std::to_string(rows) +
             ") INSERT INTO notes(body) SELECT printf('note %05d ', i) || hex(zeroblob(200)) FROM n;");
}

// Deletes every note but each tenth: the file keeps its size until compacted.
inline void DeleteMostNotes(const std::filesystem::path& file) { RunSql(file, "DELETE FROM notes WHERE id % 10 <> 0"); }

// Every note's id and text, in id order.
inline std::vector<std::string> NotesOf(const std::filesystem::path& file) {
  return RunSql(file, "SELECT id, body FROM notes ORDER BY id");
}

inline std::string BytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites the middle of the file's last page, a leaf of the notes or
// their index, with bytes no page holds: the header stays readable, the
// integrity check finds the damage.
inline void DamageLastPage(const std::filesystem::path& file) {
  const auto size = std::filesystem::file_size(file);
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(size - 4096 + 8));
  const std::string garbage(2000, '\xA5');
  out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  ASSERT_TRUE(out.good());
}

// Overwrites a leaf page of the notes table in the middle of the file: the
// notes on it cannot be read, those before and after it can, and the index
// still counts them all.
inline void DamageNotesLeafInTheMiddle(const std::filesystem::path& file) {
  const std::vector<std::string> leaves =
      RunSql(file, "SELECT pageno FROM dbstat WHERE name = 'notes' AND pagetype = 'leaf' ORDER BY pageno");
  ASSERT_GT(leaves.size(), 4u);
  const long page = std::stol(leaves[leaves.size() / 2]);
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>((page - 1) * 4096));
  const std::string garbage(4096, '\xA5');
  out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  ASSERT_TRUE(out.good());
}

}  // namespace db_file_test
