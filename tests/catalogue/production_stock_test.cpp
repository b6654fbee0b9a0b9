// Stock added to a production item takes each link in force from its
// product's stock: quantity x units + sub units, in link order, a missing
// product said after the save and the others still taken.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/catalogue/plu_form_fixture.h"

namespace {

// One link slot of a production item: the product it draws on and how much of it each unit takes.
struct Link {
  double product;
  float quantity;
};

// ratio, units and sub_units are typed into Text18, Text3 and Text7. missing counts links naming
// no product, each adding one message and one OK.
struct ProductionCase {
  const char* name;
  std::map<int, Link> links;  // by link number 1..6
  const char* ratio;
  const char* units;
  const char* sub_units;
  std::map<double, double> soh_after;  // products 60..62 start at 100, the item at 0
  int missing;
};

class ProductionTest : public PluFormTest, public ::testing::WithParamInterface<ProductionCase> {};

TEST_P(ProductionTest, LinksInForceLoseTheirShare) {
  const ProductionCase& c = GetParam();
  FieldValues none = {};
  // Product 50 becomes record 2 after the fixture's product 1, which is why the SetField calls
  // below address record 2.
  AddProduct(50, none);
  for (double product : {60.0, 61.0, 62.0}) AddProduct(product, {{"soh", 100.0f}});
  SetField("Products", 2, "link_plu_active", true);
  SetField("Products", 2, "prod_item", "True");
  // Link k goes to combo_pluk and combok_minus. Links not in the case keep whatever the record
  // already holds.
  for (const auto& [k, link] : c.links) {
    SetField("Products", 2, "combo_plu" + std::to_string(k), link.product);
    SetField("Products", 2, "combo" + std::to_string(k) + "_minus", link.quantity);
  }
  PLU& plu = Form();
  Click(plu.NEXT);
  ASSERT_EQ(plu.Text1.Text(), "50");
  plu.Text18.SetText(c.ratio);
  plu.Text3.SetText(c.units);
  plu.Text7.SetText(c.sub_units);
  // One OK answers the save message, and one more is needed for each not-found link message.
  AnswerOk(1 + c.missing);
  Click(plu.SAVE);
  std::vector<std::string> wanted = {"Database Updated successfully..."};
  for (int i = 0; i < c.missing; ++i) wanted.push_back("One of the production PLUs is not found....");
  EXPECT_EQ(dialogs.Messages(), wanted);
  // In LinksOneAndThree, 4 units take 0.5 x 4 = 2 from 60 (leaving 98) and 2 x 4 = 8 from 61
  // (leaving 92), while the item goes from 0 to 4.
  for (const auto& [product, soh] : c.soh_after) {
    EXPECT_FLOAT_EQ(static_cast<float>(Product(product, "soh").ToDouble()), static_cast<float>(soh)) << product;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProductionTest,
    ::testing::Values(
        ProductionCase{"LinksOneAndThree", {{1, {60, 0.5f}}, {3, {61, 2}}}, "1", "4", "0",
                       {{50, 4}, {60, 98}, {61, 92}, {62, 100}}, 0},
        ProductionCase{"NoQuantityOrNoProductSkipped", {{1, {60, 0}}, {2, {0, 3}}}, "1", "4", "0",
                       {{60, 100}, {61, 100}}, 0},
        ProductionCase{"LinkSixAlone", {{6, {62, 1.5f}}}, "1", "2", "0", {{62, 97}}, 0},
        ProductionCase{"SubUnitsOnceUnscaled", {{1, {60, 2}}, {2, {61, 7}}}, "12", "0", "5",
                       {{50, 5}, {60, 95}, {61, 95}}, 0},
        ProductionCase{"SameProductTwice", {{1, {60, 1}}, {4, {60, 2}}}, "1", "3", "0", {{60, 91}}, 0},
        ProductionCase{"LinkToItself", {{1, {50, 1}}}, "1", "3", "0", {{50, 0}}, 0},
        ProductionCase{"MissingLinksSaidOthersTaken",
                       {{1, {60, 1}}, {2, {98, 1}}, {3, {61, 1}}, {5, {99, 1}}, {6, {62, 1}}}, "1", "2", "0",
                       {{60, 98}, {61, 98}, {62, 98}}, 2},
        ProductionCase{"StockTakenOffConsumesNothing", {{1, {60, 1}}}, "1", "-3", "0", {{50, -3}, {60, 100}},
                       0}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST_F(PluFormTest, ACombinationTakesNothingWhenStockIsAdded) {
  // With prod_item False the product is a combination rather than a production item, so its link
  // should not be drawn on.
  AddProduct(50, {{"link_plu_active", true}, {"prod_item", "False"}, {"combo_plu1", 60.0}, {"combo1_minus", 1.0f}});
  AddProduct(60, {{"soh", 100.0f}});
  PLU& plu = Form();
  Click(plu.NEXT);
  ASSERT_TRUE(plu.Option7.Value());
  plu.Text3.SetText("4");
  AnswerOk(1);
  Click(plu.SAVE);
  EXPECT_EQ(Product(60, "soh").ToDouble(), 100);
  EXPECT_EQ(Product(50, "soh").ToDouble(), 4);
}

}  // namespace
