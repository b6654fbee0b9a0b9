#include "common/media_tables.h"

#include <string>

#include "common/table_fields.h"

using namespace table_fields;

namespace {

std::vector<db::FieldDef> MediaFields() {
  std::vector<db::FieldDef> f = {
      // Settings (row 1) and the receipt start number (row 2).
      Byte("posid"), Money("VAT"), Long("receipt_number"), Integer("Pole_disp_port"), Integer("scale_port"),
      Integer("round_value"), Integer("discount_percent_1"), Integer("discount_percent_2"), Text("draw_code", 50)};
  for (int n = 1; n <= 5; ++n) f.push_back(Text("kp" + std::to_string(n), 50));
  f.insert(f.end(), {Text("rcpt_printer", 255), Text("label_prn_name", 255), Integer("barcode_emulation")});
  // Report numbers.
  f.insert(f.end(), {Integer("x_number"), Integer("z_number"), Integer("x2_number"), Integer("z2_number"),
                     Integer("x_plu_num"), Integer("z_plu_num"), Integer("X2_plu_num"), Integer("z2_plu_num")});
  // Running totals: since the last Z in row 1, of the Z2 period in row 2.
  f.insert(f.end(), {Money("Cash"), Money("credit_card"), Money("EFT"), Money("other_media"), Money("media_1"),
                     Integer("voidcount"), Money("voidtotal"), Integer("refundcount"), Money("refundtotal"),
                     Integer("POcount"), Money("POtotal"), Integer("NoSaleCount"), Integer("transCount"),
                     Money("cid"), Money("rounding"), Money("account"), Money("tab_payment"),
                     Money("discount_total"), Money("discount_rand"), Money("vat_total"), Money("clerk_total")});
  // Added by the start-up upgrade to older files, in the order it adds them.
  f.insert(f.end(), {Money("tip"), Money("tip_card"), Money("disctot_plu"), Money("rounding_plu"),
                     Money("disc_vat"), Money("disc_nvat"), UpgradeText("storage_ip", 30),
                     UpgradeText("storage_back", 30), Long("storage_num")});
  // Row 1: the date (day serial) of the last completed Z PLU roll; 0 = none kept yet.
  f.push_back(Long("zplu_roll_day"));
  return f;
}

// In the order of the clerk transfer line, then the fields it does not carry.
std::vector<db::FieldDef> ClerkFields() {
  std::vector<db::FieldDef> f = {Integer("clerknum"), Text("clerk_name", 10), Text("clerk_pass", kPasswordHashSize),
                                 Money("clerk_total")};
  for (const char* right : {"plu_access", "group_access", "modifier_access", "logo_access", "xreport_access",
                            "zreport_access", "system_access", "clerk_access", "flag_access", "init_access",
                            "jnl_access", "stock_access", "tab_access", "consolidate_access", "reserved_flag",
                            "utilities_access", "scalecode_access", "ref_void", "price_or", "cancel_sale",
                            "price_shift"}) {
    f.push_back(YesNo(right));
  }
  f.insert(f.end(), {Text("pass_auth", kPasswordHashSize), YesNo("z2_access"), Text("rfid_pass", 50)});
  for (int n = 1; n <= 10; ++n) f.push_back(YesNo("flag" + std::to_string(n)));
  for (const char* right : {"communications", "food_prep", "settings", "flag11", "barcode_setup", "x2_report"}) {
    f.push_back(YesNo(right));
  }
  f.push_back(Money("tip"));
  // Added by the start-up upgrade to older files.
  f.insert(f.end(), {Money("clerk_total_z2"), Money("commission"), Money("tip_z2")});
  return f;
}

}  // namespace

const db::TableDef& MediaTable() {
  static const db::TableDef table{std::string(kMediaTable), MediaFields(), {}};
  return table;
}

const db::TableDef& ClerkTable() {
  static const db::TableDef table{std::string(kClerkTable), ClerkFields(),
                                  {{"clerk_clerknum", "clerknum", false, false, ""}}};
  return table;
}

const db::TableDef& TabsTable() {
  static const db::TableDef table{std::string(kTabsTable),
                                  {Counter("ID"), Integer("Tab_no"), Text("tab_name", 50), Text("cust_name", 50),
                                   Money("Tab_Total"), YesNo("active"), YesNo("bill_prnt"), Money("tab_limit")},
                                  {{"Tabs_Tab_no", "Tab_no", false, false, ""}}};
  return table;
}

const db::TableDef& FlagsTable() {
  static const db::TableDef table{std::string(kFlagsTable),
                                  {YesNo("CLERK_PER_SALE"), YesNo("printer_type"), YesNo("printer_58mm"), YesNo("TABS"),
                                   YesNo("Print_nonstk_item"), YesNo("group_search"), YesNo("eat_in"),
                                   YesNo("take_away_p2")},
                                  {}};
  return table;
}

