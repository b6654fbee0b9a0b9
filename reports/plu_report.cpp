/*
 * Prints one PLU report page for the X, Z, X2 or Z2 report and can mirror it as lines for the zplu
 * file. PrintPluPage builds a PluPagePrinter whose Run streams each product with activity of the
 * report's kind. For each one it prints the P1, P2 and O/R lines and adds the stored amounts to
 * PluReportSums. The totals block then reads rounding and discounts from the media row the style
 * names and derives net sales, gross profit and mark-up. The footer names the clerk. StyleOf keeps
 * each report's layout differences in one of four static tables. File lines are collected only
 * when a non-null vector is passed.
 */
#include "reports/plu_report.h"

#include <array>
#include <functional>
#include <utility>

#include "app/clerk_passwords.h"
#include "common/media_tables.h"
#include "common/money_text.h"
#include "common/veldo_tables.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/utf8.h"
#include "platform/print/printed_form.h"
#include "reports/media_totals.h"

namespace {

using basic::Currency;

// On a 58 mm page, a title longer than 30 characters is cut to its first 30 and printed at the
// left margin.
constexpr std::size_t kNarrowTitleChars = 30;
constexpr int kPluFileRule = 68;      // the zplu file's dash lines
constexpr int kFileEndMark = 70;   // and its star line

// Counts by printer layout: standard_80mm, narrow_58mm, generic_text.
using ByLayout = std::array<int, 3>;

// What tells one PLU report's page from another's.
struct PluStyle {
  // The number of blank lines PrintPluTitle prints before the title.
  int header_blanks;
  bool period_figures;        // the Z2 accumulators, else the day counters
  bool priced_amounts;        // a fixed-price product's P1 and P2 lines show price x quantity
  bool shifted_open_price;    // generic text: an open-price P1 line at 200 / 800 / 1900
  // Whether the P1, P2 and O/R amounts are placed by their printed figure
  // (rounded to cents) rather than by the stored amount.
  bool p1_placed_as_printed, p2_placed_as_printed, or_placed_as_printed;
  // Dash counts by layout for the separators above each product, before the totals, before the
  // margins and at the end.
  ByLayout product_rule, opening_rule, profit_rule, closing_rule;
  int totals_row;             // media row of the rounding and discounts
  // The media field read as rounding; only the X2 style names "rounding".
  const char* rounding_field;
  // The format of the net sales figure; only the X style uses ###0.00, which keeps a leading 0.
  const char* net_pattern;
  const char* gp_label;
  const char* gp_percent_label;
  const char* mu_percent_label;
  bool mu_line_ends_with_blank;  // "%" kept open and " " ends the line, else a line of " "
};

// Each style is built once, on the first call. The switch returns Z2's style for Z2 and for any
// value outside the four cases.
const PluStyle& StyleOf(PluReport report) {
  // X: day counters and stored amounts, with the open-price P1 shifted on generic text. Only the
  // P1 amount is aligned by its printed cents.
  static const PluStyle kX{10, false, false, true, true, false, false,
                           {68, 62, 41}, {68, 62, 41}, {68, 62, 41}, {68, 63, 41},
                           kDayTotalsRow, "rounding_plu", "###0.00",
                           "GP    ( sales - cost of sales )", "GP% (sales - cost/sales)       ",
                           "MU% (sales - cost/cost)        ", true};
  // Z: day counters, with fixed-price P1 and P2 amounts shown as price times quantity.
  static const PluStyle kZ{8, false, true, true, false, false, false,
                           {67, 61, 42}, {67, 62, 42}, {67, 61, 42}, {67, 62, 42},
                           kDayTotalsRow, "rounding_plu", "###.00",
                           "GP     (sales - cost of sales)   ", "GP%  (sales - cost/sales)        ",
                           "MU%  (sales - cost/cost)         ", false};
  // The X2 report's rounding is the Z2 financial period's, not the PLU one.
  static const PluStyle kX2{8, true, false, false, true, true, true,
                            {68, 64, 41}, {68, 63, 41}, {68, 63, 41}, {68, 63, 41},
                            kPeriodTotalsRow, "rounding", "###.00",
                            "GP  (sales -  cost of sales)", "GP%  (sales - cost) / sales)      ",
                            "MU%  (sales - cost / cost)      ", false};
  // Z2: period accumulators and stored amounts, each aligned by its unrounded value.
  static const PluStyle kZ2{9, true, false, false, false, false, false,
                            {68, 64, 41}, {68, 64, 41}, {68, 64, 41}, {68, 64, 41},
                            kPeriodTotalsRow, "rounding_plu", "###.00",
                            "GP  (sales - cost of sales)", "GP%  (sales - cost / sales)       ",
                            "MU%  (sales - cost / cost)        ", true};
  switch (report) {
    case PluReport::X:
      return kX;
    case PluReport::Z:
      return kZ;
    case PluReport::X2:
      return kX2;
    case PluReport::Z2:
      break;
  }
  return kZ2;
}

// One product's row as the report reads it; empty counters read 0.
struct PluLine {
  basic::Variant product_id;
  std::string name;
  bool fixed_price = false;  // preset_item
  bool vat = false;
  Currency price1, price2, cost;
  Currency amount_p1, amount_p2, amount_or;
  // Quantities are floats and may be fractional; they multiply into both the cost and the printed
  // price-times-quantity figures.
  float qty_p1 = 0, qty_p2 = 0, qty_or = 0;

