/*
 * Builds the body of the X, Z, X2 and Z2 financial reports with one BodyPrinter per call, whose
 * Run prints the sections in a fixed order. Each section prints to the ReportPage and, when a line
 * list was given, also appends plain lines to it. FinancialFigures fills in as Run goes: the group
 * total (replaced by the sub group total when that section prints), then the media totals of row 2
 * for X2 and Z2 or row 1 otherwise, then the cash in drawer worked out from both. The four reports
 * differ only in x positions, separator widths and empty lines, chosen through Is. Pick takes the
 * 80 mm, 58 mm and generic text values in that order.
 */
#include "reports/financial_body.h"

#include <utility>

#include "common/media_tables.h"
#include "common/money_text.h"
#include "common/veldo_tables.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"

namespace {

using basic::Currency;

// The file's rule lines are always 30 characters wide, whatever width the printed separator has.
constexpr int kFileRule = 30;  // the report file's dash and star lines

// Used only to choose where an amount is placed; the printed text keeps its sign.
Currency Abs(Currency value) { return value < Currency() ? -value : value; }

// A null or empty field becomes "", so ToString is never called on it.
std::string Text(const basic::Variant& value) { return value.IsNull() || value.IsEmpty() ? "" : value.ToString(); }

// The amount columns of the body: the base x on 80 mm and 58 mm paper is
// always 2950 and 1950; on generic text printers they differ.
enum class Column {
  kAmount = 4600,  // A: most amount lines
  kCount = 4700,   // B: the VOID, REFUND and PAID OUTS amounts
  kZ2Count = 4500, // the Z2 report's count amounts and tab payments
  kTotals = 4800,  // the X2 report's pay outs, discounts and VAT
};

class BodyPrinter {
 public:
  // body.words is dereferenced here, so it must not be null. The printer holds references to page,
  // databases and body, so they must outlive Run.
  BodyPrinter(ReportPage& page, db::Database& databases, const FinancialBody& body,
              std::vector<std::string>* file_lines)
      : page_(page), db_(databases), body_(body), words_(*body.words), file_(file_lines) {}

  // The order matters: CashInDraw needs both the sales total and the media totals, and
  // PrintCounts, PrintSales and PrintDrawer read the figures stored before them.
  FinancialFigures Run() {
    figures_.sales_total = PrintGroups();
    // When sub groups print, T becomes their total and the main group total is only printed.
    if (body_.sub_groups) figures_.sales_total = PrintSubGroups();
    PrintClerks();
    figures_.totals = ReadMediaTotals(db_, Is(FinancialReport::X2) || Is(FinancialReport::Z2) ? kPeriodTotalsRow
                                                                                            : kDayTotalsRow);
    figures_.cash_in_draw = CashInDraw(figures_.totals, figures_.sales_total);
    PrintCounts();
    PrintSales();
    PrintVat();
    PrintDrawer();
    return figures_;
  }

 private:
  bool Is(FinancialReport report) const { return body_.report == report; }
  bool IsPeriod() const { return Is(FinancialReport::X2) || Is(FinancialReport::Z2); }

  // Does nothing when no line list was given; the printed page is the same either way.
  void File(std::string line) {
    if (file_ != nullptr) file_->push_back(std::move(line));
  }
  // For example, FileAmount("GROUP TOTAL", 14, total) files "GROUP TOTAL", 14 blanks, then the
  // money text.
  void FileAmount(std::string_view label, int blanks, Currency amount) {
    File(std::string(label) + ReportPage::Blanks(blanks) + MoneyText(amount));
  }

