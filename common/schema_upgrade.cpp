#include "common/schema_upgrade.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "common/database_files.h"
#include "common/media_tables.h"
#include "common/password_upgrade.h"
#include "common/veldo_tables.h"
#include "platform/db/db_error.h"

namespace {

using basic::Variant;

enum class File { Veldo, Media };
enum class Rows { Every, FirstTwo, First, None };

struct FieldBlock {
  File file;
  const db::TableDef& (*table)();
  const char* drop_first;  // a legacy field removed before the new ones are added
  std::vector<const char*> fields;  // the first one is the block's test field
  Rows rows;
  std::vector<std::pair<const char*, Variant>> values;
};

// The field blocks, in the order they run.
const std::vector<FieldBlock>& FieldBlocks() {
  static const Variant zero(basic::Currency{});
  static const std::vector<FieldBlock> blocks = {
      {File::Media, ClerkTable, nullptr, {"clerk_total_z2", "commission", "tip_z2"}, Rows::Every,
       {{"clerk_total_z2", zero}, {"commission", zero}, {"tip_z2", zero}}},
      {File::Media, MediaTable, nullptr, {"tip", "tip_card"}, Rows::FirstTwo, {{"tip", zero}, {"tip_card", zero}}},
      {File::Veldo, ProductsTable, nullptr, {"serial_num"}, Rows::None, {}},
      {File::Media, MediaTable, nullptr, {"disctot_plu", "rounding_plu", "disc_vat", "disc_nvat"}, Rows::FirstTwo,
       {{"disctot_plu", zero}, {"rounding_plu", zero}, {"disc_vat", zero}, {"disc_nvat", zero}}},
      // The host by which a computer names itself: parked sales stay local.
      {File::Media, MediaTable, nullptr, {"storage_ip", "storage_back", "storage_num"}, Rows::First,
       {{"storage_ip", Variant("localhost")}, {"storage_back", Variant("localhost")},
        {"storage_num", Variant(std::int32_t{1})}}},
      {File::Veldo, ProductsTable, nullptr, {"groupb_num", "groupb_name"}, Rows::Every,
       {{"groupb_num", Variant(std::int32_t{1})}, {"groupb_name", Variant("SALES")}}},
      {File::Veldo, GroupBTable, "Group_Total", {"Stock", "GroupTotal", "Z2GroupTotal", "photo"}, Rows::Every,
       {{"Stock", zero}, {"GroupTotal", zero}, {"Z2GroupTotal", zero}}},
  };
  return blocks;
}

class Upgrade {
 public:
  Upgrade(db::Database& veldo, db::Database& media, const NewDatabaseSettings& settings, const CarryOlderState& carry)
      : veldo_(veldo), media_(media), settings_(settings), carry_(carry) {}

  UpgradeReport Run() {
    db::Transaction veldo_work(veldo_);
    db::Transaction media_work(media_);
    CreateMissingTables(veldo_, VeldoTables());
    CreateMissingTables(media_, MediaTables());
    if (SeedGroupBWhenEmpty(veldo_)) Note(veldo_, "Group_B: sub groups 1 to 200 added");
    for (const FieldBlock& block : FieldBlocks()) RunFieldBlock(block);
    // An existing table gets accounts 81 to 100 only; one made just now, all.
    const int first_tab = Created(kTabsTable) ? 1 : kFirstExtendedTab;
    if (const int tabs = ExtendTabs(media_, first_tab)) {
      Note(media_, "Tabs: " + std::to_string(tabs) + " accounts added or reset");
    }
    CompleteTables(veldo_, VeldoTables());
    CompleteTables(media_, MediaTables());
    if (const int hashed = HashClearPasswords(media_)) {
      Note(media_, "clerk: " + std::to_string(hashed) + " clear passwords hashed");
    }
    CarryOlderRules();
    media_work.Commit();
    veldo_work.Commit();
    return std::move(report_);
  }

 private:
  db::Database& FileOf(File file) { return file == File::Veldo ? veldo_ : media_; }

  void Note(const db::Database& database, const std::string& change) {
    report_.changes.push_back(database.path().filename().string() + ": " + change);
  }

  void CreateMissingTables(db::Database& database, const std::vector<const db::TableDef*>& tables) {
    for (const db::TableDef* table : tables) {
      if (database.HasTable(table->name)) continue;
      database.CreateTable(*table);
      created_.insert(table->name);
      Note(database, "table " + table->name + " created");
    }
  }

  bool Created(std::string_view table) const { return created_.contains(table); }

  // Once: a file at the version of this build's rules is not touched again.
  void CarryOlderRules() {
    if (media_.UserVersion() >= kMediaFileVersion) return;
    if (carry_) {
      for (const std::string& change : carry_(media_)) Note(media_, change);
    }
    media_.SetUserVersion(kMediaFileVersion);
    Note(media_, "version " + std::to_string(kMediaFileVersion));
  }

