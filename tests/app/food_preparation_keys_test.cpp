// The choice keys and SKIP of "FOOD PREPARATION": sets asked in the order
// prep1..prep4 passing over 0, choice lines for the item's kitchen printer,
// the grid kept in view, and sets the Prep table does not hold.
#include <string>
#include <vector>

#include "tests/app/ring_up_fixture.h"

namespace {

using ring_up_test::RingUpTest;

class FoodPreparationTest : public RingUpTest {
 protected:
  // Set n (a Prep row by position) named SETn, its first choice Cn.
  void NameSets() {
    for (int n = 1; n <= 6; ++n) {
      sale_screen_test::SetField(till.veldo(), "Prep", n - 1, "prep_name",
                                 basic::Variant("SET" + std::to_string(n)));
      sale_screen_test::SetField(till.veldo(), "Prep", n - 1, "choice1",
                                 basic::Variant("C" + std::to_string(n)));
    }
  }
  void AddDish(int id, std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4) {
    AddItem(id, "DISH", "50", {{"kp", std::int32_t{4}}, {"prep1", p1}, {"prep2", p2}, {"prep3", p3}, {"prep4", p4}});
  }
};

TEST_F(FoodPreparationTest, SetsComeInFieldOrderPassingOverZero) {
  NameSets();
  AddDish(20, 0, 3, 0, 5);
  RingUpTyped("20");
  EXPECT_EQ(form.Frame4.Caption(), "Choose  SET3");
  EXPECT_EQ(state.prep_counter, 2);
  form.Command39_Click();
  EXPECT_EQ(form.Frame4.Caption(), "Choose  SET5");
  EXPECT_EQ(state.prep_counter, 4);
  EXPECT_TRUE(form.Frame4.Visible());
  form.Command38_Click(0);
  EXPECT_FALSE(form.Frame4.Visible());
  EXPECT_EQ(SaleNewLine(4), "\"-2\",\"***C5***\",0,0,3,4,0");
  EXPECT_EQ(state.grid_row, 3);
}

TEST_F(FoodPreparationTest, ChoiceLineLowInTheGridScrollsItIntoView) {
  NameSets();
  AddDish(20, 1, 0, 0, 0);
  state.grid_row = 20;
  state.sale_active = true;
  RingUpTyped("20");
  ASSERT_EQ(state.grid_row, 21);
  form.Command38_Click(0);
  EXPECT_EQ(form.grid.TextMatrix(21, 1), "***C1***");
  EXPECT_EQ(form.grid.TextMatrix(21, 3), ".00");
  EXPECT_EQ(form.grid.TopRow(), 13);
  EXPECT_FALSE(form.Frame4.Visible());
}

TEST_F(FoodPreparationTest, ASetBeyondThePrepTableClosesTheFrame) {
  NameSets();
  AddDish(20, 2, 200, 0, 0);
  RingUpTyped("20");
  EXPECT_EQ(form.Frame4.Caption(), "Choose  SET2");
  form.Command39_Click();
  EXPECT_FALSE(form.Frame4.Visible());
  EXPECT_TRUE(dialogs.Messages().empty());
  // The next item asks its own sets again.
  RingUpTyped("20");
  EXPECT_TRUE(form.Frame4.Visible());
  EXPECT_EQ(state.prep_counter, 1);
}

}  // namespace
