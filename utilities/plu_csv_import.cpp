/*
 * Stores checked PLU records in the Products table inside one transaction. The groups and the
 * existing product numbers are read first. Each record is then either left out (reported through
 * hooks.left_out), skipped, or written by StoreRecord and WriteFields, with ProductNumbers updated
 * as each row is written. Commit comes only after the last record. Any exception returns its
 * message, prefixed with the line of the record being handled.
 */
#include "utilities/plu_csv_import.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "common/veldo_tables.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_compare.h"
#include "platform/basic/utf8.h"
#include "platform/basic/variant.h"

namespace {

constexpr std::size_t kNameLength = 30;

// The ten key colours, as the "&H" text of their blue, green and red bytes.
constexpr std::array<std::int32_t, 10> kKeyColours = {0xC0C0FF, 0x8080FF, 0x80C0FF, 0xC0E0FF, 0x80FFFF,
                                                      0x80FF80, 0xFFFF80, 0xFF80FF, 0xFFC0C0, 0xFFC0FF};

struct GroupRow {
  basic::Variant id;
  basic::Variant name;
};

// The main groups, read once: the import writes no group.
class Groups {
 public:
  // An empty Group table throws. StorePluCsvRecords catches this before any record is handled and
  // returns the message without a line prefix.
  explicit Groups(db::Database& veldo) {
    for (const db::FieldRow row : veldo.ReadFields(kGroupTable, {"groupid", "group_name"})) {
      rows_.push_back({row[0], row[1]});
    }
    if (rows_.empty()) throw std::runtime_error("the Group table has no rows");
  }

  // The row of that number, else the first row.
  const GroupRow& Find(double number) const {
    for (const GroupRow& row : rows_) {
      // Rows with a null id never match, and ids are compared as doubles. A group number of 2.5
      // therefore matches no row.
      if (!row.id.IsNull() && row.id.ToDouble() == number) return row;
    }
    // For example, group 57 with no row of that id takes the first row's group.
    return rows_.front();
  }

 private:
  std::vector<GroupRow> rows_;
};

// The product numbers in the table, kept as the import stores rows, so the
// duplicate test of each record needs no look-up in the table.
class ProductNumbers {
 public:
  explicit ProductNumbers(db::Database& veldo) {
    const db::FieldRows rows = veldo.ReadFields(kProductsTable, {"PRODUCTID"});
    for (const db::FieldRow row : rows) {
      if (!row[0].IsNull()) numbers_.insert(row[0].ToDouble());
    }
    if (!rows.empty() && !rows[0][0].IsNull()) first_ = rows[0][0].ToDouble();
  }

  bool Has(double number) const { return numbers_.contains(number); }
  // A new row, or PLU 1 in place of the first row's number.
  void Added(double number) { numbers_.insert(number); }
  void FirstRowBecomes(double number) {
    // For example, if the first row holds 500 and PLU 1 replaces it, 500 leaves the set. A later
    // record numbered 500 is then stored rather than reported as a duplicate.
    if (first_) numbers_.erase(*first_);
    first_ = number;
    numbers_.insert(number);
  }

