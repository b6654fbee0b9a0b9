/*
 * Tests how a record set finds rows: FindFirst, FindNext, FindLast and FindPrevious move to the
 * nearest row in table order, forward or back, that meets every criterion, and NoMatch reports a
 * miss while the set stays where it was. OpenRecordset with criteria gives a set of just the
 * matching rows, and with a field list a set that still answers every field. The fixture stores
 * fourteen items whose names carry a quote, star, percent sign, brackets, hash, question mark or
 * underscore, each beside a look-alike, so a test can tell literal matching from wildcard
 * matching.
 */
#include <gtest/gtest.h>

#include "db_test_support.h"

namespace {

using db::CompareOp;
using db_test::AddItem;
using db_test::ErrorCodeOf;

class Finding : public ::testing::Test {
 protected:
  void SetUp() override {
    auto items = database.OpenRecordset("Items");
    AddItem(items, 101, "COKE 330ML");
    // Fourteen digits, beyond a 32-bit integer, so a find by this number shows the full value is
    // compared.
    AddItem(items, 12345678901234, "LONG BARCODE");
    AddItem(items, 102, "coke 330ml");  // same name in other case: second in table order
    AddItem(items, 103, "O'BRIEN'S PIE");
    AddItem(items, 104, "A*B");
    AddItem(items, 105, "AXXB");
    AddItem(items, 106, "100% JUICE");
    AddItem(items, 107, "1000 JUICE");
    AddItem(items, 108, "[SPECIAL] #1");
    AddItem(items, 109, "SPECIAL 91");
    AddItem(items, 110, "WHAT?");
    AddItem(items, 111, "WHAT!");
    AddItem(items, 112, "UNDER_SCORE");
    AddItem(items, 113, "UNDERXSCORE");
  }

  db_test::TempFolder folder;
  db::Database database = db_test::NewItemsDatabase(folder / "veldo.mdb");
};

TEST_F(Finding, ProductNumberLikeIsNumericEquality) {
  auto items = database.OpenRecordset("Items");
  // On the product number, Like with text compares as a number, so this finds the long barcode;
  // Equal with a double gives the same match further down.
  items.FindFirst("ProductID", CompareOp::Like, "12345678901234");
  ASSERT_FALSE(items.NoMatch());
  EXPECT_EQ(items.Field("ProductName").ToString(), "LONG BARCODE");
  items.FindFirst("PRODUCTID", CompareOp::Like, "103");
  EXPECT_EQ(items.Field("ProductName").ToString(), "O'BRIEN'S PIE");
  items.FindFirst("PRODUCTID", CompareOp::Equal, 110.0);
  EXPECT_EQ(items.Field("ProductName").ToString(), "WHAT?");
}

TEST_F(Finding, NoMatchLeavesTheCurrentRow) {
  auto items = database.OpenRecordset("Items");
  items.FindFirst("PRODUCTID", CompareOp::Like, "103");
  // Each of these finds no row: 999 is absent, abc and the empty text hold no number, and 1e400
  // exceeds the range of a double; after each miss the set is still on 103.
  for (const char* missing : {"999", "abc", "", "1e400"}) {
    items.FindFirst("PRODUCTID", CompareOp::Like, missing);
    EXPECT_TRUE(items.NoMatch()) << missing;
    EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 103) << missing;
  }
}

TEST_F(Finding, NameLikeIgnoresCaseAndFindsTheFirstInTableOrder) {
  auto items = database.OpenRecordset("Items");
  // The field name matches in any case as well; the two cokes differ only in case, so FindFirst
  // gives 101 and FindNext 102, the next in table order.
  items.FindFirst("productname", CompareOp::Like, "Coke 330ml");
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 101);
  items.FindNext("productname", CompareOp::Like, "Coke 330ml");
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 102);
  items.FindNext("productname", CompareOp::Like, "Coke 330ml");
  EXPECT_TRUE(items.NoMatch());
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 102);
}