  // `printed` as "###.00", placed by the band of `placed`.
  void Amount(Column column, Currency printed, Currency placed) {
    // The x is the mode's base (2950 on 80 mm, 1950 on 58 mm, the column's own value on generic
    // text) plus an offset that GetAmountOffset takes from the size band of `placed`.
    const int base = page_.Pick(2950, 1950, static_cast<int>(column));
    page_.PrintAt(base + page_.GetAmountOffset(placed), MoneyText(printed));
  }
  void Amount(Column column, Currency amount) { Amount(column, amount, amount); }
  void EmptyLines(int count) {
    for (int i = 0; i < count; ++i) page_.Print();
  }
  void Heading(std::string_view text) {
    // Bold at size 7 on 58 mm paper and 8 otherwise. Switching back to the body font keeps the
    // following lines from printing bold.
    page_.SetFont(page_.paper_58mm() ? 7 : 8, true);
    page_.PrintAt(1, text);
    page_.SetBodyFont();
  }
  void Separator(int dashes) {
    page_.PrintSeparator(dashes);
    File(std::string(kFileRule, '-'));
  }
  // The X report uses 68/56/41 dashes. The others use 68, then 63 for Z or 64 for X2 and Z2 on 58
  // mm, then 41.
  int GroupSeparator() const {
    if (Is(FinancialReport::X)) return page_.Pick(68, 56, 41);
    return page_.Pick(68, Is(FinancialReport::Z) ? 63 : 64, 41);
  }
  // Period reports read Z2GroupTotal, the column the day's close adds GroupTotal into.
  std::string_view GroupField() const { return IsPeriod() ? "Z2GroupTotal" : "GroupTotal"; }

  Currency PrintGroups();
  Currency PrintSubGroups();
  Currency PrintGroupRows(std::string_view table);
  void PrintClerks();
  void PrintCounts();
  void PrintCountLine(std::string_view label, int count_x, std::int64_t count, Currency amount);
  void PrintTabPayments();
  void PrintSales();
  void PrintVat();
  void PrintDrawer();
  void PrintMedia(std::string_view label, Currency amount);

