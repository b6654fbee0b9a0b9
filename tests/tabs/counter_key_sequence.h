// The generated key sequences of the counter tests: one sale rung key by
// key from a seed, the invariant checked after every key where asked.
#pragma once

#include <array>
#include <random>
#include <string>
#include <vector>

#include "tests/tabs/counter_world.h"

namespace counter_reading {

enum Kind {
  kTyped, kScanned, kOpenPrice, kQuantity, kWeighed, kVoid, kVoidSeveral, kRefund, kRefundAfterQuantity,
  kOverride, kOverrideAtLevel, kOverrideAtZero, kOverrideWeighed, kCorr, kRefusedItem, kLineDiscount,
  kSmallDiscount, kDisc1, kDisc2, kRandDiscount, kSubtotalDiscount, kPriceShift, kTakeAway, kKeyAfterQuantity,
  kCashPart, kCardPart, kEftPart, kVoucherPart, kTip, kText, kParkAndRecall, kRestart, kPayOut, kAccount, kClock,
  kPicked,
  // Not picked: what the picked keys met.
  kPasswordRight = kPicked, kPasswordWrong, kPayOutPaid, kPayOutCancelled, kAccountOpened, kAccountReopened,
  kAccountSaved, kHappyHourStarted, kHappyHourEndedInSale, kCashPartTaken, kCardPartTaken, kEftPartTaken,
  kVoucherPartTaken, kVoucherByReference, kKinds
};

inline std::string Time(int hour, int minute) { return std::to_string(hour * 100 + minute); }

// One generated sale, key by key, the invariant checked after every key
// while `checked`.
class KeySequence {
 public:
  // `breaks`: the restarts the seed draws are made; without them the clerk
  // gives up the keys a restart would have ended instead (the counter's
  // copy of the same sale). An account open at a restart is set aside, and
  // a pay out armed there is dropped without a receipt number, either way:
  // what the start does with them is ruled, and the counter has no key that
  // does it. So are parks and recalls: a recall takes the level the lines
  // show, which the counter's keys need not have left.
  KeySequence(World& world, unsigned seed, Shop shop, std::array<int, kKinds>& seen, bool checked, bool breaks = true)
      : w_(world), random_(seed), shop_(shop), seen_(seen), checked_(checked), breaks_(breaks),
        tenders_(seed % 2 == 0), start_(seed % 4) {}

  // Of four sequences, one starts on an account, saved and reopened after a
  // few keys (it takes money), one with a pay out paid, one with a pay out
  // cancelled.
  void Ring(int steps) {
    if (start_ == 0) Account();
    if (start_ == 1) PayOut(2);
    if (start_ == 2) PayOut(0);
    for (int n = 0; n < steps && !::testing::Test::HasFatalFailure(); ++n) {
      if (start_ == 0 && n == 3) {
        if (s().tab_open && s().sale_active) Account();
        if (!s().sale_active) Account(true);
      }
      Step();
    }
  }

  // The open sale parked and recalled, under the name its park gives it;
  // false when the park was refused (money taken, an account) or the
  // recall did not bring it back.
  bool ParkAndRecall() {
    const std::string recalled = form().Text5.Tag();
    form().Frame5.SetVisible(true);
    form().Text5.SetText("");
    form().storage_Click();
    if (s().sale_active) return false;
    LogOn(p());
    const std::string name = recalled.empty() || recalled == "0" ? "1" + std::to_string(next_park_++) : recalled;
    form().Frame5.SetVisible(true);
    form().Text5.SetText(name);
    form().storage_Click();
    return s().sale_active;
  }

  const std::string& Log() const { return log_; }

 private:
  Program& p() { return *w_.program; }
  Form1& form() { return w_.program->form; }
  SaleState& s() { return w_.program->till.state; }

  int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
  template <class T, std::size_t N>
  T Any(const T (&values)[N]) {
    return values[static_cast<std::size_t>(Pick(static_cast<int>(N)))];
  }
  void Met(Kind kind) { ++seen_[kind]; }

