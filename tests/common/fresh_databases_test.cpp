/*
 * Checks the two files that CreateFreshDatabases writes into an empty folder: veldo.mdb with the
 * product tables and media.mdb with settings, clerks and tabs. The FreshDatabases fixture creates
 * both files in its own DataFolder before each of its tests, so every test starts from new files.
 * Tests open them one at a time with db::Database::Open or together through OpenTillDatabases.
 * Beyond the schema and the seed rows, the tests check several other behaviours: the upgrade finds
 * nothing to do, existing files are kept, a file that is no database is neither replaced nor
 * opened, file permissions are restricted, and damage is reported only for the file that holds it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "common/media_tables.h"
#include "common/password_hash.h"
#include "common/schema_upgrade.h"
#include "common/veldo_tables.h"
#include "database_test_support.h"
#include "platform/db/db_error.h"
#include "platform/files/temporary_names.h"

namespace {

using database_test::DataFolder;
using db::CompareOp;
using db::JetType;

class FreshDatabases : public ::testing::Test {
 protected:
  // ASSERT in SetUp stops the test before its body runs, so no test reads files that were not
  // created.
  void SetUp() override {
    const auto created = CreateFreshDatabases(folder.data());
    ASSERT_TRUE(created.veldo_created);
    ASSERT_TRUE(created.media_created);
  }

  // Reads one field of every row, as text, in recordset order from the first row until Eof. Each
  // call opens a fresh recordset, so two calls on the same table start from its first row.
  std::vector<std::string> Column(db::Database& database, const char* table, const char* field) {
    std::vector<std::string> values;
    for (auto rows = database.OpenRecordset(table); !rows.Eof(); rows.MoveNext()) {
      values.push_back(rows.Field(field).ToString());
    }
    return values;
  }

  DataFolder folder;
};

TEST_F(FreshDatabases, BothFilesHoldEveryTableWithEveryField) {
  auto veldo = db::Database::Open(folder / "veldo.mdb");
  auto media = db::Database::Open(folder / "media.mdb");
  // Each pair holds a pointer to an open database and a pointer to its table definitions, so one
  // loop body checks both files.
  for (auto [database, tables] : {std::pair{&veldo, &VeldoTables()}, std::pair{&media, &MediaTables()}}) {
    std::vector<std::string> names;
    for (const db::TableDef* table : *tables) {
      names.push_back(table->name);
      const auto fields = database->Fields(table->name);
      // ASSERT rather than EXPECT ends the test when the counts differ, so the index loop below
      // never reads past either list.
      ASSERT_EQ(fields.size(), table->fields.size()) << table->name;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, table->fields[i].name);
        EXPECT_EQ(fields[i].type, table->fields[i].type) << fields[i].name;
      }
      for (const auto& index : table->indexes) EXPECT_TRUE(database->HasIndex(index.name)) << index.name;
    }
    // Comparing the full name list, in definition order, also proves the file holds no table
    // beyond the defined ones.
    EXPECT_EQ(database->TableNames(), names);
  }
}

// The types other code relies on, spot-checked against what the data means.
TEST_F(FreshDatabases, FieldsCarryTheirJetTypes) {
  // One handle reaches the tables of both files by name: Products from veldo.mdb and media or
  // clerk from media.mdb.
  auto till = OpenTillDatabases(folder.data());
  const struct {
    const char* table;
    const char* field;
    JetType type;
    int size;
  } cases[] = {
      {"Products", "PRODUCTID", JetType::Double, 0},    {"Products", "ProductName", JetType::Text, 30},
      {"Products", "price1", JetType::Currency, 0},     {"Products", "VAT", JetType::YesNo, 0},
      {"Products", "kp", JetType::Integer, 0},          {"Products", "prep5", JetType::Byte, 0},
      {"Products", "soh", JetType::Single, 0},          {"Products", "groupb_name", JetType::Text, 20},
      {"Group_B", "photo", JetType::Text, 30},          {"media", "posid", JetType::Byte, 0},
      {"media", "receipt_number", JetType::Long, 0},    {"media", "storage_ip", JetType::Text, 30},
      {"media", "VAT", JetType::Currency, 0},           {"clerk", "clerk_name", JetType::Text, 10},
      {"clerk", "clerk_pass", JetType::Text, kPasswordHashSize},
      {"clerk", "pass_auth", JetType::Text, kPasswordHashSize},
      {"Tabs", "ID", JetType::Counter, 0},              {"Tabs", "Tab_Total", JetType::Currency, 0},
      {"HAPPY_HOUR", "start", JetType::Text, 10},       {"logo", "logo1", JetType::Text, 29},
      {"irc", "reading_taken", JetType::Text, 10},      {"scale", "prefix_code", JetType::Integer, 0},
  };
  for (const auto& c : cases) {
    const auto fields = till.Fields(c.table);
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == c.field; });
    ASSERT_NE(found, fields.end()) << c.table << "." << c.field;
    EXPECT_EQ(found->type, c.type) << c.table << "." << c.field;
    // The size is checked as well: 0 for every non-Text case listed, and the field length for each
    // Text case, such as 30 for ProductName.
    EXPECT_EQ(found->size, c.size) << c.table << "." << c.field;
  }
}

TEST_F(FreshDatabases, FixedRowsOfTheProductDatabase) {
  auto veldo = db::Database::Open(folder / "veldo.mdb");

  auto product = veldo.OpenRecordset("Products");
  // The fresh Products table holds exactly one row, so the Field reads below all come from that
  // row.
  EXPECT_EQ(product.RecordCount(), 1);
  EXPECT_EQ(product.Field("PRODUCTID").ToString(), "1");
  EXPECT_EQ(product.Field("ProductName").ToString(), "Open Department");
  EXPECT_EQ(product.Field("preset_item").ToString(), "False");
  EXPECT_EQ(product.Field("group").ToString(), "Group1");
  EXPECT_EQ(product.Field("group_number").ToLong(), 1);
  EXPECT_EQ(product.Field("groupb_num").ToLong(), 1);
  EXPECT_EQ(product.Field("groupb_name").ToString(), "SALES");
  EXPECT_TRUE(product.Field("rep_descp1").IsNull());
  EXPECT_EQ(product.Field("photo").ToString(), "NONE");
  EXPECT_EQ(product.Field("ratio2").ToLong(), 1);
  EXPECT_EQ(product.Field("price1").ToCurrency(), basic::Currency::FromInt(1));
  EXPECT_EQ(product.Field("qty_sold_P1").ToDouble(), 0);

  // 100 groups named Group1 to Group100, with the last groupid read as "100".
  const auto groups = Column(veldo, "Group", "group_name");
  ASSERT_EQ(groups.size(), 100u);
  EXPECT_EQ(groups.front(), "Group1");
  EXPECT_EQ(groups.back(), "Group100");
  EXPECT_EQ(Column(veldo, "Group", "groupid").back(), "100");

  // 200 sub groups: the first is named SALES, as in the product's groupb_name, and the rest are
  // "SUB GROUP n" for n from 2 to 200.
  const auto sub_groups = Column(veldo, "Group_B", "group_name");
  ASSERT_EQ(sub_groups.size(), 200u);
  EXPECT_EQ(sub_groups[0], "SALES");
  EXPECT_EQ(sub_groups[1], "SUB GROUP 2");
  EXPECT_EQ(sub_groups[199], "SUB GROUP 200");

  const auto sets = Column(veldo, "Prep", "prep_name");
  ASSERT_EQ(sets.size(), 20u);
  EXPECT_EQ(sets[4], "Prep5");
  EXPECT_EQ(Column(veldo, "Prep", "Prep_No")[4], "5");
  EXPECT_EQ(Column(veldo, "Prep", "choice20")[19], "NONE");

  auto modifier = veldo.OpenRecordset("Modifier");
  EXPECT_EQ(modifier.RecordCount(), 1);
  // The seed value of a modifier is a single space, not an empty string.
  EXPECT_EQ(modifier.Field("Modifier5").ToString(), " ");
}

TEST_F(FreshDatabases, FixedRowsOfTheSettingsDatabase) {
  auto media = db::Database::Open(folder / "media.mdb");

  auto settings = media.OpenRecordset("media");
  // media holds two rows; the reads before MoveNext come from the first one.
  EXPECT_EQ(settings.RecordCount(), 2);
  EXPECT_EQ(settings.Field("posid").ToLong(), 1);
  EXPECT_EQ(settings.Field("receipt_number").ToLong(), 0);
  EXPECT_EQ(settings.Field("discount_percent_2").ToLong(), 10);
  EXPECT_EQ(settings.Field("storage_ip").ToString(), "localhost");
  EXPECT_EQ(settings.Field("storage_num").ToLong(), 1);
  // The cash total starts equal to a default-constructed Currency.
  EXPECT_EQ(settings.Field("Cash").ToCurrency(), basic::Currency());
  EXPECT_FALSE(settings.Field("tip").IsNull());
  settings.MoveNext();
  EXPECT_EQ(settings.Field("receipt_number").ToLong(), 1);  // the start number
  EXPECT_EQ(settings.Field("z2_number").ToLong(), 1);

  EXPECT_EQ(media.OpenRecordset("Flags").RecordCount(), 1);
  EXPECT_EQ(media.OpenRecordset("Flags").Field("TABS").ToString(), "False");
  EXPECT_EQ(Column(media, "logo", "logo1"), (std::vector<std::string>{"STORE NAME", "THANK YOU"}));
  EXPECT_EQ(Column(media, "HAPPY_HOUR", "End"), std::vector<std::string>(7, "0000"));
  EXPECT_EQ(Column(media, "irc", "active"), std::vector<std::string>(8, "False"));
  EXPECT_EQ(Column(media, "scale", "prefix_code").size(), 12u);
  EXPECT_EQ(Column(media, "scale", "price").front(), "5");
}

TEST_F(FreshDatabases, ClerksZeroToNinetyNineInOrderWithOnlyClerkOneAbleToLogOn) {
  auto media = db::Database::Open(folder / "media.mdb");
  const auto numbers = Column(media, "clerk", "clerknum");
  ASSERT_EQ(numbers.size(), 100u);
  // Position n holds clerk number n, so the clerks run 0 to 99 with no gaps and none out of order.
  for (int n = 0; n < 100; ++n) EXPECT_EQ(numbers[static_cast<std::size_t>(n)], std::to_string(n));

  auto clerk = media.OpenRecordset("clerk");
  // FindFirst moves the open recordset to the first row whose Clerknum matches "1"; the reads
  // below come from that row.
  clerk.FindFirst("Clerknum", CompareOp::Like, "1");
  const std::string hash = clerk.Field("clerk_pass").ToString();
  EXPECT_NE(hash, "6285");  // never the password itself
  // The stored value verifies against the text ClerkPasswordText makes of "6285", not necessarily
  // the typed digits themselves.
  EXPECT_TRUE(PasswordMatches(hash, ClerkPasswordText("6285")));
  EXPECT_EQ(clerk.Field("clerk_access").ToString(), "True");
  EXPECT_EQ(clerk.Field("z2_access").ToString(), "True");
  EXPECT_EQ(clerk.Field("pass_auth").ToString(), "");  // authorises nothing

  clerk.FindFirst("Clerknum", CompareOp::Like, "2");
  // Clerk 2 has an empty password and no access flags set, which is what keeps every clerk but 1
  // from logging on.
  EXPECT_EQ(clerk.Field("clerk_pass").ToString(), "");
  EXPECT_EQ(clerk.Field("plu_access").ToString(), "False");
  EXPECT_EQ(clerk.Field("clerk_name").ToString(), "CLERK 2");
}

TEST_F(FreshDatabases, TabsOneToHundredWithIdEqualToPosition) {
  auto media = db::Database::Open(folder / "media.mdb");
  auto tabs = media.OpenRecordset("Tabs");
  EXPECT_EQ(tabs.RecordCount(), 100);
  tabs.SetAbsolutePosition(50);  // the 51st row
  // Absolute position 50 holding ID 51 shows the IDs start at 1 and follow row order.
  EXPECT_EQ(tabs.Field("ID").ToLong(), 51);
  EXPECT_EQ(tabs.Field("Tab_no").ToLong(), 51);
  EXPECT_EQ(tabs.Field("tab_name").ToString(), "TAB 51");
  EXPECT_EQ(tabs.Field("cust_name").ToString(), "TAB 51");
  EXPECT_EQ(tabs.Field("active").ToString(), "False");
  EXPECT_EQ(tabs.Field("Tab_Total").ToCurrency(), basic::Currency());
}

TEST_F(FreshDatabases, TheUpgradeFindsNothingToDoOnNewFiles) {
  const auto veldo_before = database_test::Dump(folder / "veldo.mdb");
  const auto media_before = database_test::Dump(folder / "media.mdb");
  const auto report = UpgradeDatabases(folder.data());
  // gtest streams the message only when the check fails, so front() is never called on an empty
  // change list.
  EXPECT_FALSE(report.Changed()) << report.changes.front();
  EXPECT_EQ(database_test::Dump(folder / "veldo.mdb"), veldo_before);
  EXPECT_EQ(database_test::Dump(folder / "media.mdb"), media_before);
}

TEST_F(FreshDatabases, ExistingFilesAreLeftAlone) {
  {
    auto media = db::Database::Open(folder / "media.mdb");
    media.Execute("UPDATE logo SET logo1 = ?", {basic::Variant("JOE'S BAR")});
  }
  // Only veldo.mdb is removed, so the second call must create that file and leave the edited
  // media.mdb in place.
  std::filesystem::remove(folder / "veldo.mdb");
  const auto created = CreateFreshDatabases(folder.data());
  EXPECT_TRUE(created.veldo_created);
  EXPECT_FALSE(created.media_created);
  auto media = db::Database::Open(folder / "media.mdb");
  EXPECT_EQ(media.OpenRecordset("logo").Field("logo1").ToString(), "JOE'S BAR");
  // No temporary file derived from veldo.mdb with the "new" tag is left behind once creation has
  // finished.
  EXPECT_FALSE(std::filesystem::exists(folder / files::TemporaryFileName("veldo.mdb", "new")));
}

TEST(FreshDatabaseFiles, AFileThatIsNoDatabaseIsNeitherReplacedNorOpened) {
  DataFolder folder;
  {
    std::ofstream veldo(folder / "VELDO.MDB", std::ios::binary);
    veldo << "Standard Jet DB from the old till";
  }
  const auto created = CreateFreshDatabases(folder.data());
  // The existing file counts as veldo.mdb even though its letter case differs, so no second,
  // lower-case file is created beside it.
  EXPECT_FALSE(created.veldo_created);  // found in other letter case
  EXPECT_TRUE(created.media_created);
  EXPECT_EQ(database_test::ReadBytes(folder / "VELDO.MDB"), "Standard Jet DB from the old till");
  EXPECT_FALSE(std::filesystem::exists(folder / "veldo.mdb"));
  try {
    // FAIL is reached only if no exception is thrown. An exception of another type is not caught
    // here and fails the test as thrown.
    UpgradeDatabases(folder.data());
    FAIL() << "upgraded a file that is no database";
  } catch (const db::DbError& error) {
    EXPECT_EQ(error.code(), db::error_code::kNotADatabase);
    EXPECT_NE(std::string(error.what()).find("VELDO.MDB"), std::string::npos) << error.what();
  }
  // The failed upgrade leaves the file's bytes exactly as they were written above.
  EXPECT_EQ(database_test::ReadBytes(folder / "VELDO.MDB"), "Standard Jet DB from the old till");
}

TEST(FreshDatabaseFiles, TheFirstClerkPasswordIsASetting) {
  DataFolder folder;
  NewDatabaseSettings settings;
  settings.first_clerk_password = "0042";
  CreateFreshDatabases(folder.data(), settings);
  auto media = db::Database::Open(folder / "media.mdb");
  auto clerk = media.OpenRecordset("clerk", {{"clerknum", CompareOp::Equal, std::int32_t{1}}});
  // The setting "0042" is stored as the hash of its numeric value "42", and the built-in "6285" no
  // longer matches.
  EXPECT_TRUE(PasswordMatches(clerk.Field("clerk_pass").ToString(), "42"));
  EXPECT_FALSE(PasswordMatches(clerk.Field("clerk_pass").ToString(), "6285"));
}

}  // namespace

namespace {

// Masks st_mode with 07777, dropping the file-type bits and keeping the permission, setuid, setgid
// and sticky bits. If stat fails, the check fails and the zeroed struct gives 0.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// media.mdb holds the clerks' password hashes: nobody but the till's user
// reads it, nor its journal while a change is written.
TEST_F(FreshDatabases, FilesAndTheirJournalsAreTheTillUsersOnly) {
  EXPECT_EQ(ModeOf(folder / "veldo.mdb"), 0600u);
  EXPECT_EQ(ModeOf(folder / "media.mdb"), 0600u);
  // The update runs inside an open transaction, so the journal for media.mdb exists when its mode
  // is read. Rollback then undoes the change.
  db::Database databases = OpenTillDatabases(folder.data());
  databases.BeginTrans();
  databases.Execute("UPDATE media.logo SET logo1 = ?", {basic::Variant("JOE'S BAR")});
  EXPECT_EQ(ModeOf(folder / "media.mdb-journal"), 0600u);
  databases.Rollback();
}

struct DamagedFile {
  const char* name;
  const char* file;
};

// Derives from FreshDatabases, so each parameter gets its own pair of new files.
class DamagedTillDatabase : public FreshDatabases, public ::testing::WithParamInterface<DamagedFile> {};

// The check names the file that is damaged, never the sound one beside it.
TEST_P(DamagedTillDatabase, IsNamedByTheQuickCheck) {
  {
    db::Database databases = OpenTillDatabases(folder.data());
    // Both files must check sound first; otherwise a finding below could come from something other
    // than the damage written here.
    EXPECT_TRUE(CheckTillDatabases(databases).empty());
  }
  std::string bytes = database_test::ReadBytes(folder / GetParam().file);
  constexpr std::size_t kPage = 4096;
  // More than three pages are required, so the overwritten last page lies past at least the first
  // three.
  ASSERT_GT(bytes.size(), 3 * kPage);
  // Overwrites the last 4096 bytes with one repeated byte value and leaves the rest of the file as
  // it was.
  for (std::size_t i = bytes.size() - kPage; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A);
  {
    // trunc replaces the file's whole contents with the damaged copy.
    std::ofstream out(folder / GetParam().file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  db::Database databases = OpenTillDatabases(folder.data());
  const std::vector<DatabaseDamage> damaged = CheckTillDatabases(databases);
  // Exactly one entry must be reported, naming the damaged file, with at least one finding about
  // it.
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].file, GetParam().file);
  EXPECT_FALSE(damaged[0].findings.empty());
}

// The third argument makes the test names end in the parameter's name, for example
// IsNamedByTheQuickCheck/Veldo.
INSTANTIATE_TEST_SUITE_P(Files, DamagedTillDatabase,
                         ::testing::Values(DamagedFile{"Veldo", "veldo.mdb"}, DamagedFile{"Media", "media.mdb"}),
                         [](const auto& test_info) { return test_info.param.name; });

}  // namespace