  ReportPage& page_;
  db::Database& db_;
  const FinancialBody& body_;
  const ReportWords& words_;
  std::vector<std::string>* file_;
  FinancialFigures figures_;
};

Currency BodyPrinter::PrintGroups() {
  Heading("GROUP REPORT");
  page_.Print(ReportPage::Blanks(19));
  const Currency total = PrintGroupRows(kGroupTable);
  page_.Print();
  page_.PrintStay("GROUP TOTAL");
  Amount(Column::kAmount, total);
  FileAmount("GROUP TOTAL", 14, total);
  Separator(GroupSeparator());
  return total;
}

Currency BodyPrinter::PrintSubGroups() {
  // The Z2 report heads this section "GROUP REPORT" as well.
  Heading(Is(FinancialReport::Z2) ? "GROUP REPORT" : "SUB GROUP REPORT");
  page_.Print(ReportPage::Blanks(19));
  const Currency total = PrintGroupRows(kGroupBTable);
  page_.Print();
  page_.PrintStay("SUB GROUP TOTAL");
  Amount(Column::kAmount, total);
  FileAmount("SUB GROUP TOTAL", 14, total);
  Separator(GroupSeparator());
  return total;
}

// Every group with sales (or returns) in the table's own order; their sum.
Currency BodyPrinter::PrintGroupRows(std::string_view table) {
  // Summing goes through ReportSum, which clamps instead of failing, so a very large column still
  // prints.
  Currency total;
  for (const db::FieldRow row : db_.ReadFields(table, {"group_name", std::string(GroupField())})) {
    const Currency amount = MoneyOrZero(row[1]);
    // Only exactly zero is skipped, and a null field reads as 0. Negative amounts (returns) still
    // print.
    if (amount == Currency()) continue;
    const std::string name = Text(row[0]);
    page_.PrintStay(name);
    Amount(Column::kAmount, amount);
    FileAmount(name, 19, amount);
    total = ReportSum(total, amount);
  }
  return total;
}

void BodyPrinter::PrintClerks() {
  Heading("CLERK FINANCIAL REPORT");
  page_.Print();
  File("***Clerk Financial Report***");
  // Period reports read the clerks' Z2 columns, which the day's close fills from clerk_total and
  // tip.
  const std::string total_field = IsPeriod() ? "clerk_total_z2" : "clerk_total";
  const std::string tip_field = IsPeriod() ? "tip_z2" : "tip";
  for (const db::FieldRow row : db_.ReadFields(kClerkTable, {"clerk_name", total_field, tip_field})) {
    const std::string name = Text(row[0]);
    const Currency takings = MoneyOrZero(row[1]);
    const Currency tip = MoneyOrZero(row[2]);
    // Takings print only when positive. A clerk with no positive takings and no positive tip
    // prints nothing.
    if (takings > Currency()) {
      page_.PrintStayAt(1, name);
      Amount(Column::kAmount, takings);
      FileAmount(name, 17, takings);
    }
    if (tip > Currency()) {
      // If the takings line was left out because takings are zero, the tip line carries the
      // clerk's name: takings 0 and tip 2.00 give "NAME - TIP...".
      const std::string label = takings == Currency() ? name + " - TIP..." : "TIP...";
      page_.PrintStayAt(150, label);
      Amount(Column::kAmount, tip);
      FileAmount(label, 17, tip);
    }
  }
}

void BodyPrinter::PrintCounts() {
  const MediaTotals& t = figures_.totals;
  // Counts are placed by the band their value would have as money, counted from x 1650.
  const auto banded = [this](std::int64_t count) { return 1650 + page_.GetAmountOffset(Currency::FromInt(count)); };
  page_.PrintSeparator(page_.Pick(68, 56, 41));
  File(std::string(kFileRule, '-'));
  // Void and refund totals are stored negative, so they are negated here to print as positive
  // amounts.
  PrintCountLine(words_.label_void, page_.Pick(banded(t.voidcount), 1700, 3400), t.voidcount, -t.voidtotal);
  FileAmount("VOIDS" + ReportPage::Blanks(11) + basic::NumberText(t.voidcount), 10, -t.voidtotal);
  // On 80 mm paper the X report puts the refund count at a fixed 2200 instead of by its band.
  const int refund_x = Is(FinancialReport::X) ? 2200 : banded(t.refundcount);
  PrintCountLine(words_.label_refund, page_.Pick(refund_x, 1700, 3400), t.refundcount, -t.refundtotal);
  FileAmount("REFUNDS" + ReportPage::Blanks(9) + basic::NumberText(t.refundcount), 10, -t.refundtotal);
  PrintCountLine(words_.label_paid_outs, page_.Pick(banded(t.POcount), 1700, 3400), t.POcount, t.POtotal);
  FileAmount("PAID OUTS" + ReportPage::Blanks(7) + basic::NumberText(t.POcount), 10, t.POtotal);
  page_.PrintStay(words_.label_no_sale);
  // Only the Z2 report places the no-sale count by its band; the others use 3500 on 80 mm.
  const int no_sale_x = Is(FinancialReport::Z2) ? banded(t.NoSaleCount) : 3500;
  page_.PrintAt(page_.Pick(no_sale_x, 2430, 5300), basic::Str(t.NoSaleCount));
  File("NO SALE" + ReportPage::Blanks(21) + basic::NumberText(t.NoSaleCount));
  PrintTabPayments();
}

void BodyPrinter::PrintCountLine(std::string_view label, int count_x, std::int64_t count, Currency amount) {
  page_.PrintStay(label);
  page_.PrintStayAt(count_x, basic::NumberText(count));
  // Z2 prints count amounts in its own column; the other reports use column B.
  Amount(Is(FinancialReport::Z2) ? Column::kZ2Count : Column::kCount, amount);
}

void BodyPrinter::PrintTabPayments() {
  // Sites that work with tables get no tab lines. X and Z2 then add one empty line, and Z and X2
  // add two.
  if (!body_.use_table) {
    page_.PrintStay(words_.label_tab_payments);
    Amount(Is(FinancialReport::Z2) ? Column::kZ2Count : Column::kAmount, figures_.totals.tab_payment);
    FileAmount("TAB PAYMENTS RECEIVED", 6, figures_.totals.tab_payment);
    EmptyLines(Is(FinancialReport::X) || Is(FinancialReport::Z2) ? 1 : 2);
  }
  // Z2 always gets one more empty line, whether or not the tab line printed.
  if (Is(FinancialReport::Z2)) EmptyLines(1);
}

void BodyPrinter::PrintSales() {
  const MediaTotals& t = figures_.totals;
  const Currency sales = figures_.sales_total;
  const bool x2 = Is(FinancialReport::X2);
  // X2 prints its sales lines in column B, and its pay outs and discounts in the totals column.
  const Column column = x2 ? Column::kCount : Column::kAmount;
  Separator(page_.Pick(68, Is(FinancialReport::X) ? 61 : 64, 41));
  page_.PrintStay(words_.label_total_sales);
  // Z and X2 place TOTAL SALES by its size, so a negative total lines up with positive ones.
  const bool by_size = Is(FinancialReport::Z) || x2;
  Amount(column, sales, by_size ? Abs(sales) : sales);
  FileAmount("TOTAL SALES", 14, sales);
  page_.Print();
  page_.PrintStay(words_.label_rounding_loss);
  Amount(column, t.rounding);
  FileAmount("ROUNDING LOSS", 14, t.rounding);
  page_.Print();
  if (!body_.use_table) {
    page_.PrintStay(words_.label_tab_sales);
    // TAB SALES is account plus tab_payment, clamped by ReportSum.
    Amount(column, ReportSum(t.account, t.tab_payment));
    FileAmount("TAB SALES", 18, ReportSum(t.account, t.tab_payment));
    page_.Print();
  }
  const Column totals_column = x2 ? Column::kTotals : Column::kAmount;
  page_.PrintStay(words_.label_less_pay_outs);
  Amount(totals_column, t.POtotal);
  FileAmount("LESS PAY OUTS", 14, t.POtotal);
  page_.Print();
  page_.PrintStay("LESS DISCOUNTS");
  Amount(totals_column, t.discount_total);
  FileAmount("LESS DISCOUNTS", 14, t.discount_total);
  if (Is(FinancialReport::X)) page_.Print();
}

void BodyPrinter::PrintVat() {
  // The same width is used for the rule above VAT TOTAL and the rule below it.
  const int dashes = page_.Pick(68, Is(FinancialReport::X) ? 62 : 64, 41);
  Separator(dashes);
  page_.PrintStay("VAT TOTAL");
  Amount(Is(FinancialReport::X2) ? Column::kTotals : Column::kAmount, figures_.totals.vat_total);
  FileAmount("VAT TOTAL", 14, figures_.totals.vat_total);
  Separator(dashes);
}

void BodyPrinter::PrintDrawer() {
  const MediaTotals& t = figures_.totals;
  const Currency cash = figures_.cash_in_draw;
  const Column column = Is(FinancialReport::X2) ? Column::kCount : Column::kAmount;
  page_.PrintStay(words_.label_cash_in_draw);
  const bool by_size = Is(FinancialReport::Z) || Is(FinancialReport::X2);
  Amount(column, cash, by_size ? Abs(cash) : cash);
  FileAmount("CASH IN DRAW", 13, cash);
  page_.Print();
  PrintMedia(words_.label_card, t.credit_card);
  FileAmount("CARD", 23, t.credit_card);
  PrintMedia(words_.label_eft, t.EFT);
  FileAmount("EFT", 23, t.EFT);
  PrintMedia(words_.label_voucher, t.other_media);
  FileAmount("VOUCHER", 19, t.other_media);
  page_.Print();
  // VOUCHER SURPLUS (media_1) and LESS TIPS print only when positive. In the file each is followed
  // by a star rule.
  if (t.media_1 > Currency()) {
    page_.PrintStay("VOUCHER SURPLUS");
    Amount(column, t.media_1);
    FileAmount("VOUCHER SURPLUS", 11, t.media_1);
    File(std::string(kFileRule, '*'));
    EmptyLines(Is(FinancialReport::Z) ? 2 : 1);
  }
  if (IsPeriod()) page_.Print();
  if (t.tip > Currency()) {
    page_.PrintStay("LESS TIPS...");
    Amount(Column::kAmount, t.tip);
    FileAmount("LESS TIPS...", 11, t.tip);
    File(std::string(kFileRule, '*'));
    page_.Print();
  }
  page_.Print();
}

// CARD, EFT and VOUCHER: the X and Z reports place them by their size, the
// X2 and Z2 reports by the signed amount.
void BodyPrinter::PrintMedia(std::string_view label, Currency amount) {
  page_.PrintStay(label);
  const Column column = Is(FinancialReport::X2) ? Column::kCount : Column::kAmount;
  Amount(column, amount, IsPeriod() ? amount : Abs(amount));
  page_.Print();
}

}  // namespace

// The printer lives only for this call; the caller gets the figures it worked out.
FinancialFigures PrintFinancialBody(ReportPage& page, db::Database& databases, const FinancialBody& body,
                                    std::vector<std::string>* file_lines) {
  return BodyPrinter(page, databases, body, file_lines).Run();
}

// An exact, case-sensitive match: "yes" or " YES" gives false.
bool PrintsSubGroups(std::string_view print_subgroups_setting) { return print_subgroups_setting == "YES"; }
