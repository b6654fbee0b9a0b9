// PrintKitchenOrders: one ticket for each kitchen printer the transaction in
// SALE.OLD sends lines to, on that kitchen's printer; and the tickets of a
// paid order, recorded with its close, printed from that record, which
// keeps the tickets a printer refused.
#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "common/media_tables.h"
#include "common/pending_work.h"
#include "common/sale_record.h"
#include "platform/basic/date_format.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/db/db_error.h"
#include "printing/kitchen_order_record.h"
#include "printing/kitchen_ticket.h"
#include "printing/printer_selection.h"
#include "tender/sale_close.h"

namespace {

std::string FieldText(const basic::Variant& value) { return value.IsNull() ? std::string() : value.ToString(); }

// A field of the first row found by `field` Like `key`; "" when there is none.
std::string FoundField(db::Database& database, std::string_view table, std::string_view field, std::int32_t key,
                       std::string_view wanted) {
  try {
    db::Recordset rows = database.OpenRecordset(table);
    rows.FindFirst(field, db::CompareOp::Like, basic::Variant(key));
    return rows.NoMatch() ? std::string() : FieldText(rows.Field(wanted));
  } catch (const std::exception&) {
    return {};
  }
}

// A refused ticket prints at the next close or start, whichever comes first.
constexpr std::string_view kKeptTicketWhen = "It will be printed after the next sale or when the till starts again.";

// The order as its tickets name it: "of TABLE 6" for a table's, else the
// number ("42"); `receipt_number` when the heading names neither.
std::string OrderName(const KitchenTicketHeading& heading, std::string_view receipt_number) {
  constexpr std::string_view kTable = "TABLE";
  if (heading.order_lines.empty()) return std::string(receipt_number);
  const std::string& line = heading.order_lines.front();
  const std::size_t number = line.find_last_of('.');
  if (number == std::string::npos) return std::string(receipt_number);
  if (line.starts_with(kTable)) return "of " + std::string(kTable) + " " + line.substr(number + 1);
  return line.substr(number + 1);
}

// What the clerk is told of a ticket its printer refused: the order as its
// ticket names it, the kitchen by its printer.
std::string RefusedTicketText(const std::string& order_name, const RefusedKitchenTicket& ticket) {
  return "The kitchen order " + order_name + " was not printed on the printer \"" + ticket.device_name +
         "\": " + ticket.reason;
}

}  // namespace

void Form1::PrintKitchenOrders() {
  const std::optional<SaleFileContents> sale = ReadSaleFile(till().data.root() / "SALE.OLD");
  if (!sale) return;
  const KitchenTicketHeading heading = ReadKitchenTicketHeading(state().clerk_number, std::nullopt);
  const std::vector<RefusedKitchenTicket> refused = PrintKitchenTickets(sale->records, heading);
  if (refused.empty()) return;
  const std::string order_name = OrderName(heading, "");
  for (const RefusedKitchenTicket& ticket : refused) MsgBox(RefusedTicketText(order_name, ticket));
}

std::vector<RefusedKitchenTicket> Form1::PrintKitchenTickets(const std::vector<SaleRecord>& records,
                                                             const KitchenTicketHeading& heading) {
  std::vector<RefusedKitchenTicket> refused;
  bool any_line = false;
  for (int kitchen_printer = 1; kitchen_printer <= kKitchenPrinters; ++kitchen_printer) {
    std::optional<RefusedKitchenTicket> ticket = PrintKitchenPass(kitchen_printer, records, heading, any_line);
    if (ticket) refused.push_back(std::move(*ticket));
  }
  if (any_line) ReturnToReceiptPrinter(till().printer, state().receipt_printer_name);
  return refused;
}

// Inside the close's media.mdb transaction, after its bookings: the heading
// then shows the close's receipt number and the account as it left it.
void Form1::RecordKitchenOrders(db::Database& media, const std::vector<SaleRecord>& sale_lines,
                                const ClosingBookings& bookings) {
  KitchenOrder order;
  for (const SaleRecord& line : sale_lines) {
    if (GoesToKitchen(line)) order.lines.push_back(line);
  }
  if (order.lines.empty()) return;
  const std::optional<int> account = bookings.account ? std::optional(bookings.account->account) : std::nullopt;
  const std::int16_t clerk = bookings.clerk_number != 0 ? bookings.clerk_number : state().clerk_number;
  order.heading = ReadKitchenTicketHeading(clerk, account);
  RecordPendingWork(media, {0, std::string(kPendingKitchenOrders), std::to_string(bookings.receipt_number), 0,
                            KitchenOrderText(order)});
}

