/*
 * Tests the reading of fixed-position JXF lines and the import that writes them into the database.
 * Product lines start "9001" and group lines "8001". Other lines are skipped. ReadJxf returns the
 * products, the groups and their order, or a problem naming the first bad line, and then keeps no
 * products. RunJxfImport asks for confirmation and the administrator code, reads plu.jxf from the
 * data root and writes the products and group names. A refused file changes nothing and is
 * reported in one message.
 */
#include "utilities/jxf_import.h"

#include <gtest/gtest.h>

#include "tests/utilities/imports_fixture.h"

namespace {

// A product line: the number from position 7 to the first TAB, the name from
// position 66 to TAB "P", two prices of 8 places, the group after TAB "L".
std::string ProductLine(std::string_view number, std::string_view name, std::string_view prices,
                        std::string_view group) {
  // "9001  " is six characters, so the number starts at position 7. For "123" the prefix plus TAB
  // is 10 characters, and resize pads it with 55 spaces so the name starts at position 66.
  std::string line = "9001  " + std::string(number) + "\t";
  line.resize(65, ' ');
  // Prices are eight digits with two implied decimals, so "00001250" reads as 12.50 (see the
  // checks below).
  return line + std::string(name) + "\tP" + std::string(prices) + "\tL" + std::string(group) + "\r\n";
}

TEST(JxfRead, ReadsProductsAndGroupsByPosition) {
  // The 7001 line is skipped, so order gets four entries, one for each product or group line in
  // file order, true for a product.
  const JxfContents contents = ReadJxf(ProductLine("123", "COKE 330", "00001250 00000990", "07") +
                                       "8001 3/.....BEERS     \r\n"
                                       "8001 12/.....WINES AND MORE\r\n"
                                       "8001 4/\r\n"
                                       "7001 anything at all\r\n");
  ASSERT_EQ(contents.problem, "");
  ASSERT_EQ(contents.products.size(), 1u);
  EXPECT_EQ(contents.products[0].number, 123);
  EXPECT_EQ(contents.products[0].name, "COKE 330");
  EXPECT_EQ(contents.products[0].price1, basic::CCur(12.5));
  EXPECT_EQ(contents.products[0].price2, basic::CCur(9.9));
  EXPECT_EQ(contents.products[0].group, 7);
  ASSERT_EQ(contents.groups.size(), 3u);
  EXPECT_EQ(contents.groups[0].number, 3);
  // A group name is the ten characters that begin five places after the slash. Trailing blanks are
  // kept, "WINES AND MORE" is cut to "WINES AND ", and an empty name becomes "GROUP4".
  EXPECT_EQ(contents.groups[0].name, "BEERS     ");
  EXPECT_EQ(contents.groups[1].number, 12);
  EXPECT_EQ(contents.groups[1].name, "WINES AND ");
  EXPECT_EQ(contents.groups[2].name, "GROUP4");
  EXPECT_EQ(contents.order, (std::vector<bool>{true, false, false, false}));
}

TEST(JxfRead, ALineCutShortOrNotANumberRefusesTheFile) {
  const std::string good = ProductLine("1", "A", "00000100 00000100", "01");
  const struct {
    std::string content;
    std::string problem;
  } cases[] = {
      {good + "9001  77\tCUT SHORT", "line 2: the line is cut short"},
      {good + ProductLine("1", "A", "00000100 000001", "01").substr(0, 90), "line 2: price 2 \"000001"},
      {ProductLine("12A", "A", "00000100 00000100", "01"), "line 1: the product number \"12A\" cannot be read"},
      {ProductLine("5", "A", "0000x100 00000100", "01"), "line 1: price 1 \"0000x100\" cannot be read"},
      {ProductLine("5", "A", "00000100 00000100", "x1"), "line 1: the group number \"x1\" cannot be read"},
      {"8001 A/ NAME\r\n", "line 1: the group number \"A\" cannot be read"},
  };
  for (const auto& c : cases) {
    const JxfContents contents = ReadJxf(c.content);
    // Only the start is compared, since the message for a short price goes on past the quoted
    // text.
    EXPECT_TRUE(contents.problem.starts_with(c.problem)) << contents.problem;
    // A single bad line refuses the whole file, so even the good first line yields no product.
    EXPECT_TRUE(contents.products.empty());
  }
}

// The product number keeps to the rule for product numbers; a name with a
// control character is refused; a byte order mark is no part of line 1.
TEST(JxfRead, ANumberOutsideTheRuleOrAControlCharacterRefusesTheFile) {
  const std::string prices = "00000100 00000100";
  const struct {
    std::string content;
    std::string problem;
  } cases[] = {
      {ProductLine("0", "A", prices, "01"), "line 1: the product number \"0\" cannot be read"},
      {ProductLine("-3", "A", prices, "01"), "line 1: the product number \"-3\" cannot be read"},
      {ProductLine("1.5", "A", prices, "01"), "line 1: the product number \"1.5\" cannot be read"},
      {ProductLine("123456789012345", "A", prices, "01"),
       "line 1: the product number \"123456789012345\" cannot be read"},
      {ProductLine("1e308", "A", prices, "01"), "line 1: the product number \"1e308\" cannot be read"},
      {ProductLine("1e-300", "A", prices, "01"), "line 1: the product number \"1e-300\" cannot be read"},
      {ProductLine("7", "A", prices, "01") + ProductLine("8", std::string("SP\0RITE", 7), prices, "01"),
       "line 2: the name holds a control character"},
      {"8001 3/.....BEE\x01RS\r\n", "line 1: the group name holds a control character"},
  };
  for (const auto& c : cases) {
    const JxfContents contents = ReadJxf(c.content);
    EXPECT_EQ(contents.problem, c.problem) << c.content;
    EXPECT_TRUE(contents.products.empty());
  }
  const JxfContents marked = ReadJxf("\xEF\xBB\xBF" + ProductLine("99999999999999", "FIRST", prices, "01"));
  ASSERT_EQ(marked.problem, "");
  ASSERT_EQ(marked.products.size(), 1u);
  EXPECT_EQ(marked.products[0].number, 99999999999999.0);
  EXPECT_EQ(marked.products[0].name, "FIRST");
}

class JxfImportTest : public ImportsTest {};

TEST_F(JxfImportTest, AddsNewProductsChangesKnownOnesAndRenamesGroups) {
  // soh and cost are set on the first row, which the checks read as product 1, so the test can see
  // the import overwrite cost while leaving soh alone.
  db::Recordset products = till.veldo().OpenRecordset("Products");
  products.Edit();
  products.SetField("soh", 5.0f);
  products.SetField("cost", basic::CCur(7.0));
  products.Update();
  dir.Write(till.data.root() / "plu.jxf", ProductLine("1", "JOE'S PIE", "00000250 00000300", "02") +
                                              ProductLine("55", "NEW ONE", "00001000 00001100", "09") +
                                              "8001 9/.....HOT FOOD\r\n8001 99/.....NO ROW\r\n");
  db::Recordset groups = till.veldo().OpenRecordset("Group");
  // Deleting group 99 leaves the "8001 99" line without a row. The import still succeeds with no
  // extra message.
  groups.FindFirst("groupid", db::CompareOp::Equal, basic::Variant(std::int16_t{99}));
  groups.Delete();
  AnswerYesAndCode();
  RunJxfImport(form, till);
  EXPECT_TRUE(dialogs.Messages().size() == 1) << "only the confirmation";
  // The apostrophe in the name is written as a space.
  EXPECT_EQ(Product(1, "ProductName").ToString(), "JOE S PIE");
  EXPECT_EQ(Product(1, "cost").ToCurrency(), basic::Currency::FromInt(1));
  EXPECT_EQ(Product(1, "soh").ToDouble(), 5);  // not written
  // The group text is built from group number 02 as "Group2".
  EXPECT_EQ(Product(1, "group").ToString(), "Group2");
  EXPECT_EQ(Product(55, "price2").ToCurrency(), basic::CCur(11.0));
  EXPECT_EQ(Product(55, "photo").ToString(), "NONE");
  EXPECT_EQ(Product(55, "group_number").ToLong(), 9);
  groups.FindFirst("groupid", db::CompareOp::Equal, basic::Variant(std::int16_t{9}));
  EXPECT_EQ(groups.Field("group_name").ToString(), "HOT FOOD");
}

TEST_F(JxfImportTest, ABadLineChangesNothingAndIsTold) {
  dir.Write(till.data.root() / "plu.jxf", ProductLine("55", "NEW ONE", "00001000 00001100", "09") + "8001 x/  BAD\r\n");
  AnswerYesAndCode();
  // The OK answers the message that reports the refusal.
  dialogs.QueueAnswer(forms::vbOK);
  RunJxfImport(form, till);
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[1],
            "plu.jxf was not imported: line 2: the group number \"x\" cannot be read. Nothing was changed.");
  EXPECT_TRUE(Product(55, "ProductName").IsEmpty());
}

// Three runs: No, a code typed after the leading "0", then the right code with the file named in
// capitals, which the lowercase lookup does not find. None of the three shows a message after its
// confirmation.
TEST_F(JxfImportTest, ANoAWrongCodeOrAFileNamedInCapitalsDoNothingSilently) {
  dir.Write(till.data.root() / "PLU.JXF", ProductLine("55", "NEW ONE", "00001000 00001100", "09"));
  dialogs.QueueAnswer(forms::vbNo);
  RunJxfImport(form, till);
  dialogs.QueueAnswer(forms::vbYes);
  dialogs.QueueInput("05027");
  RunJxfImport(form, till);
  AnswerYesAndCode();
  RunJxfImport(form, till);
  EXPECT_EQ(dialogs.Messages().size(), 3u);  // the three confirmations
  // Every queued answer is used, so no run asks for more than was scripted.
  EXPECT_EQ(dialogs.Unused(), 0u);
  EXPECT_TRUE(Product(55, "ProductName").IsEmpty());
}

}  // namespace
