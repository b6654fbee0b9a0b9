// Sales rung up from generated key sequences. After every key, SALE.NEW
// read from disk as the start reads it gives the counter's figures, counts
// and CORR target, and the counter's own reading of the lines, and each grid
// row showing a line shows it as a reading of the file does. Each sale left
// open is then closed three ways, in three copies of the shop: at the
// counter, after a park and a recall, and after the program ended without a
// word and started again; the same sale closes the same (the postings per
// product and level, the media, clerk and account totals, the journal,
// SALE.OLD and the receipt copies). Refusals belong to the sequences too:
// every message is answered; so do writes of SALE.NEW reported failed after
// their lines reached it. Part payments, tips, pay outs, accounts, text
// lines, guarded keys, the clock passing through a happy hour, parks and
// recalls and restarts in the middle of a sale are keys like any other.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/sale_file_check.h"
#include "common/button_table.h"
#include "common/fresh_databases.h"
#include "common/password_hash.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "platform/devices/ping.h"
#include "sale/grid_cells.h"
#include "sale/sale_so_far.h"
#include "sale/shown_amount.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/closed_sale_books.h"
#include "tests/tabs/sale_file_faults.h"
#include "tests/tabs/sale_products.h"

namespace {

using basic::Currency;

constexpr const char* kSupervisorPassword = "4321";

// Answers every message box (No where it asks, Yes while a tender is
// confirmed), gives a supervisor's password where one is asked, cancels
// every other input box (gives the voucher's reference while a tender is
// confirmed).
class AnsweringHost : public forms::ScriptedDialogHost {
 public:
  int ShowMessageBox(const forms::MessageBoxRequest& request) override {
    if (Unused() == 0) {
      const bool yes_no = (request.buttons & 7) == forms::vbYesNo;
      QueueAnswer(yes_no ? (confirming ? forms::vbYes : forms::vbNo) : forms::vbOK);
    }
    return ScriptedDialogHost::ShowMessageBox(request);
  }
  std::optional<std::string> ShowInputBox(const forms::InputBoxRequest& request) override {
    if (Unused() == 0) {
      if (request.masked) {
        QueueInput(kSupervisorPassword);
      } else if (confirming) {
        QueueInput("4711");
      } else {
        QueueInputCancel();
      }
    }
    return ScriptedDialogHost::ShowInputBox(request);
  }
  bool confirming = false;
};

struct Program {
  Program(const files::DataDirectory& data, basic::TestClock& clock)
      : app(clock, dialogs, "orvex"), till(data, clock, TillServices{printers, spooler}), form(app, till) {
    till.OpenDatabases(TillDatabaseOptions());
    till.pinger = &pinger;
  }
  AnsweringHost dialogs;
  forms::Application app;
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  Till till;
  Form1 form;
  devices::FakePinger pinger{{"localhost"}};
};

// What the sale screen shows of the open sale.
struct Figures {
  Currency balance_due;
  Currency sale_vat;
  int items = 0;
  int voids = 0;
  Currency void_amount;
  int refunds = 0;
  Currency refund_amount;
  bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << "due " << basic::CStr(f.balance_due) << " vat " << basic::CStr(f.sale_vat) << " items " << f.items
             << " voids " << f.voids << "/" << basic::CStr(f.void_amount) << " refunds " << f.refunds << "/"
             << basic::CStr(f.refund_amount);
}

Figures CounterFigures(const SaleState& s) {
  return {s.balance_due, s.sale_vat, s.sale_item_count, s.sale_void_count, s.sale_void_amount, s.sale_refund_count,
          s.sale_refund_amount};
}

Figures ReadFigures(const SaleFigures& f) {
  return {f.balance_due, f.sale_vat, f.sale_item_count, f.void_count, f.void_amount, f.refund_count, f.refund_amount};
}

// One grid row as the clerk reads it: the same row whether the keys wrote it
// or a reading of the lines did (a marker's spaced capitals, the blanks of
// a discount's text and the pattern of an amount, an empty one for 0, are
// the screen's).
std::string RowText(const std::array<std::string, 4>& cells) {
  std::string description = cells[1];
  if (description == "V O I D") description = "VOID";
  if (description == "R E F U N D") description = "REFUND";
  std::string squeezed;
  for (char c : description) {
    if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
  }
  const std::optional<Currency> amount = cells[3].empty() ? Currency() : ShownAmount(cells[3]);
  const std::string& quantity = cells[2];
  return cells[0] + " | " + squeezed + " | " + quantity + " | " + (amount ? basic::CStr(*amount) : "?");
}

std::string RowText(const forms::FlexGrid& grid, int row) {
  return RowText({grid.TextMatrix(row, 0), grid.TextMatrix(row, 1), grid.TextMatrix(row, 2), grid.TextMatrix(row, 3)});
}

// The rows showing the sale's lines, by the row of the reading each shows
// (an empty row, as SUB TOTAL leaves above its line, shows none).
std::map<int, std::string> RowsShowingLines(Program& program) {
  const forms::FlexGrid& grid = program.form.grid;
  std::map<int, std::string> rows;
  for (int row = 1; row < program.till.state.grid_row; ++row) {
    const std::optional<int> line_row = program.form.LineRowShownAt(row);
    const bool empty = grid.TextMatrix(row, 0).empty() && grid.TextMatrix(row, 1).empty() &&
                       grid.TextMatrix(row, 2).empty() && grid.TextMatrix(row, 3).empty();
    if (!line_row || empty) continue;
    EXPECT_EQ(rows.count(*line_row), 0u) << "two rows show line row " << *line_row;
    rows[*line_row] = RowText(program.form.grid, row);
  }
  return rows;
}

// The rows a reading of the lines shows them on, as the start shows them.
std::map<int, std::string> RowsOfTheLines(const std::vector<SaleRecord>& lines) {
  std::map<int, std::string> rows;
  int next_row = 1;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::optional<int> row = TakeGridRow(lines[n], LineCodeOf(lines[n]), next_row);
    if (row) rows[*row] = RowText(GridCellsOf(lines[n], IsReversedLine(lines, n)));
  }
  return rows;
}

