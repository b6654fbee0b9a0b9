// PrintKitchenOrders: one ticket for each kitchen printer the transaction in
// SALE.OLD sends lines to, on that kitchen's printer.
#include "app/form1.h"
#include "common/media_tables.h"
#include "common/sale_record.h"
#include "platform/basic/date_format.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "printing/kitchen_ticket.h"
#include "printing/printer_selection.h"

namespace {

constexpr int kKitchenPrinters = 5;

std::string TextOf(const basic::Variant& value) { return value.IsNull() ? std::string() : value.ToString(); }

// A field of the first row found by `field` Like `key`; "" when there is none.
std::string FoundField(db::Database& database, std::string_view table, std::string_view field, std::int32_t key,
                       std::string_view wanted) {
  try {
    db::Recordset rows = database.OpenRecordset(table);
    rows.FindFirst(field, db::CompareOp::Like, basic::Variant(key));
    return rows.NoMatch() ? std::string() : TextOf(rows.Field(wanted));
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void Form1::PrintKitchenOrders() {
  const std::optional<SaleFileContents> sale = ReadSaleFile(till().data.root() / "SALE.OLD");
  if (!sale) return;
  KitchenTicketHeading heading = ReadKitchenTicketHeading();
  bool any_line = false;
  for (int kitchen_printer = 1; kitchen_printer <= kKitchenPrinters; ++kitchen_printer) {
    PrintKitchenPass(kitchen_printer, sale->records, heading, any_line);
  }
  if (any_line) SelectPrinterByName(till().printer, state().receipt_printer_name);
}

// The ticket of one kitchen printer. A pass that finds no printer prints its
// lines on the current printer, without heading or footer.
void Form1::PrintKitchenPass(int kitchen_printer, const std::vector<SaleRecord>& records,
                             const KitchenTicketHeading& heading, bool& any_line) {
  print::Printer& printer = till().printer;
  bool chosen = false;
  bool matched = false;
  for (const SaleRecord& record : records) {
    if (record.printer != kitchen_printer) continue;
    matched = true;
    if (!chosen && SelectKitchenPrinter(kitchen_printer)) {
      chosen = true;
      PrintKitchenHeading(printer, heading, kitchen_printer);
    }
    PrintKitchenLines(printer, record);
  }
  if (chosen) PrintKitchenFooter(printer, heading);
  if (matched) EndPrintedDocument(printer, "The kitchen order " + std::to_string(kitchen_printer));
  any_line = any_line || matched;
}

// The first printer whose name holds "KP" and the number (letter case as
// written), else the receipt printer; false when neither is installed.
bool Form1::SelectKitchenPrinter(int kitchen_printer) {
  const std::string mark = "KP" + std::to_string(kitchen_printer);
  for (const std::string& name : till().printer.Printers()) {
    if (name.find(mark) != std::string::npos) {
      till().printer.SetDeviceName(name);
      return true;
    }
  }
  return SelectPrinterByName(till().printer, state().receipt_printer_name);
}

KitchenTicketHeading Form1::ReadKitchenTicketHeading() {
  const SaleState& s = state();
  KitchenTicketHeading heading;
  heading.paper_58mm = s.paper_58mm;
  const std::string clerk_name =
      FoundField(till().media(), kClerkTable, "Clerknum", s.clerk_number, "clerk_name");
  std::int32_t receipt_number = 0;
  std::uint8_t posid = 0;
  try {
    db::Recordset media = till().media().OpenRecordset(kMediaTable);
    if (!media.Eof()) {
      for (int n = 1; n <= kKitchenPrinters; ++n) {
        heading.titles[static_cast<std::size_t>(n - 1)] = TextOf(media.Field("kp" + std::to_string(n)));
      }
      receipt_number = media.Field("receipt_number").ToLong();
      posid = static_cast<std::uint8_t>(media.Field("posid").ToLong());
    }
  } catch (const std::exception&) {
  }
  if (s.tab_open && Command14.Tag().find("TABLE") != std::string::npos) {
    heading.order_lines = {"TABLE........" + basic::NumberText(s.tab_index + 1)};
  } else if (s.tab_open) {
    // The close stores the tab sale's receipt number before its kitchen
    // orders print, as for a counter sale.
    heading.order_lines = {"ORDER........" + basic::NumberText(receipt_number),
                           FoundField(till().media(), kTabsTable, "Tab_no", s.tab_index + 1, "cust_name")};
  } else {
    heading.order_lines = {"ORDER........" + basic::NumberText(receipt_number)};
  }
  if (s.eat_in_state == 1 || s.eat_in_state == 2) heading.eat_in_banner = "* * * " + EatInCaption() + " * * *";
  const basic::Date now = till().clock.Now();
  const std::string date =
      s.paper_58mm ? basic::FormatDate(now, "dd/mm/yy") : basic::FormatDate(now, till().site.ShortDateFormat());
  const std::string time = basic::FormatDate(now, s.paper_58mm ? "hh:mm" : "hh:mm:ss");
  heading.sign_off = "#" + basic::Format(static_cast<int>(posid), "000") + "  " + clerk_name + "  " + date + "  " + time;
  return heading;
}