  // A key press, then the invariant. With disk faults, one key in four
  // finds its append of SALE.NEW reported failed after the lines reached
  // the file, and cutting them off again failing none, once or twice.
  template <class Press>
  void Key(const std::string& name, Press press) {
    if (!s().clerk_logged_on) LogOn(p());
    std::string fault;
    if (shop_.disk_faults && Pick(4) == 0) {
      const int cuts = Pick(3);
      sale_test::FailSaleFileWrites(1, cuts);
      fault = " (sync fails, " + std::to_string(cuts) + " cuts fail)";
    }
    press();
    sale_test::FailSaleFileWrites(0, 0);
    log_ += name + fault + "; ";
    if (checked_) ExpectCounterIsTheDisk(p(), w_.dir, log_);
  }
  // A key that may ask a supervisor's password in `box`: asked, the
  // password is typed, right or wrong, and the key pressed again.
  void GuardedKey(const std::string& name, forms::TextBox& (*box)(Form1&), void (Form1::*key)()) {
    Key(name, [&] { (form().*key)(); });
    if (s().authorize == 0) return;
    const bool right = Pick(3) != 0;
    Met(right ? kPasswordRight : kPasswordWrong);
    Key(name + (right ? " password" : " wrong password"), [&] {
      box(form()).SetText(right ? kSupervisorPassword : "1234");
      (form().*key)();
    });
  }
  static forms::TextBox& SaleScreenBox(Form1& form) { return form.Text2; }
  static forms::TextBox& FrameBox(Form1& form) { return form.Text5; }

  void Item(const std::string& code) {
    Key("item " + code, [&] {
      form().info.SetText(code);
      std::int16_t ref = -3;
      form().RingUpItem(ref);
    });
  }
  void Quantity(const std::string& quantity) {
    Key("X " + quantity, [&] {
      form().info.SetText(quantity);
      form().Command4_Click();
    });
  }
  std::string Code() {
    if (shop_.words && Pick(3) == 0) return std::to_string(111 + Pick(7));
    if (shop_.levels_alike && Pick(5) == 0) return "104";
    return Any({"101", "102", "103", "105"});
  }
  // Any row of the sale, as a clerk may click it: an item's, a tender's,
  // STILL DUE, a text line, an empty one. The draw does not depend on how
  // many empty rows the screen shows (a start rebuilds the sale without
  // the empty rows the tenders leave): one in four clicks an empty row.
  bool ClickRow() {
    if (s().grid_row <= 1) return false;
    const bool empty = Pick(4) == 0;
    const int draw = Pick(1000);
    std::vector<int> rows;
    for (int row = 1; row < s().grid_row; ++row) {
      if ((RowText(form().grid, row) == kEmptyRow) == empty) rows.push_back(row);
    }
    if (rows.empty()) rows.push_back(s().grid_row);
    form().grid.SetRow(rows[static_cast<std::size_t>(draw) % rows.size()]);
    form().grid.SetCol(3);
    return true;
  }
  void Percentage(const std::string& percentage) {
    Key("% " + percentage, [&] {
      form().Text5.SetText(percentage);
      form().Command48_Click();
    });
  }
  void Rands(const std::string& rands) {
    Key("R " + rands, [&] {
      form().grid.SetCol(3);
      form().Text5.SetText(rands);
      form().disc3_Click();
    });
  }

  static bool TakesMoney(Kind kind) { return kind >= kCashPart && kind <= kTip; }

  void Step() {
    Kind kind = static_cast<Kind>(Pick(kPicked));
    // Half the sequences take no money, so their sales can be parked.
    while (!tenders_ && TakesMoney(kind)) kind = static_cast<Kind>(Pick(kPicked));
    if (Press(kind)) Met(kind);
  }

