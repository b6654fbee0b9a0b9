// Sales rung up from generated key sequences. After every key, SALE.NEW
// read from disk as the start reads it gives the counter's figures, counts
// and CORR target, and the counter's own reading of the lines, and each grid
// row showing a line shows it as a reading of the file does; the sale
// parked, recalled and the program started again shows the same figures and
// rows. Refusals belong to the sequences too: every message is answered;
// so do writes of SALE.NEW reported failed after their lines reached it.
// Part payments, tips, text lines and parks and recalls in the middle of a
// sale are keys like any other.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/fresh_databases.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "platform/devices/ping.h"
#include "sale/grid_cells.h"
#include "sale/sale_so_far.h"
#include "sale/shown_amount.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/sale_file_faults.h"
#include "tests/tabs/sale_products.h"

namespace {

using basic::Currency;

// Answers every message box (No where it asks, Yes while a tender is
// confirmed), cancels every input box (gives the voucher's reference while a
// tender is confirmed).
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
      if (confirming) {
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

// What the generated sales may sell besides BURGER (levels apart), CHIPS
// (levels alike), SALAD (weighed), FISH (price 2 unset) and an open price.
struct Catalogue {
  bool words = false;        // products named as the sale's own lines are
  bool levels_alike = false;  // STEAK: price levels that round to the same cents
};

void Build(const common_test::TempDataDir& dir, Catalogue catalogue, bool plu_numbers) {
  CreateFreshDatabases(dir.data());
  basic::TestClock clock = close_test::SaleClock();
  Program program(dir.data(), clock);
  db::Database& veldo = program.till.veldo();
  veldo.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
  sale_test::AddProduct(veldo, 101, "BURGER", 45, 40, true, true, false);
  sale_test::AddProduct(veldo, 102, "CHIPS", 7.5, 7.5, false, true, false);
  sale_test::AddProduct(veldo, 103, "SALAD", 16, 16, true, true, true);
  if (catalogue.levels_alike) sale_test::AddProduct(veldo, 104, "STEAK", 12.345, 12.35, true, true, false);
  sale_test::AddProduct(veldo, 105, "FISH", 30, 0, true, true, false);
  if (catalogue.words) {
    const char* names[] = {"VAT", "ITEMS", "SUBTOTAL", "CARD", "CASH", "VOUCHER", "TIP"};
    for (int n = 0; n < 7; ++n) sale_test::AddProduct(veldo, 111 + n, names[n], 25, 20, n % 2 == 0, true, false);
  }
  veldo.Execute("UPDATE Products SET preset_item = 0, VAT = -1, price1 = 0 WHERE PRODUCTID = 1");
  dir.Write("CONFIG.INI", std::string("VOUCHER_TITLE=DEFAULT\r\n") +
                              (plu_numbers ? "PRINT_PLU_NUMBER_ON_RECEIPT=YES\r\n" : ""));
}

enum Kind {
  kTyped, kScanned, kOpenPrice, kQuantity, kWeighed, kVoid, kVoidSeveral, kRefund, kRefundAfterQuantity,
  kOverride, kOverrideAtLevel, kOverrideAtZero, kOverrideWeighed, kCorr, kRefusedItem, kLineDiscount,
  kSmallDiscount, kDisc1, kDisc2, kRandDiscount, kSubtotalDiscount, kPriceShift, kTakeAway, kKeyAfterQuantity,
  kCashPart, kCardPart, kEftPart, kVoucherPart, kTip, kText, kParkAndRecall, kKinds
};

// One generated sale, key by key, the invariant checked after every key.
class KeySequence {
 public:
  KeySequence(Program& program, const common_test::TempDataDir& dir, unsigned seed, Catalogue catalogue,
              std::array<int, kKinds>& seen, bool disk_faults)
      : p_(program), dir_(dir), form_(program.form), s_(program.till.state), random_(seed), catalogue_(catalogue),
        seen_(seen), disk_faults_(disk_faults), tenders_(seed % 2 == 0) {}

  void Ring(int steps) {
    for (int n = 0; n < steps && !::testing::Test::HasFatalFailure(); ++n) Step();
  }

  // The open sale parked and recalled, under the name its park gives it;
  // false when the park was refused (money taken) or the recall did not
  // bring it back.
  bool ParkAndRecall() {
    const std::string recalled = form_.Text5.Tag();
    form_.Frame5.SetVisible(true);
    form_.Text5.SetText("");
    form_.storage_Click();
    if (s_.sale_active) return false;
    const std::string name = recalled.empty() || recalled == "0" ? "1" + std::to_string(next_park_++) : recalled;
    form_.Frame5.SetVisible(true);
    form_.Text5.SetText(name);
    form_.storage_Click();
    return s_.sale_active;
  }

 private:
  int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
  template <class T, std::size_t N>
  T Any(const T (&values)[N]) {
    return values[static_cast<std::size_t>(Pick(static_cast<int>(N)))];
  }

  // A key press, then the invariant. With disk faults, one key in four
  // finds its append of SALE.NEW reported failed after the lines reached
  // the file, and cutting them off again failing none, once or twice.
  template <class Press>
  void Key(const std::string& name, Press press) {
    std::string fault;
    if (disk_faults_ && Pick(4) == 0) {
      const int cuts = Pick(3);
      sale_test::FailSaleFileWrites(1, cuts);
      fault = " (sync fails, " + std::to_string(cuts) + " cuts fail)";
    }
    press();
    sale_test::FailSaleFileWrites(0, 0);
    log_ += name + fault + "; ";
    ExpectCounterIsTheDisk(p_, dir_, log_);
  }
  void Item(const std::string& code) {
    Key("item " + code, [&] {
      form_.info.SetText(code);
      std::int16_t ref = -3;
      form_.RingUpItem(ref);
    });
  }
  void Quantity(const std::string& quantity) {
    Key("X " + quantity, [&] {
      form_.info.SetText(quantity);
      form_.Command4_Click();
    });
  }
  std::string Code() {
    if (catalogue_.words && Pick(3) == 0) return std::to_string(111 + Pick(7));
    if (catalogue_.levels_alike && Pick(5) == 0) return "104";
    return Any({"101", "102", "103", "105"});
  }
  // A row showing an amount, as a clerk would click it.
  bool ClickAmountRow() {
    std::vector<int> rows;
    for (int row = 1; row < s_.grid_row; ++row) {
      if (basic::Val(form_.grid.TextMatrix(row, 3)) > 0) rows.push_back(row);
    }
    if (rows.empty()) return false;
    form_.grid.SetRow(rows[static_cast<std::size_t>(Pick(static_cast<int>(rows.size())))]);
    form_.grid.SetCol(3);
    return true;
  }
  void Percentage(const std::string& percentage) {
    Key("% " + percentage, [&] {
      form_.Text5.SetText(percentage);
      form_.Command48_Click();
    });
  }
  void Rands(const std::string& rands) {
    Key("R " + rands, [&] {
      form_.grid.SetCol(3);
      form_.Text5.SetText(rands);
      form_.disc3_Click();
    });
  }

  static bool TakesMoney(Kind kind) { return kind >= kCashPart && kind <= kTip; }

  void Step() {
    Kind kind = static_cast<Kind>(Pick(kKinds));
    // Half the sequences take no money, so their sales can be parked.
    while (!tenders_ && TakesMoney(kind)) kind = static_cast<Kind>(Pick(kKinds));
    ++seen_[kind];
    switch (kind) {
      case kTyped:
        return Item(Code());
      case kScanned:
        return Key("scan", [&] {
          form_.info.SetText(";" + Code());
          std::int16_t ref = -1;
          form_.RingUpItem(ref);
        });
      case kOpenPrice:
        return Key("open price", [&] {
          form_.info.SetText(Any({"12.34", "7", "0.01", "0.0049", "0.005", "2.345", "0.025"}));
          std::int16_t key = 0;
          form_.RingUpItem(key);
        });
      case kQuantity:
        Quantity(Any({"2", "3", "-2"}));
        return Item(Code());
      case kWeighed:
        Quantity(Any({"1.25", "0.335", "2.5", "0.7"}));
        return Item("103");
      case kVoid:
        Key("VOID", [&] { form_.Command6_Click(); });
        return Item(Code());
      case kVoidSeveral:
        Quantity(Any({"2", "3"}));
        Key("VOID", [&] { form_.Command6_Click(); });
        return Item(Code());
      case kRefund:
        Key("REFUND", [&] { form_.Refund1_Click(); });
        return Item(Code());
      case kRefundAfterQuantity:
        Quantity(Any({"2", "1.5"}));
        Key("REFUND", [&] { form_.Refund1_Click(); });
        return Item(Code());
      case kOverride:
        return Override(Any({"39.99", "8", "12.35"}), Code());
      case kOverrideAtLevel:
        return Override(Any({"45", "40", "7.5"}), Any({"101", "102"}));
      case kOverrideAtZero:
        return Override("0", Code());
      case kOverrideWeighed:
        Quantity(Any({"3", "1.5"}));
        return Override(Any({"16", "14"}), "103");
      case kCorr:
        return Key("CORR", [&] { form_.Correction_Click(); });
      case kRefusedItem:
        return Item("999");
      case kLineDiscount:
        if (!ClickAmountRow()) return;
        return Percentage(Any({"0.1", "1", "5", "12.5", "33.3", "50", "99.9", "100"}));
      case kSmallDiscount:
        if (!ClickAmountRow()) return;
        return Percentage(Any({"0.1", "0.5", "1", "1.5", "2.4"}));
      case kDisc1:
        if (!ClickAmountRow()) return;
        return Key("%DISC1", [&] { form_.disc1_Click(); });
      case kDisc2:
        if (!ClickAmountRow()) return;
        return Key("%DISC2", [&] { form_.disc2_Click(); });
      case kRandDiscount:
        if (!ClickAmountRow()) return;
        return Rands(Any({"0.5", "1.5", "4", "10"}));
      case kSubtotalDiscount:
        Key("SUBTOTAL", [&] { form_.Command10_Click(); });
        if (Pick(2) == 0) return Percentage(Any({"1", "2.5", "10"}));
        return Rands(Any({"1", "3.33"}));
      case kPriceShift:
        if (!s_.sale_active) return;
        Key("PRICE SHIFT", [&] { form_.Command20_Click(); });
        return Item(Code());
      case kTakeAway:
        Key("TAKE AWAY", [&] { form_.Command37_Click(); });
        Item(Code());
        return Key("EAT IN", [&] { form_.Command36_Click(); });
      case kKeyAfterQuantity:
        // A key that writes rows while the quantity waits for its item.
        Quantity(Any({"2", "3"}));
        switch (Pick(4)) {
          case 0:
            Key("CORR", [&] { form_.Correction_Click(); });
            break;
          case 1:
            if (ClickAmountRow()) Percentage("10");
            break;
          case 2:
            Key("SUBTOTAL", [&] { form_.Command10_Click(); });
            break;
          default:
            Key("CASH 1", [&] { form_.TenderCash(Currency::FromInt(1)); });
        }
        return Item(Code());
      case kCashPart:
        return Key("CASH part", [&] { form_.TenderCash(basic::CCur(Any({1.0, 2.5, 10.0}))); });
      case kCardPart:
        return Tender("CARD", &Form1::CreditCard_Click);
      case kEftPart:
        return Tender("EFT", &Form1::EFT_Click);
      case kVoucherPart:
        return Tender("VOUCHER", &Form1::Voucher_Click);
      case kTip:
        return Key("TIP", [&] {
          form_.info.SetText(Any({"2", "0.5"}));
          form_.tip_Click();
        });
      case kText:
        if (!s_.sale_active) return;
        return Key("TEXT", [&] {
          form_.Command24_Click();
          form_.Text1.SetText(Any({"NO \"ONION\"", "WELL\tDONE", "ANNA\xE2\x80\xAE" "EVOL", "\xE2\x81\xA6", "RARE"}));
          form_.keyboard_Click(38);  // ENTER
        });
      case kParkAndRecall:
        if (!s_.sale_active || s_.qty_multiplier != 1.0f || s_.void_mode || s_.refund_mode) return;
        return Key("park and recall", [&] { (void)ParkAndRecall(); });
      case kKinds:
        return;
    }
  }

  // A part payment of a few rands, or the rest, confirmed.
  void Tender(const std::string& name, void (Form1::*key)()) {
    Key(name, [&] {
      form_.info.SetText(Any({"1", "3.5", ""}));
      p_.dialogs.confirming = true;
      (form_.*key)();
      p_.dialogs.confirming = false;
    });
  }

  void Override(const std::string& price, const std::string& code) {
    Key("PRICE O/R " + price, [&] {
      form_.info.SetText(price);
      form_.Command25_Click();
    });
    Item(code);
  }

  Program& p_;
  const common_test::TempDataDir& dir_;
  Form1& form_;
  SaleState& s_;
  std::mt19937 random_;
  Catalogue catalogue_;
  std::array<int, kKinds>& seen_;
  bool disk_faults_;
  std::string log_;
  int next_park_ = 1;
  bool tenders_;
};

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

std::string LastMessage(const Program& program) {
  const std::vector<std::string> messages = program.dialogs.Messages();
  return messages.empty() ? "(no message)" : messages.back();
}

void StartOnSaleScreen(Program& program) {
  program.form.Show();
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
  program.till.state.take_away_price2 = true;
}

// Rings the seeds' sales; each left open is parked, recalled and found
// again after a restart. Every key kind is pressed.
void RingSeeds(unsigned first, unsigned last, Catalogue catalogue, bool disk_faults = false) {
  std::array<int, kKinds> seen{};
  int round_trips = 0;
  for (unsigned seed = first; seed <= last && !::testing::Test::HasFatalFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    common_test::TempDataDir dir;
    Build(dir, catalogue, seed % 2 == 1);
    Shown rung;
    {
      basic::TestClock clock = close_test::SaleClock();
      Program program(dir.data(), clock);
      StartOnSaleScreen(program);
      KeySequence keys(program, dir, seed, catalogue, seen, disk_faults);
      keys.Ring(40);
      if (::testing::Test::HasFatalFailure()) return;
      if (!program.till.state.sale_active || !dir.Exists("SALE.NEW")) continue;
      // Keys armed for no line are given up first, as a clerk would.
      program.form.info.SetText("");
      program.form.Command3_Click();
      rung = ShownOf(program, dir, disk_faults);
      // A sale money was taken on stays at the counter.
      if (keys.ParkAndRecall()) {
        EXPECT_EQ(ShownOf(program, dir, disk_faults), rung) << "recalled";
        ExpectCounterIsTheDisk(program, dir, "the recall");
        ++round_trips;
      } else {
        ASSERT_TRUE(program.form.SaleSoFarNow().tendered) << "parked and recalled\n" << rung << LastMessage(program);
        ASSERT_TRUE(program.till.state.sale_active);
      }
    }
    basic::TestClock clock = close_test::SaleClock();
    Program restarted(dir.data(), clock);
    restarted.form.Show();
    ASSERT_TRUE(restarted.till.state.sale_active);
    EXPECT_EQ(ShownOf(restarted, dir, disk_faults), rung) << "after a restart";
    ExpectCounterIsTheDisk(restarted, dir, "a restart");
  }
  EXPECT_GE(round_trips, static_cast<int>(last - first + 1) / 3) << "many sequences leave a sale open to park";
  for (int kind = 0; kind < kKinds; ++kind) EXPECT_GT(seen[static_cast<std::size_t>(kind)], 0) << "key kind " << kind;
}

TEST(CounterReading, TheCounterDecidesFromWhatTheDiskReadingFinds_1) { RingSeeds(1, 6, {}); }
TEST(CounterReading, TheCounterDecidesFromWhatTheDiskReadingFinds_2) { RingSeeds(7, 12, {}); }
TEST(CounterReading, TheCounterDecidesFromWhatTheDiskReadingFinds_3) { RingSeeds(13, 18, {}); }
TEST(CounterReading, PriceLevelsThatRoundToTheSameCents) { RingSeeds(21, 26, {.levels_alike = true}); }
TEST(CounterReading, ProductsNamedAsTheSalesOwnLines) { RingSeeds(31, 36, {.words = true}); }
TEST(CounterReading, WritesReportedFailedAfterTheirLinesReachedTheDisk) {
  RingSeeds(41, 46, {.levels_alike = true}, true);
}

}  // namespace
