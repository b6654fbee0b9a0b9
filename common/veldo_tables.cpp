/*
 * Builds each table definition of veldo.mdb once, as a function-local static, and lists them in
 * the order a new file creates them. The Products layout is put together in pieces, with helpers
 * for numbered families such as combo_plu1 to combo_plu6, so each family keeps its order. Its
 * three partial indexes take their SQL conditions from AnyNotZero over the counter name arrays of
 * the header. Group and Group_B share GroupFields, and only Group_B adds a photo field.
 */
#include "common/veldo_tables.h"

#include <string>

#include "common/table_fields.h"

using namespace table_fields;

namespace {

// `prefix`1 .. `prefix`count, or with the number before `suffix`.
void AddNumbered(std::vector<db::FieldDef>& fields, int count, db::FieldDef (*make)(std::string),
                 const std::string& prefix, const std::string& suffix = "") {
  // With prefix "combo", suffix "_minus" and count 6 this gives combo1_minus to combo6_minus. A
  // count of 0 adds nothing.
  for (int n = 1; n <= count; ++n) fields.push_back(make(prefix + std::to_string(n) + suffix));
}

// Text takes a size, so it cannot be passed as the one-argument maker that AddNumbered takes.
void AddNumberedText(std::vector<db::FieldDef>& fields, int count, int size, const std::string& prefix) {
  for (int n = 1; n <= count; ++n) fields.push_back(Text(prefix + std::to_string(n), size));
}

// The fields in the order of the product transfer line, then the counters
// that each till keeps for itself.
std::vector<db::FieldDef> ProductFields() {
  // New fields go after the transfer fields, because the comment above ties this order to the
  // product transfer line.
  std::vector<db::FieldDef> f = {
      Double("PRODUCTID"),     Text("ProductName", 30), Text("group", 20),     Money("cost"),
      Money("price1"),         Money("price2"),         Long("supplier_id"),   Text("reorder_level", 50),
      Long("Button_color"),    YesNo("stock_item"),     Double("main_stk_item"), Single("amt_to_deduct"),
      YesNo("preset_item"),    Integer("kp"),           Integer("group_number"), YesNo("VAT"),
      YesNo("link_plu_active"),
  };
  AddNumbered(f, 6, Double, "combo_plu");
  AddNumbered(f, 6, Single, "combo", "_minus");
  AddNumberedText(f, 5, 20, "rep_descp");
  AddNumbered(f, 5, Integer, "unit");
  f.insert(f.end(), {YesNo("report_breakdown"), Integer("ratio1"), Integer("ratio2"), Text("photo", 255),
                     YesNo("price_embedded"), YesNo("weight_embedded"), YesNo("units_embedded"),
                     Integer("groupb_num"), YesNo("scale_item"), YesNo("prod_item"), Text("prep_group", 50)});
  AddNumbered(f, 5, Byte, "prep");
  // groupb_name uses UpgradeText, whose default is the text "0", so a new file holds the same
  // default as a file the start-up upgrade extended.
  f.insert(f.end(), {Double("reorder_min"), Double("reorder_max"), YesNo("serial_num"), YesNo("negative_plu"),
                     YesNo("subsidised_plu"), YesNo("subsidised_percent"), Money("subsidy_price"),
                     Money("subsidy_percent"), UpgradeText("groupb_name", 20)});
  // Not carried by transfers.
  f.insert(f.end(), {Single("soh"), Money("sales_today"), Money("sales_today_p2"), Money("price_or"),
                     Single("qty_sold_P1"), Single("qty_sold_P2"), Single("price_or_qty"), Money("z2sales_p1"),
                     Money("z2sales_p2"), Money("z2sales_or"), Single("z2qtyP1"), Single("z2qtyP2"),
                     Single("z2qty_or")});
  // Twelve Currency fields: day2_sales to day7_sales, then day2_sales_p2 to day7_sales_p2.
  for (const std::string& field : ProductHistoryFields()) f.push_back(Money(field));
  f.insert(f.end(), {Money("price3"), Money("sales_today_p3"), Single("qty_sold_p3"), Money("z2sales_p3"),
                     Single("free_per_day")});
  return f;
}

// Any of the fields other than 0, an empty one counting as 0.
template <typename Fields>
std::string AnyNotZero(const Fields& fields, std::string condition = "") {
  for (const auto& field : fields) {
    // Each term is COALESCE(name, 0) <> 0, and the terms are joined by OR. For sales_today and
    // price_or the result is "COALESCE(sales_today, 0) <> 0 OR COALESCE(price_or, 0) <> 0". A
    // condition passed in is extended rather than replaced. An empty list with no condition gives
    // an empty string.
    condition += (condition.empty() ? "" : " OR ") + ("COALESCE(" + std::string(field) + ", 0) <> 0");
  }
  return condition;
}

std::vector<db::FieldDef> GroupFields() {
  // Group and Group_B both use this list, so their first five fields are the same.
  return {Integer("groupid"), Text("group_name", 20), Single("Stock"), Money("GroupTotal"), Money("Z2GroupTotal")};
}

}  // namespace

