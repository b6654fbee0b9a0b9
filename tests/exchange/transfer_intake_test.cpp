// The till's intake of the transfer files in its IN folder.
#include "exchange/transfer_intake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "common/pending_work.h"
#include "common/password_hash.h"
#include "exchange/clerk_transfer_line.h"
#include "exchange/plu_transfer_line.h"
#include "platform/db/database.h"
#include "tests/exchange/intake_fixture.h"

namespace {

using common_test::CrLf;
using intake_test::IntakeTest;

// Files that are taken in at once, however fresh.
const IntakeOptions kAtOnce{.settle = std::chrono::nanoseconds(0), .after_step = {}};

// `line` with its value `index` (from 0) replaced.
std::string WithValue(const std::string& line, std::size_t index, const std::string& value) {
  // Walks to the comma before value `index` and to the one after it. Example: "a,b,c" with index 1
  // gives start 2, end 3, result "a,X,c". For the last value end is npos and nothing follows.
  std::size_t start = 0;
  for (std::size_t n = 0; n < index; ++n) start = line.find(',', start) + 1;
  const std::size_t end = line.find(',', start);
  return line.substr(0, start) + value + (end == std::string::npos ? "" : line.substr(end));
}

// A test adds a row, takes its line with LineOf, then deletes or changes the row, so the intake
// has something to restore.
class ProductIntakeTest : public IntakeTest {
 protected:
  // The line the master writes for product `id` as this till holds it.
  std::string LineOf(int code, double id) { return PluTransferLine(code, Product(id)); }

