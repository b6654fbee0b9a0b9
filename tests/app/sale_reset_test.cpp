/*
 * Tests Form1's sale reset and sale grid rebuild on the Form1Test fixture, which supplies the
 * state, a data directory, a clock and flags. A busy sale arms almost every per-sale field.
 * ResetSaleState is then checked for which fields go back to their defaults and which totals,
 * pages, tab and clerk fields it leaves as they were. Other cases cover the day code and journal
 * that follow the fixture clock, the CLERK_PER_SALE logoff, the eat_in choice frame, printer and
 * group-search flags, and the rule in CONFIG.INI for ending a price shift. The last case checks
 * the grid's rebuild to its four headed columns.
 */
#include <gtest/gtest.h>

#include "tests/app/form1_fixture.h"

namespace {

using common_test::CrLf;

// StartBusySale gives each field a value away from its reset default, so every assertion in a test
// can only pass if the reset touched, or left, that field.
class SaleResetTest : public Form1Test {
 protected:
  // A clerk in the middle of a sale with every mode armed.
  void StartBusySale() {
    state.clerk_logged_on = true;
    state.clerk_number = 7;
    state.plu_right = state.zreport_right = state.utilities_right = true;
    state.grid_row = 12;
    state.balance_due = basic::Currency::FromInt(99);
    state.sale_active = state.void_mode = state.refund_mode = state.pay_out_mode = true;
    state.amount_tendered = state.tip_active = state.text_line_pending = true;
    state.tab_keys_shown = state.tab_bill_printed = state.barcode_priced_item = true;
    state.cash_declared = state.multiplier_line_shown = state.last_item_corrected = true;
    state.qty_multiplier = 3;
    state.modifier_offset = 2000;
    state.key_colour_index = 4;
    state.k_printer = 2;
    state.prep_counter = 3;
    state.open_price_entry = "12.50";
    state.sale_void_amount = basic::Currency::FromInt(-5);
    state.sale_void_count = 1;
    state.last_item_amount = basic::Currency::FromInt(5);
    state.sale_vat = basic::Currency::FromRaw(15351);
    state.sale_item_count = 4;
    state.key_page = 2;
    state.group_page = 1;
    state.group_list_mode = true;
    state.tab_index = 6;
    state.tab_open = true;
    state.receipts_on = true;
    // Text5's tag is armed as well, because the reset is expected to put it back to "0".
    form.Text5.SetTag("POS1_17");
  }
};

TEST_F(SaleResetTest, EndsTheSaleAndLeavesTotalsPagesAndTabAlone) {
  StartBusySale();
  // SALE.NEW is written before the reset so that the final check can show its content is
  // unchanged.
  dir.Write("SALE.NEW", CrLf({R"("101","COKE",1,12.5,7,1,0)"}));
  form.ResetSaleState(0);

  EXPECT_EQ(state.grid_row, 1);
  EXPECT_EQ(state.balance_due, basic::Currency());
  // The quantity multiplier returns to 1.0, its neutral value, while the other counters go to 0.
  EXPECT_EQ(state.qty_multiplier, 1.0f);
  EXPECT_EQ(state.modifier_offset, 0);
  EXPECT_EQ(state.key_colour_index, 0);
  EXPECT_EQ(state.k_printer, 0);
  EXPECT_EQ(state.prep_counter, 0);
  // The open price entry and Text5's tag both return to the string "0", not to an empty string.
  EXPECT_EQ(state.open_price_entry, "0");
  EXPECT_EQ(state.sale_void_amount, basic::Currency());
  EXPECT_EQ(state.sale_void_count, 0);
  EXPECT_EQ(state.last_item_amount, basic::Currency());
  EXPECT_EQ(form.Text5.Tag(), "0");
  // price2_in_effect is checked with the armed flags although StartBusySale never set it: the
  // reset must leave it false either way.
  for (bool flag : {state.sale_active, state.void_mode, state.refund_mode, state.pay_out_mode,
                    state.amount_tendered, state.tip_active, state.text_line_pending, state.tab_keys_shown,
                    state.tab_bill_printed, state.barcode_priced_item, state.cash_declared,
                    state.multiplier_line_shown, state.last_item_corrected, state.price2_in_effect}) {
    EXPECT_FALSE(flag);
  }
  // A completed tender clears these, not the reset.
  EXPECT_EQ(state.sale_vat, basic::Currency::FromRaw(15351));
  EXPECT_EQ(state.sale_item_count, 4);
  EXPECT_EQ(state.key_page, 2);
  EXPECT_EQ(state.group_page, 1);
  EXPECT_TRUE(state.group_list_mode);
  EXPECT_EQ(state.tab_index, 6);
  EXPECT_TRUE(state.tab_open);
  EXPECT_TRUE(state.receipts_on);
  // Without the clerk-per-sale flag the clerk stays.
  EXPECT_TRUE(state.clerk_logged_on);
  EXPECT_EQ(state.clerk_number, 7);
  EXPECT_TRUE(state.plu_right);
  // The reset neither reads nor writes the sale file.
  EXPECT_EQ(dir.Read("SALE.NEW"), CrLf({R"("101","COKE",1,12.5,7,1,0)"}));
}

// The day code is the clock's day without a leading zero, then a two-digit month and the year, so
// the fixture's start gives 5032026 and day 15 of that month gives 15032026.
TEST_F(SaleResetTest, RenewsTheDayCodeAndMakesTodaysJournal) {
  form.ResetSaleState(0);
  EXPECT_EQ(state.day_code, "5032026");
  EXPECT_TRUE(dir.Exists("JNL/5032026.TXT"));
  // On a day with no journal yet, the reset creates an empty one.
  EXPECT_EQ(dir.Read("JNL/5032026.TXT"), "");

  // A journal for the later day is written before the clock moves, to show that the reset keeps an
  // existing journal's lines instead of emptying it.
  dir.Write("JNL/15032026.TXT", CrLf({R"("0","VAT",0,1,3,0,0)"}));
  clock.Set(basic::DateTime(2026, 3, 15, 0, 0, 1));
  form.ResetSaleState(0);
  EXPECT_EQ(state.day_code, "15032026");
  EXPECT_EQ(dir.Read("JNL/15032026.TXT"), CrLf({R"("0","VAT",0,1,3,0,0)"}));
}

// With CLERK_PER_SALE, an argument of 1 keeps the clerk, while 0 logs the clerk off: clerk_number
// becomes 999, the three rights are cleared and info shows the logon prompt.
TEST_F(SaleResetTest, ClerkPerSaleLogsTheClerkOffUnlessKept) {
  SetFlags({"CLERK_PER_SALE"});
  StartBusySale();
  form.ResetSaleState(1);
  EXPECT_TRUE(state.clerk_logged_on);
  EXPECT_EQ(state.clerk_number, 7);

  // info holds other text first, so the test shows the logoff replacing it with the prompt.
  form.info.SetText("12.50");
  form.ResetSaleState(0);
  EXPECT_FALSE(state.clerk_logged_on);
  EXPECT_EQ(state.clerk_number, 999);
  EXPECT_FALSE(state.plu_right);
  EXPECT_FALSE(state.zreport_right);
  EXPECT_FALSE(state.utilities_right);
  EXPECT_EQ(form.info.Text(), "Enter Clerk ID...");
  EXPECT_EQ(form.info.SelStart(), 0);
  // 17 is the length of "Enter Clerk ID...", so the whole prompt is selected.
  EXPECT_EQ(form.info.SelLength(), 17);

  form.info.SetText("untouched");
  // clerk_logged_on is already false from the reset above, and clerk_number is set to that reset's
  // 999.
  state.clerk_number = 999;
  form.ResetSaleState(0);  // nobody logged on: the clerk part stays as it is
  EXPECT_EQ(form.info.Text(), "untouched");
}

// With eat_in and a clerk logged on, the reset shows Frame3 and turns eat_in_state 0 into 3,
// leaving 1, 2 and 4 as they are; without a clerk it does neither.
TEST_F(SaleResetTest, EatInOptionShowsTheChoiceWhileAClerkIsLoggedOn) {
  SetFlags({"eat_in"});
  struct Case {
    bool clerk;
    std::uint8_t before;
    std::uint8_t after;
    bool frame_shown;
  };
  const Case cases[] = {{true, 0, 3, true}, {true, 1, 1, true}, {true, 2, 2, true},
                        {true, 4, 4, true}, {false, 0, 0, false}};
  for (const Case& c : cases) {
    state.clerk_logged_on = c.clerk;
    state.eat_in_state = c.before;
    form.Frame3.SetVisible(false);
    form.ResetSaleState(0);
    // int{} makes the uint8_t print as a number rather than a character, naming the failing case.
    EXPECT_EQ(state.eat_in_state, c.after) << int{c.before};
    EXPECT_EQ(form.Frame3.Visible(), c.frame_shown) << int{c.before};
  }
  // The logoff comes first: a clerk logged off by this reset sees no choice.
  SetFlags({"eat_in", "CLERK_PER_SALE"});
  // Here the clerk is logged on before the reset, yet the frame stays hidden and the state stays
  // 0, because CLERK_PER_SALE logs the clerk off first.
  state.clerk_logged_on = true;
  state.eat_in_state = 0;
  form.Frame3.SetVisible(false);
  form.ResetSaleState(0);
  EXPECT_FALSE(form.Frame3.Visible());
  EXPECT_EQ(state.eat_in_state, 0);
}

// Once set by their flags, generic_printer and paper_58mm stay on after the flags are cleared,
// while group_search_only follows the flags at each reset.
TEST_F(SaleResetTest, PrinterLayoutsStayOnAndGroupSearchFollowsTheTable) {
  SetFlags({"printer_type", "printer_58mm", "group_search"});
  form.ResetSaleState(0);
  EXPECT_TRUE(state.generic_printer);
  EXPECT_TRUE(state.paper_58mm);
  EXPECT_TRUE(state.group_search_only);
  SetFlags({});
  form.ResetSaleState(0);
  EXPECT_TRUE(state.generic_printer);
  EXPECT_TRUE(state.paper_58mm);
  EXPECT_FALSE(state.group_search_only);
}

// price2_in_effect always ends false. The rest of the shift (mode, override, caption, tag, grid
// colour) ends only when the line is exactly PRICE_SHIFT_FOR_SINGLE_SALE=YES, whatever the tag, or
// exactly =NO with tag "2". A trailing space, lowercase, an empty value, another key or no file
// keep the shift running.
TEST_F(SaleResetTest, PriceShiftEndsAsPriceShiftForSingleSaleSays) {
  struct Case {
    const char* config;  // nullptr: no CONFIG.INI at all
    const char* tag;     // who switched the shift on
    bool ended;
  };
  const Case cases[] = {
      {"PRICE_SHIFT_FOR_SINGLE_SALE=YES", "1", true},
      {"PRICE_SHIFT_FOR_SINGLE_SALE=YES", "3", true},
      {"PRICE_SHIFT_FOR_SINGLE_SALE=YES", "2", true},
      {"PRICE_SHIFT_FOR_SINGLE_SALE=NO", "2", true},   // the happy hour's shift
      {"PRICE_SHIFT_FOR_SINGLE_SALE=NO", "1", false},  // the key's shift runs on
      {"PRICE_SHIFT_FOR_SINGLE_SALE=NO", "3", false},
      {"PRICE_SHIFT_FOR_SINGLE_SALE=YES ", "1", false},
      {"PRICE_SHIFT_FOR_SINGLE_SALE=yes", "2", false},
      {"PRICE_SHIFT_FOR_SINGLE_SALE=", "2", false},
      {"OTHER=YES", "2", false},
      {nullptr, "2", false},
  };
  for (const Case& c : cases) {
    if (c.config) {
      dir.Write("CONFIG.INI", CrLf({c.config}));
    } else {
      std::filesystem::remove(dir.path("CONFIG.INI"));
    }
    state.price_shift_mode = true;
    state.price_override_armed = true;
    state.price2_in_effect = true;
    form.Command20.SetCaption("PRICE SHIFT ACTIVE");
    form.Command20.SetTag(c.tag);
    form.grid.SetBackColor(0xC0C0FF);
    form.ResetSaleState(0);
    // what labels each failure with the case's config line and tag.
    const std::string what = std::string(c.config ? c.config : "(no file)") + " tag " + c.tag;
    EXPECT_FALSE(state.price2_in_effect) << what;
    EXPECT_EQ(state.price_shift_mode, !c.ended) << what;
    EXPECT_EQ(state.price_override_armed, !c.ended) << what;
    EXPECT_EQ(form.Command20.Caption(), c.ended ? "PRICE SHIFT" : "PRICE SHIFT ACTIVE") << what;
    EXPECT_EQ(form.Command20.Tag(), c.ended ? "0" : c.tag) << what;
    EXPECT_EQ(form.grid.BackColor(), c.ended ? 0xFFFFFFu : 0xC0C0FFu) << what;
  }
}

// The grid starts at 63 rows and 6 columns, with text at both corners and in a body cell, so the
// rebuild must drop the extra rows and columns and clear the old text.
TEST_F(SaleResetTest, GridResetLeavesFiftyEmptyRowsUnderTheHeadings) {
  form.grid.SetCols(6);
  form.grid.SetRows(63);
  form.grid.SetTextMatrix(62, 5, "old");
  form.grid.SetTextMatrix(3, 1, "COKE");
  form.grid.SetTextMatrix(0, 0, "X");
  form.grid.SetBackColor(0xC0C0FF);
  // The top row is read back after being set, and the rebuild must leave it at that value.
  form.grid.SetTopRow(20);
  const int top_row = form.grid.TopRow();
  state.grid_row = 9;

  form.ResetSaleGrid();

  ASSERT_EQ(form.grid.Rows(), 50);
  ASSERT_EQ(form.grid.Cols(), 4);
  EXPECT_EQ(form.grid.FixedRows(), 1);
  const char* headings[] = {"CODE", "DESCRIPTION", "QTY", "PRICE"};
  const int widths[] = {1500, 3300, 700, 1000};
  const int alignments[] = {forms::flexAlignCenterCenter, forms::flexAlignLeftCenter,
                            forms::flexAlignCenterCenter, forms::flexAlignRightCenter};
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(form.grid.TextMatrix(0, col), headings[col]);
    EXPECT_EQ(form.grid.ColWidth(col), widths[col]);
    EXPECT_EQ(form.grid.ColAlignment(col), alignments[col]);
    for (int row = 1; row < 50; ++row) EXPECT_EQ(form.grid.TextMatrix(row, col), "") << row;
  }
  // The current cell ends on the heading row, in column 3 (PRICE).
  EXPECT_EQ(form.grid.Row(), 0);
  EXPECT_EQ(form.grid.Col(), 3);
  EXPECT_EQ(form.grid.BackColor(), 0xC0C0FFu);
  EXPECT_EQ(form.grid.TopRow(), top_row);
  // grid_row is untouched here; ResetSaleState is the call that sets it to 1.
  EXPECT_EQ(state.grid_row, 9);
}

}  // namespace
