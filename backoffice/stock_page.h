// The page the three stock reports print: the head with the zero-stock
// question, a heading per group, one block per item with its stock and stock
// value, and the total cost of stock with the footer. The reports differ only
// in which products they visit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/till.h"
#include "platform/basic/currency.h"
#include "platform/forms/form.h"
#include "reports/report_page.h"

// The fields of one Products row the stock reports read.
struct StockItem {
  double product_id = 0;
  std::string name;
  std::optional<std::string> group;  // nothing when Null: it matches no group
  bool stock_item = false;           // the field is not False
  double main_stock_item = 0;
  float soh = 0;
  std::int16_t ratio2 = 0;
  basic::Currency cost;
  bool report_breakdown = false;
  std::array<std::int16_t, 5> units{};
  std::array<std::string, 5> unit_names;
};

// Every Products row, in table order.
std::vector<StockItem> ReadStockItems(db::Database& veldo);
// The names of the first 100 rows of Group, in table order; nothing for a
// Null name.
std::vector<std::optional<std::string>> ReadStockGroupNames(db::Database& veldo);

// Whole unit levels of a stock, largest level first; a rest below the
// smallest level is not counted. Counts are wide, so no stock overflows them.
std::array<std::int64_t, 5> UnitBreakdown(float soh, const std::array<std::int16_t, 5>& units);

class StockPage {
 public:
  explicit StockPage(Till& till) : till_(&till), page_(till) {}

  // Asks whether items without stock are listed, then prints the head.
  void StartStockReport(forms::Form& form);
  // Whether the item is listed on this run: it keeps stock, and has some
  // unless zero stock was asked for.
  bool Lists(const StockItem& item) const;
  void PrintStockGroupHeading(const std::string& name);
  // Prints the item when it holds its own stock, and adds a stock value
  // above 0 to the total.
  void PrintStockItem(const StockItem& item);
  // The total block and the footer; ends the document.
  void FinishStockReport(forms::Form& form);

 private:
  void PrintQuantityLines(const StockItem& item);
  void PrintLevelLines(const StockItem& item);
  std::optional<basic::Currency> StockValue(const StockItem& item) const;
  std::string ClerkName() const;

  Till* till_;
  ReportPage page_;
  bool leave_out_zero_stock_ = false;
  int quantity_x_ = 0;
  basic::Currency total_;
};
