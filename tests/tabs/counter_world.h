// The world of the generated counter tests: a shop's copy on disk, the
// program run on it with every message answered, what the sale screen
// shows and how a reading of SALE.NEW shows it, and how a clerk closes the
// transaction left open.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/account_sale_notice.h"
#include "app/sale_file_check.h"
#include "common/button_table.h"
#include "common/password_hash.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "platform/devices/ping.h"
#include "sale/grid_cells.h"
#include "sale/sale_so_far.h"
#include "sale/shown_amount.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/closed_sale_books.h"
#include "tests/tabs/sale_file_faults.h"
#include "tests/tabs/sale_products.h"

namespace counter_reading {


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
        QueueInput("$%0305350");  // R3.50 where references are read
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

inline std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << "due " << basic::CStr(f.balance_due) << " vat " << basic::CStr(f.sale_vat) << " items " << f.items
             << " voids " << f.voids << "/" << basic::CStr(f.void_amount) << " refunds " << f.refunds << "/"
             << basic::CStr(f.refund_amount);
}

inline Figures CounterFigures(const SaleState& s) {
  return {s.balance_due, s.sale_vat, s.sale_item_count, s.sale_void_count, s.sale_void_amount, s.sale_refund_count,
          s.sale_refund_amount};
}

inline Figures ReadFigures(const SaleFigures& f) {
  return {f.balance_due, f.sale_vat, f.sale_item_count, f.void_count, f.void_amount, f.refund_count, f.refund_amount};
}

// One grid row as the clerk reads it: the same row whether the keys wrote it
// or a reading of the lines did (a marker's spaced capitals, the blanks of
// a discount's text and the pattern of an amount, an empty one for 0, are
// the screen's).
inline std::string RowText(const std::array<std::string, 4>& cells) {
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

inline std::string RowText(const forms::FlexGrid& grid, int row) {
  return RowText({grid.TextMatrix(row, 0), grid.TextMatrix(row, 1), grid.TextMatrix(row, 2), grid.TextMatrix(row, 3)});
}

// How RowText reads a row with nothing in it.
inline const std::string kEmptyRow = " |  |  | 0";

// The rows showing the sale's lines, by the row of the reading each is at,
// empty ones too (the reading's rows between lines, and any line a row
// fails to show).
inline std::map<int, std::string> RowsShowingLines(Program& program) {
  std::map<int, std::string> rows;
  for (int row = 1; row < program.till.state.grid_row; ++row) {
    const std::optional<int> line_row = program.form.LineRowShownAt(row);
    if (!line_row) continue;
    EXPECT_EQ(rows.count(*line_row), 0u) << "two rows show line row " << *line_row;
    rows[*line_row] = RowText(program.form.grid, row);
  }
  return rows;
}

// The rows a reading of the lines shows them on, as the start shows them.
inline std::map<int, std::string> RowsOfTheLines(const std::vector<SaleRecord>& lines) {
  std::map<int, std::string> rows;
  int next_row = 1;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::optional<int> row = TakeGridRow(lines[n], LineCodeOf(lines[n]), next_row);
    if (row) rows[*row] = RowText(GridCellsOf(lines[n], IsReversedLine(lines, n)));
  }
  return rows;
}

// The rows showing something, in the order of the lines they show.
inline std::vector<std::string> GridRows(Program& program) {
  std::vector<std::string> rows;
  for (const auto& [line_row, text] : RowsShowingLines(program)) {
    if (text != kEmptyRow) rows.push_back(text);
  }
  return rows;
}

inline std::string SaleNew(const common_test::TempDataDir& dir) { return dir.Exists("SALE.NEW") ? dir.Read("SALE.NEW") : ""; }

// SALE.NEW read from disk as the start reads it.
inline SaleSoFar DiskReading(Program& program) {
  const std::optional<SaleFileContents> lines = ReadSaleFile(SaleNewPath(program.till.data));
  return ReadSaleSoFar(lines ? lines->records : std::vector<SaleRecord>{}, program.form.SaleLineRulesOfTill());
}

inline bool SameRows(const std::vector<AmountRow>& a, const std::vector<AmountRow>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const AmountRow& x, const AmountRow& y) {
    return x.row == y.row && x.amount == y.amount && x.discounted == y.discounted;
  });
}