  // Left out when nothing was sold; the O/R quantity alone does not count.
  bool Listed() const {
    // A row whose only activity is an O/R quantity of 2 with a zero O/R amount is left out. Any
    // nonzero O/R amount lists the row.
    return amount_p1 != Currency() || amount_p2 != Currency() || qty_p1 != 0 || qty_p2 != 0 ||
           amount_or != Currency();
  }
};

float QuantityOrZero(const basic::Variant& value) {
  return value.IsNull() || value.IsEmpty() ? 0.0f : static_cast<float>(value.ToDouble());
}

// The listed products, in table order, handed on one at a time as they are
// read: only the rows with activity of the report's kind are read at all.
void ForEachListedProduct(db::Database& veldo, bool period_figures, const std::function<void(const PluLine&)>& listed) {
  // The order of these seven fields and the six added below fixes the row indexes used in the
  // callback. Indexes 0 to 6 are these fields, 7 to 9 the P1, P2 and O/R amounts, and 10 to 12
  // their quantities.
  std::vector<std::string> fields = {"PRODUCTID", "ProductName", "preset_item", "VAT", "price1", "price2", "cost"};
  if (period_figures) {
    fields.insert(fields.end(), {"z2sales_p1", "z2sales_p2", "z2sales_or", "z2qtyP1", "z2qtyP2", "z2qty_or"});
  } else {
    fields.insert(fields.end(),
                  {"sales_today", "sales_today_p2", "price_or", "qty_sold_P1", "qty_sold_P2", "price_or_qty"});
  }
  // The index limits the rows read; Listed still filters what it yields.
  const db::IndexDef& active = period_figures ? ProductsWithPeriodActivity() : ProductsSoldToday();
  veldo.ForEachRow(kProductsTable, active, fields, [&listed](db::FieldRow row) {
    const PluLine line{row[0],
                       row[1].IsNull() ? std::string() : row[1].ToString(),
                       row[2].ToString() == "True",
                       row[3].ToString() == "True",
                       MoneyOrZero(row[4]),
                       MoneyOrZero(row[5]),
                       MoneyOrZero(row[6]),
                       MoneyOrZero(row[7]),
                       MoneyOrZero(row[8]),
                       MoneyOrZero(row[9]),
                       QuantityOrZero(row[10]),
                       QuantityOrZero(row[11]),
                       QuantityOrZero(row[12])};
    if (line.Listed()) listed(line);
  });
}

std::string Quantity(float quantity) { return basic::PrintedNumber(quantity); }
// The figure "###.00" shows, read back as an amount.
Currency Cents(Currency amount) { return basic::RoundHalfAway(amount, 2); }

class PluPagePrinter {
 public:
  PluPagePrinter(ReportPage& page, db::Database& databases, const PluPage& what, std::vector<std::string>* file_lines)
      : page_(page), db_(databases), style_(StyleOf(what.report)), what_(what), file_(file_lines) {}

