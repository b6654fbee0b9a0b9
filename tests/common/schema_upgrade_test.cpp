/*
 * Tests UpgradeDatabases, which brings veldo.mdb and media.mdb in a data folder up to the layout
 * CreateFreshDatabases makes. It adds missing tables and fields, has numbered blocks write values
 * into rows, drops Group_B's legacy total, grows Tabs to a hundred accounts and runs an optional
 * carry once inside the media.mdb transaction. The OlderFiles fixture builds files as an earlier
 * version left them, with rows in them; each test upgrades that folder and reopens the files to
 * check. The report's Changed and changes say whether and what was written. A second run on
 * upgraded or new files must report nothing and leave the dumps equal, and a failure must leave
 * both files as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/fresh_databases.h"
#include "common/media_tables.h"
#include "common/schema_upgrade.h"
#include "common/veldo_tables.h"
#include "database_test_support.h"
#include "platform/db/db_error.h"

namespace {

using basic::Currency;
using basic::Variant;
using database_test::DataFolder;
using database_test::Dump;
using database_test::Without;
using db::CompareOp;

// Files as an earlier version left them: none of the fields the seven blocks
// add, Group_B with its legacy Group_Total, Tabs with accounts 1 to 82 only,
// and no scale table at all.
class OlderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tables are made from the current definitions minus the fields added later, so the upgrade
    // has real gaps to fill. Group, Modifier and Prep are taken whole.
    auto veldo = db::Database::Create(folder / "veldo.mdb");
    veldo.CreateTable(Without(ProductsTable(), {"serial_num", "groupb_num", "groupb_name"}));
    veldo.CreateTable(Without(GroupTable(), {}));
    db::TableDef old_group_b = Without(GroupBTable(), {"Stock", "GroupTotal", "Z2GroupTotal", "photo"});
    // The legacy field an earlier Group_B carried, which the upgrade must remove.
    old_group_b.fields.push_back({"Group_Total", db::JetType::Currency, 0, Variant::Null()});
    veldo.CreateTable(old_group_b);
    veldo.CreateTable(Without(ModifierTable(), {}));
    veldo.CreateTable(Without(PrepTable(), {}));

    auto media = db::Database::Create(folder / "media.mdb");
    media.CreateTable(Without(MediaTable(), {"tip", "tip_card", "disctot_plu", "rounding_plu", "disc_vat",
                                             "disc_nvat", "storage_ip", "storage_back", "storage_num"}));
    media.CreateTable(Without(ClerkTable(), {"clerk_total_z2", "commission", "tip_z2"}));
    // These media tables have all their fields. The scale table is not made at all, so the upgrade
    // must create it.
    for (const db::TableDef* table : {&TabsTable(), &FlagsTable(), &HappyHourTable(), &LogoTable(), &IrcTable()}) {
      media.CreateTable(Without(*table, {}));
    }
    AddRows(veldo, media);
  }

  // Each file's rows go in under one transaction per file, committed once every row is added.
  void AddRows(db::Database& veldo, db::Database& media) {
    db::Transaction veldo_work(veldo);
    db::Transaction media_work(media);
    auto products = veldo.OpenRecordset("Products");
    for (int n = 1; n <= 500; ++n) {
      products.AddNew();
      products.SetField("PRODUCTID", static_cast<double>(n));
      products.SetField("ProductName", "PRODUCT " + std::to_string(n));
      // n units plus 5 ten-thousandths: row 500 holds raw 5000005, which the first test reads back
      // unchanged.
      products.SetField("price1", Currency::FromRaw(10000 * n + 5));
      products.Update();
    }
    auto totals = media.OpenRecordset("media");
    // Three media rows, so values a block writes only into row 1 can be told apart from the field
    // defaults in rows 2 and 3.
    for (int row = 1; row <= 3; ++row) {
      totals.AddNew();
      totals.SetField("Cash", Currency::FromInt(100 * row));
      totals.SetField("receipt_number", static_cast<std::int32_t>(row));
      totals.Update();
    }
    auto clerks = media.OpenRecordset("clerk");
    for (int n = 0; n < 100; ++n) {
      clerks.AddNew();
      clerks.SetField("clerknum", static_cast<std::int32_t>(n));
      clerks.SetField("clerk_name", "C" + std::to_string(n));
      clerks.SetField("clerk_total", Currency::FromInt(n));
      clerks.Update();
    }
    auto tabs = media.OpenRecordset("Tabs");
    // Accounts 1 to 82 only, each named OLD n, so the added accounts and the renamed free rows 81
    // and 82 can be seen.
    for (int n = 1; n <= 82; ++n) {
      tabs.AddNew();
      tabs.SetField("Tab_no", static_cast<std::int32_t>(n));
      tabs.SetField("tab_name", "OLD " + std::to_string(n));
      tabs.SetField("cust_name", "OLD " + std::to_string(n));
      tabs.Update();
    }
    media_work.Commit();
    veldo_work.Commit();
  }

  // Takes a position counted from 1, while the recordset counts from 0, hence position - 1. Each
  // call opens the file anew, so it reads what is on disk.
  Variant FieldOf(const char* file, const char* table, int position, const char* field) {
    auto database = db::Database::Open(folder / file);
    auto rows = database.OpenRecordset(table);
    rows.SetAbsolutePosition(position - 1);
    return rows.Field(field);
  }

  // A member of the fixture, so each test upgrades its own folder.
  DataFolder folder;
};

TEST_F(OlderFiles, MissingFieldsAreAddedWithTheirDefaultsAndRowsAreKept) {
  const auto report = UpgradeDatabases(folder.data());
  EXPECT_TRUE(report.Changed());
  auto veldo = db::Database::Open(folder / "veldo.mdb");
  auto media = db::Database::Open(folder / "media.mdb");
  // Every field of every current table definition must exist afterwards in the matching file.
  for (auto [database, tables] : {std::pair{&veldo, &VeldoTables()}, std::pair{&media, &MediaTables()}}) {
    for (const db::TableDef* table : *tables) {
      for (const auto& field : table->fields) {
        EXPECT_TRUE(database->HasField(table->name, field.name)) << table->name << "." << field.name;
      }
    }
  }
  auto products = veldo.OpenRecordset("Products");
  EXPECT_EQ(products.RecordCount(), 500);
  products.MoveLast();
  EXPECT_EQ(products.Field("ProductName").ToString(), "PRODUCT 500");
  EXPECT_EQ(products.Field("price1").ToCurrency(), Currency::FromRaw(5000005));
  // The added serial_num reads as False in an old row.
  EXPECT_EQ(products.Field("serial_num").ToString(), "False");
  EXPECT_EQ(products.Field("groupb_num").ToLong(), 1);  // block 6 writes every row
  // The same SALES name the first seeded Group_B row gets.
  EXPECT_EQ(products.Field("groupb_name").ToString(), "SALES");

  auto clerks = media.OpenRecordset("clerk");
  clerks.MoveLast();
  EXPECT_EQ(clerks.Field("clerk_name").ToString(), "C99");
  EXPECT_EQ(clerks.Field("clerk_total").ToCurrency(), Currency::FromInt(99));
  // The new tip_z2 reads as zero in a row that existed before.
  EXPECT_EQ(clerks.Field("tip_z2").ToCurrency(), Currency());
  EXPECT_EQ(clerks.RecordCount(), 100);
}

TEST_F(OlderFiles, TheBlocksWriteTheirValuesIntoTheRowsTheyName) {
  UpgradeDatabases(folder.data());
  // The storage fields are written into the first media row only.
  EXPECT_EQ(FieldOf("media.mdb", "media", 1, "storage_ip").ToString(), "localhost");
  EXPECT_EQ(FieldOf("media.mdb", "media", 1, "storage_back").ToString(), "localhost");
  EXPECT_EQ(FieldOf("media.mdb", "media", 1, "storage_num").ToLong(), 1);
  EXPECT_EQ(FieldOf("media.mdb", "media", 2, "storage_ip").ToString(), "0");  // the field's default
  EXPECT_EQ(FieldOf("media.mdb", "media", 2, "storage_num").ToLong(), 0);
  // The added tip is zero, while the old Cash column keeps its 300 in row 3.
  EXPECT_EQ(FieldOf("media.mdb", "media", 3, "tip").ToCurrency(), Currency());
  EXPECT_EQ(FieldOf("media.mdb", "media", 3, "Cash").ToCurrency(), Currency::FromInt(300));
}

TEST_F(OlderFiles, GroupBLosesItsLegacyTotalAndGetsItsSeededRowsAndCounters) {
  UpgradeDatabases(folder.data());
  auto veldo = db::Database::Open(folder / "veldo.mdb");
  // The legacy field is gone. The new GroupTotal and Stock read zero in the first seeded row.
  EXPECT_FALSE(veldo.HasField("Group_B", "Group_Total"));
  auto groups = veldo.OpenRecordset("Group_B");
  // The fixture's Group_B had no rows, so the upgrade seeds 200: the first named SALES and the
  // last SUB GROUP 200 with groupid 200.
  EXPECT_EQ(groups.RecordCount(), 200);
  EXPECT_EQ(groups.Field("group_name").ToString(), "SALES");
  EXPECT_EQ(groups.Field("GroupTotal").ToCurrency(), Currency());
  EXPECT_EQ(groups.Field("Stock").ToDouble(), 0);
  groups.MoveLast();
  EXPECT_EQ(groups.Field("group_name").ToString(), "SUB GROUP 200");
  EXPECT_EQ(groups.Field("groupid").ToLong(), 200);
}

TEST_F(OlderFiles, TabsAreExtendedToAHundredAccounts) {
  UpgradeDatabases(folder.data());
  auto media = db::Database::Open(folder / "media.mdb");
  auto tabs = media.OpenRecordset("Tabs");
  EXPECT_EQ(tabs.RecordCount(), 100);
  // Absolute position 79 is the 80th row.
  tabs.SetAbsolutePosition(79);
  EXPECT_EQ(tabs.Field("tab_name").ToString(), "OLD 80");  // rows up to 80 untouched
  tabs.MoveNext();
  EXPECT_EQ(tabs.Field("ID").ToLong(), 81);
  EXPECT_EQ(tabs.Field("tab_name").ToString(), "TAB 81");  // free rows 81 and 82 renamed
  EXPECT_EQ(tabs.Field("cust_name").ToString(), "TAB 81");
  tabs.MoveLast();
  // Accounts 83 to 100 are new rows whose ID, Tab_no and names all follow the account number.
  EXPECT_EQ(tabs.Field("ID").ToLong(), 100);
  EXPECT_EQ(tabs.Field("Tab_no").ToLong(), 100);
  EXPECT_EQ(tabs.Field("cust_name").ToString(), "TAB 100");
}

TEST_F(OlderFiles, AnAccountInUseKeepsItsNameAndBalance) {
  {
    auto media = db::Database::Open(folder / "media.mdb");
    // Row 81 is marked active with a customer and a balance, and row 82 is given only a balance.
    media.Execute("UPDATE Tabs SET active = -1, cust_name = 'SMITH', Tab_Total = ? WHERE ID = 81",
                  {Variant(Currency::FromInt(250))});
    media.Execute("UPDATE Tabs SET Tab_Total = ? WHERE ID = 82", {Variant(Currency::FromInt(-5))});
  }
  UpgradeDatabases(folder.data());
  EXPECT_EQ(FieldOf("media.mdb", "Tabs", 81, "cust_name").ToString(), "SMITH");
  EXPECT_EQ(FieldOf("media.mdb", "Tabs", 81, "Tab_Total").ToCurrency(), Currency::FromInt(250));
  EXPECT_EQ(FieldOf("media.mdb", "Tabs", 82, "tab_name").ToString(), "OLD 82");  // a balance is kept too
  // Row 83 did not exist before, so it is made and named like any added account.
  EXPECT_EQ(FieldOf("media.mdb", "Tabs", 83, "tab_name").ToString(), "TAB 83");
}

TEST_F(OlderFiles, RunningTheUpgradeTwiceChangesNothingTheSecondTime) {
  UpgradeDatabases(folder.data());
  // The dumps of both files and the raw bytes of veldo.mdb are taken after the first run, to
  // compare with the second.
  const auto veldo = Dump(folder / "veldo.mdb");
  const auto media = Dump(folder / "media.mdb");
  const auto veldo_bytes = database_test::ReadBytes(folder / "veldo.mdb");
  const auto report = UpgradeDatabases(folder.data());
  // The streamed message is built only when the check fails, so front() is read only once a change
  // has been reported.
  EXPECT_FALSE(report.Changed()) << report.changes.front();
  EXPECT_EQ(Dump(folder / "veldo.mdb"), veldo);
  EXPECT_EQ(Dump(folder / "media.mdb"), media);
  // Byte for byte but the run's own log mark, which each opening as the
  // till opens its files puts into the header's application id.
  const auto but_the_mark = [](std::string bytes) { return bytes.replace(68, 4, 4, '\0'); };
  EXPECT_EQ(but_the_mark(database_test::ReadBytes(folder / "veldo.mdb")), but_the_mark(veldo_bytes));
}

TEST_F(OlderFiles, AnUpgradedFileHasTheLayoutOfANewOne) {
  UpgradeDatabases(folder.data());
  DataFolder fresh;
  // A new folder from CreateFreshDatabases serves as the layout to match.
  CreateFreshDatabases(fresh.data());
  for (const char* file : {"veldo.mdb", "media.mdb"}) {
    auto upgraded = db::Database::Open(folder / file);
    auto made_new = db::Database::Open(fresh / file);
    auto tables = made_new.TableNames();
    auto upgraded_tables = upgraded.TableNames();
    // Table names are sorted because the two files may list their tables in different orders; only
    // the set must match.
    std::sort(tables.begin(), tables.end());
    std::sort(upgraded_tables.begin(), upgraded_tables.end());
    EXPECT_EQ(upgraded_tables, tables);
    for (const auto& table : tables) {
      std::vector<std::string> upgraded_fields, new_fields;
      for (const auto& field : upgraded.Fields(table)) {
        // Each field becomes one string of name, type name, size and default, so a difference in
        // any of them shows. Sorting then makes field order irrelevant.
        upgraded_fields.push_back(field.name + " " + std::string(db::JetTypeName(field.type)) + " " +
                                  std::to_string(field.size) + " " + field.default_value.ToString());
      }
      for (const auto& field : made_new.Fields(table)) {
        new_fields.push_back(field.name + " " + std::string(db::JetTypeName(field.type)) + " " +
                             std::to_string(field.size) + " " + field.default_value.ToString());
      }
      std::sort(upgraded_fields.begin(), upgraded_fields.end());
      std::sort(new_fields.begin(), new_fields.end());
      EXPECT_EQ(upgraded_fields, new_fields) << table;
    }
  }
}

TEST_F(OlderFiles, AFieldInOtherLetterCaseKeepsItsValues) {
  {
    auto media = db::Database::Open(folder / "media.mdb");
    // A field named Tip, differing from the expected tip only in letter case, holds 7 in every row
    // before the upgrade.
    media.AddField("media", {"Tip", db::JetType::Currency, 0, Variant::Null()});
    media.Execute("UPDATE media SET Tip = ?", {Variant(Currency::FromInt(7))});
  }
  UpgradeDatabases(folder.data());
  auto media = db::Database::Open(folder / "media.mdb");
  // Fields that are truly missing are still added.
  EXPECT_TRUE(media.HasField("media", "tip_card"));
  auto totals = media.OpenRecordset("media");
  // Reading tip gives the 7 written under Tip: the field was matched whatever its case, and its
  // values were kept.
  EXPECT_EQ(totals.Field("tip").ToCurrency(), Currency::FromInt(7));
  const auto again = UpgradeDatabases(folder.data());
  // A second run still finds the field present and changes nothing.
  EXPECT_FALSE(again.Changed());
}

TEST_F(OlderFiles, AGroupBWithRowsIsNotSeeded) {
  {
    auto veldo = db::Database::Open(folder / "veldo.mdb");
    auto groups = veldo.OpenRecordset("Group_B");
    // Five rows of the shop's own make Group_B non-empty.
    for (int n = 1; n <= 5; ++n) {
      groups.AddNew();
      groups.SetField("groupid", static_cast<std::int32_t>(n));
      groups.SetField("group_name", "MINE " + std::to_string(n));
      groups.Update();
    }
  }
  UpgradeDatabases(folder.data());
  auto veldo = db::Database::Open(folder / "veldo.mdb");
  auto groups = veldo.OpenRecordset("Group_B");
  EXPECT_EQ(groups.RecordCount(), 5);
  EXPECT_EQ(groups.Field("group_name").ToString(), "MINE 1");
  // The seeding is skipped, but the missing fields are still added to these rows.
  EXPECT_EQ(groups.Field("Z2GroupTotal").ToCurrency(), Currency());
}

TEST_F(OlderFiles, AFailurePartWayLeavesTheFileAsItWas) {
  {
    // An index on the legacy field: block 7 cannot remove it.
    auto veldo = db::Database::Open(folder / "veldo.mdb");
    veldo.CreateIndex("Group_B", {"Group_B_legacy", "Group_Total", false, false, ""});
  }
  // Both files are dumped, so the check covers media.mdb as well, although the failure lies in
  // veldo.mdb.
  const auto before = Dump(folder / "veldo.mdb");
  const auto media_before = Dump(folder / "media.mdb");
  try {
    UpgradeDatabases(folder.data());
    FAIL() << "the upgrade went through";
  } catch (const db::DbError& error) {
    // The error keeps the database's own code for a field under an index.
    EXPECT_EQ(error.code(), db::error_code::kFieldIndexed);
  }
  EXPECT_EQ(Dump(folder / "veldo.mdb"), before);
  EXPECT_EQ(Dump(folder / "media.mdb"), media_before);
}

TEST_F(OlderFiles, ADuplicateProductNumberGetsAnIndexThatKeepsBothRows) {
  {
    auto veldo = db::Database::Open(folder / "veldo.mdb");
    // Two products now share PRODUCTID 1.
    veldo.Execute("UPDATE Products SET PRODUCTID = 1 WHERE PRODUCTID = 2");
  }
  const auto report = UpgradeDatabases(folder.data());
  // The duplicate shows up only as a note in the report's change texts; the upgrade still goes
  // through.
  const bool noted = std::any_of(report.changes.begin(), report.changes.end(), [](const std::string& change) {
    return change.find("holds duplicates") != std::string::npos;
  });
  EXPECT_TRUE(noted);
  auto veldo = db::Database::Open(folder / "veldo.mdb");
  // A recordset filtered on PRODUCTID equal to 1 finds both rows.
  EXPECT_EQ(veldo.OpenRecordset("Products", {{"PRODUCTID", CompareOp::Equal, 1.0}}).RecordCount(), 2);
}

// Files that are up to date: whatever rows a shop deleted from its own
// tables, the upgrade writes nothing into them.
TEST(UpToDateFiles, RowsAShopDeletedDoNotComeBack) {
  struct Deletion {
    const char* file;
    const char* statement;
  };
  const Deletion deletions[] = {
      {"media.mdb", "DELETE FROM clerk WHERE clerknum >= 50 OR clerknum = 0"},
      {"veldo.mdb", "DELETE FROM \"Group\" WHERE groupid = 7 OR groupid > 90"},
      {"veldo.mdb", "DELETE FROM Prep WHERE Prep_No > 10"},
      {"veldo.mdb", "DELETE FROM Products"},
      {"media.mdb", "DELETE FROM scale"},
      {"veldo.mdb", "DELETE FROM Modifier"},
  };
  for (const Deletion& deletion : deletions) {
    SCOPED_TRACE(deletion.statement);
    // Each deletion runs on a new folder of its own, so one deletion cannot affect the next.
    DataFolder folder;
    CreateFreshDatabases(folder.data());
    {
      auto database = db::Database::Open(folder / deletion.file);
      database.Execute(deletion.statement);
    }
    // Dumped after the deletion. The upgrade must report nothing and leave both dumps equal, so
    // nothing refills a table the shop emptied.
    const auto veldo = Dump(folder / "veldo.mdb");
    const auto media = Dump(folder / "media.mdb");
    const auto report = UpgradeDatabases(folder.data());
    EXPECT_FALSE(report.Changed()) << report.changes.front();
    EXPECT_EQ(Dump(folder / "veldo.mdb"), veldo);
    EXPECT_EQ(Dump(folder / "media.mdb"), media);
  }
}

// Without account 100 an existing Tabs table gets accounts 81 to 100; gaps
// below them are the shop's own.
TEST(UpToDateFiles, TabsAreExtendedFromAccountEightyOneOnly) {
  DataFolder folder;
  CreateFreshDatabases(folder.data());
  {
    auto media = db::Database::Open(folder / "media.mdb");
    // IDs 91 to 100 and 40 to 45 are removed, leaving 84 accounts.
    media.Execute("DELETE FROM Tabs WHERE ID > 90 OR (ID >= 40 AND ID <= 45)");
  }
  const auto report = UpgradeDatabases(folder.data());
  EXPECT_TRUE(report.Changed());
  auto media = db::Database::Open(folder / "media.mdb");
  // Account 100 is missing, so accounts 81 to 100 are made sure of: 81 to 90 already exist and 91
  // to 100 come back. That gives 84 + 10 = 94, while 40 to 45 stay missing.
  EXPECT_EQ(media.OpenRecordset("Tabs").RecordCount(), 94);
  EXPECT_EQ(media.OpenRecordset("Tabs", {{"ID", CompareOp::Equal, std::int32_t{42}}}).RecordCount(), 0);
  EXPECT_EQ(media.OpenRecordset("Tabs", {{"ID", CompareOp::Equal, std::int32_t{95}}}).RecordCount(), 1);
}

// A table an older file lacks altogether is made as in a new file, rows
// included.
TEST(UpToDateFiles, ATableMadeByTheUpgradeGetsTheRowsOfANewFile) {
  DataFolder folder;
  CreateFreshDatabases(folder.data());
  {
    auto media = db::Database::Open(folder / "media.mdb");
    // Both tables are dropped, so the upgrade must make them as a new file has them, with their
    // rows.
    media.Execute("DROP TABLE scale");
    media.Execute("DROP TABLE Tabs");
  }
  UpgradeDatabases(folder.data());
  auto media = db::Database::Open(folder / "media.mdb");
  EXPECT_EQ(media.OpenRecordset("scale").RecordCount(), 12);
  EXPECT_EQ(media.OpenRecordset("Tabs").RecordCount(), 100);
}

// Files of the layout before the day's PLU reports read from an index of
// their own get it at the next start, holding the products sold today and
// not those with only a history.
TEST(UpgradeFiles, ProductsGetTheIndexOfTheDaysSales) {
  DataFolder folder;
  CreateFreshDatabases(folder.data());
  {
    auto veldo = db::Database::Open(folder / "veldo.mdb");
    // The index is dropped and three products are inserted, each with a different field set,
    // giving an older layout with rows to index.
    veldo.Execute("DROP INDEX Products_sold_today");
    veldo.Execute("INSERT INTO Products (PRODUCTID, sales_today, qty_sold_P1) VALUES (101, 125000, 1)");
    veldo.Execute("INSERT INTO Products (PRODUCTID, day2_sales) VALUES (202, 125000)");
    veldo.Execute("INSERT INTO Products (PRODUCTID, price_or_qty) VALUES (303, 2)");
  }
  const auto report = UpgradeDatabases(folder.data());
  // The whole list is compared, so the index must be the only change.
  EXPECT_EQ(report.changes, std::vector<std::string>{"veldo.mdb: index Products_sold_today created"});
  auto veldo = db::Database::Open(folder / "veldo.mdb");
  ASSERT_TRUE(veldo.HasIndex("Products_sold_today"));
  std::vector<double> listed;
  // Walking Products under ProductsSoldToday gives 101 and 303, while 202, with sales only in
  // day2_sales, is left out.
  veldo.ForEachRow("Products", ProductsSoldToday(), {"PRODUCTID"},
                   [&listed](db::FieldRow row) { listed.push_back(row[0].ToDouble()); });
  EXPECT_EQ(listed, (std::vector<double>{101, 303}));
}

// What an older file holds without a record is carried over inside the
// upgrade's transaction of media.mdb, once: the file then holds this
// build's version and no later start carries it again. A carry that fails
// leaves the file as it was, its version too, for the next start.
TEST_F(OlderFiles, TheOlderStateIsCarriedOnceInsideTheUpgrade) {
  int carried = 0;
  // Counts its calls and inserts a row through the media database it is handed. Its change text
  // comes back in the report behind "media.mdb: ".
  const CarryOlderState carry = [&carried](db::Database& media) {
    ++carried;
    media.Execute("INSERT INTO booked_rows (end_offset, row_lines) VALUES (1, 'x')");
    return std::vector<std::string>{"booked_rows: 1 carried"};
  };
  const auto report = UpgradeDatabases(folder.data(), {}, carry);
  EXPECT_EQ(carried, 1);
  EXPECT_NE(std::find(report.changes.begin(), report.changes.end(), "media.mdb: booked_rows: 1 carried"),
            report.changes.end());
  // The second run finds the media file at the current version, so it neither calls the carry nor
  // changes anything.
  EXPECT_FALSE(UpgradeDatabases(folder.data(), {}, carry).Changed());
  EXPECT_EQ(carried, 1);
  auto media = db::Database::Open(folder / "media.mdb");
  EXPECT_EQ(media.UserVersion(), kMediaFileVersion);
  // The carried row was committed with the upgrade, and exactly one of it.
  EXPECT_EQ(media.OpenRecordset("booked_rows").RecordCount(), 1);
}

TEST_F(OlderFiles, ACarryThatFailsLeavesTheFileForTheNextStart) {
  // Writes a row and then throws a disk error, so the row must be undone with the rest of the
  // upgrade.
  const CarryOlderState failing = [](db::Database& media) -> std::vector<std::string> {
    media.Execute("INSERT INTO booked_rows (end_offset, row_lines) VALUES (1, 'x')");
    throw db::DbError(db::error_code::kDiskError, "disk I/O error");
  };
  const auto media_before = Dump(folder / "media.mdb");
  // The carry's error leaves UpgradeDatabases as the same exception type.
  EXPECT_THROW(UpgradeDatabases(folder.data(), {}, failing), db::DbError);
  EXPECT_EQ(Dump(folder / "media.mdb"), media_before);
  auto media = db::Database::Open(folder / "media.mdb");
  // The version stays 0, so the next start runs the upgrade and the carry again.
  EXPECT_EQ(media.UserVersion(), 0);
}

// A new file holds no older build's work: nothing is carried into it.
TEST(UpToDateFiles, ANewMediaFileIsAtTheLatestVersionAndCarriesNothing) {
  DataFolder folder;
  CreateFreshDatabases(folder.data());
  bool carried = false;
  // CreateFreshDatabases has already given media.mdb the current version, so this carry must never
  // run.
  const auto report = UpgradeDatabases(folder.data(), {}, [&carried](db::Database&) {
    carried = true;
    return std::vector<std::string>{};
  });
  EXPECT_FALSE(carried);
  EXPECT_FALSE(report.Changed());
  EXPECT_EQ(db::Database::Open(folder / "media.mdb").UserVersion(), kMediaFileVersion);
}

TEST(UpgradeFiles, AFileThatIsNoDatabaseIsNamedAndLeftAlone) {
  DataFolder folder;
  CreateFreshDatabases(folder.data());
  // media.mdb is replaced by a plain text file.
  std::filesystem::remove(folder / "media.mdb");
  {
    std::ofstream media(folder / "media.mdb", std::ios::binary);
    media << "not a database";
  }
  const auto veldo_before = Dump(folder / "veldo.mdb");
  try {
    UpgradeDatabases(folder.data());
    FAIL() << "no error";
  } catch (const db::DbError& error) {
    EXPECT_EQ(error.code(), db::error_code::kNotADatabase);
    // rfind from position 0 checks that the message starts with the file name and its reason.
    EXPECT_EQ(std::string(error.what()).rfind("media.mdb is not a database file", 0), 0u) << error.what();
  }
  // The text file is neither rewritten nor removed, and veldo.mdb is left as it was.
  EXPECT_EQ(database_test::ReadBytes(folder / "media.mdb"), "not a database");
  EXPECT_EQ(Dump(folder / "veldo.mdb"), veldo_before);
}

}  // namespace