std::vector<std::string> GridRows(Program& program) {
  std::vector<std::string> rows;
  for (const auto& [line_row, text] : RowsShowingLines(program)) rows.push_back(text);
  return rows;
}

std::string SaleNew(const common_test::TempDataDir& dir) { return dir.Exists("SALE.NEW") ? dir.Read("SALE.NEW") : ""; }

// SALE.NEW read from disk as the start reads it.
SaleSoFar DiskReading(Program& program) {
  const std::optional<SaleFileContents> lines = ReadSaleFile(SaleNewPath(program.till.data));
  return ReadSaleSoFar(lines ? lines->records : std::vector<SaleRecord>{}, program.form.SaleLineRulesOfTill());
}

bool SameRows(const std::vector<AmountRow>& a, const std::vector<AmountRow>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const AmountRow& x, const AmountRow& y) {
    return x.row == y.row && x.amount == y.amount && x.discounted == y.discounted;
  });
}

// The invariant: the counter's figures and its reading of the lines are the
// disk's reading.
void ExpectCounterIsTheDisk(Program& program, const common_test::TempDataDir& dir, const std::string& key) {
  const SaleSoFar disk = DiskReading(program);
  const SaleSoFar& counter = program.form.SaleSoFarNow();
  const std::string where = "after " + key + "\n" + SaleNew(dir);
  ASSERT_EQ(CounterFigures(program.till.state), ReadFigures(disk)) << where;
  ASSERT_EQ(ReadFigures(counter), ReadFigures(disk)) << where;
  ASSERT_EQ(counter.correction, disk.correction) << where;
  ASSERT_EQ(counter.last_item.code, disk.last_item.code) << where;
  ASSERT_EQ(counter.last_item.amount, disk.last_item.amount) << where;
  ASSERT_EQ(counter.last_item.text_lines_below, disk.last_item.text_lines_below) << where;
  ASSERT_EQ(counter.held, disk.held) << where;
  ASSERT_EQ(counter.tendered, disk.tendered) << where;
  ASSERT_TRUE(SameRows(counter.amount_rows, disk.amount_rows)) << where;
  ASSERT_EQ(counter.next_row, disk.next_row) << where;
  ASSERT_EQ(counter.last_item_taken_back, disk.last_item_taken_back) << where;
  const std::optional<SaleFileContents> lines = ReadSaleFile(SaleNewPath(program.till.data));
  ASSERT_EQ(RowsShowingLines(program), RowsOfTheLines(lines ? lines->records : std::vector<SaleRecord>{})) << where;
}

struct Shown {
  Figures figures;
  std::vector<std::string> rows;
  std::string sale_new;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  out << shown.figures << "\n";
  for (const std::string& row : shown.rows) out << row << "\n";
  return out << shown.sale_new;
}

