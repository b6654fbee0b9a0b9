// The sale state: what every handler of the sale screen and the back-office
// forms share. One object, owned by the running program and handed to the
// forms; nothing of it is saved (SALE.NEW and the databases carry a sale
// across a failure).
//
// Flags are bool (true where the till's old code kept -1). Integer fields
// keep their 16-bit and 8-bit widths, money is Currency, quantities float.
#pragma once

#include <cstdint>
#include <string>

#include "platform/basic/currency.h"

struct SaleState {
  // --- Program-wide state, in its declared order ---------------------------

  std::int16_t grid_row = 0;        // next free grid row (row 0: headings)
  basic::Currency balance_due;      // still due on the sale or tab
  bool sale_active = false;         // the sale (or tab) has lines
  std::int16_t modifier_offset = 0; // 0 or 1000..5000 added to the next PLU
  basic::Currency last_item_amount; // amount of the last item line (for CORR)
  float qty_multiplier = 0;         // quantity of the next item
  bool receipts_on = false;         // tenders print receipts (else only the drawer)
  bool plu_adding = false;          // product editor: new record pending
  bool group_adding = false;        // group editor: new record pending
  bool clerk_adding = false;        // clerk editor: update pending
  std::int16_t key_colour_index = 0;  // product editor's next key colour 0..9
  std::uint8_t key_page = 0;        // PLU key page 0..4; 10, 11 tab key pages
  bool generic_printer = false;     // generic text receipt layout
  bool void_mode = false;           // VOID armed for the next item
  bool refund_mode = false;         // REFUND armed for the next item
  bool last_item_corrected = false; // CORR already reversed the last item
  basic::Currency sale_vat;         // VAT contained in the sale
  std::int16_t sale_item_count = 0; // items in the sale
  basic::Currency vat_rate;         // VAT rate in percent
  bool amount_tendered = false;     // a tender was applied to the sale
  bool pole_display_open = false;   // customer display port open
  bool scale_comm_open = false;     // scale port open
  std::uint8_t pos_number = 0;      // this till's POS number; 1 is the master
  bool group_search_only = false;   // copy of Flags.group_search
  bool pay_out_mode = false;        // PAY OUT armed
  std::int16_t tab_index = 0;       // chosen tab, table or room, from 0
  bool tab_keys_shown = false;      // the PLU keys show tab keys
  bool tab_bill_printed = false;    // the open tab's bill was printed
  bool tab_open = false;            // a tab, table or room sale is open
  basic::Currency tab_balance_bf;   // the tab's balance when it was opened
  bool cash_declared = false;       // the cash declaration was completed
  std::string find_jnl1;            // key of the file the journal viewer listed last
  bool price2_in_effect = false;    // the next item is priced at price 2
  bool price_shift_mode = false;    // the price shift is on
  bool price_override_armed = false;  // PRICE O/R armed for the next item
  bool barcode_priced_item = false; // the item's price comes from its barcode
  bool group_list_mode = false;     // the PLU keys list one group's products
  bool text_line_pending = false;   // TEXT armed on the on-screen keyboard
  std::uint8_t group_page = 0;      // group key page 0..4
  std::string receipt_printer_name; // device name of the receipt printer
  std::string day_code;             // today's JournalDayCode
  bool clerk_logged_on = false;
  // The clerk of a sale rebuilt at start-up, who gave no password: he may
  // finish that sale, and is logged off when it ends.
  bool clerk_from_rebuilt_sale = false;
  std::int16_t clerk_number = 0;    // logged-on clerk 1..99; 999 nobody
  // Rights of the logged-on clerk, copied from his clerk row at logon.
  bool plu_right = false;
  bool group_right = false;
  bool modifier_right = false;
  bool xreport_right = false;
  bool zreport_right = false;
  bool jnl_right = false;
  bool stock_right = false;
  bool tab_right = false;
  bool consolidate_right = false;
  bool system_right = false;
  bool clerk_right = false;
  bool flag_right = false;
  bool init_right = false;
  bool utilities_right = false;
  bool tabs_enabled = false;        // copy of Flags.TABS
  // EAT IN / TAKE AWAY: 0 off, 1 eat in, 2 take away, 3 choice pending,
  // 4 ask when the sale screen is next activated.
  std::uint8_t eat_in_state = 0;
  bool take_away_price2 = false;    // copy of Flags.take_away_p2
  bool paper_58mm = false;          // 57/58 mm receipt layout

  // --- State of the sale screen itself -------------------------------------

  std::uint8_t k_printer = 0;       // kitchen printer 0..5 of the last item
  std::uint8_t clerkcode = 0;       // clerk number typed at the first logon step
  std::int16_t login = 0;           // logon step: 0 number, 1 password, 2 card
  std::string overide;              // price typed for PRICE O/R
  std::string scale_price;          // price decoded from an in-store barcode
  std::uint8_t authorize = 0;       // guarded key awaiting a password, 0 none
  std::string infoback;             // entry text kept while a password is asked
  std::uint8_t prep_counter = 0;    // food-preparation step 1..4, 5 done
  bool xy = false;                  // CORR removed a VOID/REFUND/PAY OUT marker
  bool tip_active = false;          // a tip was entered
  basic::Currency sale_void_amount;   // sum of the sale's VOID lines
  basic::Currency sale_refund_amount; // sum of the sale's REFUND lines
  std::uint8_t sale_void_count = 0;
  std::uint8_t sale_refund_count = 0;
  std::string open_price_entry;     // price typed for an open-price item, "0" none
  bool multiplier_line_shown = false; // the X key wrote its quantity line
  basic::Currency pay_out_amount;   // the armed pay out's amount, in cents, taken once
};