  PluReportSums Run() {
    // Each product is printed and summed in the same pass, so the sums are complete only when
    // PrintTotals reads them.
    ForEachListedProduct(db_, style_.period_figures, [this](const PluLine& line) {
      PrintProduct(line);
      AddToSums(line);
    });
    PrintTotals();
    PrintFooter();
    return sums_;
  }

 private:
  // The three counts follow the ByLayout order.
  int Rule(const ByLayout& counts) const { return page_.Pick(counts[0], counts[1], counts[2]); }
  void File(std::string line) {
    // With no file vector, the page still prints and the file lines are dropped.
    if (file_ != nullptr) file_->push_back(std::move(line));
  }
  // The start of the totals column by layout; each amount adds GetAmountOffset to it.
  double AmountBase() const { return page_.Pick(2950, 1950, 4900); }

  // --- Product section ---

  void PrintProduct(const PluLine& line) {
    page_.PrintSeparator(Rule(style_.product_rule));
    page_.printer().SetCurrentX(0);
    const std::string number = print::PrintedForm(line.product_id);
    page_.Print(number);
    page_.Print(line.name);
    // Generic text gets an extra blank after the name.
    if (page_.mode() == PrinterMode::generic_text) page_.Print(" ");
    File(number);
    File(line.name);
    PrintP1(line);
    // P2 prints only for a fixed-price product with a P2 quantity; AddToSums counts its amount
    // either way.
    if (line.qty_p2 != 0 && line.fixed_price) PrintP2(line);
    // Only a positive O/R amount prints a line; a negative one is still summed but not shown.
    if (line.amount_or > Currency()) PrintOverridden(line);
    page_.Print();
  }

  void PrintP1(const PluLine& line) {
    // The shift applies only to open-price products and only in the generic text positions. With
    // it, P1 goes at 200, 800 and 1900 instead of 0, 1000 and 2000.
    const bool shifted = style_.shifted_open_price && !line.fixed_price;
    const double label_x = page_.Pick<double>(200, 1, shifted ? 200 : 0);
    const double quantity_x = page_.Pick<double>(600, 400, shifted ? 800 : 1000);
    const double at_x = page_.Pick<double>(1500, 800, shifted ? 1900 : 2000);
    PrintItems(label_x, "P1", quantity_x, Quantity(line.qty_p1), at_x);
    // On the Z report, a fixed price of 2.50 with quantity 3 prints 7.50 whatever amount_p1 holds;
    // the other styles print amount_p1.
    const Currency shown = style_.priced_amounts && line.fixed_price ? line.price1 * line.qty_p1 : line.amount_p1;
    if (line.fixed_price) PrintUnitPrice(line.price1);
    // The amount printed and the amount that places it can differ. Placement always uses
    // amount_p1, rounded to cents or not, and never the price-times-quantity figure.
    PrintLineAmount(shown, style_.p1_placed_as_printed ? Cents(line.amount_p1) : line.amount_p1);
    if (!line.fixed_price) {
      // An open-price line has no unit price, so its file line goes straight from "@" to the
      // amount.
      File("P1" + Quantity(line.qty_p1) + "@" + ReportPage::Blanks(6) + MoneyText(shown));
    } else {
      File("P1" + Quantity(line.qty_p1) + "  @  " + MoneyText(line.price1) + ReportPage::Blanks(6) + MoneyText(shown));
    }
  }

