/*
 * Tests ReadFlagOptions against a media database whose Flags table holds YesNo fields. The first
 * test fills one row and checks that set fields read as on and unset or Null ones as off. The
 * second test checks that a null database, a missing table, an empty table and missing fields each
 * leave the options off.
 */
#include "app/flag_options.h"

#include <gtest/gtest.h>

#include "tests/common/temp_data_dir.h"

namespace {

using common_test::TempDataDir;

// Creates media.mdb with a Flags table of five YesNo fields and no rows, so each test adds the row
// it needs.
db::Database MediaWithFlags(const TempDataDir& dir) {
  db::Database media = db::Database::Create(dir.path("media.mdb"));
  db::TableDef flags{.name = "Flags", .fields = {}, .indexes = {}};
  for (const char* name : {"printer_type", "printer_58mm", "group_search", "CLERK_PER_SALE", "eat_in"}) {
    flags.fields.push_back(db::FieldDef{.name = name, .type = db::JetType::YesNo});
  }
  media.CreateTable(flags);
  return media;
}

TEST(FlagOptions, ReadsTheYesNoFieldsOfTheFirstRow) {
  TempDataDir dir;
  db::Database media = MediaWithFlags(dir);
  db::Recordset row = media.OpenRecordset("Flags");
  row.AddNew();
  row.SetField("printer_type", basic::Variant(true));
  // The test relies on the lower-case name reaching the declared CLERK_PER_SALE field.
  row.SetField("clerk_per_sale", basic::Variant(true));
  row.SetField("eat_in", basic::Variant(false));  // group_search and printer_58mm stay Null
  row.Update();
  const FlagOptions options = ReadFlagOptions(&media);
  EXPECT_TRUE(options.printer_type);
  // Null fields, never set in the row, must read as off.
  EXPECT_FALSE(options.printer_58mm);
  EXPECT_FALSE(options.group_search);
  EXPECT_TRUE(options.clerk_per_sale);
  EXPECT_FALSE(options.eat_in);
}

TEST(FlagOptions, NoDatabaseTableOrRowLeavesEveryOptionOff) {
  TempDataDir dir;
  // Each step adds one more piece (database, table, row), and the options stay off until a row
  // exists.
  EXPECT_FALSE(ReadFlagOptions(nullptr).printer_type);
  db::Database media = db::Database::Create(dir.path("media.mdb"));
  EXPECT_FALSE(ReadFlagOptions(&media).clerk_per_sale);
  media.CreateTable({.name = "Flags", .fields = {{.name = "eat_in", .type = db::JetType::YesNo}}, .indexes = {}});
  EXPECT_FALSE(ReadFlagOptions(&media).eat_in);
  db::Recordset row = media.OpenRecordset("Flags");
  row.AddNew();
  row.SetField("eat_in", basic::Variant(true));
  row.Update();
  const FlagOptions options = ReadFlagOptions(&media);  // the other fields are missing
  EXPECT_TRUE(options.eat_in);
  EXPECT_FALSE(options.printer_58mm);
}

}  // namespace