  // A full catalogue row, as the master would send it.
  void AddCatalogueProduct(double id) {
    // Values are set away from their defaults so that one lost or swapped on the way shows. The
    // counters, subsidy and price_or are set too, so a test can see which the intake keeps and
    // which it resets.
    AddProduct(id, {{"ProductName", "FISH  CHIPS"}, {"group", "HOT FOOD"},    {"cost", basic::CCur(4.25)},
                    {"price1", basic::CCur(12.5)},  {"price2", basic::CCur(14)}, {"supplier_id", std::int32_t{77}},
                    {"Button_color", std::int32_t{12632319}}, {"stock_item", true}, {"main_stk_item", id},
                    {"amt_to_deduct", 0.5f},        {"kp", std::int16_t{3}},    {"group_number", std::int16_t{7}},
                    {"combo_plu2", 1234567890123.0}, {"combo2_minus", 1.25f}, {"rep_descp1", "CASE"},
                    {"unit1", std::int16_t{24}},    {"ratio1", std::int16_t{1}}, {"ratio2", std::int16_t{24}},
                    {"photo", "fish.jpg"},          {"groupb_num", std::int16_t{12}}, {"prep3", std::uint8_t{4}},
                    {"reorder_max", 40.0},          {"negative_plu", false},  {"subsidy_price", basic::CCur(3)},
                    {"groupb_name", "SUB 12"},      {"soh", 17.0f},           {"sales_today", basic::CCur(99)},
                    {"price_or", basic::CCur(5)}});
  }
};

// The row is deleted after its line is taken, so the intake meets the line as a new product.
TEST_F(ProductIntakeTest, ANewProductGetsTheMastersValuesAndZeroCounters) {
  AddCatalogueProduct(6001000000017.0);
  const std::string line = LineOf(0, 6001000000017.0);
  Product(6001000000017.0).Delete();
  dir.Write("IN/PLU.TXT", CrLf({line}));

  EXPECT_EQ(TakeInProducts(*till, kAtOnce).outcome, IntakeOutcome::kTakenIn);

  // Every catalogue field as the master holds it, but the new row's subsidy
  // and the empty report descriptions.
  std::string expected = WithValue(line, 62, "0");
  // Value 62 is expected as 0 and values 31 to 34 as one blank each, whatever the master's line
  // held.
  for (std::size_t value = 31; value <= 34; ++value) expected = WithValue(expected, value, " ");
  EXPECT_EQ(LineOf(0, 6001000000017.0), expected);
  EXPECT_EQ(ProductText(6001000000017.0, "ProductName"), "FISH  CHIPS");
  EXPECT_EQ(ProductText(6001000000017.0, "combo_plu2"), "1234567890123");
  EXPECT_EQ(ProductText(6001000000017.0, "rep_descp2"), " ");  // empty descriptions become one blank
  EXPECT_EQ(ProductText(6001000000017.0, "subsidy_price"), "0");  // a new row's subsidy starts at 0
  EXPECT_EQ(ProductText(6001000000017.0, "price_or"), "0");
  EXPECT_EQ(ProductText(6001000000017.0, "soh"), "0");
  EXPECT_FALSE(dir.Exists("IN/PLU.TXT"));
}

// An existing row takes the line's catalogue values, the subsidy among them, but keeps soh and
// sales_today.
TEST_F(ProductIntakeTest, AChangeKeepsTheTillsStockAndCounters) {
  AddCatalogueProduct(101);
  const std::string line = LineOf(0, 101);
  SetProduct(101, {{"ProductName", "OLD NAME"}, {"price1", basic::CCur(1)}, {"soh", 3.0f},
                   {"sales_today", basic::CCur(45)}, {"subsidy_price", basic::CCur(8)}});
  dir.Write("IN/PLU.TXT", CrLf({line}));

  TakeInProducts(*till, kAtOnce);

  EXPECT_EQ(ProductText(101, "ProductName"), "FISH  CHIPS");
  EXPECT_EQ(ProductText(101, "price1"), "12.5");
  EXPECT_EQ(ProductText(101, "subsidy_price"), "3");  // an existing row takes the line's value
  EXPECT_EQ(ProductText(101, "soh"), "3");
  EXPECT_EQ(ProductText(101, "sales_today"), "45");
}

// Lines run in file order: 101 is deleted, then re-added as a new row, so its sales_today of 45
// drops to 0. A delete for the missing 102 is no error and logs nothing.
TEST_F(ProductIntakeTest, DeleteLinesAndLinesInFileOrder) {
  AddCatalogueProduct(101);
  AddCatalogueProduct(102);
  const std::string change = LineOf(0, 101);
  const std::string remove = LineOf(1, 101);
  const std::string remove_missing = LineOf(1, 102);
  Product(102).Delete();
  SetProduct(101, {{"sales_today", basic::CCur(45)}});
  // Deleted, then added again: a new row, counters at 0.
  dir.Write("IN/PLU.TXT", CrLf({remove, change, remove_missing}));

  TakeInProducts(*till, kAtOnce);

  EXPECT_TRUE(HasProduct(101));
  EXPECT_EQ(ProductText(101, "sales_today"), "0");
  EXPECT_FALSE(HasProduct(102));
  EXPECT_EQ(Log(), "");
}

TEST_F(ProductIntakeTest, ABadLineIsLoggedAndSetAsideTheOthersApplied) {
  AddCatalogueProduct(101);
  const std::string good = LineOf(0, 101);
  Product(101).Delete();
  struct Case {
    std::string line;
    std::string logged;
  };
  // Cutting at the last comma drops one value (64), and appending ",EXTRA" adds one (66).
  const Case cases[] = {
      {good.substr(0, good.rfind(',')), "64 VALUES WHERE 65 BELONG"},
      {good + ",EXTRA", "66 VALUES WHERE 65 BELONG"},
      {WithValue(good, 1, "12A"), "PRODUCT NUMBER"},
      {WithValue(good, 1, "123456789012345"), "PRODUCT NUMBER"},
      {WithValue(WithValue(good, 1, "102"), 2, "JOE\"S"), "A VALUE HOLDS A QUOTE"},
      {WithValue(WithValue(good, 1, "103"), 0, "7"), "CHANGE CODE"},
  };
  std::string file;
  for (const Case& c : cases) file += c.line + "\r\n";
  file += good + "\r\n";
  dir.Write("IN/PLU.TXT", file);

  EXPECT_EQ(TakeInProducts(*till, kAtOnce).outcome, IntakeOutcome::kTakenIn);

  EXPECT_TRUE(HasProduct(101));
  EXPECT_FALSE(HasProduct(102));
  EXPECT_FALSE(HasProduct(103));
  const std::string log = Log();
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    // The log names each refused line by its place in the file, from 1.
    EXPECT_NE(log.find("TRANSFER LINE REFUSED IN\\PLU.TXT LINE " + std::to_string(n + 1) + " "), std::string::npos) << log;
    EXPECT_NE(log.find(cases[n].logged), std::string::npos) << cases[n].logged;
  }
}

