// Form1's key handlers and the steps other parts of the till call, for item
// entry and the sale-screen keys: declared inside the class by app/form1.h,
// which includes this file in its public part; defined in the files of this
// folder.
#pragma once

  // --- Sale file (sale/append_grid_row.cpp) --------------------------------
  // Appends the grid's current row to SALE.NEW as one sale line: an
  // information line (code "-1") when `info_flag` is -1, else one whose code
  // is the number in the CODE cell. False when the line could not be put on
  // the disk.
  [[nodiscard]] bool AppendGridRowToSale(const std::int16_t& info_flag);
  // The sale line AppendGridRowToSale writes for the current row; nothing
  // when a cell holds a value no sale line can hold.
  std::optional<SaleRecord> GridRowSaleRecord(const std::int16_t& info_flag);

  // --- Item entry (sale/ring_up*.cpp) ---------------------------------------
  // Puts one product into the open sale, or refuses it with a message and
  // leaves the sale as it was. `item_ref`: the index 0..49 of a product key
  // on the current key page or in the group list (written back as key_page x
  // 40 + index), -1 for a code scanned into `info` (";" first), -3 for a code
  // typed into `info`.
  void RingUpItem(std::int16_t& item_ref);
  // Turns the price shift and today's happy-hour window into the price level
  // of the next item (sale/happy_hour.cpp).
  void CheckHappyHour();
  // Shows food-preparation set `set_number` (a Prep row by position) on the
  // choice keys of "FOOD PREPARATION" (sale/food_preparation_set.cpp).
  void ShowPreparationSet(int set_number);
  // TEXT: the on-screen keyboard for a free-text line or the sale's
  // reference (sale/text_key.cpp).
  void Command24_Click();

  // --- Sale keypad (sale/keypad.cpp) -----------------------------------------
  // Types digits, "00" or the point into the entry box, or into the password
  // box while a password is awaited.
  void Command2_Click(int index);

  // --- Sale control keys: CLEAR, X, PLU, CORR, VOID, REFUND, PRICE SHIFT -----
  // CLEAR (also Delete): abandons an awaited password, an armed mode or a
  // quantity, and empties the entry box (sale/clear_key.cpp).
  void Command3_Click();
  // X (also the numeric-pad "*"): the number in `info` is the quantity of the
  // next item (sale/multiplier_key.cpp).
  void Command4_Click();
  // PLU: rings up the number typed in `info`, as Enter does
  // (sale/multiplier_key.cpp).
  void Command8_Click();
  // CORR (also F1): reverses the last item once, or cancels an armed mode
  // (sale/correction.cpp).
  void Correction_Click();
  // VOID (F3) and REFUND (F2): arm their mode for the next item
  // (sale/void_refund_keys.cpp).
  void Command6_Click();
  void Refund1_Click();
  // PRICE SHIFT: the second price level on or off (sale/price_shift_key.cpp).
  void Command20_Click();
  // FUNCTION: opens the "Function Keys" frame, whose EXIT closes it again
  // (sale/function_key.cpp).
  void Command18_Click();
  void Command47_Click();

  // --- Sale-screen keys: product and group keys, pages, search, preparation --
  // Product keys (sale/product_keys.cpp): ring up the key's product, or
  // pick a tab while the keys show tabs.
  void Command1_Click(int index);
  void Command15_Click();  // PG UP
  void Command16_Click();  // PG DN
  // A modifier key: the next product key rings up its product + 1000 x
  // (index + 1); a second press switches it off.
  void Command12_Click(int index);
  // Group keys, group-search keys, their page keys and HOME
  // (sale/group_keys.cpp).
  void Command32_Click(int index);
  void Command35_Click(int index);
  void Command33_Click();  // group PG UP
  void Command34_Click();  // group PG DN
  void Command5_Click();   // HOME
  // PLU SEARCH and the keys of its frame (sale/plu_search.cpp).
  void Command19_Click();
  void Text3_Change();
  void Command31_Click(int index);  // letter keys
  void Command29_Click();  // UP
  void Command30_Click();  // DOWN
  void Command28_Click();  // SELECT
  void Command26_Click();  // QUIT
  // FOOD PREPARATION: a choice key, and SKIP (sale/food_preparation_keys.cpp).
  void Command38_Click(int index);
  void Command39_Click();

  // --- Function keys, discounts and price override -------------------------
  // PRICE O/R: the price typed in `info` serves the next fixed-price item
  // (sale/price_override_key.cpp).
  void Command25_Click();
  // RCPT ON/OFF: whether tenders print receipts or only open the drawer; the
  // frame keypad types into `Text5`, its CLR empties it
  // (sale/function_frame_keys.cpp).
  void Command40_Click();
  void Command44_Click(int index);
  // % Discount, %DISC1, %DISC2 and Rand Discount on the current row of the
  // grid, a line or the SUBTOTAL row (sale/discount_keys.cpp).
  void Command48_Click();
  void disc1_Click();
  void disc2_Click();
  void disc3_Click();
  // Lowers the amount due and the sale's VAT by a percentage of the current
  // PRICE cell, or by the rands in `Text5` (then `value` is that cell's
  // amount), and writes the discount row and lines (sale/discount_line.cpp).
  using DiscountKind = ::DiscountKind;
  void AddDiscountLine(DiscountKind kind, basic::Currency value);
  // EAT IN and TAKE AWAY of the "SELECT OPTION" frame
  // (sale/eat_in_keys.cpp).
  void Command36_Click();
  void Command37_Click();

  // --- Pay out, on-screen keyboard, cancel sale, no sale -------------------
  // On-screen keyboard (sale/onscreen_keyboard.cpp). Its keys append to
  // `Text1`; BACK takes the last character off. A caller opens it by arming
  // what its ENTER is to complete, then calling ShowOnScreenKeyboard(prompt)
  // (Frame1 up, Frame3 down, the prompt in Label1; `Text1` as the caller
  // leaves it). ENTER decides only then, in this order:
  //   text_line_pending set -> the text line "***<first 22>***" (code "-2",
  //                            printer k_printer) into the grid and SALE.NEW;
  //                            the TEXT key arms it;
  //   pay_out_mode clear    -> the name of the new tab `tab_index`, when the
  //                            tab keys are up (tabs/tab_naming.cpp);
  //   pay_out_mode set      -> CompletePayOut, the reason of the pay out.
  // Every completion but an empty pay-out reason closes the frame.
  void keyboard_Click(int index);
  void ShowOnScreenKeyboard(std::string_view prompt);
  // Cancel Sale: the open, untendered sale abandoned after a confirmation,
  // on record in the day journal (sale/cancel_sale.cpp).
  void CancelSale_Click();
  // PO: arms a pay out (a "PAY OUT" line in the grid and SALE.NEW), takes
  // its amount from `info` at the next press and asks for the reason on the
  // on-screen keyboard; pressed on the untouched word it cancels the pay out
  // (sale/pay_out_key.cpp).
  void PO_Click();
  // The keyboard's ENTER while a pay out is armed: the reason line, the
  // paid-out file's line, the amount out of the cash, one receipt, and the
  // close through CloseSale (sale/pay_out_completion.cpp).
  void CompletePayOut();
  // NO SALE (also F11): outside a sale, a "# NO SALE" printout, counted, and
  // its one line filed in SALE.OLD and the day journal (sale/no_sale.cpp).
  void Command9_Click();

  // The open sale's lines (sale/open_sale_lines.cpp): the one writer of the
  // keys' lines to SALE.NEW, the reading every key decides from, and the
  // rules that reading, the start's and the recall's read lines by.
  // `grid_rows`: the rows those of the lines that show as a row stand on,
  // in order; rows not given follow on from the last given.
  [[nodiscard]] bool AppendToSale(const std::vector<SaleRecord>& lines, const std::vector<int>& grid_rows);
  const SaleSoFar& SaleSoFarNow();
  // The row of SaleSoFarNow's reading that grid row `grid_row` shows;
  // nothing for a row that shows no line of the sale.
  std::optional<int> LineRowShownAt(int grid_row);
  SaleLineRules SaleLineRulesOfTill();
  // The level the open sale is held at, kept beside it (sale/sale_level_keeping.cpp).
  SaleLevel SaleLevelNow() const;
  [[nodiscard]] bool KeepSaleLevel(const std::vector<SaleRecord>& lines);
  void KeepLevelOfOpenSale();
  void HoldSaleLevel(const SaleLevel& level);
  void HoldRebuiltSaleLevel(const std::vector<SaleRecord>& lines, const struct SaleFigures& figures);