// With disk faults only the figures: a refused key may leave its armed rows
// on the screen, which no line holds.
Shown ShownOf(Program& program, const common_test::TempDataDir& dir, bool figures_only = false) {
  if (figures_only) return {CounterFigures(program.till.state), {}, {}};
  return {CounterFigures(program.till.state), GridRows(program), SaleNew(dir)};
}

// The shop the generated sales are rung in: besides BURGER (levels apart),
// CHIPS (levels alike), SALAD (weighed), FISH (price 2 unset) and an open
// price, take-away at price 2 and accounts on.
struct Shop {
  bool words = false;         // products named as the sale's own lines are
  bool levels_alike = false;  // STEAK: price levels that round to the same cents
  bool guarded = false;       // PRICE O/R, PRICE SHIFT and %DISC1 ask a supervisor's password
  bool happy_hour = false;    // price 2 from 15:00 to 18:00 every day
  bool disk_faults = false;   // writes of SALE.NEW reported failed after their lines reached it
};

constexpr int kPriceShiftRecord = 7;
constexpr int kPriceOverrideRecord = 20;
constexpr int kDiscount1Record = 50;
constexpr int kStorageRecord = 55;

// BUTTONS.INF as a new till has it, the parking key on, and the guarded
// keys locked.
std::string GuardedButtons() {
  std::string text;
  for (int number = 1; number <= kButtonRecordCount; ++number) {
    ButtonRecord record = DefaultButtonRecord(number);
    if (number == kStorageRecord) record.enabled = 1;
    if (number == kPriceShiftRecord || number == kPriceOverrideRecord || number == kDiscount1Record) {
      record.password_flag = 1;
    }
    text += ButtonRecordLine(record) + "\r\n";
  }
  return text;
}

void Build(const common_test::TempDataDir& dir, Shop shop, bool plu_numbers) {
  CreateFreshDatabases(dir.data());
  basic::TestClock clock = close_test::SaleClock();
  Program program(dir.data(), clock);
  db::Database& veldo = program.till.veldo();
  veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
  sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
  sale_test::AddProduct(veldo, 102, "CHIPS", 7.5, 7.5, false, true, false);
  sale_test::AddProduct(veldo, 103, "SALAD", 16, 16, true, true, true);
  if (shop.levels_alike) sale_test::AddProduct(veldo, 104, "STEAK", 12.345, 12.35, true, true, false);
  sale_test::AddProduct(veldo, 105, "FISH", 30, 0, true, true, false);
  if (shop.words) {
    const char* names[] = {"VAT", "ITEMS", "SUBTOTAL", "CARD", "CASH", "VOUCHER", "TIP"};
    for (int n = 0; n < 7; ++n) sale_test::AddProduct(veldo, 111 + n, names[n], 25, 20, n % 2 == 0, true, false);
  }
  veldo.Execute("UPDATE Products SET preset_item = 0, VAT = -1, price1 = 0 WHERE PRODUCTID = 1");
  db::Database& media = program.till.media();
  ASSERT_EQ(media.Execute("UPDATE Flags SET take_away_p2 = -1, TABS = -1"), 1);
  if (shop.happy_hour) {
    ASSERT_EQ(media.Execute("UPDATE HAPPY_HOUR SET start = '1500', End = '1800', active = -1"), 7);
  }
  if (shop.guarded) {
    media.Execute("UPDATE clerk SET pass_auth = ? WHERE clerknum = 2", {basic::Variant(HashPassword(std::string(kSupervisorPassword)))});
    dir.Write("BUTTONS.INF", GuardedButtons());
  }
  dir.Write("CONFIG.INI", std::string("VOUCHER_TITLE=DEFAULT\r\n") +
                              (plu_numbers ? "PRINT_PLU_NUMBER_ON_RECEIPT=YES\r\n" : ""));
}

// Clerk 1 on, as after CLERK ID (a sale the start rebuilt logs its clerk
// off when it ends).
void LogOn(Program& program) {
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
}

void StartOnSaleScreen(Program& program) {
  program.form.Show();
  LogOn(program);
}