// Names holding the characters that Jet and SQL patterns treat specially
// find exactly themselves and nothing else.
TEST_F(Finding, SpecialCharactersInANameAreOrdinaryText) {
  struct Case {
    const char* name;
    double id;
  };
  // Each special name is paired with a name that its character, read as a wildcard, would also
  // match (A*B with AXXB, UNDER_SCORE with UNDERXSCORE, 100% JUICE with 1000 JUICE), so a count of
  // one shows the character was taken as itself.
  const Case cases[] = {
      {"O'BRIEN'S PIE", 103}, {"A*B", 104},         {"100% JUICE", 106},
      {"[SPECIAL] #1", 108},  {"WHAT?", 110},       {"UNDER_SCORE", 112},
      {"AXXB", 105},          {"1000 JUICE", 107},  {"UNDERXSCORE", 113},
  };
  for (const auto& c : cases) {
    auto items = database.OpenRecordset("Items", {{"ProductName", CompareOp::Like, c.name}});
    EXPECT_EQ(items.RecordCount(), 1) << c.name;
    EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), c.id) << c.name;
  }
}

TEST_F(Finding, PatternsTakeOnlyStarAndQuestionMarkAsWildcards) {
  const auto count = [&](const char* pattern) {
    return database.OpenRecordset("Items", {{"ProductName", CompareOp::LikePattern, pattern}}).RecordCount();
  };
  // coke* matches both case forms of COKE 330ML.
  EXPECT_EQ(count("coke*"), 2);
  EXPECT_EQ(count("A?B"), 1);        // A*B, not AXXB
  EXPECT_EQ(count("A*B"), 2);        // A*B and AXXB
  EXPECT_EQ(count("100%*"), 1);      // % stands for itself
  // The underscore is literal, so UNDERXSCORE is not counted.
  EXPECT_EQ(count("UNDER_SCORE"), 1);
  // Brackets are literal too: [SPECIAL] #1 matches, SPECIAL 91 does not.
  EXPECT_EQ(count("[SPECIAL]*"), 1);
  // ? stands for one character, so WHAT? and WHAT! both count.
  EXPECT_EQ(count("WHAT?"), 2);
  // ErrorCodeOf is expected to give 0 for a pattern on the text field, while the same pattern on
  // the numeric product number fails with kInvalidOperation.
  EXPECT_EQ(ErrorCodeOf([&] { count("1*"); }), 0);
  EXPECT_EQ(ErrorCodeOf([&] {
              database.OpenRecordset("Items", {{"PRODUCTID", CompareOp::LikePattern, "1*"}});
            }),
            db::error_code::kInvalidOperation);
}

TEST_F(Finding, FindLastAndFindPreviousSearchBackwards) {
  auto items = database.OpenRecordset("Items");
  const db::Criteria coke{{"ProductName", CompareOp::Like, "COKE 330ML"}};
  // FindLast searches back from the end, so the lowercase coke, 102, later in table order, is
  // found first.
  items.FindLast(coke);
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 102);
  items.FindPrevious(coke);
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 101);
  items.FindPrevious(coke);
  // Nothing matches before 101, so NoMatch is set.
  EXPECT_TRUE(items.NoMatch());
}

TEST_F(Finding, SeveralCriteriaMustAllHold) {
  auto items = database.OpenRecordset("Items");
  // The name matches 101 and 102, and only 102 also exceeds 101.
  items.FindFirst({{"ProductName", CompareOp::Like, "coke 330ml"}, {"PRODUCTID", CompareOp::Greater, 101.0}});
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 102);
}

