/*
 * Checks StorePluCsvRecords, which writes records already parsed by ReadPluCsv into the Products
 * table of till.veldo() and fills every column the CSV lacks with the layout's defaults. The Store
 * helper runs both steps and collects the two hooks: progress gets a running count per record, and
 * left_out gets a message for each skipped record. A fresh database already holds one product row,
 * and the first stored record takes it over. A throw part-way keeps nothing.
 */
#include "utilities/plu_csv_import.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/utilities/imports_fixture.h"

namespace {

class PluCsvImportTest : public ImportsTest {
 protected:
  // Expects the parse to succeed, then returns the store's problem text, which is empty on
  // success. amounts_have_point chooses how amounts are scaled.
  std::string Store(std::string_view csv, int columns, bool amounts_have_point = false) {
    const PluCsvContents contents = ReadPluCsv(csv, columns, false);
    EXPECT_EQ(contents.problem, "");
    PluCsvImportHooks hooks;
    hooks.progress = [this](std::int64_t count) { counts.push_back(count); };
    hooks.left_out = [this](const std::string& message) { messages.push_back(message); };
    return StorePluCsvRecords(till.veldo(), contents.records, {columns, amounts_have_point}, hooks);
  }

  // These fill across every Store call in a test, so a later call appends to them.
  std::vector<std::int64_t> counts;
  std::vector<std::string> messages;
};

// Six columns give PLU, name, group, cost, price 1 and price 2. Amounts are read as cents, so 500
// is 5 and 1250 is 12.5. main_stk_item takes the PLU number, and the flags, colour, photo and
// ratios get fixed defaults.
TEST_F(PluCsvImportTest, SixColumnsGetTheLayoutsDefaults) {
  ASSERT_EQ(Store("101,COKE,2,500,1250,0\r\n", 6), "");
  EXPECT_EQ(Product(101, "ProductName"), basic::Variant("COKE"));
  EXPECT_EQ(Product(101, "main_stk_item").ToDouble(), 101);
  EXPECT_EQ(Product(101, "cost").ToCurrency(), basic::Currency::FromInt(5));
  EXPECT_EQ(Product(101, "price1").ToCurrency(), basic::CCur(12.5));
  EXPECT_EQ(Product(101, "price2").ToCurrency(), basic::CCur(0.01));  // 0 becomes 1 cent
  EXPECT_EQ(Product(101, "group").ToString(), "Group2");
  EXPECT_EQ(Product(101, "group_number").ToLong(), 2);
  EXPECT_EQ(Product(101, "groupb_num").ToLong(), 1);
  EXPECT_EQ(Product(101, "groupb_name").ToString(), "Sales");
  EXPECT_EQ(Product(101, "kp").ToLong(), 0);
  for (const char* yes : {"preset_item", "stock_item", "VAT"}) EXPECT_TRUE(Product(101, yes).ToBool()) << yes;
  for (const char* no : {"price_embedded", "scale_item", "serial_num", "weight_embedded"}) {
    EXPECT_FALSE(Product(101, no).ToBool()) << no;
  }
  EXPECT_EQ(Product(101, "Button_color").ToLong(), 12632319);
  EXPECT_EQ(Product(101, "photo").ToString(), "NONE");
  EXPECT_EQ(Product(101, "ratio1").ToLong(), 1);
  EXPECT_EQ(Product(101, "prep3").ToLong(), 0);
}

// Out-of-range values in the sixteen-column layout fall back to defaults instead of refusing the
// file. The reader refuses only values outside 0 to 255.
TEST_F(PluCsvImportTest, SixteenColumnsMapTheirValues) {
  ASSERT_EQ(Store("201,A,3,1,1,1,6,Y,n,y,Y,Y,Y,2,9,0\r\n"
                  "202,B,150,1,1,1,4,N,N,N,N,N,N,0,11,57\r\n",
                  16),
            "");
  EXPECT_EQ(Product(201, "kp").ToLong(), 0);  // 6 is no kitchen printer
  EXPECT_TRUE(Product(201, "preset_item").ToBool());
  EXPECT_FALSE(Product(201, "stock_item").ToBool());
  EXPECT_TRUE(Product(201, "serial_num").ToBool());
  EXPECT_TRUE(Product(201, "weight_embedded").ToBool());
  EXPECT_EQ(Product(201, "Button_color").ToLong(), 16761024);  // 9 turquoise
  EXPECT_EQ(Product(201, "groupb_num").ToLong(), 1);           // 0 becomes 1
  EXPECT_EQ(Product(202, "kp").ToLong(), 4);
  EXPECT_EQ(Product(202, "group_number").ToLong(), 1);  // above 100 becomes 1
  EXPECT_EQ(Product(202, "groupb_num").ToLong(), 57);
  EXPECT_EQ(Product(202, "Button_color").ToLong(), 0);  // 11 leaves the default
}

// With amounts_have_point true an amount is taken as written: 12.50 is 12.5, 1250 is 1250, and a
// zero price becomes 1 rather than 0.01. Without the flag, 12.50 is read as cents, giving 0.125.
TEST_F(PluCsvImportTest, AmountsWithAPointAreTakenAsTheyStand) {
  ASSERT_EQ(Store("5,A,1,12.50,0,1250\r\n", 6, true), "");
  EXPECT_EQ(Product(5, "cost").ToCurrency(), basic::CCur(12.5));
  EXPECT_EQ(Product(5, "price1").ToCurrency(), basic::Currency::FromInt(1));
  EXPECT_EQ(Product(5, "price2").ToCurrency(), basic::Currency::FromInt(1250));
  ASSERT_EQ(Store("6,A,1,12.50,1,1\r\n", 6, false), "");
  EXPECT_EQ(Product(6, "cost").ToCurrency(), basic::Currency::FromRaw(1250));  // 0.125
}

// A name over thirty characters is cut to thirty and put in capitals. A name of thirty keeps its
// case. An empty name is stored as "No Name".
TEST_F(PluCsvImportTest, NamesAreCutToThirtyCapitalsOrBecomeNoName) {
  ASSERT_EQ(Store("7,a name of exactly thirty char,1,1,1,1\r\n"
                  "8,a name of thirty-one characters,1,1,1,1\r\n"
                  "9,,1,1,1,1\r\n",
                  6),
            "");
  EXPECT_EQ(Product(7, "ProductName").ToString(), "a name of exactly thirty char");
  EXPECT_EQ(Product(8, "ProductName").ToString(), "A NAME OF THIRTY-ONE CHARACTER");
  EXPECT_EQ(Product(9, "ProductName").ToString(), "No Name");
}

// A repeated PLU keeps the first record. A name with a comma or an apostrophe is skipped with a
// message. PLU 0 is dropped with no message, and -4 is reported only for its comma. Progress still
// counts every record, skipped ones included, six in all.
TEST_F(PluCsvImportTest, RecordsLeftOutAreToldAndCountedOnTheProgress) {
  ASSERT_EQ(Store("10,FIRST,1,1,1,1\r\n"
                  "10,SECOND,1,1,1,1\r\n"
                  "11,\"A,B\",1,1,1,1\r\n"
                  "12,JOE'S,1,1,1,1\r\n"
                  "0,ZERO,1,1,1,1\r\n"
                  "-4,\"MINUS,\",1,1,1,1\r\n",
                  6),
            "");
  EXPECT_EQ(Product(10, "ProductName").ToString(), "FIRST");
  EXPECT_TRUE(Product(11, "ProductName").IsEmpty());
  EXPECT_TRUE(Product(12, "ProductName").IsEmpty());
  EXPECT_EQ(Rows("Products"), 2);  // PLU 1 and 10
  EXPECT_EQ(messages, (std::vector<std::string>{
                          " PLU ... 10 ... SECOND ...is duplicated....leaving out",
                          " PLU ... 11 ... A,B ...has a comma which is not supported by the database....leaving out",
                          " PLU ... 12 ... JOE'S ...has an apostrophy which is not supported by the "
                          "database....leaving out",
                          " PLU ... -4 ... MINUS, ...has a comma which is not supported by the database....leaving out",
                      }));
  EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
}

// The first record overwrites the table's first row instead of adding one. That row's PRODUCTID
// changes from 77 to 1, while soh and a colour index of 0 leave its earlier values.
TEST_F(PluCsvImportTest, PluOneTakesTheFirstRowAndKeepsItsOtherFields) {
  db::Recordset products = till.veldo().OpenRecordset("Products");
  products.Edit();
  products.SetField("PRODUCTID", 77.0);
  products.SetField("soh", 12.0f);
  products.SetField("Button_color", std::int32_t{255});
  products.Update();
  // Its old number is free afterwards: a later 77 is no duplicate.
  ASSERT_EQ(Store("1,NEW ONE,1,1,1,1,0,Y,Y,Y,N,N,N,0,0,1\r\n77,LATER,1,1,1,1,0,Y,Y,Y,N,N,N,0,0,1\r\n", 16), "");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Rows("Products"), 2);
  EXPECT_EQ(Product(77, "ProductName").ToString(), "LATER");
  EXPECT_EQ(Product(1, "ProductName").ToString(), "NEW ONE");
  EXPECT_EQ(Product(1, "soh").ToDouble(), 12);
  EXPECT_EQ(Product(1, "Button_color").ToLong(), 255);
}

