// The states of the sale screen a day reaches, each reached by the keys a
// clerk presses, and what the model knows of each: the account chosen, the
// keys shown, the clerk, a key waiting for its password. The shop is the
// every-key shop (tests/every_key/shop_books.h) with ESPRESSO and COKE on
// the first product page, account 1 BOB owing 40.00 with his saved visit in
// TAB1.NEW, the VOID, REFUND and PRICE O/R keys locked behind clerk 2's
// password, and a storage till at 10.0.0.77 that answers unless a state
// says it is off.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/account_sale_notice.h"
#include "common/button_table.h"
#include "platform/devices/ping.h"
#include "tests/every_key/counter_keys.h"
#include "tests/every_key/shop_books.h"

namespace every_state {

using counter_test::Program;
using counter_test::Ring;
using counter_test::Typed;

inline constexpr int kBob = 1;    // owes 40.00, saved visit in TAB1.NEW
inline constexpr int kAnna = 5;   // free, named on the on-screen keyboard
inline constexpr int kReopened = -1;
inline constexpr const char* kStorageTill = "10.0.0.77";
// The products of the first page, by key: key k shows product k + 1.
inline constexpr const char* kFirstPage[] = {"ESPRESSO", "COKE"};
// The supervisor's authorisation password (clerk 2).
inline constexpr const char* kSupervisorPassword = "4321";

inline constexpr const char* kBobsVisit =
    "\"-1\",\"TAB 1 OPENED...(BOB)\",0,0,1,0,0\r\n"
    "\"102\",\"CHIPS\",1,40,1,0,0\r\n"
    "\"0\",\"NEW BALANCE\",0,40,1,0,0\r\n";

// What a key's rules need to know of the numbers a day types: drawn from
// the run's seed.
// Where a state or key comes in kinds the rules treat alike, the seed
// picks the kind a run takes.
struct Typing {
  int part_tender = 20;   // rands of the part tender, 1..44
  int cash = 5;           // rands typed before CASH, 1..9
  int locked_key = 0;     // the key waiting for its password: VOID, REFUND, PRICE O/R
  int reopened = 0;       // the account reopened: BOB's saved visit, ANNA's saved, ANNA's billed
  bool new_with_item = false;  // the new account has an item rung on it
  int closing_tender = 0; // CARD, EFT, VOUCHER
  bool rand_discount = false;  // a discount in rands, else in percent
};
inline Typing TypingOfSeed(unsigned seed) {
  std::mt19937 draw(seed);
  const auto pick = [&draw](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
  Typing typing;
  typing.part_tender = pick(1, 44);
  typing.cash = pick(1, 9);
  typing.locked_key = pick(0, 2);
  typing.reopened = pick(0, 2);
  typing.new_with_item = pick(0, 1) == 1;
  typing.closing_tender = pick(0, 2);
  typing.rand_discount = pick(0, 1) == 1;
  return typing;
}
inline std::string Said(const Typing& t) {
  static const char* kLocked[] = {"VOID", "REFUND", "PRICE O/R"};
  static const char* kReopened[] = {"BOB's saved visit", "ANNA's saved visit", "ANNA's billed visit"};
  static const char* kTenders[] = {"CARD", "EFT", "VOUCHER"};
  return "part tender " + std::to_string(t.part_tender) + ", cash " + std::to_string(t.cash) + ", " +
         kLocked[t.locked_key] + " waiting, " + kReopened[t.reopened] + " reopened, new account " +
         (t.new_with_item ? "with an item" : "named only") + ", " + kTenders[t.closing_tender] + ", discount in " +
         (t.rand_discount ? "rands" : "percent");
}

// What a state is, as the model has it.
struct State {
  const char* name;
  void (*reach)(Program&, const Typing&);
  bool clerk = true;             // a clerk is logged on
  int account = 0;               // the account chosen, 0 none, kReopened the one the seed reopens
  bool tab_keys = false;         // the product keys show the accounts
  bool password_waiting = false; // a locked key waits for its password
  bool storage_off = false;      // the storage till does not answer
  bool restarted = false;        // the program ended after `reach` and started again, no clerk logged on
  // Words the start's box must say (what it set aside); the keys there are
  // those of a start with no clerk, pressed in that state already.
  std::vector<std::string> told_at_start = {};
};

// The program as the start leaves it, with no clerk logged on: the sale
// file checked, what it set aside told, the sale screen shown.
inline std::unique_ptr<Program> StartWithoutClerk(const files::DataDirectory& data) {
  auto program = std::make_unique<Program>(data);
  (void)SetAsideUnusableSaleFile(program->till);
  TellAccountSalesSetAside(program->form, program->till);
  program->form.Show();
  return program;
}

inline void Burger(Program& p) { Ring(p, "101"); }
inline void OpenBob(Program& p) {
  p.form.Command14_Click();
  p.form.Command1_Click(kBob - 1);
}

inline const State kStates[] = {
    {"no_clerk", [](Program&, const Typing&) {}, false},
    {"clerk_and_no_sale", [](Program&, const Typing&) {}},
    {"sale_open", [](Program& p, const Typing&) { Burger(p); }},
    {"after_a_part_tender",
     [](Program& p, const Typing& t) {
       Burger(p);
       Typed(p, std::to_string(t.part_tender).c_str(), &Form1::Cash_Click);
     }},
    {"tab_keys_and_no_account", [](Program& p, const Typing&) { p.form.Command14_Click(); }, true, 0, true},
    {"new_account",
     [](Program& p, const Typing& t) {
       every_key::OpenAccountFive(p);
       if (t.new_with_item) Burger(p);
     },
     true, kAnna},
    {"account_reopened",
     [](Program& p, const Typing& t) {
       if (t.reopened == 0) {
         OpenBob(p);
         Burger(p);
       } else if (t.reopened == 1) {
         every_key::SavedBurgerOnAccount(p);
       } else {
         every_key::BilledBurgerOnAccount(p);
       }
     },
     true, kReopened},
    {"account_bill_printed",
     [](Program& p, const Typing&) {
       every_key::SavedBurgerOnAccount(p);
       p.form.Command11_Click();
     },
     true, kAnna},
    {"sale_back_after_a_restart",
     [](Program& p, const Typing& t) {
       Burger(p);
       Typed(p, std::to_string(t.part_tender).c_str(), &Form1::Cash_Click);
       Ring(p, "102");
     },
     true, 0, false, false, false, true},
    {"account_open_when_the_program_started_again",
     [](Program& p, const Typing&) { every_key::BurgerOnAccount(p); }, false, 0, false, false, false, true,
     {"ANNA", "BURGER"}},
    {"product_page_shown_after_a_group",
     [](Program& p, const Typing&) {
       p.form.Command32_Click(0);
       p.form.Command5_Click();  // HOME
     }},
    {"pay_out_mode",
     [](Program& p, const Typing&) {
       p.form.PO_Click();
       p.form.info.SetText("12.5");
       p.form.PO_Click();
     }},
    {"key_waiting_for_password",
     [](Program& p, const Typing& t) {
       Burger(p);
       if (t.locked_key == 0) p.form.Command6_Click();
       if (t.locked_key == 1) p.form.Refund1_Click();
       if (t.locked_key == 2) Typed(p, "39.99", &Form1::Command25_Click);
     },
     true, 0, false, true},
    {"on_screen_keyboard_up",
     [](Program& p, const Typing&) {
       Burger(p);
       p.form.Command24_Click();
     }},
    {"function_keys_shown",
     [](Program& p, const Typing&) {
       Burger(p);
       p.form.Command18_Click();
     }},
    {"recalled_sale",
     [](Program& p, const Typing&) {
       Burger(p);
       every_key::Park(p);
       every_key::Recall(p);
     }},
    {"sale_parked",
     [](Program& p, const Typing&) {
       Burger(p);
       every_key::Park(p);
     }},
    {"parked_sale_sold_while_the_storage_till_was_off",
     [](Program& p, const Typing&) {
       Burger(p);
       every_key::Park(p);
       p.pinger.SetAnswering(kStorageTill, false);
       every_key::Recall(p);
       Typed(p, "", &Form1::Cash_Click);
       p.pinger.SetAnswering(kStorageTill, true);
     }},
    {"storage_till_off",
     [](Program& p, const Typing&) {
       p.pinger.SetAnswering(kStorageTill, false);
       Burger(p);
     },
     true, 0, false, false, true},
};

}  // namespace every_state

namespace every_state {
// The account a state has chosen, 0 none.
inline int ChosenAccount(const State& state, const Typing& typing) {
  if (state.account != kReopened) return state.account;
  return typing.reopened == 0 ? kBob : kAnna;
}
}  // namespace every_state