// Each record is removed once its tickets are out: a failure in between
// prints an order twice, never loses one. A ticket a printer refused stays
// recorded, alone, until a printer takes it.
bool Form1::PrintRecordedKitchenOrders() {
  db::Database& media = till().media();
  std::vector<PendingWork> orders;
  try {
    for (PendingWork& work : ReadPendingWork(media)) {
      if (work.kind == kPendingKitchenOrders) orders.push_back(std::move(work));
    }
  } catch (const db::DbError& error) {
    MsgBox(std::string("The kitchen orders left to print could not be read: ") + error.what());
    return false;
  }
  for (const PendingWork& work : orders) {
    const std::optional<KitchenOrder> order = KitchenOrderOfText(work.content);
    std::vector<RefusedKitchenTicket> refused;
    if (order) {
      refused = PrintKitchenTickets(order->lines, order->heading);
    } else {
      MsgBox("The kitchen order of receipt " + work.path + " could not be read and was not printed.");
    }
    for (const RefusedKitchenTicket& ticket : refused) {
      MsgBox(RefusedTicketText(OrderName(order->heading, work.path), ticket) + ". " + std::string(kKeptTicketWhen));
    }
    AfterCloseStep(CloseStep::kKitchenPrinted);
    if (!refused.empty()) {
      KeepRefusedKitchenTickets(work, *order, refused);
      continue;
    }
    try {
      db::Transaction transaction(media, db::TransactionSpan::kOneFile);
      RemovePendingWork(media, work.id);
      transaction.Commit();
    } catch (const db::DbError& error) {
      MsgBox(std::string("The kitchen order of receipt ") + work.path +
             " is printed, but may print again at the next start: " + error.what());
    }
  }
  return !orders.empty();
}

// The record keeps only the lines of the kitchens whose printer refused
// them, so the kitchens that have their ticket do not get it again.
void Form1::KeepRefusedKitchenTickets(const PendingWork& work, const KitchenOrder& order,
                                      const std::vector<RefusedKitchenTicket>& refused) {
  KitchenOrder left{order.heading, {}};
  for (const SaleRecord& line : order.lines) {
    for (const RefusedKitchenTicket& ticket : refused) {
      if (line.printer == ticket.kitchen_printer) left.lines.push_back(line);
    }
  }
  try {
    db::Transaction transaction(till().media(), db::TransactionSpan::kOneFile);
    ReplacePendingWorkContent(till().media(), work.id, KitchenOrderText(left));
    transaction.Commit();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The kitchen order of receipt ") + work.path +
           " is printed in part, and may print whole again at the next start: " + error.what());
  }
}

// The ticket of one kitchen printer. A pass that finds no printer prints its
// lines on the current printer, without heading or footer.
std::optional<RefusedKitchenTicket> Form1::PrintKitchenPass(int kitchen_printer, const std::vector<SaleRecord>& records,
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
  any_line = any_line || matched;
  if (!matched) return std::nullopt;
  const std::string device = printer.DeviceName();
  const print::JobStatus status = printer.EndDoc();
  if (status.ok()) return std::nullopt;
  return RefusedKitchenTicket{kitchen_printer, device, status.error()};
}

// The first printer whose name holds "KP" and the number (letter case as
// written), else the receipt printer; false when neither is installed. Then
// the lines go where receipts go (the system's default queue), never to the
// printer the kitchen before this one used.
bool Form1::SelectKitchenPrinter(int kitchen_printer) {
  const std::string mark = "KP" + std::to_string(kitchen_printer);
  for (const std::string& name : till().printer.Printers()) {
    if (name.find(mark) != std::string::npos) {
      till().printer.SetDeviceName(name);
      return true;
    }
  }
  if (SelectPrinterByName(till().printer, state().receipt_printer_name)) return true;
  ReturnToReceiptPrinter(till().printer, state().receipt_printer_name);
  return false;
}

KitchenTicketHeading Form1::ReadKitchenTicketHeading(std::int16_t clerk_number, std::optional<int> account) {
  const SaleState& s = state();
  KitchenTicketHeading heading;
  heading.paper_58mm = s.paper_58mm;
  const std::string clerk_name = FoundField(till().media(), kClerkTable, "Clerknum", clerk_number, "clerk_name");
  std::int32_t receipt_number = 0;
  std::uint8_t posid = 0;
  try {
    db::Recordset media = till().media().OpenRecordset(kMediaTable);
    if (!media.Eof()) {
      for (int n = 1; n <= kKitchenPrinters; ++n) {
        heading.titles[static_cast<std::size_t>(n - 1)] = FieldText(media.Field("kp" + std::to_string(n)));
      }
      receipt_number = media.Field("receipt_number").ToLong();
      posid = static_cast<std::uint8_t>(media.Field("posid").ToLong());
    }
  } catch (const std::exception&) {
  }
  if (!account && s.tab_open) account = s.tab_index + 1;
  if (account && Command14.Tag().find("TABLE") != std::string::npos) {
    heading.order_lines = {"TABLE........" + basic::NumberText(*account)};
  } else if (account) {
    // The close stores the tab sale's receipt number before its kitchen
    // orders print, as for a counter sale.
    heading.order_lines = {"ORDER........" + basic::NumberText(receipt_number),
                           FoundField(till().media(), kTabsTable, "Tab_no", *account, "cust_name")};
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
