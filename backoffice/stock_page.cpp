/*
 * Reads the Products and Group tables into StockItem values and prints them on a ReportPage.
 * StartStockReport must run first: it sets the zero-stock choice that Lists uses and the quantity
 * column that the print methods use. FinishStockReport runs last and ends the document. total_
 * collects each positive stock value printed in between. Damaged fields read as 0 or empty instead
 * of stopping the read.
 */
#include "backoffice/stock_page.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>

#include "app/clerk_passwords.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/utf8.h"
#include "platform/forms/dialog_constants.h"
#include "printing/printer_not_chosen.h"

namespace {

constexpr int kGroupRows = 100;

// ItemOf reads by index in this order: 0 to 8 the single fields, 9 to 13 unit1 to unit5, 14 to 18
// rep_descp1 to rep_descp5.
const std::vector<std::string> kItemFields = {
    "PRODUCTID", "ProductName", "group", "stock_item", "main_stk_item", "soh", "ratio2", "cost",
    "report_breakdown", "unit1", "unit2", "unit3", "unit4", "unit5",
    "rep_descp1", "rep_descp2", "rep_descp3", "rep_descp4", "rep_descp5"};

std::string TextOf(const basic::Variant& value) { return value.IsNull() ? std::string() : value.ToString(); }

// A damaged number reads 0 rather than stopping the report.
double NumberOf(const basic::Variant& value) {
  try {
    return value.ToDouble();
  } catch (const std::exception&) {
    return 0;
  }
}

std::int16_t WholeOf(const basic::Variant& value) {
  const double number = NumberOf(value);
  // A value beyond ±32767 reads 0 instead of wrapping; a half rounds away from zero, so 2.5 gives
  // 3.
  return std::fabs(number) <= 32767 ? static_cast<std::int16_t>(std::lround(number)) : std::int16_t{0};
}

StockItem ItemOf(db::FieldRow row) {
  StockItem item;
  item.product_id = NumberOf(row[0]);
  item.name = TextOf(row[1]);
  if (!row[2].IsNull()) item.group = row[2].ToString();
  // A Null or empty field reads "" and so counts as a stock item; only the exact text "False"
  // excludes it.
  item.stock_item = TextOf(row[3]) != "False";
  item.main_stock_item = NumberOf(row[4]);
  item.soh = static_cast<float>(NumberOf(row[5]));
  item.ratio2 = WholeOf(row[6]);
  try {
    item.cost = row[7].ToCurrency();
  } catch (const std::exception&) {
    item.cost = basic::Currency();
  }
  // Unlike stock_item, a breakdown is wanted only for the exact text "True".
  item.report_breakdown = TextOf(row[8]) == "True";
  for (std::size_t k = 0; k < 5; ++k) {
    item.units[k] = WholeOf(row[9 + k]);
    item.unit_names[k] = TextOf(row[14 + k]);
  }
  return item;
}

}  // namespace

std::vector<StockItem> ReadStockItems(db::Database& veldo) {
  std::vector<StockItem> items;
  for (const db::FieldRow row : veldo.ReadFields("Products", kItemFields)) items.push_back(ItemOf(row));
  return items;
}

std::vector<std::optional<std::string>> ReadStockGroupNames(db::Database& veldo) {
  std::vector<std::optional<std::string>> names;
  for (const db::FieldRow row : veldo.ReadFields("Group", {"group_name"})) {
    // Stops at 100 rows, so the positions run 0 to 99.
    if (names.size() == kGroupRows) break;
    names.push_back(row[0].IsNull() ? std::nullopt : std::optional<std::string>(row[0].ToString()));
  }
  return names;
}

std::array<std::int64_t, 5> UnitBreakdown(float soh, const std::array<std::int16_t, 5>& units) {
  std::array<std::int64_t, 5> counts{};
  float rest = soh;
  for (int k = 4; k >= 0; --k) {
    const float unit = units[static_cast<std::size_t>(k)];
    // A level of 0 or below is skipped. Example: soh 130 with units {1, 6, 24, 0, 0} gives 5 of 24
    // (rest 10), then 1 of 6 (rest 4), then 4 of 1, so counts are {4, 1, 5, 0, 0}. A negative
    // stock is counted on its magnitude, and the sign is left to the caller.
    if (unit > 0 && std::fabs(rest) >= unit) {
      const float count = std::floor(std::fabs(rest) / unit);
      counts[static_cast<std::size_t>(k)] = static_cast<std::int64_t>(count);
      rest = std::fabs(rest) - count * unit;
    }
  }
  return counts;
}

void StockPage::StartStockReport(forms::Form& form) {
  const int answer = form.MsgBox("Do you want to print zero stock items ?",
                                 forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, "Confirm");
  // No, the default button, leaves zero-stock items out of this run.
  leave_out_zero_stock_ = answer == forms::vbNo;
  // Every quantity of the run is printed at this one x, chosen by the printer mode.
  quantity_x_ = page_.Pick(3000, 2200, 4500);
  page_.PrintLogoHeader(ReportPage::kReportHeader);
  page_.SetBodyFont();
  page_.Print(ReportPage::Blanks(page_.Pick(31, 15, 16)) + "STOCK REPORT" + ReportPage::Blanks(page_.Pick(4, 4, 6)));
}

bool StockPage::Lists(const StockItem& item) const {
  return item.stock_item && !(item.soh == 0 && leave_out_zero_stock_);
}