// Product 0 is no product number, and a control character in a value (a NUL
// would cut the name short) refuses its line; a byte order mark at the start
// of the file is no part of its first line.
TEST_F(ProductIntakeTest, ProductZeroOrAControlCharacterRefusesItsLineAndAMarkIsDropped) {
  AddCatalogueProduct(101);
  const std::string good = LineOf(0, 101);
  Product(101).Delete();
  // The NUL value is built with an explicit length of 7, since a plain literal would end at the
  // NUL. The all-zero 14-digit number is product 0 too.
  const std::string file = "\xEF\xBB\xBF" + good + "\r\n" + WithValue(good, 1, "0") + "\r\n" +
                           WithValue(good, 1, "00000000000000") + "\r\n" +
                           WithValue(WithValue(good, 1, "104"), 2, std::string("SP\0RITE", 7)) + "\r\n" +
                           WithValue(WithValue(good, 1, "105"), 2, "SP\x01RITE") + "\r\n";
  dir.Write("IN/PLU.TXT", file);

  EXPECT_EQ(TakeInProducts(*till, kAtOnce).outcome, IntakeOutcome::kTakenIn);

  EXPECT_TRUE(HasProduct(101));
  EXPECT_FALSE(HasProduct(0));
  EXPECT_FALSE(HasProduct(104));
  EXPECT_FALSE(HasProduct(105));
  const std::string log = Log();
  EXPECT_EQ(log.find("LINE 1 "), std::string::npos) << log;
  EXPECT_NE(log.find("IN\\PLU.TXT LINE 2 THE PRODUCT NUMBER"), std::string::npos) << log;
  EXPECT_NE(log.find("IN\\PLU.TXT LINE 3 THE PRODUCT NUMBER"), std::string::npos) << log;
  EXPECT_NE(log.find("IN\\PLU.TXT LINE 4 A VALUE HOLDS A CONTROL CHARACTER"), std::string::npos) << log;
  EXPECT_NE(log.find("IN\\PLU.TXT LINE 5 A VALUE HOLDS A CONTROL CHARACTER"), std::string::npos) << log;
}

// The stock link (value 12) and the linked PLUs (values 19 to 24) name
// products by the one rule for product numbers, or 0 for none: a number no
// till can hold refuses its line.
TEST_F(ProductIntakeTest, AStockLinkOrLinkedPluBeyondTheRuleRefusesItsLine) {
  AddCatalogueProduct(101);
  const std::string good = LineOf(0, 101);
  Product(101).Delete();
  // Indices are from 0 and the log's value numbers from 1: index 11 is value 12 and index 20 is
  // value 21. The cases are a 309-digit number, an exponent, a fraction, a negative and 15 digits.
  const std::string refused[] = {
      WithValue(WithValue(good, 1, "102"), 11, "1" + std::string(308, '0')),
      WithValue(WithValue(good, 1, "103"), 11, "1e308"),
      WithValue(WithValue(good, 1, "104"), 20, "1.5"),
      WithValue(WithValue(good, 1, "105"), 23, "-3"),
      WithValue(WithValue(good, 1, "107"), 18, "123456789012345"),
  };
  std::string file;
  for (const std::string& line : refused) file += line + "\r\n";
  // After the good line, product 106 carries 0 in both the stock link and a linked PLU, which is
  // accepted as meaning none.
  file += good + "\r\n" + WithValue(WithValue(WithValue(good, 1, "106"), 11, "0"), 20, "0") + "\r\n";
  dir.Write("IN/PLU.TXT", file);

  EXPECT_EQ(TakeInProducts(*till, kAtOnce).outcome, IntakeOutcome::kTakenIn);

  for (double id : {102, 103, 104, 105, 107}) EXPECT_FALSE(HasProduct(id)) << id;
  // The 13-digit linked PLU of the good line is within the rule and kept.
  EXPECT_EQ(Product(101).Field("combo_plu2").ToDouble(), 1234567890123.0);
  EXPECT_EQ(Product(106).Field("main_stk_item").ToDouble(), 0);
  EXPECT_EQ(Product(106).Field("combo_plu3").ToDouble(), 0);
  const std::string log = Log();
  for (const char* line : {"LINE 1 VALUE 12", "LINE 2 VALUE 12", "LINE 3 VALUE 21", "LINE 4 VALUE 24", "LINE 5 VALUE 19"}) {
    EXPECT_NE(log.find(std::string("IN\\PLU.TXT ") + line + " DOES NOT READ AS A PLU NUMBER"), std::string::npos)
        << line << "\n" << log;
  }
}

