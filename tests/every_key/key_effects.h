// What the books must show after each key of the counter done once, and
// before it, stated from the keys' rules alone (never read from a run of
// the till): the takings and counts of media row 1 that the Z reports,
// each product's sales and stock, the lines of SALE.NEW, of the day journal
// and of every other file the key writes. A line is a pattern of the
// SaleRecord line text (code, description, quantity, amount, clerk,
// kitchen printer, flag); a figure is a change from the shop as it was
// built.
#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace every_key {

// The totals of media row 1 the model speaks of: every one stays as it was
// unless a key's rule changes it.
inline const std::vector<std::string> kMediaFigures = {
    "receipt_number", "Cash",       "credit_card", "EFT",         "other_media",   "media_1",      "voidcount",
    "voidtotal",      "refundcount", "refundtotal", "POcount",     "POtotal",       "NoSaleCount",  "cid",
    "rounding",       "account",     "tab_payment", "discount_total", "vat_total",  "tip",
    "disctot_plu",    "rounding_plu", "disc_vat",   "disc_nvat",   "storage_num"};

// Each product's figures: sold at level 1 and 2 (quantity, amount), at an
// overridden price, and its stock on hand.
inline const std::vector<std::string> kProductFigures = {"qty_sold_P1", "qty_sold_P2",  "sales_today",
                                                         "sales_today_p2", "price_or_qty", "price_or", "soh"};

// The logged-on clerk's takings and tips.
inline const std::vector<std::string> kClerkFigures = {"clerk_total", "tip"};

// Each account's figures: its balance, open, its bill printed.
inline const std::vector<std::string> kAccountFigures = {"Tab_Total", "active", "bill_prnt"};

// A number as the sale files write it: the shortest plain decimal, no
// leading zero before the point (.5, -.75), four places at most.
inline std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string number = text;
  while (number.back() == '0') number.pop_back();
  if (number.back() == '.') number.pop_back();
  if (number == "-0") number = "0";
  if (number.starts_with("0.")) number.erase(0, 1);
  if (number.starts_with("-0.")) number.erase(1, 1);
  return number;
}

// A regular-expression piece that matches `text` literally.
inline std::string Literal(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

// A SaleRecord line: code and description as patterns, the numbers as the
// files write them (a pattern where the rule leaves the figure to a
// rounding the model does not restate, as the running VAT).
inline std::string Line(const std::string& code, const std::string& description, const std::string& quantity,
                        const std::string& amount, const std::string& clerk = "1", const std::string& printer = "0",
                        const std::string& flag = "0") {
  return "\"" + code + "\",\"" + description + "\"," + quantity + "," + amount + "," + clerk + "," + printer + "," +
         flag;
}
inline const std::string kAnyAmount = "-?[0-9]*\\.?[0-9]+";

// The books as the model has them.
struct Books {
  std::map<std::string, double> media;                     // change of each figure from the shop as built
  std::map<std::string, double> products;                  // "<id> <field>" -> change
  std::map<std::string, double> accounts;                  // "<account> <field>" -> change
  std::map<std::string, double> clerk;                     // clerk 1's figures -> change
  std::optional<std::vector<std::string>> sale_new;        // its lines; none: no SALE.NEW
  // Every other file but the logs, by its name in small letters: its lines.
  // A sale a start set aside goes under "sale.new.aside".
  std::map<std::string, std::vector<std::string>> files;

  void Add(const std::string& figure, double change) {
    (figure == "clerk_total" ? clerk[figure] : media[figure]) += change;
  }
  void Tip(double tip) {
    media["tip"] += tip;
    clerk["tip"] += tip;
    clerk["clerk_total"] -= tip;
  }
  void Sold(int product, const std::string& figure, double change) {
    products[std::to_string(product) + " " + figure] += change;
  }
  void Account(int account, const std::string& figure, double change) {
    accounts[std::to_string(account) + " " + figure] += change;
  }
  std::vector<std::string>& Open() {
    if (!sale_new) sale_new.emplace();
    return *sale_new;
  }
  void Append(const std::string& file, const std::vector<std::string>& lines) {
    std::vector<std::string>& held = files[file];
    held.insert(held.end(), lines.begin(), lines.end());
  }
};

}  // namespace every_key
