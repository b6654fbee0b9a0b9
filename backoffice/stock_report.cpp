#include "backoffice/stock_report.h"

#include <algorithm>
#include <cmath>

#include "backoffice/stock_page.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

namespace {

// PLU numbers have at most 14 digits; beyond that a double no longer holds
// every whole number, and no product carries such a number.
constexpr double kLargestPlu = 99999999999999.0;

// Lists the items of one group on the page, its heading before the first.
void PrintGroup(StockPage& page, const std::optional<std::string>& name, const std::vector<StockItem>& items) {
  if (!name) return;
  bool heading_printed = false;
  for (const StockItem& item : items) {
    if (!page.Lists(item) || item.group != name) continue;
    if (!heading_printed) {
      page.PrintStockGroupHeading(*name);
      heading_printed = true;
    }
    page.PrintStockItem(item);
  }
}

// The products of whole numbers from `first` to `last`, by number: the row
// a look-up of each number would find (the first in table order).
std::vector<StockItem> ItemsInPluRange(std::vector<StockItem> items, double first, double last) {
  std::erase_if(items, [&](const StockItem& item) {
    return item.product_id < first || item.product_id > last || item.product_id != std::floor(item.product_id);
  });
  std::stable_sort(items.begin(), items.end(),
                   [](const StockItem& a, const StockItem& b) { return a.product_id < b.product_id; });
  items.erase(std::unique(items.begin(), items.end(),
                          [](const StockItem& a, const StockItem& b) { return a.product_id == b.product_id; }),
              items.end());
  return items;
}

}  // namespace

Stock_report::Stock_report(forms::Application& app, Till& till) : Form(app, "Stock_report"), till_(&till) {
  SetDesignValues();
  Option1.Click = [this] { Option1_Click(); };
  Option2.Click = [this] { Option2_Click(); };
  Option3.Click = [this] { Option3_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command1.Click = [this] { Command1_Click(); };
}

void Stock_report::ShowRangeFields(bool groups, bool plus) {
  for (forms::Control* field : {static_cast<forms::Control*>(&Label4), static_cast<forms::Control*>(&Text1),
                                static_cast<forms::Control*>(&Label5), static_cast<forms::Control*>(&Text2)}) {
    field->SetVisible(groups);
  }
  for (forms::Control* field : {static_cast<forms::Control*>(&Label6), static_cast<forms::Control*>(&Text3),
                                static_cast<forms::Control*>(&Label7), static_cast<forms::Control*>(&Text4)}) {
    field->SetVisible(plus);
  }
}

void Stock_report::Command2_Click() {
  if (Option1.Value()) PrintFullStockReport();
  if (Option2.Value()) PrintGroupStockReport();
  if (Option3.Value()) PrintPluRangeStockReport();
}

void Stock_report::PrintFullStockReport() {
  StockPage page(*till_);
  page.StartStockReport(*this);
  const std::vector<std::optional<std::string>> groups = ReadStockGroupNames(till_->veldo());
  const std::vector<StockItem> items = ReadStockItems(till_->veldo());
  for (const std::optional<std::string>& name : groups) PrintGroup(page, name, items);
  page.FinishStockReport(*this);
}

// Group g stands at position g - 1 of the group names. Bounds that round to
// a position outside the hundred groups are refused with the range message.
void Stock_report::PrintGroupStockReport() {
  const double from = basic::Val(Text1.Text());
  const double to = basic::Val(Text2.Text());
  const double first = basic::Round(from - 1);
  const double last = basic::Round(to - 1);
  if (!(from > 0 && from < 101 && to < 101) || first < 0 || last > 99) {
    MsgBox("Incorrect values entered in group fields");
    Text1.SetText("1");
    Text2.SetText("100");
    return;
  }
  if (to < from) {
    MsgBox("First field must be smaller that the second field");
    return;
  }
  StockPage page(*till_);
  page.StartStockReport(*this);
  const std::vector<std::optional<std::string>> groups = ReadStockGroupNames(till_->veldo());
  const std::vector<StockItem> items = ReadStockItems(till_->veldo());
  for (auto position = static_cast<std::size_t>(first); position <= static_cast<std::size_t>(last); ++position) {
    if (position < groups.size()) PrintGroup(page, groups[position], items);
  }
  page.FinishStockReport(*this);
}

// One ordered pass over the products in the range, so a wide range costs
// no more than a narrow one.
void Stock_report::PrintPluRangeStockReport() {
  const double from = basic::Val(Text3.Text());
  const double to = basic::Val(Text4.Text());
  if (to < from) {
    MsgBox("First field must be smaller that the second field");
    return;
  }
  if (std::fabs(from) > kLargestPlu || std::fabs(to) > kLargestPlu) {
    MsgBox("PLU numbers have at most 14 digits");
    return;
  }
  StockPage page(*till_);
  page.StartStockReport(*this);
  for (const StockItem& item : ItemsInPluRange(ReadStockItems(till_->veldo()), basic::Round(from), basic::Round(to))) {
    if (page.Lists(item)) page.PrintStockItem(item);
  }
  page.FinishStockReport(*this);
}

void ShowStockReport(forms::Application& app, Till& till) {
  Stock_report report(app, till);
  report.Show(forms::vbModal);
}