// The line fails on kp (index 14, value 15), after the name in the line. The row must keep its old
// name, so no field of a refused line is written.
TEST_F(ProductIntakeTest, AValueOfTheWrongKindRefusesItsLineWithoutAHalfWrittenRow) {
  AddCatalogueProduct(101);
  std::string line = LineOf(0, 101);
  SetProduct(101, {{"ProductName", "KEPT"}});

  // kp, value 15, is not a number; the name before it must not be written.
  line = WithValue(line, 14, "THREE");
  dir.Write("IN/PLU.TXT", CrLf({line}));

  TakeInProducts(*till, kAtOnce);

  EXPECT_EQ(ProductText(101, "ProductName"), "KEPT");
  EXPECT_NE(Log().find("IN\\PLU.TXT LINE 1 VALUE 15 DOES NOT READ"), std::string::npos) << Log();
}

TEST_F(ProductIntakeTest, ANameInWindows1252IsReadAsSuch) {
  AddCatalogueProduct(101);
  const std::string line = WithValue(LineOf(0, 101), 2, "CAF\xC9");
  dir.Write("IN/PLU.TXT", CrLf({line}));

  TakeInProducts(*till, kAtOnce);

  // The name is stored as UTF-8.
  EXPECT_EQ(ProductText(101, "ProductName"), "CAF\xC3\x89");
}

TEST_F(IntakeTest, FilesThatAreNotComplete) {
  // With an hour to settle, files written just now still count as possibly growing.
  const IntakeOptions waiting{.settle = std::chrono::hours(1), .after_step = {}};
  // Still under its temporary name, or spelt in lower case: not there.
  dir.Write("IN/.PLU.TXT.k3J9xQ", "0,101\r\n");
  dir.Write("IN/group.txt", "1,FOOD\r\n");
  // Neither the temporary name nor the lower-case one is seen, and both are left where they are.
  EXPECT_EQ(TakeInProducts(*till, kAtOnce).outcome, IntakeOutcome::kAbsent);
  EXPECT_EQ(TakeInGroups(*till, false, kAtOnce).outcome, IntakeOutcome::kAbsent);
  EXPECT_TRUE(dir.Exists("IN/.PLU.TXT.k3J9xQ"));
  EXPECT_TRUE(dir.Exists("IN/group.txt"));

  // Half-copied (no end to its last line) or empty: left while it may still grow ...
  dir.Write("IN/GROUPB.TXT", "1,DRINKS\r\n2,FO");
  dir.Write("IN/PREP.TXT", "");
  // TakeInGroups with true reads GROUPB.TXT into Group_B. While waiting, the row keeps the fresh
  // database's "SALES" and the file stays.
  EXPECT_EQ(TakeInGroups(*till, true, waiting).outcome, IntakeOutcome::kWaiting);
  EXPECT_EQ(TakeInPrepSets(*till, waiting).outcome, IntakeOutcome::kWaiting);
  EXPECT_EQ(Row("Group_B", "groupid", 1).Field("group_name").ToString(), "SALES");
  EXPECT_TRUE(dir.Exists("IN/GROUPB.TXT"));

  // ... and set aside whole once it has stayed that way.
  EXPECT_EQ(TakeInGroups(*till, true, kAtOnce).outcome, IntakeOutcome::kSetAside);
  EXPECT_EQ(TakeInPrepSets(*till, kAtOnce).outcome, IntakeOutcome::kSetAside);
  EXPECT_EQ(Row("Group_B", "groupid", 1).Field("group_name").ToString(), "SALES");
  EXPECT_FALSE(dir.Exists("IN/GROUPB.TXT"));
  EXPECT_EQ(dir.Read("IN/GROUPB.TXT.20260305-143205"), "1,DRINKS\r\n2,FO");
  EXPECT_TRUE(dir.Exists("IN/PREP.TXT.20260305-143205"));
  EXPECT_NE(Log().find("TRANSFER FILE SET ASIDE IN\\GROUPB.TXT AS GROUPB.TXT.20260305-143205 ITS LAST LINE WAS NEVER ENDED"),
            std::string::npos)
      << Log();
  EXPECT_NE(Log().find("TRANSFER FILE SET ASIDE IN\\PREP.TXT AS PREP.TXT.20260305-143205 THE FILE IS EMPTY"), std::string::npos);
}

