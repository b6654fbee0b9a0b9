// A sale closed after the program ended without a word posts at the level
// the counter's close posts it at: the level in effect at the close, also
// where the lines cannot show it (CHIPS costs the same on both levels).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/tabs/counter_fixture.h"

namespace {

using RestartedCloseLevel = counter_test::CounterFixture;
using counter_test::Program;

std::string Posted(Program& program, double product, const char* field) {
  db::Recordset products = program.till.veldo().OpenRecordset("Products");
  products.FindFirst("ProductID", db::CompareOp::Like, basic::Variant(product));
  return products.Field(field).ToString();
}

// TAKE AWAY priced the last item at level 2, and EAT IN ended the mode
// before the next item looked again: the close posts the sale at level 2,
// also where PRICE SHIFT was then pressed for an item never rung.
TEST_F(RestartedCloseLevel, TheLevelInEffectAfterEatInIsTheClosesAfterARestart) {
  for (const bool restarted : {false, true})
  for (const bool shift_pressed : {false, true}) {
    SCOPED_TRACE(restarted ? "after a restart" : "at the counter");
    SCOPED_TRACE(shift_pressed ? "PRICE SHIFT pressed, no item" : "");
    Fresh();
    {
      Program program(dir_->data(), clock_);
      program.till.media().Execute("UPDATE Flags SET take_away_p2 = -1");
      program.till.veldo().Execute("UPDATE Products SET group_number = 1, groupb_num = 1");
    }
    std::unique_ptr<Program> program = Start();
    Item(*program, "101");
    program->form.Command37_Click();  // TAKE AWAY
    Item(*program, "102");
    program->form.Command36_Click();  // EAT IN
    if (shift_pressed) Key(*program, "", &Form1::Command20_Click);
    if (restarted) {
      program.reset();
      program = Start();
    }
    ASSERT_TRUE(program->till.state.sale_active);
    Key(*program, "", &Form1::Cash_Click);
    ASSERT_FALSE(program->till.state.sale_active);
    EXPECT_EQ(Posted(*program, 102, "qty_sold_P2"), "1");
    EXPECT_EQ(Posted(*program, 101, "qty_sold_P2"), "1") << "the whole sale";
    EXPECT_EQ(Posted(*program, 101, "sales_today_p2"), "45") << "the amount its line shows";
    EXPECT_EQ(Posted(*program, 101, "qty_sold_P1"), "0");
  }
}

// PRICE SHIFT keyed for one item inside a sale: the item is at level 2, the
// sale goes on at level 1, and so does its close.
TEST_F(RestartedCloseLevel, AOneItemShiftEndsWithItsItemAlsoAfterARestart) {
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "after a restart" : "at the counter");
    Fresh();
    {
      Program program(dir_->data(), clock_);
      program.till.veldo().Execute("UPDATE Products SET group_number = 1, groupb_num = 1");
    }
    std::unique_ptr<Program> program = Start();
    Item(*program, "101");
    Key(*program, "", &Form1::Command20_Click);  // PRICE SHIFT
    Item(*program, "101");
    if (restarted) {
      program.reset();
      program = Start();
    }
    Key(*program, "", &Form1::Cash_Click);
    ASSERT_FALSE(program->till.state.sale_active);
    EXPECT_EQ(Posted(*program, 101, "qty_sold_P2"), "1") << "the shifted item";
    EXPECT_EQ(Posted(*program, 101, "qty_sold_P1"), "1");
  }
}

}  // namespace
