// Form1's private steps of the receipts, the reprint and the kitchen orders: declared inside the class by
// app/form1.h, which includes this file in its private part; defined in the
// files of this folder.
#pragma once

  // Steps of the receipts, reprint and kitchen orders (printing/).
  void WirePrintingKeys();
  PrinterMode ReceiptLayout() const;
  std::string EatInCaption() const;
  void PrintVoucherTickets(const VoucherTally& vouchers);
  int FirstTicketRow();
  bool BufferPrintRefused();
  bool PrintSaleCopy(const std::vector<SaleRecord>& records, const ReceiptLabels& labels, bool reprint);
  // The heading for `clerk_number`'s sale on `account` (or the open tab's).
  KitchenTicketHeading ReadKitchenTicketHeading(std::int16_t clerk_number, std::optional<int> account);
  // The tickets the printers refused, in kitchen order.
  std::vector<RefusedKitchenTicket> PrintKitchenTickets(const std::vector<SaleRecord>& records,
                                                        const KitchenTicketHeading& heading);
  void RecordKitchenOrders(db::Database& media, const std::vector<SaleRecord>& sale_lines,
                           const ClosingBookings& bookings);
  std::optional<RefusedKitchenTicket> PrintKitchenPass(int kitchen_printer, const std::vector<SaleRecord>& records,
                                                       const KitchenTicketHeading& heading, bool& any_line);
  void KeepRefusedKitchenTickets(const PendingWork& work, const KitchenOrder& order,
                                 const std::vector<RefusedKitchenTicket>& refused);
  bool SelectKitchenPrinter(int kitchen_printer);