TEST_F(IntakeTest, GroupsAndPrepSetsChangeOnlyRowsTheTillHolds) {
  // Group 100 is removed first, so its line finds no row and must not add one.
  Row("Group", "groupid", 100).Delete();
  dir.Write("IN/GROUP.TXT", CrLf({"7,HOT FOOD", "100,NEW GROUP", "\"8\",\"TEA, COFFEE\""}));
  dir.Write("IN/GROUPB.TXT", CrLf({"200,DESSERTS"}));
  std::string prep = "3,SAUCES";
  // Number, name and 20 choices make the 22 values of PREP.TXT: CHOICE1, CHOICE2, then NONE.
  for (int n = 1; n <= 20; ++n) prep += n <= 2 ? ",CHOICE" + std::to_string(n) : ",NONE";
  // The second line swaps the leading 3 for 21, a prep set the till does not hold.
  dir.Write("IN/PREP.TXT", CrLf({prep, "21" + prep.substr(1)}));

  TakeInTransferFiles(*till, kAtOnce);

  EXPECT_EQ(Row("Group", "groupid", 7).Field("group_name").ToString(), "HOT FOOD");
  EXPECT_EQ(Row("Group", "groupid", 8).Field("group_name").ToString(), "TEA, COFFEE");
  // The quoted "TEA, COFFEE" keeps its comma as one value.
  EXPECT_TRUE(Row("Group", "groupid", 100).NoMatch());
  EXPECT_EQ(Row("Group_B", "groupid", 200).Field("group_name").ToString(), "DESSERTS");
  EXPECT_EQ(Row("Prep", "Prep_No", 3).Field("prep_name").ToString(), "SAUCES");
  EXPECT_EQ(Row("Prep", "Prep_No", 3).Field("choice2").ToString(), "CHOICE2");
  EXPECT_EQ(Row("Prep", "Prep_No", 3).Field("choice3").ToString(), "NONE");
  EXPECT_TRUE(Row("Prep", "Prep_No", 21).NoMatch());
  for (const char* file : {"IN/GROUP.TXT", "IN/GROUPB.TXT", "IN/PREP.TXT"}) EXPECT_FALSE(dir.Exists(file)) << file;
}

class ClerkIntakeTest : public IntakeTest {
 protected:
  // A clerk line: the number, name, both passwords and the takings; every
  // right "True" but the last.
  static std::string ClerkLine(const std::string& number, const std::string& pass, const std::string& auth) {
    // The line has 44 values: number, name, password, takings, then values 5 to 44. Value 26 is
    // the second password, 28 is left empty and 44 is "False".
    std::string line = number + ",MARY," + pass + ",150.25";
    for (int value = 5; value <= 44; ++value) {
      if (value == 26) {
        line += "," + auth;
      } else if (value == 28) {
        line += ",";
      } else {
        line += value == 44 ? ",False" : ",True";
      }
    }
    return line;
  }

  db::Recordset Clerk(int number) {
    // FindFirst leaves the recordset on clerk `number`, or at NoMatch when the till has none.
    db::Recordset clerks = till->media().OpenRecordset("clerk");
    clerks.FindFirst("clerknum", db::CompareOp::Equal, basic::Variant(static_cast<std::int32_t>(number)));
    return clerks;
  }
};

