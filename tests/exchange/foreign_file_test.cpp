// The foreign product file plus.old: its switch, its intake at the till and
// its import from the data utilities, which maps a few values otherwise.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "exchange/foreign_file_intake.h"
#include "tests/exchange/intake_fixture.h"
#include "utilities/foreign_file_import.h"

namespace {

using common_test::CrLf;
using intake_test::IntakeTest;

const IntakeOptions kAtOnce{.settle = std::chrono::nanoseconds(0), .after_step = {}};

// A record of 55 values: `given` by their place (from 1), "0" elsewhere; an
// ordinary, preset item by default.
std::string Record(std::map<int, std::string> given) {
  given.try_emplace(6, "ITEM");
  given.try_emplace(12, "YY");
  std::string line;
  for (int value = 1; value <= 55; ++value) {
    if (value > 1) line += ',';
    line += given.contains(value) ? given[value] : "0";
  }
  return line;
}

TEST(ForeignFileSwitch, OnlyAnExactQxrYesLineSwitchesItOn) {
  struct Case {
    const char* config;
    bool on;
  };
  const Case cases[] = {
      {"QXR=YES\r\n", true},
      {"[QXR]\r\nQXR=NO\r\nLOGO=X\r\nQXR=YES\r\nQXR=NO\r\n", true},  // a later line never turns it off
      {"QXR = YES\r\n", false},
      {"qxr=YES\r\n", false},
      {"QXR=yes\r\n", false},
      {"QXR=YES \r\n", false},
      {"; QXR=YES\r\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    dir.Write("CONFIG.INI", c.config);
    EXPECT_EQ(ForeignFileSwitchOn(dir.data()), c.on) << c.config;
  }
  common_test::TempDataDir dir;
  EXPECT_FALSE(ForeignFileSwitchOn(dir.data()));
  dir.Write("config.ini", "QXR=YES\r\n");  // not under its name in capitals
  EXPECT_FALSE(ForeignFileSwitchOn(dir.data()));
}

class ForeignIntakeTest : public IntakeTest {
 protected:
  FileIntakeResult TakeIn() { return TakeInForeignProductFile(*till, kAtOnce); }
  void WriteForeign(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(till->data.XqRoot() / "out");
    std::ofstream(till->data.XqRoot() / "out" / name, std::ios::binary) << content;
  }
  bool ForeignThere(const std::string& name) { return std::filesystem::exists(till->data.XqRoot() / "out" / name); }
};

TEST_F(ForeignIntakeTest, RecordsAddOrOverwriteProductsAndTheFileGoes) {
  AddProduct(500, {{"ProductName", "OLD"}, {"soh", 9.0f}, {"kp", std::int16_t{2}}, {"prep3", std::uint8_t{4}}});
  WriteForeign("plus.old",
               CrLf({Record({{5, "500"}, {6, "JOE'S PIE"}, {8, "12"}, {12, "YY"}, {15, "250"}, {16, "1299"},
                             {17, "1500"}}),
                     Record({{4, "777"}, {5, "0"}, {12, "NN"}, {16, "1000"}, {17, "-5"}}),
                     Record({{5, "778"}, {6, ""}}),
                     Record({{5, "779"}, {12, "yNNNNNNNNNNNNN"}, {13, "NNNNNNNY"}, {16, "100"}})}));

  EXPECT_EQ(TakeIn().outcome, IntakeOutcome::kTakenIn);

  EXPECT_EQ(ProductText(500, "ProductName"), "JOE S PIE");
  EXPECT_EQ(ProductText(500, "group"), "Group12");
  EXPECT_EQ(ProductText(500, "group_number"), "12");
  EXPECT_EQ(ProductText(500, "cost"), "2.5");
  EXPECT_EQ(ProductText(500, "price1"), "12.99");
  EXPECT_EQ(ProductText(500, "price2"), "15");
  EXPECT_EQ(ProductText(500, "negative_plu"), "False");
  EXPECT_EQ(ProductText(500, "preset_item"), "True");
  EXPECT_EQ(ProductText(500, "VAT"), "True");
  EXPECT_EQ(ProductText(500, "photo"), "NONE");
  EXPECT_EQ(ProductText(500, "main_stk_item"), "500");
  EXPECT_EQ(ProductText(500, "soh"), "9");  // the till's own fields stay
  EXPECT_EQ(ProductText(500, "kp"), "2");
  EXPECT_EQ(ProductText(500, "prep3"), "4");
  EXPECT_EQ(ProductText(500, "prep1"), "0");
  // Value 5 is 0: value 4 is the number. Not an ordinary item: prices negated.
  EXPECT_EQ(ProductText(777, "negative_plu"), "True");
  EXPECT_EQ(ProductText(777, "price1"), "-10");
  EXPECT_EQ(ProductText(777, "price2"), "-10");
  EXPECT_EQ(ProductText(777, "preset_item"), "False");
  EXPECT_FALSE(HasProduct(778));  // no name: nothing added
  // A lower-case y is no flag; a price-embedded item is also a preset scale item.
  EXPECT_EQ(ProductText(779, "negative_plu"), "True");
  EXPECT_EQ(ProductText(779, "price_embedded"), "True");
  EXPECT_EQ(ProductText(779, "scale_item"), "True");
  EXPECT_EQ(ProductText(779, "preset_item"), "True");
  EXPECT_FALSE(ForeignThere("plus.old"));
}

TEST_F(ForeignIntakeTest, ScaleItemFromPlaceFourteenAndTheCapitalSpelling) {
  WriteForeign("plus.OLD", CrLf({Record({{5, "600"}, {12, "YNNNNNNNNNNNNY"}, {15, "0"}}),
                                 Record({{5, "601"}, {12, "YNNNNNNY"}}), ""}));
  EXPECT_EQ(TakeIn().outcome, IntakeOutcome::kTakenIn);
  EXPECT_EQ(ProductText(600, "scale_item"), "True");
  EXPECT_EQ(ProductText(600, "cost"), "0");
  EXPECT_EQ(ProductText(601, "scale_item"), "False");
  EXPECT_FALSE(ForeignThere("plus.OLD"));
}

TEST_F(ForeignIntakeTest, AFileWithABadLineIsMovedAsideWholeAndNothingApplied) {
  const std::string good = Record({{5, "700"}});
  const std::string bad_lines[] = {
      good.substr(0, good.rfind(',')),  // 54 values
      Record({{5, "70A"}}),
      Record({{5, "123456789012345"}}),
      Record({{8, "300"}}),             // a group beyond a byte
      Record({{6, "\"OPEN"}}),
      Record({{4, "0"}, {5, "0"}, {6, "ZERO"}}),  // no product number
      Record({{5, "701"}, {6, std::string("SP\0RITE", 7)}}),
  };
  for (const std::string& bad : bad_lines) {
    WriteForeign("plus.old", CrLf({good, bad}));
    const FileIntakeResult result = TakeIn();
    EXPECT_EQ(result.outcome, IntakeOutcome::kSetAside) << bad;
    EXPECT_NE(result.problem.find("LINE 2"), std::string::npos) << result.problem;
    EXPECT_FALSE(HasProduct(700)) << bad;
    EXPECT_FALSE(ForeignThere("plus.old"));
    EXPECT_TRUE(ForeignThere("plus.err"));
    std::filesystem::remove(till->data.XqRoot() / "out" / "plus.err");
  }
}

TEST_F(ForeignIntakeTest, QuotedNamesMayHoldCommasAndTheLastOfOneNumberWins) {
  WriteForeign("plus.old", CrLf({Record({{5, "800"}, {6, "FIRST"}}), Record({{5, "800"}, {6, "\"FISH, CHIPS\""}}),
                                 Record({{4, "0"}, {5, "0"}, {6, ""}})}));
  EXPECT_EQ(TakeIn().outcome, IntakeOutcome::kTakenIn);
  EXPECT_EQ(ProductText(800, "ProductName"), "FISH, CHIPS");
  EXPECT_FALSE(HasProduct(0));  // no number and no name: a record that changes nothing
}

// The other program may write a byte order mark first and leave the last
// line without its end: a last line that holds all its values is taken in at
// once; one short of values may still be being written, and waits.
TEST_F(ForeignIntakeTest, AMarkIsDroppedAndAWholeLastLineNeedsNoLineEnd) {
  const IntakeOptions waiting{.settle = std::chrono::hours(1), .after_step = {}};
  WriteForeign("plus.old", "\xEF\xBB\xBF" + Record({{5, "810"}}) + "\r\n" + Record({{5, "811"}}));
  EXPECT_EQ(TakeInForeignProductFile(*till, waiting).outcome, IntakeOutcome::kTakenIn);
  EXPECT_TRUE(HasProduct(810));
  EXPECT_TRUE(HasProduct(811));
  EXPECT_FALSE(ForeignThere("plus.old"));

  const std::string short_line = Record({{5, "813"}}).substr(0, 40);
  WriteForeign("plus.old", Record({{5, "812"}}) + "\r\n" + short_line);
  EXPECT_EQ(TakeInForeignProductFile(*till, waiting).outcome, IntakeOutcome::kWaiting);
  EXPECT_FALSE(HasProduct(812));
  EXPECT_TRUE(ForeignThere("plus.old"));

  // One line, the mark before it.
  WriteForeign("plus.old", "\xEF\xBB\xBF" + Record({{5, "814"}}));
  EXPECT_EQ(TakeInForeignProductFile(*till, waiting).outcome, IntakeOutcome::kTakenIn);
  EXPECT_TRUE(HasProduct(814));
}

class UtilitiesImportTest : public IntakeTest {};

TEST_F(UtilitiesImportTest, ImportsFromTheDataDirectoryAndKeepsTheFile) {
  AddProduct(900, {{"prep2", std::uint8_t{6}}});
  dir.Write("plus.old",
            CrLf({Record({{5, "900"}, {15, "0"}, {16, "500"}, {12, "YNNNNNNY"}, {13, "NNNNNNNY"}}),
                  Record({{5, "901"}, {15, "250"}, {12, "YYNNNNNNNNNNNY"}, {45, "200"}}), "", ""}));

  const ForeignImportResult result = ImportForeignProductFile(*till);

  EXPECT_TRUE(result.imported);
  EXPECT_EQ(result.message, "Import Done Successfully");
  EXPECT_EQ(ProductText(900, "cost"), "1");          // a cost of 0 becomes 1.00
  EXPECT_EQ(ProductText(900, "scale_item"), "True");  // from place 8 of value 12
  EXPECT_EQ(ProductText(900, "price_embedded"), "True");
  EXPECT_EQ(ProductText(900, "preset_item"), "False");  // not set by value 13 here
  EXPECT_EQ(ProductText(900, "prep2"), "6");
  EXPECT_EQ(ProductText(901, "cost"), "2.5");
  EXPECT_EQ(ProductText(901, "scale_item"), "False");
  EXPECT_TRUE(dir.Exists("plus.old"));
  // Again: the same products, the same values.
  EXPECT_EQ(ImportForeignProductFile(*till).message, "Import Done Successfully");
  EXPECT_EQ(ProductText(901, "cost"), "2.5");
}

TEST_F(UtilitiesImportTest, ABadLineRefusesTheWholeFileNamingTheLine) {
  dir.Write("plus.old", CrLf({Record({{5, "950"}}), Record({{5, "951"}, {46, "256"}})}));
  const ForeignImportResult result = ImportForeignProductFile(*till);
  EXPECT_FALSE(result.imported);
  EXPECT_NE(result.message.find("line 2"), std::string::npos) << result.message;
  EXPECT_FALSE(HasProduct(950));
  EXPECT_TRUE(dir.Exists("plus.old"));
}

TEST_F(UtilitiesImportTest, AMarkIsDroppedAndProductZeroOrAControlCharacterRefusesTheFile) {
  dir.Write("plus.old", "\xEF\xBB\xBF" + CrLf({Record({{5, "970"}})}));
  EXPECT_EQ(ImportForeignProductFile(*till).message, "Import Done Successfully");
  EXPECT_TRUE(HasProduct(970));
  for (const std::string& bad : {Record({{4, "0"}, {5, "0"}, {6, "ZERO"}}), Record({{5, "972"}, {6, "SP\x7FRITE"}})}) {
    dir.Write("plus.old", CrLf({Record({{5, "971"}}), bad}));
    const ForeignImportResult result = ImportForeignProductFile(*till);
    EXPECT_FALSE(result.imported);
    EXPECT_NE(result.message.find("line 2"), std::string::npos) << result.message;
    EXPECT_FALSE(HasProduct(971));
  }
}

TEST_F(UtilitiesImportTest, OnlyTheLowerCaseNameCounts) {
  dir.Write("plus.OLD", CrLf({Record({{5, "960"}})}));
  const ForeignImportResult result = ImportForeignProductFile(*till);
  EXPECT_FALSE(result.imported);
  EXPECT_EQ(result.message, "");
  EXPECT_FALSE(HasProduct(960));
  dir.Write("plus.old", "");
  EXPECT_NE(ImportForeignProductFile(*till).message.find("empty"), std::string::npos);
}

// A file with no record in it is empty, whatever bytes make it so: nothing
// is imported and nothing is said to be done.
TEST_F(UtilitiesImportTest, AFileWithoutARecordIsRefusedAsEmpty) {
  AddProduct(980, {});
  for (const std::string& content : {std::string(), std::string("\r\n\r\n"), std::string("\xEF\xBB\xBF"),
                                     std::string("\xEF\xBB\xBF\r\n  \r\n\t\n")}) {
    dir.Write("plus.old", content);
    const ForeignImportResult result = ImportForeignProductFile(*till);
    EXPECT_FALSE(result.imported) << content.size();
    EXPECT_EQ(result.message, "plus.old was not imported: the file is empty. Nothing was changed.");
    EXPECT_TRUE(HasProduct(980));
    EXPECT_EQ(dir.Read("plus.old"), content);
  }
}

}  // namespace