void StockPage::PrintStockGroupHeading(const std::string& name) {
  page_.Print(ReportPage::Blanks(38));
  if (page_.mode() == PrinterMode::generic_text) {
    page_.Print(std::string(41, '*'));
    page_.PrintAt(2500, name);
    return;
  }
  const bool narrow = page_.mode() == PrinterMode::narrow_58mm;
  page_.Print(std::string(narrow ? 57 : 62, '*'));
  page_.SetFont(9, true);
  page_.PrintAt(narrow ? 900 : 1400, name);
  page_.SetFont(narrow ? 7 : 8, false);
}

void StockPage::PrintStockItem(const StockItem& item) {
  // A product whose main_stock_item names another product prints nothing here and adds nothing to
  // the total.
  if (item.main_stock_item != item.product_id) return;
  page_.Print(ReportPage::Blanks(40));
  page_.PrintAt(0, basic::PrintedNumber(item.product_id));
  page_.PrintStayAt(0, page_.paper_58mm() ? basic::LeftChars(item.name, 20) : item.name);
  PrintQuantityLines(item);
  if (item.report_breakdown && item.soh != 0) {
    page_.Print();
    PrintLevelLines(item);
  }
  const std::optional<basic::Currency> value = StockValue(item);
  // A stock too large to value prints 0.00.
  page_.PrintAt(0, "Stock Value.......R" + basic::Format(value.value_or(basic::Currency()), "##0.00"));
  // Negative values are printed but never lower the total.
  if (value && *value > basic::Currency()) total_ += *value;
  page_.Print(std::string(page_.Pick<std::size_t>(82, 77, 39), '.'));
}

// The plain quantity, unless the stock is broken down into unit levels.
void StockPage::PrintQuantityLines(const StockItem& item) {
  const bool any_level = std::any_of(item.units.begin(), item.units.end(), [](std::int16_t unit) { return unit > 0; });
  // With a breakdown wanted, stock not zero and at least one level above 0, PrintLevelLines shows
  // the stock instead. Without any level set, the plain quantity still prints here.
  if (item.report_breakdown && item.soh != 0 && any_level) return;
  if (item.ratio2 <= 1) {
    page_.PrintAt(quantity_x_, basic::PrintedNumber(item.soh));
    return;
  }
  const float ratio = item.ratio2;
  // Example: ratio2 12 and soh 30 give 2 packs and 6 singles; soh 5, or any negative stock, shows
  // only the singles line.
  if (item.soh < ratio) {
    page_.Print(ReportPage::Blanks(22));
    page_.PrintStayAt(300, "Single Units");
    page_.PrintAt(quantity_x_, basic::PrintedNumber(item.soh));
    return;
  }
  const float packs = std::floor(item.soh / ratio);
  const float singles = item.soh - ratio * packs;
  page_.Print(ReportPage::Blanks(25));
  page_.PrintStayAt(300, "Single Units");
  page_.PrintAt(quantity_x_, basic::PrintedNumber(singles));
  page_.PrintStayAt(300, "Packs/Bottles/Cases");
  page_.PrintAt(quantity_x_, basic::PrintedNumber(packs));
}

void StockPage::PrintLevelLines(const StockItem& item) {
  const std::array<std::int64_t, 5> counts = UnitBreakdown(item.soh, item.units);
  for (std::size_t k = 0; k < 5; ++k) {
    if (counts[k] <= 0) continue;
    page_.PrintStayAt(300, item.unit_names[k]);
    // UnitBreakdown counts the magnitude, so a negative stock gets its sign back here.
    page_.PrintAt(quantity_x_, basic::PrintedNumber(item.soh < 0 ? -counts[k] : counts[k]));
  }
}

// The stock at cost: per pack when packs are kept, so a single unit costs
// the pack's cost shared out, to four places. Nothing for a stock too large
// to be valued.
std::optional<basic::Currency> StockPage::StockValue(const StockItem& item) const {
  try {
    // Example: cost 60.00 with ratio2 12 gives 5.00 a unit, so soh 30 is valued 150.00.
    const basic::Currency unit_cost = item.ratio2 > 1 ? item.cost / static_cast<std::int64_t>(item.ratio2) : item.cost;
    return unit_cost * item.soh;
  } catch (const basic::OverflowError&) {
    return std::nullopt;
  }
}

void StockPage::FinishStockReport(forms::Form& form) {
  page_.Print();
  const int hyphens = page_.Pick(68, 64, 41);
  page_.PrintSeparator(hyphens);
  page_.Print(page_.Pick<std::string>("TOTAL COST OF STOCK         =          R", "COST OF STOCK   =   R",
                                      "TOTAL COST OF STOCK    =    R ") +
              basic::Format(total_, "##0.00"));
  page_.PrintSeparator(hyphens);
  page_.Print();
  // 58 mm paper drops the seconds from the footer time.
  page_.Print(page_.FooterText(page_.paper_58mm() ? "hh:mm" : "hh:mm:ss", ClerkName()));
  const std::string device = page_.printer().DeviceName();
  const print::JobStatus status = page_.EndDoc();
  if (!status.ok()) form.MsgBox(ReportNotPrinted("The report", device, till_->state.receipt_printer_name, status.error()));
}

// The logged-on clerk's name; empty when his row is gone.
std::string StockPage::ClerkName() const {
  db::Recordset clerks = OpenClerkTable(till_->media());
  // FindClerkRow places the recordset on the logged-on clerk's row before clerk_name is read.
  return FindClerkRow(clerks, till_->state.clerk_number) ? TextOf(clerks.Field("clerk_name")) : std::string();
}