TEST_F(ClerkIntakeTest, AClerkLineReplacesNameRightsTakingsAndPasswords) {
  const std::string hash = HashPassword("4321");
  std::string carried = hash;
  // The hash's commas become ';' so it fits in one value; the intake turns them back, as pass_auth
  // shows below.
  std::replace(carried.begin(), carried.end(), ',', ';');
  dir.Write("IN/CLERK.TXT", CrLf({ClerkLine("5", "0042", carried), ClerkLine("7", carried, "9999"),
                                  ClerkLine("100", "1", "1")}));

  EXPECT_EQ(TakeInClerks(*till, kAtOnce).outcome, IntakeOutcome::kTakenIn);

  db::Recordset five = Clerk(5);
  EXPECT_EQ(five.Field("clerk_name").ToString(), "MARY");
  EXPECT_EQ(five.Field("clerk_total").ToString(), "150.25");
  EXPECT_EQ(five.Field("x2_report").ToString(), "False");
  EXPECT_EQ(five.Field("flag10").ToString(), "True");
  // "0042" is taken as a clear number and hashed, and matches "42".
  EXPECT_TRUE(PasswordMatches(five.Field("clerk_pass").ToString(), "42"));  // a clear number is hashed
  EXPECT_EQ(five.Field("pass_auth").ToString(), hash);                      // a hash keeps its commas
  db::Recordset seven = Clerk(7);
  EXPECT_EQ(seven.Field("clerk_pass").ToString(), hash);
  EXPECT_TRUE(PasswordMatches(seven.Field("pass_auth").ToString(), "9999"));
  // Clerk 100 is not on the till, and its line adds no row.
  EXPECT_TRUE(Clerk(100).NoMatch());
  EXPECT_EQ(Log().find("4321"), std::string::npos);
}

// The row is written to a line, changed, then restored from that line. The round trip must give
// the same line, stored password hashes included.
TEST_F(ClerkIntakeTest, TheMastersClerkLineComesBackAsTheRowItWasWrittenFrom) {
  db::Recordset clerk = Clerk(6);
  clerk.Edit();
  clerk.SetField("clerk_name", "PETER");
  clerk.SetField("clerk_pass", HashPassword("77"));
  clerk.SetField("pass_auth", HashPassword("9"));
  clerk.SetField("clerk_total", basic::CCur(12.5));
  clerk.SetField("flag3", true);
  clerk.Update();
  const std::string line = ClerkTransferLine(Clerk(6));
  clerk = Clerk(6);
  clerk.Edit();
  clerk.SetField("clerk_name", "OLD");
  clerk.SetField("clerk_pass", HashPassword("1"));
  clerk.SetField("flag3", false);
  clerk.Update();
  dir.Write("IN/CLERK.TXT", CrLf({line}));

  TakeInClerks(*till, kAtOnce);

  EXPECT_EQ(ClerkTransferLine(Clerk(6)), line);
  EXPECT_TRUE(PasswordMatches(Clerk(6).Field("clerk_pass").ToString(), "77"));
}

TEST_F(ClerkIntakeTest, AClerkLineWithAPasswordThatIsNoNumberIsRefused) {
  dir.Write("IN/CLERK.TXT", CrLf({ClerkLine("5", "SECRET", "1")}));
  TakeInClerks(*till, kAtOnce);
  // A password that is no number refuses the whole line, so clerk 5 keeps its fresh name. The
  // refused text is kept out of the log.
  EXPECT_EQ(Clerk(5).Field("clerk_name").ToString(), "CLERK 5");
  EXPECT_NE(Log().find("TRANSFER LINE REFUSED IN\\CLERK.TXT LINE 1"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("SECRET"), std::string::npos);
}

TEST_F(IntakeTest, StockMovesAreHandedOverOnlyWhenNoBatchWaits) {
  dir.Write("OUT/STOCK.TXT", "101,1\r\n");
  // STOCK.TXT becomes MSTOCK.TXT only while no MSTOCK.TXT waits; otherwise the call returns false
  // and both stay as they are.
  EXPECT_TRUE(HandOverStockMoves(*till));
  EXPECT_EQ(dir.Read("OUT/MSTOCK.TXT"), "101,1\r\n");
  EXPECT_FALSE(dir.Exists("OUT/STOCK.TXT"));

  dir.Write("OUT/STOCK.TXT", "102,2\r\n");
  EXPECT_FALSE(HandOverStockMoves(*till));  // the master has not collected the batch yet
  EXPECT_EQ(dir.Read("OUT/MSTOCK.TXT"), "101,1\r\n");

  // A sale's lines recorded for STOCK.TXT and not yet written keep it where it is.
  std::filesystem::remove(dir.path("OUT/MSTOCK.TXT"));
  RecordPendingAppend(till->media(), till->data, "OUT\\STOCK.TXT", {"103,1"});
  EXPECT_FALSE(HandOverStockMoves(*till));
  EXPECT_TRUE(dir.Exists("OUT/STOCK.TXT"));
}

}  // namespace