  void PrintP2(const PluLine& line) {
    PrintItems(page_.Pick(200, 1, 0), "P2", page_.Pick(600, 400, 1000), Quantity(line.qty_p2),
               page_.Pick(1500, 800, 2000));
    // There is no fixed-price test here because PrintP2 is only called for fixed-price products.
    const Currency shown = style_.priced_amounts ? line.price2 * line.qty_p2 : line.amount_p2;
    PrintUnitPrice(line.price2);
    PrintLineAmount(shown, style_.p2_placed_as_printed ? Cents(line.amount_p2) : line.amount_p2);
    File("P2" + Quantity(line.qty_p2) + "  @  " + MoneyText(line.price2) + ReportPage::Blanks(6) + MoneyText(shown));
  }

  void PrintOverridden(const PluLine& line) {
    PrintItems(page_.Pick(200, 1, 0), "O/R", page_.Pick(600, 400, 1000), Quantity(line.qty_or),
               page_.Pick(1500, 800, 2000));
    PrintLineAmount(line.amount_or, style_.or_placed_as_printed ? Cents(line.amount_or) : line.amount_or);
    File("O/R" + Quantity(line.qty_or) + "  @" + ReportPage::Blanks(12) + MoneyText(line.amount_or));
  }

  void PrintItems(double label_x, std::string_view label, double quantity_x, const std::string& quantity,
                  double at_x) {
    page_.PrintStayAt(label_x, label);
    page_.PrintStayAt(quantity_x, quantity);
    page_.PrintStayAt(at_x, "@");
  }

  // Generic text printers take the unit price at a fixed column, not
  // aligned by its magnitude.
  void PrintUnitPrice(Currency price) {
    // Standard and narrow layouts align the price by its value rounded to cents.
    const int offset = page_.mode() == PrinterMode::generic_text ? 0 : page_.GetAmountOffset(Cents(price));
    page_.PrintStayAt(page_.Pick(1700, 1000, 2500) + offset, MoneyText(price));
  }

  void PrintLineAmount(Currency shown, Currency placed_by) {
    // The line-amount column in generic text is 5100, right of the totals column's 4900.
    page_.PrintAt(page_.Pick(2950, 1950, 5100) + page_.GetAmountOffset(placed_by), MoneyText(shown));
  }

  // The stored amounts, never the printed ones.
  void AddToSums(const PluLine& line) {
    // The cost is the unit cost times each of the three quantities, O/R included. Non-VAT sales
    // are the part of the total from products whose VAT flag is off.
    const Currency sold = line.amount_p1 + line.amount_p2 + line.amount_or;
    sums_.sales_total += sold;
    if (!line.vat) sums_.non_vat_sales += sold;
    sums_.cost_total += line.cost * line.qty_p1;
    sums_.cost_total += line.cost * line.qty_p2;
    sums_.cost_total += line.cost * line.qty_or;
  }

  // --- Totals block ---

  void PrintRule(const ByLayout& counts) {
    page_.PrintSeparator(Rule(counts));
    // The file always gets 68 dashes, whatever the page layout.
    File(std::string(kPluFileRule, '-'));
  }

  // A caption at the left margin and an amount ending at the totals column;
  // the file line has `blanks` blanks between its caption and the amount.
  void PrintTotalLine(std::string_view caption, std::string_view file_caption, int blanks, Currency amount,
                      const char* pattern = "###.00") {
    page_.PrintStayAt(0, caption);
    // The same formatted figure goes to the page and the file, so both show the pattern's
    // rounding.
    const std::string figure = basic::Format(amount, pattern);
    // Alignment uses the unrounded amount, not the figure.
    page_.PrintAt(AmountBase() + page_.GetAmountOffset(amount), figure);
    File(std::string(file_caption) + ReportPage::Blanks(blanks) + figure);
  }