  // The block's test compares names exactly, letter case included.
  static bool HasFieldExactly(const db::Database& database, const std::string& table, const char* field) {
    const auto fields = database.Fields(table);
    return std::any_of(fields.begin(), fields.end(), [&](const db::FieldInfo& f) { return f.name == field; });
  }

  static const db::FieldDef& DefinitionOf(const db::TableDef& table, const char* field) {
    for (const auto& def : table.fields) {
      if (def.name == field) return def;
    }
    throw db::DbError(db::error_code::kItemNotFound, "No definition of " + table.name + "." + field);
  }

  void RunFieldBlock(const FieldBlock& block) {
    db::Database& database = FileOf(block.file);
    const db::TableDef& table = block.table();
    if (HasFieldExactly(database, table.name, block.fields.front())) return;
    if (block.drop_first && database.HasField(table.name, block.drop_first)) {
      database.DeleteField(table.name, block.drop_first);
      Note(database, "field " + table.name + "." + block.drop_first + " removed");
    }
    std::vector<const char*> added;
    for (const char* field : block.fields) {
      // A field of the same name in other letter case is the same field to
      // SQLite: it stays, with its values.
      if (database.HasField(table.name, field)) continue;
      database.AddField(table.name, DefinitionOf(table, field));
      Note(database, "field " + table.name + "." + field + " added");
      added.push_back(field);
    }
    WriteBlockValues(database, block, added);
  }

  static void WriteBlockValues(db::Database& database, const FieldBlock& block, const std::vector<const char*>& added) {
    std::vector<std::pair<const char*, Variant>> values;
    for (const auto& value : block.values) {
      if (std::find(added.begin(), added.end(), std::string_view(value.first)) != added.end()) values.push_back(value);
    }
    if (values.empty() || block.rows == Rows::None) return;
    const int limit = block.rows == Rows::First ? 1 : block.rows == Rows::FirstTwo ? 2 : -1;
    auto rows = database.OpenRecordset(block.table().name);
    for (int written = 0; !rows.Eof() && written != limit; ++written, rows.MoveNext()) {
      rows.Edit();
      for (const auto& [field, value] : values) rows.SetField(field, value);
      rows.Update();
    }
  }

  void CompleteTables(db::Database& database, const std::vector<const db::TableDef*>& tables) {
    for (const db::TableDef* table : tables) {
      for (const auto& field : table->fields) {
        if (database.HasField(table->name, field.name)) continue;
        database.AddField(table->name, field);
        Note(database, "field " + table->name + "." + field.name + " added");
      }
      for (const auto& index : table->indexes) MakeIndex(database, *table, index);
      // Rows a shop deleted from its own tables (clerks, groups, products,
      // scale prefixes) do not come back: only a table made just now gets
      // the rows of a new file.
      if (!Created(table->name)) continue;
      std::vector<std::string> changes;
      AddMissingFixedRows(database, *table, settings_, changes);
      for (const auto& change : changes) Note(database, change);
    }
  }

  // An older catalogue may hold a product number twice; it then keeps its
  // rows and gets an index that does not refuse them, and the report says so.
  void MakeIndex(db::Database& database, const db::TableDef& table, const db::IndexDef& index) {
    if (database.HasIndex(index.name)) return;
    try {
      database.CreateIndex(table.name, index);
      Note(database, "index " + index.name + " created");
    } catch (const db::DbError& error) {
      if (error.code() != db::error_code::kDuplicateKey || !index.unique) throw;
      db::IndexDef lenient = index;
      lenient.unique = false;
      database.CreateIndex(table.name, lenient);
      Note(database, "index " + index.name + " created without uniqueness: " + table.name + "." + index.field +
                         " holds duplicates");
    }
  }

  db::Database& veldo_;
  db::Database& media_;
  const NewDatabaseSettings& settings_;
  const CarryOlderState& carry_;
  std::set<std::string, std::less<>> created_;  // tables this run made
  UpgradeReport report_;
};

}  // namespace

UpgradeReport UpgradeDatabases(db::Database& veldo, db::Database& media, const NewDatabaseSettings& settings,
                               const CarryOlderState& carry) {
  return Upgrade(veldo, media, settings, carry).Run();
}

UpgradeReport UpgradeDatabases(const files::DataDirectory& data, const NewDatabaseSettings& settings,
                               const CarryOlderState& carry) {
  // Opened as the till opens them: a file left on the write-ahead log is not
  // put back on the rollback journal, which would change it at every start.
  db::Database veldo = db::Database::Open(VeldoDatabasePath(data), TillDatabaseOptions());
  db::Database media = db::Database::Open(MediaDatabasePath(data), TillDatabaseOptions());
  return UpgradeDatabases(veldo, media, settings, carry);
}
