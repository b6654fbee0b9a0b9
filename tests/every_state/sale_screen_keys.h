// The keys of the sale screen the every-state test presses, each as a clerk
// presses it (with what he types before it), and what the model knows of
// each: whether it writes a line of the sale or books, whether it needs a
// clerk, whether it picks an account when the accounts are shown.
#pragma once

#include <string>

#include "tests/every_key/counter_keys.h"
#include "tests/every_state/sale_screen_states.h"

namespace every_state {

enum class Kind {
  kLine,      // writes a line of the sale: an item, a tender, a discount, a VOID, a REFUND, a text line, a tip
  kPayOut,    // a pay out completed
  kDrawer,    // opens the drawer: NO SALE
  kAccount,   // OPEN TAB, SAVE TAB, TAB PRINT
  kGuarded,   // a locked key's first press: VOID, REFUND, PRICE O/R
  kOther,     // shows, moves or arms; writes nothing of its own
};

struct Key {
  const char* name;
  void (*press)(Program&, const Typing&);
  Kind kind = Kind::kOther;
  bool needs_clerk = false;  // refused with "CLERK LOGON REQUIRED" when no clerk is on
};

// A code typed into the entry box and ended by Enter, or scanned.
inline void Enter(Program& p, const char* code, int end = 13) {
  p.form.info.SetText(code);
  p.form.info_KeyPress(end);
}

// A locked key pressed, the supervisor's password typed, the key pressed
// again, and the item it is for entered.
inline void UnlockedFor(Program& p, void (Form1::*key)(), const char* code) {
  (p.form.*key)();
  p.form.Text2.SetText(kSupervisorPassword);
  (p.form.*key)();
  Enter(p, code);
}

inline const Key kKeys[] = {
    {"product_key_1", [](Program& p, const Typing&) { p.form.Command1_Click(0); }, Kind::kLine, true},
    {"plu_number_and_enter", [](Program& p, const Typing&) { Enter(p, "102"); }, Kind::kLine, true},
    {"barcode_scanned", [](Program& p, const Typing&) { Enter(p, "101", 4); }, Kind::kLine, true},
    {"cash_whole", [](Program& p, const Typing&) { Typed(p, "", &Form1::Cash_Click); }, Kind::kLine},
    {"cash_typed",
     [](Program& p, const Typing& t) { Typed(p, std::to_string(t.cash).c_str(), &Form1::Cash_Click); }, Kind::kLine},
    {"closing_tender",
     [](Program& p, const Typing& t) {
       if (t.closing_tender == 0) Typed(p, "", &Form1::CreditCard_Click);
       if (t.closing_tender == 1) Typed(p, "", &Form1::EFT_Click);
       if (t.closing_tender == 2) Typed(p, "", &Form1::Voucher_Click);
     },
     Kind::kLine},
    {"quick_cash_r10", [](Program& p, const Typing&) { p.form.Command17_Click(0); }, Kind::kLine},
    {"tip", [](Program& p, const Typing&) { Typed(p, "2", &Form1::tip_Click); }, Kind::kLine},
    {"sub_total", [](Program& p, const Typing&) { p.form.Command10_Click(); }},
    {"void_key", [](Program& p, const Typing&) { p.form.Command6_Click(); }, Kind::kGuarded},
    {"void_with_password_and_item", [](Program& p, const Typing&) { UnlockedFor(p, &Form1::Command6_Click, "101"); },
     Kind::kLine, true},
    {"refund_key", [](Program& p, const Typing&) { p.form.Refund1_Click(); }, Kind::kGuarded},
    {"refund_with_password_and_item",
     [](Program& p, const Typing&) { UnlockedFor(p, &Form1::Refund1_Click, "102"); }, Kind::kLine, true},
    {"price_override_key", [](Program& p, const Typing&) { Typed(p, "39.99", &Form1::Command25_Click); },
     Kind::kGuarded},
    {"correction", [](Program& p, const Typing&) { p.form.Correction_Click(); }, Kind::kLine},
    {"quantity_and_item",
     [](Program& p, const Typing&) {
       Typed(p, "2", &Form1::Command4_Click);
       Enter(p, "101");
     },
     Kind::kLine, true},
    {"discount",
     [](Program& p, const Typing& t) {
       p.form.Frame5.SetVisible(true);
       if (t.rand_discount) {
         every_key::Rands(p, "5");
       } else {
         every_key::Percent(p, "10");
       }
     },
     Kind::kLine},
    {"text_line", [](Program& p, const Typing&) { every_key::TextLine(p); }, Kind::kLine},
    {"text_key", [](Program& p, const Typing&) { p.form.Command24_Click(); }},
    {"price_shift", [](Program& p, const Typing&) { p.form.Command20_Click(); }},
    {"take_away", [](Program& p, const Typing&) { p.form.Command37_Click(); }},
    {"eat_in", [](Program& p, const Typing&) { p.form.Command36_Click(); }},
    {"modifier_1", [](Program& p, const Typing&) { p.form.Command12_Click(0); }},
    {"no_sale", [](Program& p, const Typing&) { p.form.Command9_Click(); }, Kind::kDrawer, true},
    {"cancel_sale", [](Program& p, const Typing&) { p.form.CancelSale_Click(); }},
    {"pay_out_key", [](Program& p, const Typing&) { p.form.PO_Click(); }},
    {"pay_out_whole",
     [](Program& p, const Typing&) {
       every_key::ArmPayOut(p);
       p.form.keyboard_Click(38);  // ENTER
     },
     Kind::kPayOut, true},
    {"open_tab", [](Program& p, const Typing&) { p.form.Command14_Click(); }, Kind::kAccount, true},
    {"save_tab", [](Program& p, const Typing&) { p.form.Command27_Click(); }, Kind::kAccount},
    {"tab_print", [](Program& p, const Typing&) { p.form.Command11_Click(); }, Kind::kAccount},
    {"function", [](Program& p, const Typing&) { p.form.Command18_Click(); }},
    {"function_exit", [](Program& p, const Typing&) { p.form.Command47_Click(); }},
    {"storage",
     [](Program& p, const Typing&) {
       p.form.Frame5.SetVisible(true);
       p.form.Text5.SetText("");
       p.form.storage_Click();
     }},
    {"recall_parked_sale", [](Program& p, const Typing&) { every_key::Recall(p); }},
    {"page_down", [](Program& p, const Typing&) { p.form.Command16_Click(); }},
    {"page_up", [](Program& p, const Typing&) { p.form.Command15_Click(); }},
    {"home", [](Program& p, const Typing&) { p.form.Command5_Click(); }},
    {"group_key_1", [](Program& p, const Typing&) { p.form.Command32_Click(0); }},
    {"clear", [](Program& p, const Typing&) { p.form.Command3_Click(); }},
    {"keypad_7", [](Program& p, const Typing&) { p.form.Command2_Click(7); }},
    {"keyboard_enter", [](Program& p, const Typing&) { p.form.keyboard_Click(38); }},
    {"keyboard_letter", [](Program& p, const Typing&) { p.form.keyboard_Click(0); }},
    {"clerk_id", [](Program& p, const Typing&) { Typed(p, "1", &Form1::Command23_Click); }},
    {"plu_search_and_quit",
     [](Program& p, const Typing&) {
       p.form.Command19_Click();
       p.form.Command26_Click();
     }},
    {"receipt_on_off", [](Program& p, const Typing&) { p.form.Command40_Click(); }},
};

}  // namespace every_state