// Times are kept as typed (HHMM, "0630"); readers take them as whole numbers.
const db::TableDef& HappyHourTable() {
  static const db::TableDef table{std::string(kHappyHourTable),
                                  {Text("start", 10), Text("End", 10), YesNo("active")}, {}};
  return table;
}

const db::TableDef& LogoTable() {
  static const db::TableDef table{std::string(kLogoTable),
                                  {Text("logo1", 29), Text("logo2", 40), Text("logo3", 40), Text("logo4", 40),
                                   Text("logo5", 40), YesNo("print_upper"), YesNo("print_lower")},
                                  {}};
  return table;
}

const db::TableDef& IrcTable() {
  static const db::TableDef table{std::string(kIrcTable),
                                  {YesNo("active"), Text("ip", 255), Money("Cash"), Money("credit_card"),
                                   Money("other_media"), Money("void_total"), Money("refund_total"), Money("po_total"),
                                   Text("reading_taken", 10)},
                                  {}};
  return table;
}

const db::TableDef& ScaleTable() {
  static const db::TableDef table{std::string(kScaleTable),
                                  {Integer("prefix_code"), Integer("barcode"), Integer("Check1"), Integer("price"),
                                   Integer("Check2")},
                                  {{"scale_prefix_code", "prefix_code", false, false, ""}}};
  return table;
}

const db::TableDef& TransferQueueTable() {
  // staged_at: the staged file's size just before its line was appended, -1
  // before that; it tells at the next start whether the line is there.
  static const db::TableDef table{std::string(kTransferQueueTable),
                                  {Integer("till"), Text("file_name", 12),
                                   db::FieldDef{"record_line", db::JetType::Memo, 0, basic::Variant("")},
                                   db::FieldDef{"staged_at", db::JetType::Double, 0, basic::Variant(-1.0)}},
                                  {}};
  return table;
}

const db::TableDef& PendingWorkTable() {
  static const db::TableDef table{std::string(kPendingWorkTable),
                                  {Counter("id"), Text("kind", 10), Text("path", 255), Double("offset"),
                                   db::FieldDef{"content", db::JetType::Memo, 0, basic::Variant("")},
                                   db::FieldDef{"before", db::JetType::Memo, 0, basic::Variant("")}},
                                  {}};
  return table;
}

const db::TableDef& BookedRowsTable() {
  static const db::TableDef table{std::string(kBookedRowsTable),
                                  {Double("end_offset"), db::FieldDef{"row_lines", db::JetType::Memo, 0, basic::Variant("")}},
                                  {}};
  return table;
}

const db::TableDef& StockBatchTable() {
  // step: "COLLECT" while a batch moves from till `till` to the master under
  // the temporary name `token`; "APPLIED" once its moves are booked, until
  // the file holding `content` is deleted.
  static const db::TableDef table{std::string(kStockBatchTable),
                                  {Integer("till"), Text("step", 10), Text("token", 64),
                                   db::FieldDef{"content", db::JetType::Memo, 0, basic::Variant("")}},
                                  {}};
  return table;
}

const db::TableDef& BookedCloseTable() {
  static const db::TableDef table{std::string(kBookedCloseTable), {Long("receipt_number"), Text("sale_hash", 16)}, {}};
  return table;
}

const db::TableDef& DeliveryTable() {
  // A delivery of `file_name` to till `till` under the temporary name
  // `token`, of `size` bytes with `fingerprint`; `till_mark` is the till's
  // mark of its last file of that name taken in, as it stood before.
  static const db::TableDef table{std::string(kDeliveryTable),
                                  {Integer("till"), Text("file_name", 12), Text("token", 64), Double("size"),
                                   Text("fingerprint", 16), Text("till_mark", 64)},
                                  {}};
  return table;
}

const db::TableDef& ClosedDaysTable() {
  static const db::TableDef table{
      std::string(kClosedDaysTable), {Long("closes"), Text("close_mark", 16), Text("close_mark_before", 16)}, {}};
  return table;
}

const db::TableDef& PluClosesTable() {
  static const db::TableDef table{std::string(kPluClosesTable),
                                  {Long("rolls"), Long("clears"), YesNo("roll_adds"), YesNo("roll_clears_stock"),
                                   Text("roll_mark", 16), Text("roll_mark_before", 16), Text("clear_mark", 16),
                                   Text("clear_mark_before", 16)},
                                  {}};
  return table;
}

const std::vector<const db::TableDef*>& MediaTables() {
  static const std::vector<const db::TableDef*> tables = {&MediaTable(), &ClerkTable(),     &TabsTable(),
                                                          &FlagsTable(), &HappyHourTable(), &LogoTable(),
                                                          &IrcTable(),   &ScaleTable(),     &TransferQueueTable(),
                                                          &PendingWorkTable(), &BookedRowsTable(),
                                                          &StockBatchTable(), &BookedCloseTable(), &DeliveryTable(),
                                                          &ClosedDaysTable(), &PluClosesTable()};
  return tables;
}
