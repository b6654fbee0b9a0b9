// The level an open sale is held at, kept in SALE.LVL beside SALE.NEW, against
// what a crash or a hand leaves on the disk: the record must hold the sale
// it was written for, and no other sale may take it up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/text_file.h"
#include "sale/sale_level.h"
#include "tests/app/sale_screen_test_support.h"
#include "tests/tabs/counter_fixture.h"

namespace {

using counter_test::CounterFixture;
using counter_test::Program;

class HeldLevelFiles : public CounterFixture {
 protected:
  // Thursday's happy hour from 14:00 to 14:32; the shop's clock says 14:32:05.
  void OpenHappyHour() {
    Program program(dir_->data(), clock_);
    db::Database& media = program.till.media();
    sale_screen_test::SetField(media, "HAPPY_HOUR", 4, "start", basic::Variant("1400"));
    sale_screen_test::SetField(media, "HAPPY_HOUR", 4, "End", basic::Variant("1432"));
    sale_screen_test::SetField(media, "HAPPY_HOUR", 4, "active", basic::Variant(true));
  }
  void AfterTheHappyHour() { clock_.Set(basic::DateTime(2026, 3, 5, 15, 0, 0)); }

  std::vector<std::string> SaleLines() const { return files::SplitLines(Read("SALE.NEW")); }
  // The last item line of the open sale.
  std::string LastItem() const {
    std::string last;
    for (const std::string& line : SaleLines()) {
      if (line.starts_with("\"101\"")) last = line;
    }
    return last;
  }
};

// A start that found SALE.NEW empty leaves it for the next sale's lines: the
// happy hour's first item in it is still the item that holds the sale.
TEST_F(HeldLevelFiles, AHappyHoursFirstItemInAnEmptySaleFileHoldsTheSaleAfterARestart) {
  OpenHappyHour();
  dir_->Write("SALE.NEW", "");
  {
    auto program = Start();
    Item(*program, "101");
    ASSERT_EQ(LastItem(), R"("101","BURGER[P2]",1,40,1,0,0)");
  }
  AfterTheHappyHour();
  auto restarted = Start();
  Item(*restarted, "101");
  EXPECT_EQ(LastItem(), R"("101","BURGER[P2]",1,40,1,0,0)") << "the sale stays at the happy hour's level";
}

// A SALE.LVL a closed sale left (its removal at the sale's end failed) names
// that sale's first line; a recalled sale with the same first line is held
// at the level its own lines tell, after a restart too.
TEST_F(HeldLevelFiles, ARecordAClosedSaleLeftIsNotTakenUpByARecalledSale) {
  std::string first_line;
  {
    auto program = Start();
    Item(*program, "101");
    first_line = SaleLines().front();
    program->form.Frame5.SetVisible(true);
    program->form.Text5.SetText("");
    program->form.storage_Click();
    ASSERT_FALSE(program->till.state.sale_active) << "parked";
  }
  const ParsedSaleRecord left = ParseSaleRecord(first_line);
  ASSERT_TRUE(left.record);
  {
    auto program = Start();
    dir_->Write("SALE.LVL", FormatSaleLevelRecord(TakeAwayLevel(), *left.record));
    program->form.Frame5.SetVisible(true);
    program->form.Text5.SetText("11");
    program->form.storage_Click();
    ASSERT_TRUE(program->till.state.sale_active) << "recalled";
    ASSERT_EQ(SaleLines().front(), first_line);
    Item(*program, "101");
    EXPECT_EQ(LastItem(), R"("101","BURGER",1,45,1,0,0)") << "the recall takes the level the lines tell";
  }
  auto restarted = Start();
  Item(*restarted, "101");
  EXPECT_EQ(LastItem(), R"("101","BURGER",1,45,1,0,0)") << "and so does the restart";
  EXPECT_FALSE(restarted->till.state.price2_in_effect);
}

}  // namespace

namespace {

using counter_test::CounterFixture;
using counter_test::Program;

class HeldLevelClose : public CounterFixture {
 protected:
  std::string Posted(Program& program, const char* field) {
    db::Recordset products = program.till.veldo().OpenRecordset("Products");
    products.FindFirst("ProductID", db::CompareOp::Like, basic::Variant(101.0));
    return products.Field(field).ToString();
  }
  // TAKE AWAY sells at level 2, and BURGER's groups are on file.
  void TakeAwayAtLevel2() {
    Program program(dir_->data(), clock_);
    program.till.media().Execute("UPDATE Flags SET take_away_p2 = -1");
    program.till.veldo().Execute("UPDATE Products SET group_number = 1, groupb_num = 1 WHERE PRODUCTID = 101");
    program.till.veldo().Execute("INSERT INTO [Group] (groupid) VALUES (1)");
    program.till.veldo().Execute("INSERT INTO Group_B (groupid) VALUES (1)");
  }
  static void Cash(Program& program) {
    program.form.TenderCash(basic::Currency::FromInt(100));
  }
  // The close's postings of BURGER: at level 2 / at level 1.
  std::string Levels(Program& program) {
    return Posted(program, "qty_sold_P2") + "/" + Posted(program, "qty_sold_P1");
  }
};

// Level 2 is in effect for the close until the next item, whatever ended the
// shift; a shift for one item ends with its item. The close after a restart
// posts as the counter's would have.
TEST_F(HeldLevelClose, TheLevelInEffectAtTheCloseIsKeptOverARestart) {
  struct Case {
    const char* keys;
    void (*press)(Program&);
  } cases[] = {
      {"TAKE AWAY, BURGER, EAT IN",
       [](Program& p) {
         p.form.Command37_Click();
         Item(p, "101");
         p.form.Command36_Click();
       }},
      {"PRICE SHIFT, BURGER, PRICE SHIFT off",
       [](Program& p) {
         p.form.Command20_Click();
         Item(p, "101");
         p.form.Command20_Click();
       }},
      {"BURGER, PRICE SHIFT for one item, BURGER",
       [](Program& p) {
         Item(p, "101");
         p.form.Command20_Click();
         Item(p, "101");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Fresh();
    TakeAwayAtLevel2();
    std::string at_counter;
    {
      auto program = Start();
      c.press(*program);
      Cash(*program);
      ASSERT_FALSE(program->till.state.sale_active);
      at_counter = Levels(*program);
    }
    Fresh();
    TakeAwayAtLevel2();
    {
      auto program = Start();
      c.press(*program);
    }
    auto restarted = Start();
    Cash(*restarted);
    ASSERT_FALSE(restarted->till.state.sale_active);
    EXPECT_EQ(Levels(*restarted), at_counter);
  }
}

}  // namespace
