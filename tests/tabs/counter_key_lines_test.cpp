// A key writes nothing the reading of the sale refuses, and the screen shows
// what the line holds: an open price is refused where it shows as 0.00 and
// rounds as PRICE O/R's does; TEXT writes its text as the file keeps it; a
// product's count stops where a sale can count it; a write of SALE.NEW
// reported failed is taken back where that can be done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sale/sale_so_far.h"
#include "tests/tabs/counter_fixture.h"
#include "tests/tabs/sale_file_faults.h"

namespace {

using basic::Currency;
using counter_test::Program;

class CounterKeyLines : public counter_test::CounterFixture {
 protected:
  static void OpenPrice(Program& program, const std::string& price) {
    program.form.info.SetText(price);
    std::int16_t first_key = 0;
    program.form.RingUpItem(first_key);
  }
  static void Text(Program& program, const std::string& typed) {
    program.form.Command24_Click();
    program.form.Text1.SetText(typed);
    program.form.keyboard_Click(38);  // ENTER
  }
  // The sale parked, recalled and found again after a restart: each time
  // with the figures and rows it had.
  void ExpectSameAfterRecallAndRestart(std::unique_ptr<Program> program) {
    const Currency due = program->till.state.balance_due;
    const std::vector<std::string> rows = Rows(*program);
    ParkAndRecall(*program);
    EXPECT_EQ(program->till.state.balance_due, due) << "recalled";
    EXPECT_EQ(Rows(*program), rows) << "recalled";
    program.reset();
    auto restarted = Start();
    EXPECT_EQ(restarted->till.state.balance_due, due) << "after a restart";
    EXPECT_EQ(Rows(*restarted), rows) << "after a restart";
  }
  // The CODE, DESCRIPTION and QTY cells of the rows in use (a marker's
  // spaced capitals are the counter's).
  static std::vector<std::string> Rows(Program& program) {
    std::vector<std::string> rows;
    for (int row = 1; row < program.till.state.grid_row; ++row) {
      std::string description = program.form.grid.TextMatrix(row, 1);
      if (description == "R E F U N D") description = "REFUND";
      rows.push_back(program.form.grid.TextMatrix(row, 0) + "|" + description + "|" +
                     program.form.grid.TextMatrix(row, 2));
    }
    return rows;
  }
};

TEST_F(CounterKeyLines, AnOpenPriceIsTakenInWholeCentsAsPriceOverrideTakesItAndNeverAt0) {
  struct Case {
    const char* typed;
    const char* refusal;  // nullptr: rung at `amount`
    Currency amount;
  } cases[] = {
      {"0.0049", "Zero Price not allowed for open department / Sequence Error", {}},
      {"0.004", "Zero Price not allowed for open department / Sequence Error", {}},
      {"0.005", nullptr, basic::CCur(0.01)},
      {"0.025", nullptr, basic::CCur(0.03)},
      {"2.345", nullptr, basic::CCur(2.35)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Fresh();
    auto program = Start();
    Item(*program, "101");
    if (c.refusal != nullptr) program->dialogs.QueueAnswer(forms::vbOK);
    OpenPrice(*program, c.typed);
    if (c.refusal != nullptr) {
      EXPECT_EQ(program->dialogs.Messages(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(program->till.state.balance_due, basic::CCur(45));
    } else {
      EXPECT_EQ(program->dialogs.Messages(), std::vector<std::string>{});
      EXPECT_EQ(program->till.state.balance_due, basic::CCur(45) + c.amount);
    }
    ExpectSameAfterRecallAndRestart(std::move(program));
  }
}

// The text as the sale file keeps it: a quote becomes ', a TAB and the
// marks that turn the text's direction go; nothing left, nothing written.
TEST_F(CounterKeyLines, TextWritesItsLineAsTheFileKeepsIt) {
  struct Case {
    const char* typed;
    const char* row;  // nullptr: no line
  } cases[] = {
      {"NO \"ONION\"", "***NO 'ONION'***"},
      {"WELL\tDONE", "***WELLDONE***"},
      {"ANNA\xE2\x80\xAE" "EVOL", "***ANNAEVOL***"},
      {"\xE2\x80\xAE\xE2\x81\xA6", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Fresh();
    auto program = Start();
    Item(*program, "101");
    Text(*program, c.typed);
    EXPECT_EQ(program->dialogs.Messages(), std::vector<std::string>{});
    if (c.row == nullptr) {
      EXPECT_EQ(program->till.state.grid_row, 2);
      EXPECT_EQ(Read("SALE.NEW").find("***"), std::string::npos) << Read("SALE.NEW");
    } else {
      ASSERT_EQ(program->till.state.grid_row, 3);
      EXPECT_EQ(program->form.grid.TextMatrix(2, 1), c.row);
      EXPECT_NE(Read("SALE.NEW").find(std::string("\"-2\",\"") + c.row + "\""), std::string::npos) << Read("SALE.NEW");
    }
    ExpectSameAfterRecallAndRestart(std::move(program));
  }
}

// A new tab's name is taken as its opening line keeps it: the row, the
// account's row show what the sale file holds.
TEST_F(CounterKeyLines, ATabsNameIsTakenAsItsOpeningLineKeepsIt) {
  struct Case {
    const char* typed;
    const char* name;  // nullptr: no name, the tab keys stay up
  } cases[] = {
      {"ANNA \"B\"", "ANNA 'B'"},
      {"BO\tB\xE2\x80\xAE", "BOB"},
      {"\xE2\x80\xAE\xE2\x81\xA6", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Fresh();
    auto program = Start();
    program->form.Command14_Click();   // OPEN TAB
    program->form.Command1_Click(4);  // account 5, free
    program->form.Text1.SetText(c.typed);
    program->form.keyboard_Click(38);  // ENTER
    db::Recordset tabs = program->till.media().OpenRecordset("Tabs");
    tabs.FindFirst("ID", db::CompareOp::Equal, basic::Variant(std::int32_t{5}));
    if (c.name == nullptr) {
      EXPECT_FALSE(program->till.state.sale_active);
      EXPECT_FALSE(dir_->Exists("SALE.NEW"));
      EXPECT_EQ(tabs.Field("active").ToString(), "False");
      continue;
    }
    const std::string line = std::string("TAB 5 OPENED...(") + c.name + ")";
    ASSERT_TRUE(program->till.state.sale_active);
    EXPECT_EQ(program->form.grid.TextMatrix(1, 1), line);
    EXPECT_NE(Read("SALE.NEW").find("\"" + line + "\""), std::string::npos) << Read("SALE.NEW");
    EXPECT_EQ(tabs.Field("cust_name").ToString(), c.name);
  }
}

// A code typed while a pay out waits for its amount rings nothing up: the
// pay out's close posts no sale.
TEST_F(CounterKeyLines, NoItemIsRungIntoAPayOut) {
  auto program = Start();
  program->form.PO_Click();
  Item(*program, "101");
  EXPECT_EQ(Read("SALE.NEW"), "\"-1\",\"PAY OUT\",0,0,1,0,0\r\n");
  EXPECT_EQ(program->till.state.balance_due, Currency());
  EXPECT_EQ(program->till.state.sale_item_count, 0);
  EXPECT_EQ(program->till.state.grid_row, 2);
  EXPECT_TRUE(program->till.state.pay_out_mode);
}

// An item of no units shows no QTY, as its line reads back.
TEST_F(CounterKeyLines, AnItemOfNoUnitsShowsNoQuantity) {
  auto program = Start();
  Key(*program, "0", &Form1::Command4_Click);
  Item(*program, "101");
  EXPECT_EQ(program->form.grid.TextMatrix(1, 2), "");
  ExpectSameAfterRecallAndRestart(std::move(program));
}

// 9999 units a line: the fourth line would pass what the sale counts of the
// product. It is refused at the key, and CORR, a discount and the park go
// on reading the sale.
TEST_F(CounterKeyLines, AProductsUnitsStopWhereTheSaleCanCountThem) {
  struct Case {
    const char* name;
    bool refund;
  } cases[] = {{"sold", false}, {"refunded", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto program = Start();
    for (int line = 0; line < 3; ++line) {
      Key(*program, "9999", &Form1::Command4_Click);
      if (c.refund) program->form.Refund1_Click();
      Item(*program, "103");
    }
    ASSERT_EQ(program->dialogs.Messages(), std::vector<std::string>{});
    const std::string sale = Read("SALE.NEW");
    const Currency due = program->till.state.balance_due;
    const int next_row = program->till.state.grid_row;
    Key(*program, "9999", &Form1::Command4_Click);
    if (c.refund) program->form.Refund1_Click();
    program->dialogs.QueueAnswer(forms::vbOK);
    Item(*program, "103");
    EXPECT_EQ(program->dialogs.Messages(),
              std::vector<std::string>{"No more of this product can be counted in this sale....finish it first"});
    EXPECT_EQ(Read("SALE.NEW"), sale);
    EXPECT_EQ(program->till.state.balance_due, due);
    EXPECT_EQ(program->till.state.grid_row, next_row) << "the quantity line and the marker go";
    EXPECT_EQ(program->till.state.qty_multiplier, 1.0f);
    EXPECT_FALSE(program->till.state.refund_mode);
    EXPECT_EQ(program->form.grid.TextMatrix(next_row, 1), "");
    Item(*program, "101");
    program->form.Correction_Click();
    EXPECT_EQ(program->till.state.balance_due, due) << "CORR reads the sale";
    ExpectSameAfterRecallAndRestart(std::move(program));
  }
}

// An append whose sync fails may have reached the disk: cut off again, the
// key is refused and the sale is as before; where the cut fails too, the
// lines are the sale's and the key goes on.
TEST_F(CounterKeyLines, AnAppendWhoseSyncFailsIsCutOffAndTheKeyRefused) {
  struct Case {
    const char* name;
    int failing_cuts;
    bool rung;
  } cases[] = {{"cut off", 0, false}, {"cut off at the second try", 1, false}, {"both cuts fail", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto program = Start();
    Item(*program, "101");
    const std::string sale = Read("SALE.NEW");
    sale_test::FailSaleFileWrites(1, c.failing_cuts);
    if (!c.rung) program->dialogs.QueueAnswer(forms::vbOK);
    Item(*program, "102");
    sale_test::FailSaleFileWrites(0, 0);
    if (c.rung) {
      EXPECT_EQ(program->dialogs.Messages(), std::vector<std::string>{});
      EXPECT_EQ(program->till.state.balance_due, basic::CCur(52.5));
      EXPECT_NE(Read("SALE.NEW"), sale);
    } else {
      EXPECT_EQ(program->dialogs.Messages(),
                std::vector<std::string>{
                    "The sale file SALE.NEW could not be written (SALE.NEW: Input/output error)....Item not rung up"});
      EXPECT_EQ(program->till.state.balance_due, basic::CCur(45));
      EXPECT_EQ(Read("SALE.NEW"), sale);
      EXPECT_EQ(program->till.state.grid_row, 2);
    }
    ExpectSameAfterRecallAndRestart(std::move(program));
  }
}

}  // namespace
