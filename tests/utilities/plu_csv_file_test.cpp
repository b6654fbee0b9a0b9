/*
 * Checks the two steps that read a product CSV: CheckPluCsvLayout picks six or sixteen columns
 * from line one alone, and ReadPluCsv parses every line against that column count into records or
 * one problem text. Reading is all or nothing: a problem names its line and leaves no records.
 */
#include "utilities/plu_csv_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only commas count. Five make six columns and fifteen make sixteen. In "1,\"A,B\",1,1,1" four
// commas stand outside the quotes and one inside, five in all, so the result is kSixColumns. An
// empty first line fails even when good data follows it.
TEST(PluCsvLayout, IsChosenByTheCommasOfLineOneQuotedOnesIncluded) {
  const struct {
    std::string content;
    PluCsvLayoutCheck layout;
  } cases[] = {
      {"", PluCsvLayoutCheck::kEmptyFile},
      {"\r\n1,A,1,1,1,1\r\n", PluCsvLayoutCheck::kWrongLayout},
      {"1,A,1,1,1\r\n", PluCsvLayoutCheck::kWrongLayout},
      {"1,A,1,1,1,1\r\n", PluCsvLayoutCheck::kSixColumns},
      {"1,A,1,1,1,1,1\r\n", PluCsvLayoutCheck::kWrongLayout},
      {"1,\"A,B\",1,1,1\r\n", PluCsvLayoutCheck::kSixColumns},
      {std::string(14, ','), PluCsvLayoutCheck::kWrongLayout},
      {std::string(15, ',') + "\n", PluCsvLayoutCheck::kSixteenColumns},
      {std::string(16, ','), PluCsvLayoutCheck::kWrongLayout},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckPluCsvLayout(c.content), c.layout) << c.content;
}

// The second argument is the column count from the layout check; the third says whether line one
// is a heading. A record's line counts from 1, and blank or spaces-only lines give no record. An
// empty amount reads as zero. Amounts are taken as written: 1250 is FromInt(1250) and 12.5 is raw
// 125000, so raw units are ten-thousandths.
TEST(PluCsvRead, ReadsQuotedCommasDoubledQuotesAndEmptyValues) {
  const PluCsvContents contents =
      ReadPluCsv("101,\"COKE, CAN\",2,500,1250,\r\n102,\"12\"\" PIZZA\",3,,12.5,0\r\n\r\n  \r\n", 6, false);
  ASSERT_EQ(contents.problem, "");
  ASSERT_EQ(contents.records.size(), 2u);
  EXPECT_EQ(contents.records[0].name, "COKE, CAN");
  EXPECT_EQ(contents.records[0].price1, basic::Currency::FromInt(1250));
  EXPECT_EQ(contents.records[0].price2, basic::Currency());
  EXPECT_EQ(contents.records[1].line, 2u);
  EXPECT_EQ(contents.records[1].name, "12\" PIZZA");
  EXPECT_EQ(contents.records[1].cost, basic::Currency());
  EXPECT_EQ(contents.records[1].price1, basic::Currency::FromRaw(125000));
}

// Only "Y" or "y" sets a flag; "Yes", "N", "n" and an empty value all read false. Columns 7, 14,
// 15 and 16 fill kp, barcode type, colour and the second group number.
TEST(PluCsvRead, SixteenColumnsTakeOnlyYOrLowerYAsYes) {
  const PluCsvContents contents = ReadPluCsv("5,A,1,1,1,1,3,y,Yes,Y,N,,n,2,7,201\n", 16, false);
  ASSERT_EQ(contents.problem, "");
  const PluCsvRecord& record = contents.records.at(0);
  EXPECT_EQ(record.kp, 3);
  EXPECT_TRUE(record.preset_item);
  EXPECT_FALSE(record.stock_item);
  EXPECT_TRUE(record.vat);
  EXPECT_FALSE(record.price_embedded);
  EXPECT_FALSE(record.scale_item);
  EXPECT_FALSE(record.serial_num);
  EXPECT_EQ(record.barcode_type, 2);
  EXPECT_EQ(record.colour, 7);
  EXPECT_EQ(record.groupb_num, 201);
}

TEST(PluCsvRead, WindowsTextIsTakenWhereALineIsNotUtf8) {
  const PluCsvContents contents = ReadPluCsv("7,CAF\xC9 AU LAIT,1,1,1,1\r\n8,CR\xC3\x88ME,1,1,1,1\r\n", 6, false);
  ASSERT_EQ(contents.problem, "");
  EXPECT_EQ(contents.records.at(0).name, "CAF\xC3\x89 AU LAIT");
  EXPECT_EQ(contents.records.at(1).name, "CR\xC3\x88ME");
}

// With the heading flag set, line one is skipped without parsing, so its words and quoted comma
// raise no problem. The record keeps its file line, 2.
TEST(PluCsvRead, TheHeadingIsThrownAwayUnread) {
  const PluCsvContents contents = ReadPluCsv("PLU,NAME,\"GROUP, MAIN\",COST,P1,P2\r\n9,A,1,1,1,1\r\n", 6, true);
  ASSERT_EQ(contents.problem, "");
  ASSERT_EQ(contents.records.size(), 1u);
  EXPECT_EQ(contents.records[0].line, 2u);
}