  // The keys of one kind; false when the moment had no place for them.
  bool Press(Kind kind) {
    switch (kind) {
      case kTyped:
        Item(Code());
        return true;
      case kScanned:
        Key("scan", [&] {
          form().info.SetText(";" + Code());
          std::int16_t ref = -1;
          form().RingUpItem(ref);
        });
        return true;
      case kOpenPrice:
        Key("open price", [&] {
          form().info.SetText(Any({"12.34", "7", "0.01", "0.0049", "0.005", "2.345", "0.025"}));
          std::int16_t key = 0;
          form().RingUpItem(key);
        });
        return true;
      case kQuantity:
        Quantity(Any({"2", "3", "-2"}));
        Item(Code());
        return true;
      case kWeighed:
        Quantity(Any({"1.25", "0.335", "2.5", "0.7"}));
        Item("103");
        return true;
      case kVoid:
        Key("VOID", [&] { form().Command6_Click(); });
        Item(Code());
        return true;
      case kVoidSeveral:
        Quantity(Any({"2", "3"}));
        Key("VOID", [&] { form().Command6_Click(); });
        Item(Code());
        return true;
      case kRefund:
        Key("REFUND", [&] { form().Refund1_Click(); });
        Item(Code());
        return true;
      case kRefundAfterQuantity:
        Quantity(Any({"2", "1.5"}));
        Key("REFUND", [&] { form().Refund1_Click(); });
        Item(Code());
        return true;
      case kOverride:
        Override(Any({"39.99", "8", "12.35"}), Code());
        return true;
      case kOverrideAtLevel:
        Override(Any({"45", "40", "7.5"}), Any({"101", "102"}));
        return true;
      case kOverrideAtZero:
        Override("0", Code());
        return true;
      case kOverrideWeighed:
        Quantity(Any({"3", "1.5"}));
        Override(Any({"16", "14"}), "103");
        return true;
      case kCorr:
        Key("CORR", [&] { form().Correction_Click(); });
        return true;
      case kRefusedItem:
        Item("999");
        return true;
      case kLineDiscount:
        if (!ClickRow()) return false;
        Percentage(Any({"0.1", "1", "5", "12.5", "33.3", "50", "99.9", "100"}));
        return true;
      case kSmallDiscount:
        if (!ClickRow()) return false;
        Percentage(Any({"0.1", "0.5", "1", "1.5", "2.4"}));
        return true;
      case kDisc1:
        if (!ClickRow()) return false;
        form().Frame5.SetVisible(true);
        GuardedKey("%DISC1", &FrameBox, &Form1::disc1_Click);
        return true;
      case kDisc2:
        if (!ClickRow()) return false;
        Key("%DISC2", [&] { form().disc2_Click(); });
        return true;
      case kRandDiscount:
        if (!ClickRow()) return false;
        Rands(Any({"0.5", "1.5", "4", "10"}));
        return true;
      case kSubtotalDiscount:
        Key("SUBTOTAL", [&] { form().Command10_Click(); });
        if (Pick(2) == 0) {
          Percentage(Any({"1", "2.5", "10"}));
        } else {
          Rands(Any({"1", "3.33"}));
        }
        return true;
      case kPriceShift:
        if (!s().sale_active) return false;
        GuardedKey("PRICE SHIFT", &SaleScreenBox, &Form1::Command20_Click);
        Item(Code());
        return true;
      case kTakeAway:
        Key("TAKE AWAY", [&] { form().Command37_Click(); });
        Item(Code());
        Key("EAT IN", [&] { form().Command36_Click(); });
        return true;
      case kKeyAfterQuantity:
        KeyAfterQuantity();
        return true;
      case kCashPart:
        Tender("CASH", &Form1::Cash_Click, kCashPartTaken);
        return true;
      case kCardPart:
        Tender("CARD", &Form1::CreditCard_Click, kCardPartTaken);
        return true;
      case kEftPart:
        Tender("EFT", &Form1::EFT_Click, kEftPartTaken);
        return true;
      case kVoucherPart:
        if (shop_.voucher_references) Met(kVoucherByReference);
        Tender("VOUCHER", &Form1::Voucher_Click, kVoucherPartTaken);
        return true;
      case kTip:
        Key("TIP", [&] {
          form().info.SetText(Any({"2", "0.5"}));
          form().tip_Click();
        });
        return true;
      case kText:
        if (!s().sale_active) return false;
        Key("TEXT", [&] {
          form().Command24_Click();
          form().Text1.SetText(Any({"NO \"ONION\"", "WELL\tDONE", "ANNA\xE2\x80\xAE" "EVOL", "\xE2\x81\xA6", "RARE"}));
          form().keyboard_Click(38);  // ENTER
        });
        return true;
      case kParkAndRecall:
        if (!s().sale_active || s().qty_multiplier != 1.0f || s().void_mode || s().refund_mode) return false;
        Key("park and recall", [&] { (void)ParkAndRecall(); });
        return true;
      case kRestart:
        if (!breaks_ && !(s().tab_open && s().sale_active) && !s().pay_out_mode) {
          GiveUpArmedKeys(p());
          log_ += "no restart; ";
          return true;
        }
        Restart();
        return true;
      case kPayOut:
        PayOut();
        return true;
      case kAccount:
        Account();
        return true;
      case kClock:
        return Clock();
      default:
        return false;
    }
  }

  // A key that writes rows while the quantity waits for its item.
  void KeyAfterQuantity() {
    Quantity(Any({"2", "3"}));
    switch (Pick(4)) {
      case 0:
        Key("CORR", [&] { form().Correction_Click(); });
        break;
      case 1:
        if (ClickRow()) Percentage("10");
        break;
      case 2:
        Key("SUBTOTAL", [&] { form().Command10_Click(); });
        break;
      default:
        Key("CASH 1", [&] { form().TenderCash(Currency::FromInt(1)); });
    }
    Item(Code());
  }