// Group 7 has no row after the delete and -3 names none, so both products fall back to Group1,
// number 1.
TEST_F(PluCsvImportTest, AGroupWithoutARowTakesTheFirstGroup) {
  db::Recordset groups = till.veldo().OpenRecordset("Group");
  groups.FindFirst("groupid", db::CompareOp::Equal, basic::Variant(std::int16_t{7}));
  ASSERT_FALSE(groups.NoMatch());
  groups.Delete();
  ASSERT_EQ(Store("30,A,7,1,1,1\r\n31,B,-3,1,1,1\r\n", 6), "");
  EXPECT_EQ(Product(30, "group").ToString(), "Group1");
  EXPECT_EQ(Product(30, "group_number").ToLong(), 1);
  EXPECT_EQ(Product(31, "group_number").ToLong(), 1);
}

// A failure part of the way through keeps nothing of the import.
TEST_F(PluCsvImportTest, AFailureMidWayStoresNothing) {
  // The hook throws at the third record. The store returns the message prefixed with that record's
  // line, and the two records before it are gone too, leaving only the fresh row.
  const PluCsvContents contents = ReadPluCsv("40,A,1,1,1,1\r\n41,B,1,1,1,1\r\n42,C,1,1,1,1\r\n", 6, false);
  PluCsvImportHooks hooks;
  hooks.progress = [](std::int64_t count) {
    if (count == 3) throw std::runtime_error("the disk is full");
  };
  EXPECT_EQ(StorePluCsvRecords(till.veldo(), contents.records, {6, false}, hooks), "line 3: the disk is full");
  EXPECT_EQ(Rows("Products"), 1);
  EXPECT_TRUE(Product(40, "ProductName").IsEmpty());
}

}  // namespace