// One bad line refuses the whole file, naming the line and what is wrong.
TEST(PluCsvRead, ABadLineRefusesTheWholeFile) {
  // The problem text names the line, the column's display name and the raw value. An empty group
  // number is refused, although an empty amount reads as zero. Kp and colour must be whole numbers
  // from 0 to 255.
  const struct {
    std::string content;
    int columns;
    std::string problem;
  } cases[] = {
      {"1,A,1,1,1,1\n2,B,1,1,1\n", 6, "line 2: 5 values where 6 belong"},
      {"1,A,1,1,1,1\n2,B,1,1,1,1,1\n", 6, "line 2: 7 values where 6 belong"},
      {"1,A,1,1,1,1\n2,B,1,1,12x,1\n", 6, "line 2: \"Price 1\" holds \"12x\", which is not an amount of money"},
      {"1,A,,1,1,1\n", 6, "line 1: \"Group Number\" holds \"\", which is empty"},
      {"1,A,SALES,1,1,1\n", 6, "line 1: \"Group Number\" holds \"SALES\", which is not a number"},
      {"ABC,A,1,1,1,1\n", 6, "line 1: \"PLU Number\" holds \"ABC\", which is not a number"},
      {"1,\"A,1,1,1,1\n", 6, "line 1: a quoted value is not closed properly"},
      {"1,A,1,99999999999999999,1,1\n", 6,
       "line 1: \"Cost Price\" holds \"99999999999999999\", which is not an amount of money"},
      {"1,A,1,1,1,1,256,Y,Y,Y,N,N,N,0,1,1\n", 16,
       "line 1: \"Kitchen Printer Number\" holds \"256\", which is not a whole number from 0 to 255"},
      {"1,A,1,1,1,1,0,Y,Y,Y,N,N,N,0,-1,1\n", 16,
       "line 1: \"Button Colour\" holds \"-1\", which is not a whole number from 0 to 255"},
  };
  for (const auto& c : cases) {
    const PluCsvContents contents = ReadPluCsv(c.content, c.columns, false);
    EXPECT_EQ(contents.problem, c.problem) << c.content;
    EXPECT_TRUE(contents.records.empty()) << c.content;
  }
}

}  // namespace

namespace {

// EF BB BF is the UTF-8 byte order mark. Both functions skip it, so the first value still reads as
// PLU 101.
TEST(PluCsvRead, TheByteOrderMarkOfAUtf8FileIsNoPartOfItsFirstValue) {
  const std::string content =
      "\xEF\xBB\xBF"
      "101,COKE,1,1,1,1\r\n";
  EXPECT_EQ(CheckPluCsvLayout(content), PluCsvLayoutCheck::kSixColumns);
  const PluCsvContents contents = ReadPluCsv(content, 6, false);
  ASSERT_EQ(contents.problem, "");
  EXPECT_EQ(contents.records.at(0).plu_number, 101);
}

}  // namespace

namespace {

// A product number is a whole number from 1 to 14 digits (0 and below are
// left out by the import); no value may hold a control character (a NUL
// would cut the name short in the database).
TEST(PluCsvRead, ANumberOutsideTheRuleOrAControlCharacterRefusesTheFile) {
  // Fractions, fifteen digits and exponent forms all get this range text; only an empty PLU gets
  // the plain "not a number". A NUL inside quotes or a tab refuses its line.
  const std::string kRule = "which is not a whole number from 1 to 99999999999999";
  const struct {
    std::string content;
    std::string problem;
  } cases[] = {
      {"5,A,1,1,1,1\n1.5,B,1,1,1,1\n", "line 2: \"PLU Number\" holds \"1.5\", " + kRule},
      {"106.7,B,1,1,1,1\n", "line 1: \"PLU Number\" holds \"106.7\", " + kRule},
      {"123456789012345,B,1,1,1,1\n", "line 1: \"PLU Number\" holds \"123456789012345\", " + kRule},
      {"1e308,B,1,1,1,1\n", "line 1: \"PLU Number\" holds \"1e308\", " + kRule},
      {"1e-300,B,1,1,1,1\n", "line 1: \"PLU Number\" holds \"1e-300\", " + kRule},
      {",B,1,1,1,1\n", "line 1: \"PLU Number\" holds \"\", which is not a number"},
      {"5,A,1,1,1,1\n6,\"SP" + std::string(1, '\0') + "RITE\",1,1,1,1\n", "line 2: a value holds a control character"},
      {"6,SP\tRITE,1,1,1,1\n", "line 1: a value holds a control character"},
  };
  for (const auto& c : cases) {
    const PluCsvContents contents = ReadPluCsv(c.content, 6, false);
    EXPECT_EQ(contents.problem, c.problem) << c.content;
    EXPECT_TRUE(contents.records.empty()) << c.content;
  }
  // The upper bound itself, fourteen nines, is accepted.
  const PluCsvContents good = ReadPluCsv("99999999999999,A,1,1,1,1\n", 6, false);
  ASSERT_EQ(good.problem, "");
  EXPECT_EQ(good.records.at(0).plu_number, 99999999999999.0);
}

}  // namespace