  void PrintTotals() {
    // The media figures are read once, after every product has been summed.
    const MediaRowFigures media = ReadTotalsRow();
    page_.Print();
    PrintRule(style_.opening_rule);
    PrintTotalLine(what_.words.label_total_sales, "TOTAL SALES", 6, sums_.sales_total);
    PrintTotalLine("LESS ROUNDING", "LESS ROUNDING", 6, media.rounding);
    PrintTotalLine("LESS DISCOUNTS", "LESS DISCOUNTS", 6, media.discounts);
    // Sales of 100.00 with rounding 0.02 and discounts 5.00 give a TOTAL of 94.98.
    const Currency report_total = sums_.sales_total - media.rounding - media.discounts;
    // This line shows the VAT and non-VAT discount parts on their own, with no caption; the same
    // text goes to the file.
    const std::string split = basic::Format(media.disc_vat, "###0.00") + "(V)" + "   +   " +
                              basic::Format(media.disc_nvat, "###0.00") + "(N/V)";
    page_.PrintAt(100, split);
    File(split);
    PrintTotalLine(what_.words.label_total, "TOTAL", 12, report_total);
    page_.Print();
    PrintTotalLine(what_.words.label_cost_of_sales, "COST OF SALES", 4, sums_.cost_total);
    const Currency net_sales = NetSales(media);
    const std::string net_caption = what_.words.label_total + "(less vat & discounts)";
    PrintTotalLine(net_caption, net_caption, 4, net_sales, style_.net_pattern);
    // The margins are worked from net sales rounded to cents, not from the unrounded value.
    PrintMargins(Cents(net_sales));
    PrintRule(style_.closing_rule);
  }

  struct MediaRowFigures {
    Currency rounding, discounts, disc_vat, disc_nvat;
  };

  MediaRowFigures ReadTotalsRow() {
    MediaRowFigures figures;
    db::Recordset media = db_.OpenRecordset(kMediaTable);
    // When the media table is short of the style's row, all four figures stay zero and the block
    // still prints.
    if (media.RecordCount() < style_.totals_row) return figures;
    // Positions count from 0.
    media.SetAbsolutePosition(style_.totals_row - 1);
    figures.rounding = MoneyOrZero(media.Field(style_.rounding_field));
    figures.discounts = MoneyOrZero(media.Field("disctot_plu"));
    figures.disc_vat = MoneyOrZero(media.Field("disc_vat"));
    figures.disc_nvat = MoneyOrZero(media.Field("disc_nvat"));
    return figures;
  }

  // Sales net of VAT and of the discounts, the discounts on VAT goods taken
  // net of VAT too.
  Currency NetSales(const MediaRowFigures& media) const {
    // A vat_rate of 15 gives a divisor of 1.15.
    const double vat_divisor = what_.vat_rate.ToDouble() / 100 + 1;
    // Discounts on VAT goods are divided by the divisor; non-VAT discounts are taken whole.
    const Currency net_discounts = basic::CCur(media.disc_nvat.ToDouble() + media.disc_vat.ToDouble() / vat_divisor);
    // At rate 15, sales of 230 that are all VAT goods, with 11.50 of VAT discounts, give 230 /
    // 1.15 = 200, minus 10, so 190.
    return (sums_.sales_total - sums_.non_vat_sales) / vat_divisor + sums_.non_vat_sales - net_discounts;
  }

  void PrintMargins(Currency net_sales) {
    const Currency gross_profit = net_sales - sums_.cost_total;
    // With no sales at all, GP prints as .00 whatever the cost.
    const bool sold = sums_.sales_total != Currency();
    page_.Print();
    PrintRule(style_.profit_rule);
    page_.PrintStay(style_.gp_label);
    const std::string gp = sold ? basic::Format(gross_profit, "###0.00") : ".00";
    page_.PrintAt(AmountBase() + page_.GetAmountOffset(gross_profit), gp);
    // The file captions are fixed text, whatever the style's labels say.
    File("GP (sales - cost of sales     " + ReportPage::Blanks(6) + gp);
    const std::string gp_percent = GrossProfitPercent(sums_.sales_total, net_sales, sums_.cost_total);
    page_.PrintStay(style_.gp_percent_label);
    page_.PrintStay(gp_percent);
    page_.Print("%");
    File("GP%  (sales-cost/sales)     " + ReportPage::Blanks(6) + gp_percent + "%");
    const std::string mu_percent = MarkUpPercent(sums_.sales_total, net_sales, sums_.cost_total);
    page_.PrintStay(style_.mu_percent_label);
    page_.PrintStay(mu_percent);
    if (style_.mu_line_ends_with_blank) {
      page_.PrintStay("%");
    } else {
      page_.Print("%");
    }
    page_.Print(" ");
    File("MU%  (sales - cost/cost)     " + ReportPage::Blanks(6) + mu_percent + "%");
  }

