// The shop the every-key tests run in, and its books as a start finds
// them: the figures of media row 1, each product, clerk 1 and each
// account, SALE.NEW and every other file the model speaks of.
#pragma once

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/fresh_databases.h"
#include "platform/files/text_file.h"
#include "tests/app/counter_program.h"
#include "tests/common/temp_data_dir.h"
#include "tests/every_key/key_effects.h"
#include "tests/tabs/sale_products.h"

namespace every_key {

using counter_test::Program;

inline void BuildShop(const common_test::TempDataDir& dir, const char* folder_at = nullptr) {
  CreateFreshDatabases(dir.data());
  Program program(dir.data());
  db::Database& veldo = program.till.veldo();
  veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer', Cash = 1000000 WHERE rowid = 1");
  sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
  sale_test::AddProduct(veldo, 102, "CHIPS", 12.5, 12.5, false, true, false);
  sale_test::AddProduct(veldo, 1005, "LARGE BURGER", 50, 45, true, true, false);
  // Each keeps its own stock, a unit a sale, in group 1 and sub group 101.
  veldo.Execute("UPDATE Products SET main_stk_item = PRODUCTID, ratio2 = 1, group_number = 1, groupb_num = 101");
  program.till.media().Execute("UPDATE Flags SET take_away_p2 = -1, TABS = -1");
  dir.Write("CONFIG.INI", "VOUCHER_TITLE=DEFAULT\r\n");
  if (folder_at) std::filesystem::create_directories(dir.data().root() / folder_at);
}

inline void Copy(const common_test::TempDataDir& from, const common_test::TempDataDir& to) {
  std::filesystem::copy(from.data().root(), to.data().root(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The figures and lines the model speaks of, as a start finds them.
struct Found {
  std::map<std::string, double> media;
  std::map<std::string, double> products;
  std::map<std::string, double> accounts;
  std::map<std::string, double> clerk;
  std::optional<std::vector<std::string>> sale_new;
  std::map<std::string, std::vector<std::string>> files;
};

inline std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(files::ReadAll(file).value_or(""));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The files the model speaks of: all but the logs, the databases and
// their marks, the settings, the lock of the running program, the
// printer's note of the last receipt it printed (a kill may cost a
// printout, never a booking), the till's own records of work owed (ASIDE)
// and empty files (a SALE.NEW a kill left
// between its making and its first line, a journal no line reached yet).
inline bool Modelled(const std::string& name, const std::filesystem::directory_entry& entry) {
  if (name.starts_with("log/") || name.find(".mdb") != std::string::npos || name == "DBCLOSED.DAT") return false;
  if (name == "CONFIG.INI" || name == "BUTTONS.INF" || name == "SALE.NEW" || name == "SALE.LVL") return false;
  if (name == "orvex.lock" || name == "reports/curr_rcpt.txt") return false;
  if (entry.file_size() == 0 || name.starts_with("ASIDE/")) return false;
  return true;
}

// "SALE.NEW.<8 digits>-<6 digits>", the name a start sets a sale aside as.
inline bool IsSetAsideSaleName(const std::string& name) {
  static constexpr std::string_view kStem = "SALE.NEW.";
  if (name.size() != kStem.size() + 15 || !name.starts_with(kStem)) return false;
  for (std::size_t at = kStem.size(); at < name.size(); ++at) {
    const bool dash = at == kStem.size() + 8;
    if (dash ? name[at] != '-' : !std::isdigit(static_cast<unsigned char>(name[at]))) return false;
  }
  return true;
}

// Names as one file each, whatever their letters' case; a sale the start
// set aside under its time stamp as "sale.new.aside".
inline std::string ModelName(const std::string& name) {
  if (IsSetAsideSaleName(name)) return "sale.new.aside";
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

inline Found FindBooks(Program& program, const std::filesystem::path& root) {
  Found found;
  db::Recordset media = program.till.media().OpenRecordset("media");
  for (const std::string& figure : every_key::kMediaFigures) found.media[figure] = media.Field(figure).ToDouble();
  db::Recordset products = program.till.veldo().OpenRecordset("Products");
  for (; !products.Eof(); products.MoveNext()) {
    const std::string id = products.Field("PRODUCTID").ToString();
    for (const std::string& figure : every_key::kProductFigures) {
      found.products[id + " " + figure] = products.Field(figure).ToDouble();
    }
  }
  for (db::Recordset clerk = program.till.media().OpenRecordset("clerk"); !clerk.Eof(); clerk.MoveNext()) {
    if (clerk.Field("clerknum").ToLong() != 1) continue;
    for (const std::string& figure : every_key::kClerkFigures) found.clerk[figure] = clerk.Field(figure).ToDouble();
  }
  db::Recordset accounts = program.till.media().OpenRecordset("Tabs");
  for (int account = 1; !accounts.Eof(); accounts.MoveNext(), ++account) {
    for (const std::string& figure : every_key::kAccountFigures) {
      found.accounts[std::to_string(account) + " " + figure] = accounts.Field(figure).ToDouble();
    }
  }
  if (std::filesystem::exists(root / "SALE.NEW")) found.sale_new = LinesOf(root / "SALE.NEW");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().lexically_relative(root).generic_string();
    if (Modelled(name, entry)) found.files[ModelName(name)] = LinesOf(entry.path());
  }
  return found;
}

}  // namespace every_key