TEST_F(Finding, YesNoAndNullCriteria) {
  auto items = database.OpenRecordset("Items");
  items.FindFirst("PRODUCTID", CompareOp::Like, "105");
  items.Edit();
  // Only row 105 gets VAT True and a note; every other row keeps VAT False and a Null note.
  items.SetField("VAT", "True");
  items.SetField("note", "kept");
  items.Update();

  items.FindFirst("VAT", CompareOp::Equal, "True");
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 105);
  // A Yes/No field is found by the text True or by a bool alike.
  items.FindFirst("VAT", CompareOp::Equal, true);
  EXPECT_EQ(items.Field("PRODUCTID").ToDouble(), 105);
  // Thirteen of the fourteen rows keep VAT False.
  EXPECT_EQ(database.OpenRecordset("Items", {{"VAT", CompareOp::Equal, "False"}}).RecordCount(), 13);
  // A Null value in a criterion matches by nullness: thirteen rows have no note, one has kept.
  EXPECT_EQ(database.OpenRecordset("Items", {{"note", CompareOp::Equal, basic::Variant::Null()}}).RecordCount(), 13);
  EXPECT_EQ(database.OpenRecordset("Items", {{"note", CompareOp::NotEqual, basic::Variant::Null()}}).RecordCount(),
            1);
}

TEST_F(Finding, UnknownFieldIsRefused) {
  auto items = database.OpenRecordset("Items");
  EXPECT_EQ(ErrorCodeOf([&] { items.FindFirst("Price9", CompareOp::Equal, 1.0); }), db::error_code::kItemNotFound);
  // The whole string, quote and SQL text included, is taken as one field name and is not found.
  EXPECT_EQ(ErrorCodeOf([&] { items.FindFirst("ProductName\" OR 1=1 --", CompareOp::Equal, 1.0); }),
            db::error_code::kItemNotFound);
}

// A set told to read a few fields with each row gives every field as a set
// reading whole rows does, through finds, moves, edits and writes elsewhere.
TEST_F(Finding, ASetReadingSomeFieldsGivesEveryField) {
  // some reads only these two fields with each row; every other field it gives must still equal
  // what whole gives.
  constexpr std::string_view kRead[] = {"productname", "PRODUCTID"};
  auto some = database.OpenRecordset("Items", kRead);
  auto whole = database.OpenRecordset("Items");
  const auto same_row = [&](const char* where) {
    // Compares, as text, every field of the table, not only the two that some reads.
    for (const auto& field : whole.Fields()) {
      EXPECT_EQ(some.Field(field.name).ToString(), whole.Field(field.name).ToString()) << where << " " << field.name;
    }
  };
  same_row("first row");
  // Both sets take the same finds, so each comparison is of the same row.
  for (const char* code : {"103", "110", "101"}) {
    some.FindFirst("ProductID", CompareOp::Like, code);
    whole.FindFirst("ProductID", CompareOp::Like, code);
    same_row(code);
  }
  some.MoveNext();
  whole.MoveNext();
  same_row("after MoveNext");

  // Written through the set: a field it reads and one it reads only when asked.
  some.Edit();
  some.SetField("ProductName", "PEAR CIDER");
  // soh is not in kRead, yet it can be set here and read back after Update.
  some.SetField("soh", 7.5f);
  some.Update();
  // whole finds the changed row by its new name before the comparison.
  whole.FindFirst("ProductName", CompareOp::Like, "PEAR CIDER");
  ASSERT_FALSE(whole.NoMatch());
  same_row("after its own update");
  EXPECT_EQ(some.Field("soh").ToDouble(), 7.5);

  // Written through another set, after the set read the whole row once.
  whole.Edit();
  whole.SetField("soh", 2.0f);
  whole.SetField("ProductName", "DRY CIDER");
  whole.Update();
  // some has not moved since it last read the row, yet shows both changes made through whole.
  EXPECT_EQ(some.Field("soh").ToDouble(), 2.0);
  EXPECT_EQ(some.Field("ProductName").ToString(), "DRY CIDER");
}

TEST_F(Finding, ASetCannotReadAFieldTheTableLacks) {
  constexpr std::string_view kRead[] = {"ProductName", "Price9"};
  // An unknown field in the read list makes OpenRecordset itself fail with kItemNotFound.
  EXPECT_EQ(ErrorCodeOf([&] { (void)database.OpenRecordset("Items", kRead); }), db::error_code::kItemNotFound);
}

}  // namespace
