// Sales rung up from generated key sequences (items typed, scanned and on
// their keys, quantities, weighed items, open prices, VOID, REFUND, PRICE
// O/R, CORR of one- and two-line items, discounts on any row and on
// SUBTOTAL, with and without the product-number lines), each parked,
// recalled and the program started again: the recall and the start find the
// lines, figures and counts the keys gave the sale.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "platform/devices/ping.h"
#include "sale/sale_so_far.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/sale_products.h"

namespace {

using basic::Currency;

struct Program : close_test::ProgramRun<Form1> {
  Program(const files::DataDirectory& data, basic::TestClock& clock) : ProgramRun(data, clock) {
    till.pinger = &pinger;
  }
  devices::FakePinger pinger{{"localhost"}};
};

// What the sale screen holds of the open sale.
struct Figures {
  Currency balance_due;
  Currency sale_vat;
  int items = 0;
  int voids = 0;
  Currency void_amount;
  int refunds = 0;
  Currency refund_amount;
  std::string sale_new;

  bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << "due " << basic::CStr(f.balance_due) << " vat " << basic::CStr(f.sale_vat) << " items " << f.items
             << " voids " << f.voids << "/" << basic::CStr(f.void_amount) << " refunds " << f.refunds << "/"
             << basic::CStr(f.refund_amount) << "\n" << f.sale_new;
}

Figures FiguresOf(Program& program, const common_test::TempDataDir& dir) {
  const SaleState& s = program.till.state;
  return {s.balance_due, s.sale_vat, s.sale_item_count, s.sale_void_count, s.sale_void_amount, s.sale_refund_count,
          s.sale_refund_amount, dir.Exists("SALE.NEW") ? dir.Read("SALE.NEW") : "(none)"};
}

// The void and refund totals of media row 1: what the sale's VOID and
// REFUND keys booked, taken out by the park and booked again by the recall.
std::string BookedCounts(Program& program) {
  db::Recordset media = program.till.media().OpenRecordset("media");
  std::string text;
  for (const char* field : {"voidcount", "voidtotal", "refundcount", "refundtotal"}) {
    text += std::string(field) + "=" + media.Field(field).ToString() + " ";
  }
  return text;
}

// One generated sale, rung up key by key.
class KeySequence {
 public:
  KeySequence(Program& program, unsigned seed) : p_(program), form_(program.form), s_(program.till.state), random_(seed) {}

  void Ring(int keys) {
    for (int n = 0; n < keys; ++n) PressSomething();
  }

 private:
  int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

  void Item(const std::string& code) {
    form_.info.SetText(code);
    std::int16_t ref = -3;
    form_.RingUpItem(ref);
  }
  void Quantity(const std::string& quantity) {
    form_.info.SetText(quantity);
    form_.Command4_Click();
  }

  void PressSomething() {
    const char* codes[] = {"101", "102", "103"};
    switch (Pick(12)) {
      case 0:
      case 1:
        return Item(codes[Pick(3)]);
      case 2: {  // scanned
        form_.info.SetText(std::string(";") + codes[Pick(2)]);
        std::int16_t ref = -1;
        form_.RingUpItem(ref);
        return;
      }
      case 3:
        Quantity(Pick(2) == 0 ? "3" : "2");
        return Item(codes[Pick(2)]);
      case 4:  // weighed
        Quantity("1.25");
        return Item("103");
      case 5: {  // open price, on its key
        form_.info.SetText(Pick(2) == 0 ? "12.34" : "7");
        std::int16_t key = 0;
        form_.RingUpItem(key);
        return;
      }
      case 6:
        return Void();
      case 7:
        form_.Refund1_Click();
        return Item(codes[Pick(3)]);
      case 8:
        form_.info.SetText(Pick(2) == 0 ? "39.99" : "8");
        form_.Command25_Click();
        return Item(codes[Pick(2)]);
      case 9:
        return Correct();
      case 10:
        return DiscountOnALine();
      case 11:
        form_.Command10_Click();
        return Discount(Pick(2) == 0);
    }
  }

  SaleSoFar Sale() const {
    const std::optional<SaleFileContents> lines = ReadSaleFile(SaleNewPath(p_.till.data));
    return ReadSaleSoFar(lines ? lines->records : std::vector<SaleRecord>{}, SaleLineRules{});
  }

  // VOID of one unit of an item the sale holds.
  void Void() {
    const SaleSoFar sale = Sale();
    std::vector<std::string> held;
    for (const char* code : {"101", "102", "103"}) {
      if (HeldUnitsOf(sale, code) >= 1) held.emplace_back(code);
    }
    if (held.empty() || !s_.sale_active) return;
    form_.Command6_Click();
    Item(held[static_cast<std::size_t>(Pick(static_cast<int>(held.size())))]);
  }

  void Correct() {
    const SaleSoFar sale = Sale();
    if (sale.correction == CorrectionTarget::kNoProduct && !s_.last_item_corrected && !sale.last_item_taken_back &&
        form_.grid.TextMatrix(form_.grid.Row(), 1) != "SUBTOTAL") {
      p_.dialogs.QueueAnswer(forms::vbOK);  // "PLU NOT FOUND... "
    }
    form_.Correction_Click();
  }

