// Writes a small database file in the Jet 4 format (Access 2000 to 2003), so
// the tests have an Access file to read without a Windows machine: its
// catalogue (MSysObjects) and the given tables with their rows, no indexes.
// Values are given as text and converted by their column's type.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jet {

enum class ColumnType { kYesNo, kByte, kInteger, kLong, kCurrency, kDouble, kText };

struct Column {
  std::string name;
  ColumnType type = ColumnType::kText;
  int text_length = 50;  // characters, for text columns
};

// A row's values in column order; nothing is Null. Yes/No takes "True" or
// "False" (also -1/0), numbers and amounts their decimal text ("12.50").
using Row = std::vector<std::optional<std::string>>;

struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<Row> rows;
};

// Throws std::invalid_argument for a value its column cannot take and
// std::runtime_error when the file cannot be written.
void WriteJetFile(const std::filesystem::path& file, const std::vector<Table>& tables);

// "yesno", "byte", "integer", "long", "currency", "double", "text" (any case).
std::optional<ColumnType> ColumnTypeNamed(std::string name);

}  // namespace jet
