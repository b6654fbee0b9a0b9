// PLU DUMP: the product catalogue as a price list titled "PLU REPORT", in
// table order or under the names of the main groups. Changes nothing.
#include <algorithm>
#include <vector>

#include "common/money_text.h"
#include "common/veldo_tables.h"
#include "platform/basic/format.h"
#include "platform/print/printed_form.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

namespace {

// Only the first 100 rows of the group table are read; products of a group past those are left off
// the by-group list.
constexpr int kGroupsListed = 100;

// One product's printed fields, copied out so that each group's pass can scan them again without
// reopening the table.
struct PriceListLine {
  basic::Variant product_id;
  std::string name;
  std::string group;
  basic::Currency price1;
  basic::Currency price2;
};

// Every product in table order, read once for however many groups.
std::vector<PriceListLine> ReadProducts(db::Database& veldo) {
  std::vector<PriceListLine> products;
  // An empty table gives an empty list, and then only the title and the footer print.
  for (db::Recordset row = veldo.OpenRecordset(kProductsTable); !row.Eof(); row.MoveNext()) {
    products.push_back({row.Field("PRODUCTID"), row.Field("ProductName").ToString(), row.Field("group").ToString(),
                        row.Field("price1").ToCurrency(), row.Field("price2").ToCurrency()});
  }
  return products;
}

std::vector<std::string> ReadGroupNames(db::Database& veldo) {
  std::vector<std::string> names;
  db::Recordset row = veldo.OpenRecordset(kGroupTable);
  // Stops at whichever comes first: 100 names or the end of the table.
  for (int n = 0; n < kGroupsListed && !row.Eof(); ++n, row.MoveNext()) {
    names.push_back(row.Field("group_name").ToString());
  }
  return names;
}

// The price columns look at the 58 mm flag before the generic one.
double PriceX(const ReportPage& page, double standard, double narrow, double generic) {
  // A 58 mm page in generic text mode still takes the narrow column.
  if (page.paper_58mm()) return narrow;
  return page.mode() == PrinterMode::generic_text ? generic : standard;
}

void PrintTitle(ReportPage& page) {
  page.Print(ReportPage::Blanks(36));
  // Pick's three values follow the layouts standard, narrow 58 mm and generic text, as in every
  // Pick below.
  page.Print(page.Pick<std::string>("                               PLU REPORT    ", "                PLU REPORT    ",
                                    "                PLU REPORT      "));
  page.Print(ReportPage::Blanks(34));
}

void PrintInTableOrder(ReportPage& page, const std::vector<PriceListLine>& products) {
  const double price1_x = PriceX(page, 1500, 1000, 2400);
  const double price2_x = PriceX(page, 3000, 2000, 4700);
  for (std::size_t n = 0; n < products.size(); ++n) {
    const PriceListLine& product = products[n];
    page.Print(print::PrintedForm(product.product_id));
    page.Print(product.name);
    page.PrintStay(product.group);
    page.PrintStayAt(price1_x, MoneyText(product.price1));
    page.PrintMoneyAt(price2_x, product.price2);
    page.PrintSeparator(page.Pick(68, 62, 41));
    // Printers other than generic text get a blank line between products but not after the last,
    // where the closing blank line and separator follow.
    const bool last = n + 1 == products.size();
    if (!last && page.mode() != PrinterMode::generic_text) page.Print();
  }
  page.Print();
  page.PrintSeparator(page.Pick(68, 64, 41));
}

void PrintGroupHeading(ReportPage& page, const std::string& name) {
  page.Print(ReportPage::Blanks(38));
  if (page.mode() == PrinterMode::generic_text) {
    page.Print(std::string(41, '*'));
    page.PrintAt(2500, name);
  } else {
    // Generic text takes the branch above, so the 0 values of these Picks are never used.
    page.Print(std::string(page.Pick<std::size_t>(62, 58, 0), '*'));
    page.SetFont(9, true);
    page.PrintAt(page.Pick(1400, 1000, 0), name);
    // The heading name is printed at size 9, then the body size is set back to 8 on standard paper
    // or 7 on narrow paper.
    page.SetFont(page.Pick(8, 7, 0), false);
  }
  page.Print(ReportPage::Blanks(37));
}

// A group whose name no product carries prints nothing; two groups of one
// name each list the same products.
void PrintByGroup(ReportPage& page, const std::vector<std::string>& groups,
                  const std::vector<PriceListLine>& products) {
  const double price2_x = PriceX(page, 3000, 2000, 4200);
  for (const std::string& group : groups) {
    bool heading_printed = false;
    for (const PriceListLine& product : products) {
      // Each group scans every product, so a product whose group matches none of the names read
      // never prints.
      if (product.group != group) continue;
      // The heading prints only before the first matching product, so a group with no products
      // leaves no trace.
      if (!heading_printed) PrintGroupHeading(page, group);
      heading_printed = true;
      page.Print(print::PrintedForm(product.product_id));
      page.Print(product.name);
      // In this list the first price goes at x 0 in every layout.
      page.PrintStayAt(0, MoneyText(product.price1));
      page.PrintMoneyAt(price2_x, product.price2);
      page.PrintSeparator(page.Pick(68, 64, 41));
    }
  }
}

}  // namespace

void Reports::Command3_Click() {
  // Without the right, nothing prints and no table is read.
  if (!ClerkHoldsRight({})) return;
  const int answer = MsgBox("Do you want a PLU REPORT by group...?",
                            forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, "Confirm");
  // Any answer other than No gives the by-group list; the dialog's default button is the second
  // one, No.
  const bool by_group = answer != forms::vbNo;
  ReportPage page(*till_);
  page.PrintLogoHeader(ReportPage::kReportHeader);
  page.SetBodyFont();
  PrintTitle(page);
  db::Database& veldo = till_->veldo();
  // Group names are read only when the list is by group.
  const std::vector<std::string> groups = by_group ? ReadGroupNames(veldo) : std::vector<std::string>();
  const std::vector<PriceListLine> products = ReadProducts(veldo);
  if (by_group) {
    PrintByGroup(page, groups, products);
  } else {
    PrintInTableOrder(page, products);
  }
  page.Print();
  page.PrintFooterLine();
  EndReport(page);
}
