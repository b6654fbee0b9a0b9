// The new-sale reset: every transaction ends here, and the next sale starts
// from the state it leaves.

#include "app/clerk_rights.h"
#include "app/form1.h"
#include "common/config_file.h"
#include "common/day_codes.h"
#include "common/day_journal.h"

namespace {

constexpr forms::Color kWhite = 0xFFFFFF;

}  // namespace

void Form1::ResetSaleState(std::uint8_t keep_clerk) {
  SaleState& s = state();
  ClearPerSaleState();
  EnsureTodaysJournal();
  const FlagOptions flags = ReadFlagOptions(till().databases ? &*till().databases : nullptr);
  CopyFlagOptions(flags);
  if (s.clerk_from_rebuilt_sale && s.clerk_logged_on) LogClerkOff();
  s.clerk_from_rebuilt_sale = false;
  if (keep_clerk == 0 && flags.clerk_per_sale && s.clerk_logged_on) LogClerkOff();
  if (s.clerk_logged_on && flags.eat_in) OfferEatInChoice();
  EndPriceShiftOfLastSale();
  ClearModesAndTotals();
}

void Form1::ClearPerSaleState() {
  SaleState& s = state();
  open_sale_.Forget();
  // A record that stays is taken away before a recall or a new sale's first line.
  (void)sale_level_.Forget(*till().data.Folder(), SaleNewPath(till().data), SaleLevelPath(till().data));
  s.sale_active = false;
  s.tab_keys_shown = false;
  s.tab_bill_printed = false;
  s.barcode_priced_item = false;
  s.cash_declared = false;
  Text5.SetTag("0");  // no parked sale recalled into this one
  s.tab_balance_bf = basic::Currency();
  s.text_line_pending = false;
  s.k_printer = 0;
  s.sale_void_amount = basic::Currency();
  s.sale_refund_amount = basic::Currency();
  s.sale_void_count = 0;
  s.sale_refund_count = 0;
  s.prep_counter = 0;
  // Choices belong to an item of the sale that has ended.
  Frame4.SetVisible(false);
  Text4.SetText("");
  s.tip_active = false;
  s.open_price_entry = "0";
  s.multiplier_line_shown = false;
}

void Form1::EnsureTodaysJournal() {
  const basic::Date now = till().clock.Now();
  state().day_code = JournalDayCode(now);
  // A journal that cannot be made now is made by the first close that
  // appends to it; the reset goes on either way.
  (void)EnsureDayJournal(till().data, now);
}

void Form1::CopyFlagOptions(const FlagOptions& flags) {
  SaleState& s = state();
  // The printer layouts are switched on here and only off by the flags form.
  if (flags.printer_type) s.generic_printer = true;
  if (flags.printer_58mm) s.paper_58mm = true;
  s.group_search_only = flags.group_search;
}

void Form1::LogClerkOff() {
  SaleState& s = state();
  s.clerk_logged_on = false;
  info.SetText("Enter Clerk ID...");
  info.TrySetFocus();
  info.SelectAll();
  ClearClerkRights(s);
  s.clerk_number = 999;
}

void Form1::OfferEatInChoice() {
  SaleState& s = state();
  if (s.eat_in_state == 0) s.eat_in_state = 3;
  Frame3.SetVisible(true);
}

// PRICE_SHIFT_FOR_SINGLE_SALE=YES ends every shift with the sale; NO ends
// only one the happy hour switched on (Tag "2"); any other value, an empty
// one included, leaves the shift as it is.
void Form1::EndPriceShiftOfLastSale() {
  state().price2_in_effect = false;
  const std::string single_sale = till().config.Value(till().data, "PRICE_SHIFT_FOR_SINGLE_SALE");
  if (single_sale == "YES") {
    EndPriceShift();
  } else if (Command20.Tag() == "2" && single_sale == "NO") {
    EndPriceShift();
  }
}

void Form1::EndPriceShift() {
  state().price_shift_mode = false;
  state().price_override_armed = false;
  Command20.SetCaption("PRICE SHIFT");
  grid.SetBackColor(kWhite);
  Command20.SetTag("0");
}

void Form1::ClearModesAndTotals() {
  SaleState& s = state();
  s.void_mode = false;
  s.refund_mode = false;
  s.amount_tendered = false;
  s.pay_out_mode = false;
  s.balance_due = basic::Currency();
  s.grid_row = 1;
  s.modifier_offset = 0;
  s.last_item_amount = basic::Currency();
  s.qty_multiplier = 1.0f;
  s.key_colour_index = 0;
  s.last_item_corrected = false;
}

void Form1::ResetSaleGrid() {
  grid.SetCols(4);
  grid.SetRows(50);
  grid.SetColWidth(0, 1500);
  grid.SetColWidth(1, 3300);
  grid.SetColWidth(2, 700);
  grid.SetColWidth(3, 1000);
  grid.SetColAlignment(0, forms::flexAlignCenterCenter);
  grid.SetColAlignment(1, forms::flexAlignLeftCenter);
  grid.SetColAlignment(2, forms::flexAlignCenterCenter);
  grid.SetColAlignment(3, forms::flexAlignRightCenter);
  grid.Clear();
  grid.SetRow(0);
  grid.SetCol(0);
  grid.SetFixedRows(1);
  const char* headings[] = {"CODE", "DESCRIPTION", "QTY", "PRICE"};
  for (int col = 0; col < 4; ++col) {
    grid.SetCol(col);
    grid.SetText(headings[col]);
  }
}