// One copy of the shop, its clock, and the program running on it.
struct World {
  World() = default;
  // A copy of `from` as it is on disk now, and its clock's time.
  World(const common_test::TempDataDir& from, const basic::TestClock& time) {
    std::filesystem::copy(from.data().root(), dir.data().root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    clock.Set(time.Now());
  }
  // As the agreement's acceptance starts the sale screen: a SALE.NEW that
  // cannot be rebuilt (an account's open sale) is set aside first.
  void Start() {
    program = std::make_unique<Program>(dir.data(), clock);
    const SaleFileCheck check = SetAsideUnusableSaleFile(program->till);
    set_aside = check.outcome == SaleFileOutcome::kSetAsideAccount;
    StartOnSaleScreen(*program);
  }
  // The program dropped without closing anything, and started again.
  void Restart() {
    program.reset();
    Start();
  }
  common_test::TempDataDir dir;
  basic::TestClock clock = close_test::SaleClock();
  std::unique_ptr<Program> program;
  bool set_aside = false;  // the last start set an account's sale aside
};

enum Kind {
  kTyped, kScanned, kOpenPrice, kQuantity, kWeighed, kVoid, kVoidSeveral, kRefund, kRefundAfterQuantity,
  kOverride, kOverrideAtLevel, kOverrideAtZero, kOverrideWeighed, kCorr, kRefusedItem, kLineDiscount,
  kSmallDiscount, kDisc1, kDisc2, kRandDiscount, kSubtotalDiscount, kPriceShift, kTakeAway, kKeyAfterQuantity,
  kCashPart, kCardPart, kEftPart, kVoucherPart, kTip, kText, kParkAndRecall, kRestart, kPayOut, kAccount, kClock,
  kPicked,
  // Not picked: what the picked keys met.
  kPasswordRight = kPicked, kPasswordWrong, kPayOutPaid, kPayOutCancelled, kAccountOpened, kAccountReopened,
  kAccountSaved, kHappyHourStarted, kHappyHourEndedInSale, kKinds
};

std::string Time(int hour, int minute) { return std::to_string(hour * 100 + minute); }

// One generated sale, key by key, the invariant checked after every key
// while `checked`.
class KeySequence {
 public:
  KeySequence(World& world, unsigned seed, Shop shop, std::array<int, kKinds>& seen, bool checked)
      : w_(world), random_(seed), shop_(shop), seen_(seen), checked_(checked), tenders_(seed % 2 == 0),
        start_(seed % 4) {}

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
  // A row showing an amount, as a clerk would click it.
  bool ClickAmountRow() {
    std::vector<int> rows;
    for (int row = 1; row < s().grid_row; ++row) {
      if (basic::Val(form().grid.TextMatrix(row, 3)) > 0) rows.push_back(row);
    }
    if (rows.empty()) return false;
    form().grid.SetRow(rows[static_cast<std::size_t>(Pick(static_cast<int>(rows.size())))]);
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
        if (!ClickAmountRow()) return false;
        Percentage(Any({"0.1", "1", "5", "12.5", "33.3", "50", "99.9", "100"}));
        return true;
      case kSmallDiscount:
        if (!ClickAmountRow()) return false;
        Percentage(Any({"0.1", "0.5", "1", "1.5", "2.4"}));
        return true;
      case kDisc1:
        if (!ClickAmountRow()) return false;
        form().Frame5.SetVisible(true);
        GuardedKey("%DISC1", &FrameBox, &Form1::disc1_Click);
        return true;
      case kDisc2:
        if (!ClickAmountRow()) return false;
        Key("%DISC2", [&] { form().disc2_Click(); });
        return true;
      case kRandDiscount:
        if (!ClickAmountRow()) return false;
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
        Key("CASH part", [&] { form().TenderCash(basic::CCur(Any({1.0, 2.5, 10.0}))); });
        return true;
      case kCardPart:
        Tender("CARD", &Form1::CreditCard_Click);
        return true;
      case kEftPart:
        Tender("EFT", &Form1::EFT_Click);
        return true;
      case kVoucherPart:
        Tender("VOUCHER", &Form1::Voucher_Click);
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
        if (ClickAmountRow()) Percentage("10");
        break;
      case 2:
        Key("SUBTOTAL", [&] { form().Command10_Click(); });
        break;
      default:
        Key("CASH 1", [&] { form().TenderCash(Currency::FromInt(1)); });
    }
    Item(Code());
  }