  // A row with an amount, chosen anywhere in the sale.
  void DiscountOnALine() {
    std::vector<int> rows;
    for (int row = 1; row < s_.grid_row; ++row) {
      const std::string price = form_.grid.TextMatrix(row, 3);
      if (!price.empty() && basic::Val(price) > 0 && form_.grid.TextMatrix(row, 1) != "SUBTOTAL") rows.push_back(row);
    }
    if (rows.empty()) return;
    form_.grid.SetRow(rows[static_cast<std::size_t>(Pick(static_cast<int>(rows.size())))]);
    Discount(Pick(2) == 0);
  }

  // %DISC1 (5 %) or 10 % typed, when it leaves something due.
  void Discount(bool disc1) {
    const Currency row_amount = basic::CCur(basic::Val(form_.grid.TextMatrix(form_.grid.Row(), 3)));
    if (!(row_amount > Currency()) || !(s_.balance_due > row_amount / Currency::FromInt(8))) return;
    if (disc1) return form_.disc1_Click();
    form_.Text5.SetText("10");
    form_.Command48_Click();
  }

  Program& p_;
  Form1& form_;
  SaleState& s_;
  std::mt19937 random_;
};

void Build(const common_test::TempDataDir& dir, bool plu_numbers) {
  common_test::CopyOfFreshDatabases(dir.data());
  basic::TestClock clock = close_test::SaleClock();
  Program program(dir.data(), clock);
  db::Database& veldo = program.till.veldo();
  veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
  sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
  sale_test::AddProduct(veldo, 102, "CHIPS", 7.5, 7.5, false, true, false);
  sale_test::AddProduct(veldo, 103, "SALAD", 16, 16, true, true, true);
  veldo.Execute("UPDATE Products SET preset_item = 0, VAT = -1, price1 = 0 WHERE PRODUCTID = 1");
  if (plu_numbers) dir.Write("CONFIG.INI", "PRINT_PLU_NUMBER_ON_RECEIPT=YES\r\n");
}

TEST(ParkedSaleRoundTrip, RecallAndRestartFindTheSaleTheKeysRangUp) {
  int round_trips = 0;
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    common_test::TempDataDir dir;
    Build(dir, seed % 2 == 1);
    Figures rung;
    std::string counts;
    {
      basic::TestClock clock = close_test::SaleClock();
      Program program(dir.data(), clock);
      program.form.Show();
      program.till.state.clerk_logged_on = true;
      program.till.state.clerk_number = 1;
      KeySequence(program, seed).Ring(14);
      if (!program.till.state.sale_active) continue;
      rung = FiguresOf(program, dir);
      counts = BookedCounts(program);
      ++round_trips;
      program.form.Frame5.SetVisible(true);
      program.form.Text5.SetText("");
      program.form.storage_Click();
      ASSERT_FALSE(program.till.state.sale_active) << "parked";
      program.form.Frame5.SetVisible(true);
      program.form.Text5.SetText("11");
      program.form.storage_Click();
      ASSERT_TRUE(program.till.state.sale_active) << "recalled";
      EXPECT_EQ(FiguresOf(program, dir), rung) << "recalled";
      EXPECT_TRUE(program.dialogs.Messages().empty());
    }
    basic::TestClock clock = close_test::SaleClock();
    Program restarted(dir.data(), clock);
    restarted.form.Show();
    ASSERT_TRUE(restarted.till.state.sale_active);
    EXPECT_EQ(FiguresOf(restarted, dir), rung) << "after a restart";
    EXPECT_EQ(BookedCounts(restarted), counts) << "booked once after a recall and a restart";
  }
  EXPECT_GE(round_trips, 12) << "most sequences leave a sale open to park";
}

// What the keys ask at the counter holds for a sale's lines from elsewhere:
// a void recalled while a pay out is under way waits for it, and the lines
// of an account are neither parked nor recalled, whatever the screen's mode.
TEST(ParkedSaleRoundTrip, ARecallOrAParkAsksWhatTheKeysAsk) {
  const std::string voided =
      "\"101\",\"BURGER\",1,45,1,0,0\r\n\"-1\",\"VOID\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n";
  const std::string account = "\"-1\",\"TAB 3 OPENED...(ANNA)\",0,0,1,0,0\r\n\"101\",\"BURGER\",1,45,1,0,0\r\n";
  struct Case {
    const char* name;
    bool recall;        // else the open sale SALE.NEW holds is parked
    std::string lines;
    bool pay_out;
    std::string message;
  } cases[] = {
      {"a void during a pay out", true, voided, true, "Finalise PAID OUT first"},
      {"an account's sale recalled", true, account, false,
       "The stored sale is refused (line 1: a tab, table or room sale)....it stays stored"},
      {"an account's sale parked", false, account, false, "Storage not allowed in TAB / TABLE SALE...."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    common_test::TempDataDir dir;
    Build(dir, false);
    dir.Write(c.recall ? "STORAGE/341.txt" : "SALE.NEW", c.lines);
    basic::TestClock clock = close_test::SaleClock();
    Program program(dir.data(), clock);
    program.form.Show();
    SaleState& s = program.till.state;
    s.clerk_logged_on = true;
    s.clerk_number = 1;
    s.pay_out_mode = c.pay_out;
    s.sale_active = !c.recall;
    program.dialogs.QueueAnswer(forms::vbOK);
    program.form.Frame5.SetVisible(true);
    program.form.Text5.SetText(c.recall ? "341" : "");
    program.form.storage_Click();
    EXPECT_EQ(program.dialogs.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(dir.Read(c.recall ? "STORAGE/341.txt" : "SALE.NEW"), c.lines) << "left where it was";
    EXPECT_EQ(s.sale_active, !c.recall);
  }
}

}  // namespace