  // --- Footer ---

  void PrintFooter() {
    page_.Print();
    const std::string clerk = ClerkName();
    // Only the 58 mm page drops the seconds; the file always keeps them.
    page_.Print(page_.FooterText(page_.mode() == PrinterMode::narrow_58mm ? "hh:mm" : "hh:mm:ss", clerk));
    File(page_.FooterText("hh:mm:ss", clerk));
    // The file section ends with 70 stars and an empty line.
    File(std::string(kFileEndMark, '*'));
    File("");
  }

  // The logged-on clerk's name; empty when his row is gone.
  std::string ClerkName() {
    db::Recordset clerks = OpenClerkTable(db_);
    // A missing clerk row gives an empty name, and the footer still prints.
    if (!FindClerkRow(clerks, what_.clerk_number)) return "";
    const basic::Variant name = clerks.Field("clerk_name");
    return name.IsNull() ? std::string() : name.ToString();
  }

  // These members are references that must outlive the printer; PrintPluPage uses a printer for
  // one call only.
  ReportPage& page_;
  db::Database& db_;
  const PluStyle& style_;
  const PluPage& what_;
  std::vector<std::string>* file_;
  PluReportSums sums_;
};

}  // namespace

void PrintPluTitle(ReportPage& page, PluReport report, std::string_view title, int number) {
  page.Print(ReportPage::Blanks(StyleOf(report).header_blanks));
  const std::string cut = basic::LeftChars(title, kNarrowTitleChars);
  // Both tests must hold; on other layouts, or for a short title, the full title goes at TitleX.
  if (page.mode() == PrinterMode::narrow_58mm && cut.size() < title.size()) {
    page.PrintAt(1, cut);
  } else {
    page.PrintAt(page.TitleX(title), title);
  }
  // Number 42 gives "NUMBER...42".
  const std::string number_line = "NUMBER..." + std::to_string(number);
  page.PrintAt(page.TitleX(number_line), number_line);
}

std::string GrossProfitPercent(Currency sales_total, Currency net_sales, Currency cost_total) {
  // Any zero among sales, cost or net sales gives .00, which also keeps the division away from a
  // zero net sales.
  if (sales_total == Currency() || cost_total == Currency() || net_sales == Currency()) return ".00";
  // Net sales 190 and cost 100 give (190 - 100) / 190 * 100 = 47.37.
  return basic::Format((net_sales - cost_total).ToDouble() / net_sales.ToDouble() * 100, "###0.00");
}

std::string MarkUpPercent(Currency sales_total, Currency net_sales, Currency cost_total) {
  // Net sales is not tested because it is not the divisor here; a zero cost gives .00.
  if (sales_total == Currency() || cost_total == Currency()) return ".00";
  // Net sales 190 and cost 100 give 90 / 100 * 100 = 90.00.
  return basic::Format((net_sales - cost_total).ToDouble() / cost_total.ToDouble() * 100, "###0.00");
}

PluReportSums PrintPluPage(ReportPage& page, db::Database& databases, const PluPage& what,
                           std::vector<std::string>* file_lines) {
  // Each call builds a new printer, so the sums start at zero on every page.
  return PluPagePrinter(page, databases, what, file_lines).Run();
}