  // A part payment of a few rands, or the rest, confirmed.
  void Tender(const std::string& name, void (Form1::*key)()) {
    Key(name, [&] {
      form().info.SetText(Any({"1", "3.5", ""}));
      p().dialogs.confirming = true;
      (form().*key)();
      p().dialogs.confirming = false;
    });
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
  std::string log_;
  int next_park_ = 1;
  int account_ = 0;  // the account key last pressed
  bool tenders_;
  unsigned start_;
};

std::string LastMessage(const Program& program) {
  const std::vector<std::string> messages = program.dialogs.Messages();
  return messages.empty() ? "(no message)" : messages.back();
}

// Keys armed for no line are given up first, as a clerk would: a waiting
// password, then a quantity or an armed mode.
void GiveUpArmedKeys(Program& program) {
  for (int press = 0; press < 2; ++press) {
    program.form.info.SetText("");
    program.form.Command3_Click();
  }
}

// The open transaction closed as a clerk closes it: a pay out paid, an
// account saved, a sale paid in cash to the cent.
void CloseTheSale(Program& program) {
  Form1& form = program.form;
  SaleState& s = program.till.state;
  if (s.pay_out_mode) {
    if (!form.Frame1.Visible()) {
      form.info.SetText("5");
      form.PO_Click();
    }
    form.Text1.SetText("CLOSED");
    form.keyboard_Click(38);  // ENTER
  } else if (s.tab_open) {
    form.Command27_Click();
  } else {
    form.info.SetText("");
    form.Cash_Click();
  }
  ASSERT_FALSE(s.sale_active) << "closed\n" << LastMessage(program);
}

// What the close booked and wrote. The parking till's own parked copies,
// its storage records and its activity log tell of the park, not of the
// sale; the storage number is the park's.
// `any_level`: each product's sales at both levels together.
std::string Books(Program& program, const common_test::TempDataDir& dir, bool any_level = false) {
  std::set<std::string> left_out = {"media.storage_num"};
  if (any_level) left_out.insert(sale_test::kLevelFields.begin(), sale_test::kLevelFields.end());
  std::string books = sale_test::DatabaseText(program.till.veldo(), left_out) +
                      sale_test::DatabaseText(program.till.media(), left_out) +
                      sale_test::FilesText(dir.data().root(), {"STORAGE", "log/", "SALE.LVL", "DBCLOSED.DAT"});
  if (any_level) books = sale_test::ProductSalesAtAnyLevel(program.till.veldo()) + books;
  return books;
}

// Rings the seeds' sales three ways and compares their closes: closed at
// the counter, parked, recalled and closed, and closed after the program
// ended without a word. Every key kind is pressed.
void RingSeeds(unsigned first, unsigned last, Shop shop) {
  std::array<int, kKinds> seen{};
  int round_trips = 0;
  for (unsigned seed = first; seed <= last && !::testing::Test::HasFatalFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    common_test::TempDataDir shop_dir;
    Build(shop_dir, shop, seed % 2 == 1);
    if (::testing::Test::HasFatalFailure()) return;
    const basic::TestClock opening = close_test::SaleClock();

    // Parked, recalled and closed; the invariant after every key.
    World parked(shop_dir, opening);
    parked.Start();
    KeySequence keys(parked, seed, shop, seen, true);
    keys.Ring(40);
    if (::testing::Test::HasFatalFailure()) return;
    Program& program = *parked.program;
    if (!program.till.state.sale_active || !parked.dir.Exists("SALE.NEW")) continue;
    GiveUpArmedKeys(program);
    const Shown rung = ShownOf(program, parked.dir, shop.disk_faults);
    // The program killed here: its files as they are.
    World killed(parked.dir, parked.clock);
    // A sale money was taken on, or an account's, stays at the counter.
    const bool round_trip = keys.ParkAndRecall();
    if (round_trip) {
      EXPECT_EQ(ShownOf(program, parked.dir, shop.disk_faults), rung) << "recalled";
      ExpectCounterIsTheDisk(program, parked.dir, "the recall");
      ++round_trips;
    } else {
      ASSERT_TRUE(program.form.SaleSoFarNow().tendered || program.till.state.tab_open ||
                  program.till.state.pay_out_mode)
          << "parked and recalled\n" << rung << LastMessage(program);
      ASSERT_TRUE(program.till.state.sale_active);
    }
    const bool account = program.till.state.tab_open;
    CloseTheSale(program);

    killed.Start();
    if (account) {
      // Set aside: nothing to close.
      ASSERT_TRUE(killed.set_aside);
      ASSERT_FALSE(killed.program->till.state.sale_active);
    } else {
      ASSERT_TRUE(killed.program->till.state.sale_active);
      EXPECT_EQ(ShownOf(*killed.program, killed.dir, shop.disk_faults), rung) << "after a restart";
      ExpectCounterIsTheDisk(*killed.program, killed.dir, "a restart");
      CloseTheSale(*killed.program);
    }

    // The same keys, closed at the counter.
    World counter(shop_dir, opening);
    counter.Start();
    KeySequence(counter, seed, shop, seen, false).Ring(40);
    GiveUpArmedKeys(*counter.program);
    ASSERT_EQ(ShownOf(*counter.program, counter.dir, shop.disk_faults), rung) << "the same keys again";
    CloseTheSale(*counter.program);

    const std::string closed = Books(*counter.program, counter.dir);
    // The close posts the whole sale at the level in effect; a recall takes
    // the level the lines tell, which they cannot always tell (a TAKE AWAY
    // ended by EAT IN, a product alike on both levels).
    if (round_trip) {
      EXPECT_EQ(Books(program, parked.dir, true), Books(*counter.program, counter.dir, true))
          << "parked and recalled after " << keys.Log();
    }
    if (!account) {
      EXPECT_EQ(Books(*killed.program, killed.dir), closed) << "after a restart after " << keys.Log();
    }
  }
  EXPECT_GE(round_trips, 1) << "sequences leave a sale open to park";
}

// The generator presses every kind of key, and meets what they lead to: a
// password typed right and wrong, a pay out paid and one cancelled, an
// account opened, saved and reopened, a happy hour started and ended
// inside a sale.
TEST(CounterReading, EveryKeyKindIsPressed) {
  const Shop shop{.levels_alike = true, .guarded = true, .happy_hour = true};
  std::array<int, kKinds> seen{};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    common_test::TempDataDir shop_dir;
    Build(shop_dir, shop, false);
    World world(shop_dir, close_test::SaleClock());
    world.Start();
    KeySequence(world, seed, shop, seen, false).Ring(40);
  }
  for (int kind = 0; kind < kKinds; ++kind) EXPECT_GT(seen[static_cast<std::size_t>(kind)], 0) << "key kind " << kind;
}

TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_1) { RingSeeds(1, 3, {}); }
TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_2) { RingSeeds(4, 6, {}); }
TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_3) { RingSeeds(7, 9, {}); }
TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_4) { RingSeeds(10, 12, {}); }
TEST(CounterReading, TheSameSaleClosesTheSameThreeWays_5) { RingSeeds(13, 15, {}); }
TEST(CounterReading, PriceLevelsThatRoundToTheSameCents_1) { RingSeeds(21, 23, {.levels_alike = true}); }
TEST(CounterReading, PriceLevelsThatRoundToTheSameCents_2) { RingSeeds(24, 26, {.levels_alike = true}); }
TEST(CounterReading, PriceLevelsThatRoundToTheSameCents_3) { RingSeeds(27, 29, {.levels_alike = true}); }
TEST(CounterReading, ProductsNamedAsTheSalesOwnLines_1) { RingSeeds(31, 33, {.words = true}); }
TEST(CounterReading, ProductsNamedAsTheSalesOwnLines_2) { RingSeeds(34, 36, {.words = true}); }
TEST(CounterReading, WritesReportedFailedAfterTheirLinesReachedTheDisk_1) {
  RingSeeds(41, 43, {.levels_alike = true, .disk_faults = true});
}
TEST(CounterReading, WritesReportedFailedAfterTheirLinesReachedTheDisk_2) {
  RingSeeds(44, 46, {.levels_alike = true, .disk_faults = true});
}
TEST(CounterReading, WritesReportedFailedAfterTheirLinesReachedTheDisk_3) {
  RingSeeds(47, 49, {.levels_alike = true, .disk_faults = true});
}
TEST(CounterReading, GuardedKeysAskTheirPassword_1) { RingSeeds(51, 53, {.guarded = true}); }
TEST(CounterReading, GuardedKeysAskTheirPassword_2) { RingSeeds(54, 56, {.guarded = true}); }
TEST(CounterReading, AHappyHourHoldsTheSaleAtItsLevel_1) { RingSeeds(61, 63, {.happy_hour = true}); }
TEST(CounterReading, AHappyHourHoldsTheSaleAtItsLevel_2) { RingSeeds(64, 66, {.happy_hour = true}); }
TEST(CounterReading, AHappyHourHoldsTheSaleAtItsLevel_3) { RingSeeds(67, 69, {.guarded = true, .happy_hour = true}); }

}  // namespace
