// The counter's keys decide from the sale's lines as the recall and the
// start read them: what an item counts, what CORR takes back after a refused
// key, how far REFUND counts, a part-paid sale after a restart, a sale the
// start cannot read for want of the catalogue, and rows written while a
// quantity or a VOID waits for its item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/basic/number_text.h"
#include "sale/sale_so_far.h"
#include "tests/tabs/counter_fixture.h"

namespace {

using basic::Currency;

using CounterDecisions = counter_test::CounterFixture;
using counter_test::Program;

// A weighed product PRICE O/R priced counts by its quantity, whatever the
// price (its own levels' too): the override's mark tells the price came
// from the key, not the product; and CORR takes back what it counted.
TEST_F(CounterDecisions, AWeighedItemCountsAsItsMarkTellsAtTheCounterTheRecallAndTheStart) {
  struct Case {
    const char* price;
    int items;
  } cases[] = {{"16", 3}, {"14", 3}, {"15", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    Fresh();
    {
      auto program = Start();
      Key(*program, "3", &Form1::Command4_Click);
      Key(*program, c.price, &Form1::Command25_Click);
      Item(*program, "103");
      EXPECT_EQ(program->till.state.sale_item_count, c.items) << "at the counter";
      ParkAndRecall(*program);
      EXPECT_EQ(program->till.state.sale_item_count, c.items) << "recalled";
    }
    auto restarted = Start();
    EXPECT_EQ(restarted->till.state.sale_item_count, c.items) << "after a restart";
    restarted->form.Correction_Click();
    EXPECT_EQ(restarted->till.state.sale_item_count, 0) << "CORR takes back what the item counted";
  }
}

// An in-store label's line stands as its scan wrote it: a weight label
// prices the weight at level 1 in whole cents, and the counter taxes the
// amount the line shows, as the start and the recall read it; the recall
// writes the line unmarked, so the close posts the weight sold, as at the
// counter.
TEST_F(CounterDecisions, AnInStoreLabelsLineIsReadAsItsScanWroteIt) {
  struct Case {
    const char* label;
    const char* code;
    Currency due;
    Currency vat;
  } cases[] = {
      {"0.347 kg at 12.99 a kg", "0200154003476", basic::CCur(13.53), basic::CCur(3 * 0.5539)},
      {"a price of 16.60", "0200164016606", basic::CCur(49.8), basic::CCur(3 * 2.0386)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fresh();
    {
      Program program(dir_->data(), clock_);
      sale_test::AddProduct(program.till.veldo(), 15, "MINCE", 12.99, 0, true, true, true);
      sale_test::AddProduct(program.till.veldo(), 16, "CHEESE", 90, 0, true, true, true);
      program.till.veldo().Execute("UPDATE Products SET weight_embedded = -1 WHERE PRODUCTID = 15");
    }
    {
      auto program = Start();
      for (int n = 0; n < 3; ++n) Item(*program, c.code);
      ASSERT_EQ(program->till.state.balance_due, c.due);
      EXPECT_EQ(program->till.state.sale_vat, c.vat) << Read("SALE.NEW");
      const std::optional<SaleFileContents> lines = ReadSaleFile(SaleNewPath(program->till.data));
      ASSERT_TRUE(lines);
      EXPECT_EQ(ReadSaleSoFar(lines->records, program->form.SaleLineRulesOfTill()).sale_vat, c.vat);
      const std::string rung = Read("SALE.NEW");
      ParkAndRecall(*program);
      EXPECT_EQ(program->till.state.sale_vat, c.vat) << "recalled";
      EXPECT_EQ(Read("SALE.NEW"), rung) << "recalled";
    }
    EXPECT_EQ(Start()->till.state.sale_vat, c.vat) << "after a restart";
  }
}

// A fraction keyed before REFUND at the start of a sale stays the refunded
// item's quantity line, as the recall writes it.
TEST_F(CounterDecisions, AFractionKeyedBeforeRefundStartingASaleIsTheItemsQuantity) {
  auto program = Start();
  Key(*program, "1.5", &Form1::Command4_Click);
  program->form.Refund1_Click();
  Item(*program, "101");
  EXPECT_TRUE(Read("SALE.NEW").starts_with("\"-1\",\"REFUND\",0,0,1,0,0\r\n\"101\",\"1.5   X  BURGER\",-1.5,0,1,0,0\r\n"))
      << Read("SALE.NEW");
  EXPECT_EQ(program->till.state.balance_due, basic::CCur(-67.5));
}

// CORR takes an item back once, whatever refused key comes between.
TEST_F(CounterDecisions, ASecondCorrAfterARefusedItemTakesNothingBack) {
  auto program = Start();
  Key(*program, "0", &Form1::Command25_Click);
  Item(*program, "101");
  program->form.Correction_Click();
  program->dialogs.QueueAnswer(forms::vbOK);  // "PLU NOT FOUND... "
  Item(*program, "999");
  program->form.Correction_Click();
  EXPECT_EQ(program->till.state.sale_item_count, 0);
  const std::string sale = Read("SALE.NEW");
  EXPECT_EQ(sale.find("CORRECTION"), sale.rfind("CORRECTION")) << sale;
  ParkAndRecall(*program);
  EXPECT_EQ(program->till.state.sale_item_count, 0);
}

// REFUND stops where the sale's counter stops, as VOID does.
TEST_F(CounterDecisions, RefundStopsAtTheRefundsASaleCanCount) {
  std::string lines;
  for (int n = 0; n < 255; ++n) {
    lines += "\"-1\",\"REFUND\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n";
  }
  lines += "\"0\",\"VAT\",0,0,1,0,0\r\n";
  dir_->Write("SALE.NEW", lines);
  auto program = Start();
  ASSERT_EQ(program->till.state.sale_refund_count, 255);
  program->form.Refund1_Click();
  program->dialogs.QueueAnswer(forms::vbOK);
  Item(*program, "101");
  EXPECT_EQ(program->dialogs.Messages(),
            std::vector<std::string>{"No more REFUNDS can be counted in this sale....finish it first"});
  EXPECT_EQ(program->till.state.sale_refund_count, 255);
  EXPECT_EQ(Read("SALE.NEW"), lines);
}

// Money taken stays with the sale after a restart.
TEST_F(CounterDecisions, APartPaidSaleIsStillTenderedAfterARestart) {
  {
    auto program = Start();
    Item(*program, "101");
    program->form.TenderCash(Currency::FromInt(20));
    ASSERT_TRUE(program->till.state.amount_tendered);
  }
  auto restarted = Start();
  ASSERT_TRUE(restarted->till.state.sale_active);
  EXPECT_TRUE(restarted->till.state.amount_tendered);
  EXPECT_EQ(restarted->till.state.balance_due, Currency::FromInt(25));
  const std::string sale = Read("SALE.NEW");
  restarted->dialogs.QueueAnswer(forms::vbOK);
  restarted->form.Frame5.SetVisible(true);
  restarted->form.Text5.SetText("");
  restarted->form.storage_Click();
  restarted->dialogs.QueueAnswer(forms::vbOK);
  restarted->form.CancelSale_Click();
  EXPECT_EQ(restarted->dialogs.Messages(),
            (std::vector<std::string>{"CANNOT STORE A SALE ONCE AMOUNT HAS BEEN TENDERED.....",
                                      "CANNOT CANCEL SALE ONCE AMOUNT HAS BEEN TENDERED....."}));
  EXPECT_TRUE(restarted->till.state.sale_active);
  EXPECT_EQ(Read("SALE.NEW"), sale);
}

// Without the catalogue the start cannot work out the sale's VAT: it says
// so, shows no sale a close could book, and keeps the lines as they are,
// whatever key is pressed meanwhile (an account given up leaves them too).
TEST_F(CounterDecisions, ASaleTheStartCannotReadForWantOfTheCatalogueIsKeptForTheNextStart) {
  struct Case {
    const char* keys;
    void (*press)(Program&);
  } cases[] = {
      {"REFUND", [](Program& p) { p.form.Refund1_Click(); }},
      {"OPEN TAB, a table whose opening line is refused",
       [](Program& p) {
         p.form.Command14.SetTag("TABLE");
         p.form.Command14_Click();
         p.dialogs.QueueAnswer(forms::vbOK);
         p.form.Command1_Click(0);
         EXPECT_FALSE(p.till.state.tab_open);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Fresh();
    {
      auto program = Start();
      Item(*program, "101");
    }
    const std::string sale = Read("SALE.NEW");
    {
      Program program(dir_->data(), clock_);
      // The products' keys still read; a product's own row no longer does.
      program.till.veldo().Execute("ALTER TABLE Products DROP COLUMN serial_num");
      program.dialogs.QueueAnswer(forms::vbOK);
      program.form.Show();
      ASSERT_FALSE(program.dialogs.Messages().empty());
      EXPECT_TRUE(program.dialogs.Messages().front().starts_with(
          "The sale left open could not be read again....it is kept for the next start: "))
          << program.dialogs.Messages().front();
      EXPECT_FALSE(program.till.state.sale_active);
      EXPECT_EQ(program.till.state.sale_vat, Currency());
      program.till.state.clerk_logged_on = true;
      program.till.state.clerk_number = 1;
      c.press(program);
      ASSERT_TRUE(dir_->Exists("SALE.NEW"));
      EXPECT_EQ(Read("SALE.NEW"), sale);
      program.till.veldo().Execute("ALTER TABLE Products ADD COLUMN serial_num INTEGER DEFAULT 0");
    }
    auto restarted = Start();
    EXPECT_TRUE(restarted->till.state.sale_active);
    EXPECT_EQ(restarted->till.state.sale_vat, basic::CCur(45 - 45 / 1.14));
  }
}

// A quantity line or a VOID marker stands on the screen for the item that
// follows: CORR, a discount, SUBTOTAL or a tender pressed meanwhile is a
// sequence error, and the item's line never takes that row's text or amount.
TEST_F(CounterDecisions, KeysWritingRowsWaitForTheItemAQuantityOrVoidIsKeyedFor) {
  struct Case {
    const char* name;
    void (*arm)(Program&);
    void (*press)(Program&);
  } cases[] = {
      {"X 3, % Discount", [](Program& p) { Key(p, "3", &Form1::Command4_Click); },
       [](Program& p) {
         p.form.grid.SetRow(1);
         p.form.grid.SetCol(3);
         p.form.Text5.SetText("10");
         p.form.Command48_Click();
       }},
      {"X 3, SUBTOTAL", [](Program& p) { Key(p, "3", &Form1::Command4_Click); },
       [](Program& p) { p.form.Command10_Click(); }},
      {"X 3, CASH 20 of 90", [](Program& p) { Key(p, "3", &Form1::Command4_Click); },
       [](Program& p) { p.form.TenderCash(Currency::FromInt(20)); }},
      {"X 3, CORR", [](Program& p) { Key(p, "3", &Form1::Command4_Click); },
       [](Program& p) { p.form.Correction_Click(); }},
      {"VOID, Rand Discount", [](Program& p) { p.form.Command6_Click(); },
       [](Program& p) {
         p.form.grid.SetRow(1);
         p.form.grid.SetCol(3);
         p.form.Text5.SetText("5");
         p.form.disc3_Click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto program = Start();
    Item(*program, "101");
    Item(*program, "101");
    c.arm(*program);
    program->dialogs.QueueAnswer(forms::vbOK);
    c.press(*program);
    EXPECT_EQ(program->dialogs.Messages(), std::vector<std::string>{"Sequence Error....Press Clear"});
    Item(*program, "101");
    const std::optional<SaleFileContents> lines = ReadSaleFile(SaleNewPath(program->till.data));
    ASSERT_TRUE(lines);
    const SaleSoFar disk = ReadSaleSoFar(lines->records, program->form.SaleLineRulesOfTill());
    EXPECT_EQ(program->till.state.balance_due, disk.balance_due) << Read("SALE.NEW");
    EXPECT_EQ(program->till.state.sale_item_count, disk.sale_item_count) << Read("SALE.NEW");
    for (const SaleRecord& line : lines->records) {
      if (line.code == "101") {
        EXPECT_TRUE(line.description.ends_with("BURGER")) << line.description;
      }
    }
  }
}

// A clicked row is the line it shows, whatever rows above it show none (the
// empty row a part payment leaves above its tender row, a preparation line):
// the discount goes on that line or is refused, never on another.
TEST_F(CounterDecisions, ADiscountGoesOnTheLineTheClickedRowShows) {
  // BURGER on row 1, the tender's empty row 2, CASH and STILL DUE on rows 3
  // and 4, CHIPS on row 5.
  void (*const burger_cash_10_chips)(Program&) = [](Program& p) {
    Item(p, "101");
    p.form.TenderCash(Currency::FromInt(10));
    Item(p, "102");
  };
  struct Case {
    const char* name;
    void (*ring)(Program&);
    int clicked_row;
    const char* refusal;  // nullptr: 10 % is given
    double off = 0.75;    // 10 % of CHIPS
  } cases[] = {
      {"BURGER, CASH 10, CHIPS: the CHIPS row",
       burger_cash_10_chips,
       5, nullptr},
      {"BURGER, CASH 1, CHIPS, BURGER: the CHIPS row",
       [](Program& p) {
         Item(p, "101");
         p.form.TenderCash(Currency::FromInt(1));
         Item(p, "102");
         Item(p, "101");
       },
       5, nullptr},
      {"BURGER, CASH 10, CHIPS: the STILL DUE row",
       burger_cash_10_chips,
       4, "This line has no amount to discount..."},
      {"BURGER, CASH 10, CHIPS: the empty row above CASH",
       burger_cash_10_chips,
       2, "This line has no amount to discount..."},
      {"BURGER, TIP 5: the SUBTOTAL row under TIP",
       [](Program& p) {
         Item(p, "101");
         p.form.info.SetText("5");
         p.form.tip_Click();
       },
       4, nullptr, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto program = Start();
    c.ring(*program);
    const Currency due = program->till.state.balance_due;
    program->form.grid.SetRow(c.clicked_row);
    program->form.grid.SetCol(3);
    program->form.Text5.SetText("10");
    if (c.refusal != nullptr) program->dialogs.QueueAnswer(forms::vbOK);
    program->form.Command48_Click();
    if (c.refusal != nullptr) {
      EXPECT_EQ(program->dialogs.Messages(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(program->till.state.balance_due, due);
    } else {
      EXPECT_EQ(program->till.state.balance_due, due - basic::CCur(c.off)) << Read("SALE.NEW");
    }
  }
}

// A preparation line under its dish shows no amount: a discount pressed on
// it is refused, not given to the item below it; so after a restart.
TEST_F(CounterDecisions, ADiscountOnAPreparationLineIsRefused) {
  dir_->Write("SALE.NEW",
              "\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,5.5263,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n"
              "\"-2\",\"***RARE***\",0,0,1,0,0\r\n"
              "\"102\",\"CHIPS\",1,7.5,1,0,0\r\n\"0\",\"VAT\",0,6.4474,1,0,0\r\n\"0\",\"ITEMS\",0,2,1,0,0\r\n");
  auto program = Start();
  ASSERT_EQ(program->till.state.balance_due, basic::CCur(52.5));
  program->form.grid.SetRow(2);
  program->form.grid.SetCol(3);
  program->form.Text5.SetText("10");
  program->dialogs.QueueAnswer(forms::vbOK);
  program->form.Command48_Click();
  EXPECT_EQ(program->dialogs.Messages(), std::vector<std::string>{"This line has no amount to discount..."});
  EXPECT_EQ(program->till.state.balance_due, basic::CCur(52.5));
}

// CORR decides from the sale's lines: a void rung in another sale before
// the recall leaves the recalled sale's last item correctable.
TEST_F(CounterDecisions, CorrAfterARecallTakesBackTheRecalledSalesLastItem) {
  auto program = Start();
  Item(*program, "101");
  program->form.Frame5.SetVisible(true);
  program->form.Text5.SetText("");
  program->form.storage_Click();
  ASSERT_FALSE(program->till.state.sale_active) << "parked as 11";
  Item(*program, "101");
  program->form.Command6_Click();
  Item(*program, "101");
  program->form.Frame5.SetVisible(true);
  program->form.Text5.SetText("");
  program->form.storage_Click();
  ASSERT_FALSE(program->till.state.sale_active) << "parked as 12";
  program->form.Frame5.SetVisible(true);
  program->form.Text5.SetText("11");
  program->form.storage_Click();
  ASSERT_TRUE(program->till.state.sale_active);
  program->form.Correction_Click();
  EXPECT_EQ(program->till.state.balance_due, Currency());
  EXPECT_EQ(program->till.state.sale_item_count, 0);
}

// A card tender of more than the amount due is refused and takes nothing:
// the sale may still be parked.
TEST_F(CounterDecisions, ATenderRefusedForMoreThanTheAmountDueLeavesTheSaleParkable) {
  auto program = Start();
  Item(*program, "101");
  program->form.info.SetText("100");
  program->dialogs.QueueAnswer(forms::vbYes);
  program->dialogs.QueueAnswer(forms::vbOK);
  program->form.EFT_Click();
  ASSERT_EQ(program->dialogs.Messages().size(), 2u);
  program->form.Frame5.SetVisible(true);
  program->form.Text5.SetText("");
  program->form.storage_Click();
  EXPECT_FALSE(program->till.state.sale_active) << program->dialogs.Messages().back();
}

}  // namespace