  // A part payment of a few rands, or the rest, confirmed; `taken` is met
  // when money was taken and the sale stays open.
  void Tender(const std::string& name, void (Form1::*key)(), Kind taken) {
    const bool open = s().sale_active;
    Key(name, [&] {
      form().info.SetText(Any({"1", "3.5", "10", ""}));
      p().dialogs.confirming = true;
      (form().*key)();
      p().dialogs.confirming = false;
    });
    if (open && s().sale_active && form().grid.TextMatrix(s().grid_row - 1, 1) == "STILL DUE") Met(taken);
  }

  void Override(const std::string& price, const std::string& code) {
    form().info.SetText(price);
    GuardedKey("PRICE O/R " + price, &SaleScreenBox, &Form1::Command25_Click);
    Item(code);
  }

  // The program ends without a word in the middle of the sequence and
  // starts again: the sale screen shows what it showed.
  // An account's open sale is set aside, the account as its last save left
  // it.
  void Restart() {
    const Shown before = ShownOf(p(), w_.dir, shop_.disk_faults);
    const bool account = s().tab_open && s().sale_active;
    w_.Restart();
    log_ += "restart; ";
    if (!checked_) return;
    if (account) {
      EXPECT_TRUE(w_.set_aside) << log_;
      EXPECT_FALSE(s().sale_active) << log_;
    } else if (s().sale_active) {
      // What the keys had armed for no line yet is gone with the program.
      EXPECT_EQ(ShownOf(p(), w_.dir, shop_.disk_faults), before) << log_;
    }
    ExpectCounterIsTheDisk(p(), w_.dir, log_);
  }

  // PO: armed, then cancelled on its untouched word (`way` 0), left armed
  // for the keys that follow (1) or paid out (an amount, a reason with
  // quotes); any of them where `way` is -1.
  void PayOut(int way = -1) {
    Key("PO", [&] { form().PO_Click(); });
    if (!s().pay_out_mode) return;
    switch (way < 0 ? Pick(4) : way) {
      case 0:
        Met(kPayOutCancelled);
        return Key("PO cancelled", [&] { form().PO_Click(); });
      case 1:
        return;
      default:
        Key("PO amount", [&] {
          form().info.SetText(Any({"12.5", "0.005", "3.335"}));
          form().PO_Click();
        });
        if (!form().Frame1.Visible()) return;
        Met(kPayOutPaid);
        Key("PO reason", [&] {
          form().Text1.SetText(Any({"MILK \"2L\"", "ICE\tBAGS"}));
          form().keyboard_Click(38);  // ENTER
        });
    }
  }

  // OPEN TAB and an account key: a free tab asks its customer's name, an
  // account in use comes back with its lines; on an open account SAVE TAB.
  void Account(bool same_account = false) {
    if (s().tab_open && s().sale_active) {
      Met(kAccountSaved);
      return Key("SAVE TAB", [&] { form().Command27_Click(); });
    }
    Key("OPEN TAB", [&] { form().Command14_Click(); });
    if (!s().tab_open) return;
    if (account_ == 0 || (!same_account && Pick(3) == 0)) account_ = Any({4, 5});
    const int account = account_;
    Key("account " + std::to_string(account), [&] { form().Command1_Click(account); });
    if (s().sale_active) return Met(kAccountReopened);
    if (!form().Frame1.Visible()) return;
    Key("customer's name", [&] {
      form().Text1.SetText(Any({"ANNA \"B\"", "BOB"}));
      form().keyboard_Click(38);  // ENTER
    });
    if (s().sale_active) Met(kAccountOpened);
  }

  // The clock moves on into the happy hour or past its end.
  bool Clock() {
    const int hour = Any({15, 17, 18});
    const int minute = hour == 18 ? 1 : 30;
    const basic::Date then = basic::DateTime(2026, 3, 5, hour, minute, 0);
    if (then <= w_.clock.Now()) return false;
    if (shop_.happy_hour && hour == 15) Met(kHappyHourStarted);
    if (shop_.happy_hour && hour == 18 && s().sale_active) Met(kHappyHourEndedInSale);
    w_.clock.Set(then);
    log_ += "clock " + Time(hour, minute) + "; ";
    return true;
  }

  World& w_;
  std::mt19937 random_;
  Shop shop_;
  std::array<int, kKinds>& seen_;
  bool checked_;
  bool breaks_;
  std::string log_;
  int next_park_ = 1;
  int account_ = 0;  // the account key last pressed
  bool tenders_;
  unsigned start_;
};

}  // namespace counter_reading