// The invariant: the counter's figures and its reading of the lines are the
// disk's reading.
inline void ExpectCounterIsTheDisk(Program& program, const common_test::TempDataDir& dir, const std::string& key) {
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
  const std::map<int, std::string> reading = RowsOfTheLines(lines ? lines->records : std::vector<SaleRecord>{});
  // A row between lines (as SUB TOTAL leaves above its line) is empty on
  // both; one where a line stands shows it.
  std::map<int, std::string> shown = RowsShowingLines(program);
  std::erase_if(shown, [&reading](const auto& row) { return row.second == kEmptyRow && reading.count(row.first) == 0; });
  ASSERT_EQ(shown, reading) << where;
}

struct Shown {
  Figures figures;
  std::vector<std::string> rows;
  std::string sale_new;
  bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  out << shown.figures << "\n";
  for (const std::string& row : shown.rows) out << row << "\n";
  return out << shown.sale_new;
}

// With disk faults only the figures: a refused key may leave its armed rows
// on the screen, which no line holds.
inline Shown ShownOf(Program& program, const common_test::TempDataDir& dir, bool figures_only = false) {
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
  bool voucher_references = false;  // a voucher's reference gives its value (else the amount is typed)
};

constexpr int kPriceShiftRecord = 7;
constexpr int kPriceOverrideRecord = 20;
constexpr int kDiscount1Record = 50;
constexpr int kStorageRecord = 55;

// BUTTONS.INF as a new till has it, the parking key on, and the guarded
// keys locked.
inline std::string GuardedButtons() {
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

inline void Build(const common_test::TempDataDir& dir, Shop shop, bool plu_numbers) {
  common_test::CopyOfFreshDatabases(dir.data());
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
  dir.Write("CONFIG.INI", std::string(shop.voucher_references ? "" : "VOUCHER_TITLE=DEFAULT\r\n") +
                              (plu_numbers ? "PRINT_PLU_NUMBER_ON_RECEIPT=YES\r\n" : ""));
}

// Clerk 1 on, as after CLERK ID (a sale the start rebuilt logs its clerk
// off when it ends).
inline void LogOn(Program& program) {
  program.till.state.clerk_logged_on = true;
  program.till.state.clerk_number = 1;
}

inline void StartOnSaleScreen(Program& program) {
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
    TellAccountSalesSetAside(program->form, program->till);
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

inline std::string LastMessage(const Program& program) {
  const std::vector<std::string> messages = program.dialogs.Messages();
  return messages.empty() ? "(no message)" : messages.back();
}

// Keys armed for no line are given up first, as a clerk would: a waiting
// password, then a quantity or an armed mode.
inline void GiveUpArmedKeys(Program& program) {
  for (int press = 0; press < 2; ++press) {
    program.form.info.SetText("");
    program.form.Command3_Click();
  }
}

// The open transaction closed as a clerk closes it: a pay out paid, an
// account saved, a sale paid in cash to the cent.
inline void CloseTheSale(Program& program) {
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

// Whatever the keys left open closed as CloseTheSale closes it.
inline void CloseWhatIsOpen(Program& program) {
  if (program.till.state.sale_active || program.till.state.pay_out_mode) CloseTheSale(program);
}

// What the close booked and wrote. The parking till's own parked copies,
// its storage records and its activity log tell of the park, not of the
// sale; the storage number is the park's.
// `any_level`: each product's sales at both levels together.
inline std::string Books(Program& program, const common_test::TempDataDir& dir, bool any_level = false) {
  std::set<std::string> left_out = {"media.storage_num"};
  if (any_level) left_out.insert(sale_test::kLevelFields.begin(), sale_test::kLevelFields.end());
  std::string books = sale_test::DatabasesText(program.till.media(), left_out) +
                      sale_test::FilesText(dir.data().root(), {"STORAGE", "log/", "SALE.LVL", "DBCLOSED.DAT"});
  if (any_level) books = sale_test::ProductSalesAtAnyLevel(program.till.veldo()) + books;
  return books;
}

}  // namespace counter_reading
