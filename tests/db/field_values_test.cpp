/*
 * Writes single values into the typed fields of an Items table and reads them back, checking the
 * kind and text each value returns as. The tests also cover conversion from other kinds, rounding,
 * range and length limits, nulls and defaults, field names in any case, and text stored literally.
 * Each test works on a new file in its own temporary folder. RoundTrip gives every row it writes a
 * fresh PRODUCTID and finds the row again by that id.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "db_test_support.h"
#include "platform/basic/date.h"

namespace {

using basic::Currency;
using basic::Variant;
using db_test::ErrorCodeOf;

class FieldValues : public ::testing::Test {
 protected:
  // Writes one field of a new row, then reads it back through a new record set.
  Variant RoundTrip(const char* field, const Variant& value) {
    // The row is written through one record set and read through another opened afterwards, so the
    // value read is what was stored.
    auto items = database.OpenRecordset("Items");
    items.AddNew();
    // next_id_ starts at 0 and is incremented first, so ids run from 1 and never repeat within a
    // test, even in a loop.
    items.SetField("PRODUCTID", static_cast<double>(++next_id_));
    items.SetField(field, value);
    items.Update();
    auto again = database.OpenRecordset("Items");
    again.FindFirst("PRODUCTID", db::CompareOp::Equal, static_cast<double>(next_id_));
    return again.Field(field);
  }

  db_test::TempFolder folder;
  // The database file is made inside folder, which is constructed first because it is declared
  // first.
  db::Database database = db_test::NewItemsDatabase(folder / "veldo.mdb");
  int next_id_ = 0;
};

TEST_F(FieldValues, YesNoReadsTrueOrFalse) {
  const struct {
    Variant written;
    const char* read;
  } cases[] = {{true, "True"}, {false, "False"}, {"True", "True"}, {"false", "False"},
               {"FALSE", "False"}, {std::int32_t{-1}, "True"}, {std::int32_t{0}, "False"}};
  for (const auto& c : cases) {
    const Variant read = RoundTrip("VAT", c.written);
    EXPECT_EQ(read.kind(), Variant::Kind::Boolean) << c.read;
    EXPECT_EQ(read.ToString(), c.read);
  }
  // Text that names neither true nor false is refused with kDataTypeConversion.
  EXPECT_EQ(ErrorCodeOf([&] { RoundTrip("VAT", "maybe"); }), db::error_code::kDataTypeConversion);
}

TEST_F(FieldValues, CurrencyComesBackExactly) {
  // Raw values count ten-thousandths: 125000 is 12.50 and 1 is .0001. The list covers both int64
  // ends and a sum of two converted doubles, and each must come back with the same raw value.
  const Currency amounts[] = {
      Currency::FromRaw(0),
      Currency::FromRaw(125000),                              // 12.50
      Currency::FromRaw(1),                                   // .0001
      Currency::FromRaw(-999999999),                          // -99,999.9999
      Currency::FromRaw(922337203685477LL * 10000 + 5807),    // the largest Currency
      Currency::FromRaw(std::numeric_limits<std::int64_t>::min()),
      basic::CCur(0.1) + basic::CCur(0.2),
  };
  for (const Currency amount : amounts) {
    const Variant read = RoundTrip("price1", amount);
    EXPECT_EQ(read.kind(), Variant::Kind::Currency);
    EXPECT_EQ(read.ToCurrency(), amount) << amount.raw();
  }
  // The text "12.345" converts to raw 123450, and the double 0.30000000000000004 rounds to raw
  // 3000, which is 0.30.
  EXPECT_EQ(RoundTrip("price1", "12.345").ToCurrency(), Currency::FromRaw(123450));
  EXPECT_EQ(RoundTrip("price1", 0.30000000000000004).ToCurrency(), Currency::FromRaw(3000));
}

TEST_F(FieldValues, CurrencyIsStoredAsAWholeNumberOfTenThousandths) {
  RoundTrip("price1", Currency::FromRaw(125000));
  auto raw = database.OpenRecordset("Items");
  // Execute returns the number of changed rows, here 1. The UPDATE writes price1's stored SQL type
  // and value into note, so the check sees an integer, 125000.
  EXPECT_EQ(database.Execute("UPDATE Items SET note = typeof(price1) || ':' || price1"), 1);
  // raw was opened before the UPDATE, yet its read is expected to show the new note.
  EXPECT_EQ(raw.Field("note").ToString(), "integer:125000");
}

TEST_F(FieldValues, NumbersKeepTheirTypes) {
  // Each value comes back as its field's kind, whatever kind was written: the text "3" as Integer,
  // a 32-bit 20 as Byte, a double as Long.
  EXPECT_EQ(RoundTrip("kp", "3").kind(), Variant::Kind::Integer);
  EXPECT_EQ(RoundTrip("prep1", std::int32_t{20}).kind(), Variant::Kind::Byte);
  EXPECT_EQ(RoundTrip("supplier_id", 123456.0).kind(), Variant::Kind::Long);
  EXPECT_EQ(RoundTrip("soh", 1.1).kind(), Variant::Kind::Single);
  // The Single 1.1 reads back as "1.1", not as the longer text of its float value.
  EXPECT_EQ(RoundTrip("soh", 1.1).ToString(), "1.1");
  EXPECT_EQ(RoundTrip("supplier_id", 2147483647.0).ToString(), "2147483647");
  // Whole-number fields round halves to even, as Jet does.
  EXPECT_EQ(RoundTrip("kp", 2.5).ToLong(), 2);
  // 2.5 goes to 2 and 3.5 to 4, because each half rounds to its even neighbour.
  EXPECT_EQ(RoundTrip("kp", 3.5).ToLong(), 4);
}

TEST_F(FieldValues, ValuesAFieldCannotHoldAreRefused) {
  // A Byte holds 0 through 255, so 256 and -1 overflow; 40000 is beyond the Integer field's range.
  EXPECT_EQ(ErrorCodeOf([&] { RoundTrip("prep1", std::int32_t{256}); }), db::error_code::kNumericOverflow);
  EXPECT_EQ(ErrorCodeOf([&] { RoundTrip("prep1", std::int32_t{-1}); }), db::error_code::kNumericOverflow);
  EXPECT_EQ(ErrorCodeOf([&] { RoundTrip("kp", std::int32_t{40000}); }), db::error_code::kNumericOverflow);
  EXPECT_EQ(ErrorCodeOf([&] { RoundTrip("price1", "12,50 rand"); }), db::error_code::kDataTypeConversion);
  EXPECT_EQ(ErrorCodeOf([&] { RoundTrip("kp", ""); }), db::error_code::kDataTypeConversion);
  // 31 characters exceed ProductName's size of 30, which raises kFieldTooSmall.
  EXPECT_EQ(ErrorCodeOf([&] { RoundTrip("ProductName", std::string(31, 'X')); }), db::error_code::kFieldTooSmall);
  // Thirty characters fit, counted as characters, not bytes.
  EXPECT_EQ(RoundTrip("ProductName", std::string(30, 'X')).ToString(), std::string(30, 'X'));
  // This text has 30 characters but more than 30 bytes in UTF-8, so it fits only because length is
  // counted in characters.
  EXPECT_EQ(RoundTrip("ProductName", "CRÈME BRÛLÉE ÀÉÎÕÜ ÇÑ 30 CHARS").ToString(), "CRÈME BRÛLÉE ÀÉÎÕÜ ÇÑ 30 CHARS");
  // "1e9" parses as a number too large for an Integer, so it raises an overflow rather than a
  // conversion error.
  EXPECT_EQ(ErrorCodeOf([&] { RoundTrip("kp", "1e9"); }), db::error_code::kNumericOverflow);
}

TEST_F(FieldValues, NullFieldsReadAsNull) {
  auto items = database.OpenRecordset("Items");
  items.AddNew();
  items.SetField("PRODUCTID", 1.0);
  // ProductName is set to Null explicitly, while note and sold_on are never set.
  items.SetField("ProductName", Variant::Null());
  items.Update();
  // The values are read back through the same record set that wrote them.
  items.MoveFirst();
  EXPECT_TRUE(items.Field("ProductName").IsNull());
  EXPECT_TRUE(items.Field("note").IsNull());     // no default
  EXPECT_TRUE(items.Field("sold_on").IsNull());
  EXPECT_EQ(items.Field("kp").ToLong(), 0);      // the default
  EXPECT_EQ(items.Field("VAT").ToString(), "False");
}

TEST_F(FieldValues, FieldNamesAreFoundInAnyCase) {
  // Table and field names match in any case, but a name with a space matches no field and raises
  // kItemNotFound.
  auto items = database.OpenRecordset("ITEMS");
  items.AddNew();
  items.SetField("productid", 7.0);
  items.SetField("PRODUCTNAME", "SEVEN");
  items.Update();
  items.MoveFirst();
  EXPECT_EQ(items.Field("ProductID").ToDouble(), 7);
  EXPECT_EQ(items.Field("productname").ToString(), "SEVEN");
  EXPECT_EQ(ErrorCodeOf([&] { items.Field("Product Name"); }), db::error_code::kItemNotFound);
}

TEST_F(FieldValues, DatesAreDayNumbersSince1899) {
  const basic::Date sold = basic::DateTime(2026, 3, 5, 14, 32, 5);
  const Variant read = RoundTrip("sold_on", sold);
  EXPECT_EQ(read.kind(), Variant::Kind::Date);
  // ToDate is compared whole, so the time of day must survive as well as the day, and Day then
  // reads 5 from the stored value.
  EXPECT_EQ(read.ToDate(), sold);
  EXPECT_EQ(basic::Day(read.ToDate()), 5);
}

TEST_F(FieldValues, TextKeepsLeadingZerosAndLooksNothingUp) {
  // The note field is text, so "0630" keeps its leading zero and is not turned into a number.
  EXPECT_EQ(RoundTrip("note", "0630").ToString(), "0630");
  // The text looks like SQL; it must be stored as written and leave the table in place, which
  // HasTable then confirms.
  EXPECT_EQ(RoundTrip("ProductName", "'); DROP TABLE Items; --").ToString(), "'); DROP TABLE Items; --");
  EXPECT_TRUE(database.HasTable("Items"));
}

}  // namespace