 private:
  std::unordered_set<double> numbers_;
  std::optional<double> first_;
};

std::string PluText(const PluCsvRecord& record) { return basic::CStr(record.plu_number); }

// The message of a record left out for its number or name, or nothing.
std::optional<std::string> LeftOutMessage(const ProductNumbers& numbers, const PluCsvRecord& record) {
  const std::string head = " PLU ... " + PluText(record) + " ... " + record.name;
  // PLU 1 is never a duplicate, because it replaces the first row. The tests run in order
  // (duplicate, comma, apostrophe), and only the first to match gives the message.
  if (record.plu_number != 1 && numbers.Has(record.plu_number)) return head + " ...is duplicated....leaving out";
  if (record.name.find(',') != std::string::npos) {
    return head + " ...has a comma which is not supported by the database....leaving out";
  }
  if (record.name.find('\'') != std::string::npos) {
    return head + " ...has an apostrophy which is not supported by the database....leaving out";
  }
  return std::nullopt;
}

std::string StoredName(const std::string& name) {
  if (name.empty()) return "No Name";
  const std::string cut = basic::LeftChars(name, kNameLength);
  // Only a name that was cut is uppercased. A 35-character name is stored as its first 30
  // characters in capitals, while a name of 30 or fewer characters keeps its case.
  return cut.size() == name.size() ? name : basic::UCase(cut);
}

basic::Currency StoredAmount(basic::Currency amount, bool amounts_have_point) {
  // Zero or less becomes 1 before the scaling. Without a point, 150 is stored as 1.50 and 0 as
  // 0.01.
  if (amount <= basic::Currency()) amount = basic::Currency::FromInt(1);
  return amounts_have_point ? amount : amount / 100;
}

void WriteFields(db::Recordset& row, const PluCsvRecord& record, const GroupRow& group,
                 const PluCsvImportOptions& options) {
  const bool full = options.columns == 16;
  row.SetField("PRODUCTID", record.plu_number);
  row.SetField("main_stk_item", record.plu_number);
  row.SetField("ProductName", StoredName(record.name));
  row.SetField("group", group.name);
  row.SetField("groupb_name", "Sales");
  row.SetField("cost", StoredAmount(record.cost, options.amounts_have_point));
  row.SetField("price1", StoredAmount(record.price1, options.amounts_have_point));
  row.SetField("price2", StoredAmount(record.price2, options.amounts_have_point));
  row.SetField("group_number", group.id);
  // A sub group B from 1 to 200 is kept. Anything else becomes 1, as does every six-column record.
  const int groupb = full && record.groupb_num != 0 && record.groupb_num <= 200 ? record.groupb_num : 1;
  row.SetField("groupb_num", static_cast<std::int16_t>(groupb));
  row.SetField("kp", static_cast<std::int16_t>(full && record.kp <= 5 ? record.kp : 0));
  // A six-column record is stored as a preset, a stock item and subject to VAT, and its other
  // flags are off.
  row.SetField("preset_item", full ? record.preset_item : true);
  row.SetField("stock_item", full ? record.stock_item : true);
  row.SetField("VAT", full ? record.vat : true);
  row.SetField("price_embedded", full && record.price_embedded);
  row.SetField("scale_item", full && record.scale_item);
  row.SetField("serial_num", full && record.serial_num);
  // Any barcode type other than 0 sets weight_embedded.
  row.SetField("weight_embedded", full && record.barcode_type != 0);
  const int colour = full ? record.colour : 1;
  // Colours 1 to 10 pick kKeyColours[colour - 1]. Any other colour leaves Button_color unset.
  if (colour >= 1 && colour <= 10) row.SetField("Button_color", kKeyColours[colour - 1]);
  row.SetField("photo", "NONE");
  row.SetField("ratio1", std::int16_t{1});
  row.SetField("ratio2", std::int16_t{1});
  for (const char* field : {"z2qtyP1", "z2qtyP2", "price_or", "z2sales_or", "z2qty_or", "price_or_qty", "price3",
                            "subsidy_price", "subsidy_percent", "free_per_day"}) {
    row.SetField(field, std::int16_t{0});
  }
  for (const char* field : {"prep1", "prep2", "prep3", "prep4", "prep5"}) row.SetField(field, std::uint8_t{0});
}

// PLU 1 takes the place of the first product, whatever its number; every
// other record is a new row.
void StoreRecord(db::Recordset& products, ProductNumbers& numbers, const PluCsvRecord& record, const GroupRow& group,
                 const PluCsvImportOptions& options) {
  // If the table is empty, PLU 1 becomes an ordinary new row.
  if (record.plu_number == 1 && products.RecordCount() > 0) {
    products.MoveFirst();
    products.Edit();
    numbers.FirstRowBecomes(record.plu_number);
  } else {
    products.AddNew();
    numbers.Added(record.plu_number);
  }
  WriteFields(products, record, group, options);
  products.Update();
}

}  // namespace

std::string StorePluCsvRecords(db::Database& veldo, const std::vector<PluCsvRecord>& records,
                               const PluCsvImportOptions& options, const PluCsvImportHooks& hooks) {
  std::size_t line = 0;
  try {
    const Groups groups(veldo);
    db::Transaction transaction(veldo);
    db::Recordset products = veldo.OpenRecordset(kProductsTable);
    ProductNumbers numbers(veldo);
    std::int64_t count = 0;
    for (const PluCsvRecord& record : records) {
      // Set before any work on the record, so an exception thrown while the record is handled
      // names its line.
      line = record.line;
      // The count includes records that are then left out or skipped.
      if (hooks.progress) hooks.progress(++count);
      if (std::optional<std::string> message = LeftOutMessage(numbers, record)) {
        if (hooks.left_out) hooks.left_out(*message);
        continue;
      }
      // Numbers of zero or less are passed over without a message. This happens after the left-out
      // checks, so such a record is still reported if its name holds a comma.
      if (record.plu_number <= 0) continue;
      double group = record.group_number;
      // A group outside 1 to 100 is stored as group 1: both 0 and 150 become 1.
      if (group <= 0 || group > 100) group = 1;
      StoreRecord(products, numbers, record, groups.Find(group), options);
    }
    transaction.Commit();
    return {};
  } catch (const std::exception& error) {
    return line == 0 ? std::string(error.what()) : "line " + std::to_string(line) + ": " + error.what();
  }
}