std::vector<std::string> ProductHistoryFields() {
  std::vector<std::string> fields;
  // Six days, 2 to 7, for each of the two kinds: twelve names in all, with every plain amount
  // coming before every _p2 amount.
  for (int day = 2; day <= 7; ++day) fields.push_back("day" + std::to_string(day) + "_sales");
  for (int day = 2; day <= 7; ++day) fields.push_back("day" + std::to_string(day) + "_sales_p2");
  return fields;
}

const db::TableDef& ProductsTable() {
  // The definition is built on first use and kept at one address, which VeldoTables points to.
  // Only the PRODUCTID index passes true in the third slot, and only the ProductName index passes
  // true in the fourth. The three activity indexes are copied in from their own statics.
  static const db::TableDef table{std::string(kProductsTable),
                                  ProductFields(),
                                  {{"Products_PRODUCTID", "PRODUCTID", true, false, ""},
                                   {"Products_ProductName", "ProductName", false, true, ""},
                                   {"Products_group_number", "group_number", false, false, ""},
                                   ProductsWithDayActivity(),
                                   ProductsSoldToday(),
                                   ProductsWithPeriodActivity()}};
  return table;
}

const db::IndexDef& ProductsWithDayActivity() {
  static const db::IndexDef index{"Products_day_activity", "PRODUCTID", false, false,
                                  AnyNotZero(ProductHistoryFields(), AnyNotZero(kProductDayCounters))};
  return index;
}

const db::IndexDef& ProductsSoldToday() {
  static const db::IndexDef index{"Products_sold_today", "PRODUCTID", false, false, AnyNotZero(kProductDayCounters)};
  return index;
}

const db::IndexDef& ProductsWithPeriodActivity() {
  static const db::IndexDef index{"Products_period_activity", "PRODUCTID", false, false,
                                  AnyNotZero(kProductPeriodAccumulators)};
  return index;
}

const db::TableDef& GroupTable() {
  static const db::TableDef table{std::string(kGroupTable), GroupFields(),
                                  {{"Group_groupid", "groupid", false, false, ""}}};
  return table;
}

const db::TableDef& GroupBTable() {
  static const db::TableDef table = [] {
    // photo is appended after the shared fields, with the text default "0" used by fields the
    // upgrade adds.
    db::TableDef def{std::string(kGroupBTable), GroupFields(), {{"Group_B_groupid", "groupid", false, false, ""}}};
    def.fields.push_back(UpgradeText("photo", 30));
    return def;
  }();
  return table;
}

const db::TableDef& ModifierTable() {
  static const db::TableDef table = [] {
    db::TableDef def{std::string(kModifierTable), {}, {}};
    // Modifier1 to Modifier5, each Text 20, with no index.
    for (int n = 1; n <= 5; ++n) def.fields.push_back(Text("Modifier" + std::to_string(n), 20));
    return def;
  }();
  return table;
}

const db::TableDef& PrepTable() {
  static const db::TableDef table = [] {
    db::TableDef def{std::string(kPrepTable), {Integer("Prep_No"), Text("prep_name", 50)},
                     {{"Prep_Prep_No", "Prep_No", false, false, ""}}};
    // choice1 to choice20 are appended after Prep_No and prep_name.
    for (int n = 1; n <= 20; ++n) def.fields.push_back(Text("choice" + std::to_string(n), 20));
    return def;
  }();
  return table;
}

const db::TableDef& PostedCloseTable() {
  static const db::TableDef table{
      std::string(kPostedCloseTable), {Long("receipt_number"), Text("sale_hash", 16), Double("stock_place")}, {}};
  return table;
}

const db::TableDef& RolledDaysTable() {
  static const db::TableDef table{std::string(kRolledDaysTable), {Long("closes"), Text("close_mark", 16)}, {}};
  return table;
}

const db::TableDef& PluClosesDoneTable() {
  static const db::TableDef table{std::string(kPluClosesDoneTable),
                                  {Long("rolls"), Long("clears"), Text("roll_mark", 16), Text("clear_mark", 16),
                                   Long("roll_day")},
                                  {}};
  return table;
}

const std::vector<const db::TableDef*>& VeldoTables() {
  // Pointers to the statics above; this order is the order in which a new file creates the tables.
  static const std::vector<const db::TableDef*> tables = {&ProductsTable(), &GroupTable(), &GroupBTable(),
                                                          &ModifierTable(), &PrepTable(), &PostedCloseTable(),
                                                          &RolledDaysTable(), &PluClosesDoneTable()};
  return tables;
}
