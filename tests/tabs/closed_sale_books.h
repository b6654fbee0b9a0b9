// What the close of a sale leaves behind, as text to compare: every row of
// both databases (the postings per product and level, the group totals, the
// media and clerk totals, the accounts) and every file of the data
// directory (the journal, SALE.OLD, the receipt copies, the paid-out file,
// the accounts' files), less what a caller names as not the sale's.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/basic/number_text.h"
#include "platform/db/database.h"

namespace sale_test {

// Every field of every row of every table of `database`'s own file, in table order, a line each; a field
// named "table.field" in `left_out` is not written.
inline std::string DatabaseText(db::Database& database, const std::set<std::string>& left_out) {
  std::ostringstream out;
  for (const std::string& table : database.TableNames()) {
    std::vector<std::string> names;
    for (const db::FieldInfo& field : database.Fields(table)) names.push_back(field.name);
    // A table read in one pass, not a query per row and a look-up per field.
    int row = 0;
    database.ForEachRow(table, names, [&](db::FieldRow values) {
      ++row;
      for (std::size_t n = 0; n < names.size(); ++n) {
        if (left_out.count(table + "." + names[n]) != 0) continue;
        out << table << " " << row << " " << names[n] << "=" << values[n].ToString() << "\n";
      }
    });
  }
  return out.str();
}

// Both databases `till` holds (veldo.mdb, and media.mdb attached to it),
// each copied as it stands and read through a connection of its own: the
// till's connection lists only veldo.mdb's tables.
inline std::string DatabasesText(db::Database& till, const std::set<std::string>& left_out) {
  std::string folder = (std::filesystem::temp_directory_path() / "orvex-books-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return "no folder for the copies";
  std::string text;
  for (const char* schema : {"main", "media"}) {
    const std::filesystem::path copy = std::filesystem::path(folder) / (std::string(schema) + ".mdb");
    till.BackupInto(schema, copy);
    db::Database database = db::Database::Open(copy);
    text += std::string("=== ") + schema + "\n" + DatabaseText(database, left_out);
  }
  std::filesystem::remove_all(folder);
  return text;
}

// The fields that keep a product's sales apart by price level.
inline const std::vector<std::string> kLevelFields = {"Products.qty_sold_P1", "Products.qty_sold_P2",
                                                      "Products.sales_today", "Products.sales_today_p2"};

// Each product's quantity and amount sold at its price levels together.
inline std::string ProductSalesAtAnyLevel(db::Database& veldo) {
  std::ostringstream out;
  db::Recordset products = veldo.OpenRecordset("Products");
  for (; !products.Eof(); products.MoveNext()) {
    const double quantity = products.Field("qty_sold_P1").ToDouble() + products.Field("qty_sold_P2").ToDouble();
    const basic::Currency amount =
        products.Field("sales_today").ToCurrency() + products.Field("sales_today_p2").ToCurrency();
    out << "product " << products.Field("PRODUCTID").ToString() << " sold " << quantity << " for "
        << basic::CStr(amount) << "\n";
  }
  return out.str();
}

// Every regular file under `root` but the databases, by its path, with its
// bytes; a path starting with one of `left_out` is not written.
inline std::string FilesText(const std::filesystem::path& root, const std::vector<std::string>& left_out) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().lexically_relative(root).generic_string();
    if (name.find(".mdb") != std::string::npos) continue;
    const bool skipped = std::any_of(left_out.begin(), left_out.end(),
                                     [&name](const std::string& prefix) { return name.starts_with(prefix); });
    if (!skipped) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::ostringstream out;
  for (const std::string& name : names) {
    std::ifstream in(root / name, std::ios::binary);
    out << "--- " << name << "\n" << std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out.str();
}

}  // namespace sale_test
