// The report menu: a modal window of twenty large keys over the sale screen,
// from which the logged-on clerk prints the reports his rights allow. Its
// load prepares what the reports share (their words, whether the site works
// with tables, the clerk's Z right) and enables the keys.
//
// The keys' handlers live one file per report in reports/. A key whose
// report is not built stays disabled whatever the rights say: wire its
// Click in the constructor and the rights decide.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/till.h"
#include "backoffice/cash_declare.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "reports/day_close.h"
#include "reports/financial_body.h"
#include "reports/period_clear.h"
#include "reports/plu_day_roll.h"
#include "reports/plu_report.h"
#include "reports/report_words.h"

class ReportPage;

class Reports : public forms::Form {
 public:
  static constexpr int kDesignWidth = 9315;
  static constexpr int kDesignHeight = 7485;

  Reports(forms::Application& app, Till& till);

  Till& till() const { return *till_; }
  const ReportWords& words() const { return words_; }

  // -1 in the old code: the site works with tables (BUTTONS.INF record 18
  // reads "OPEN TABLE"); the financial reports leave out their tab lines.
  bool use_table = false;
  // 255 when the logged-on clerk holds the Z report right, else 0.
  std::uint8_t z_access = 0;

  // Divides the two halves; drawn first, so the keys lie over it.
  forms::Label Line1{*this, "Line1"};
  // The keys, row by row as they stand on the form.
  forms::CommandButton XPLU{*this, "XPLU"};               // X PLU
  forms::CommandButton ZPLU{*this, "ZPLU"};               // Z PLU
  forms::CommandButton Command2{*this, "Command2"};       // PAID OUT REPORT
  forms::CommandButton find_rcpt{*this, "find_rcpt"};
  forms::CommandButton XFIN{*this, "XFIN"};               // X FINANCIAL
  forms::CommandButton ZFIN{*this, "ZFIN"};               // Z FINANCIAL
  forms::CommandButton Stock{*this, "Stock"};             // STOCK
  forms::CommandButton Command7{*this, "Command7"};
  forms::CommandButton X2PLU{*this, "X2PLU"};             // X2 PLU
  forms::CommandButton Z2plu{*this, "Z2plu"};             // Z2 PLU
  forms::CommandButton Command1{*this, "Command1"};       // TAB BALANCES
  forms::CommandButton Command8{*this, "Command8"};
  forms::CommandButton x2FIN{*this, "x2FIN"};             // X2 FINANCIAL
  forms::CommandButton z2financial{*this, "z2financial"}; // Z2 FINANCIAL
  forms::CommandButton Command3{*this, "Command3"};       // PLU DUMP
  forms::CommandButton Command9{*this, "Command9"};
  forms::CommandButton Command4{*this, "Command4"};       // JNL VIEW
  forms::CommandButton jnl{*this, "jnl"};                 // follows JNL VIEW
  forms::CommandButton Command10{*this, "Command10"};
  forms::CommandButton Command5{*this, "Command5"};       // EXIT

 protected:
  void Form_Load() override;
  // Called after each step of the day's close, inside its transaction and
  // after it; a test makes the close fail there, or ends the program there.
  virtual void AfterDayCloseStep(DayCloseStep step) { (void)step; }
  // The same inside the Z PLU roll and the Z2 PLU clear.
  virtual void AfterPluCloseStep(PluCloseStep step) { (void)step; }
  // The same inside the Z2 financial report's period clear.
  virtual void AfterPeriodClearStep(PeriodClearStep step) { (void)step; }

 private:
  // Design values (reports/report_menu_layout.cpp).
  void SetDesignValues();

  // Steps of Form_Load (reports/report_menu.cpp).
  bool ClerkHoldsZ2Right();
  void EnableKeysByRights(bool z2_right);
  void DisableKeysWithoutClerk();
  // Enables a key whose report is built (its Click wired); others stay off.
  static void EnableKey(forms::CommandButton& key, bool enabled);

  // The keys.
  void Command1_Click();  // TAB BALANCES (reports/tab_balances_report.cpp)
  void Command2_Click();  // PAID OUT REPORT (reports/paid_out_report.cpp)
  void Command3_Click();  // PLU DUMP (reports/plu_price_list.cpp)
  void Command4_Click();  // JNL VIEW
  void Command5_Click();  // EXIT
  void Stock_Click();     // STOCK
  void XFIN_Click();         // X FINANCIAL (reports/x_financial_report.cpp)
  void ZFIN_Click();         // Z FINANCIAL (reports/z_financial_report.cpp)
  void x2FIN_Click();        // X2 FINANCIAL (reports/x2_financial_report.cpp)
  void z2financial_Click();  // Z2 FINANCIAL (reports/z2_financial_report.cpp)
  void XPLU_Click();         // X PLU (reports/x_plu_report.cpp)
  void ZPLU_Click();         // Z PLU (reports/z_plu_report.cpp)
  void X2PLU_Click();        // X2 PLU (reports/x2_plu_report.cpp)
  void Z2plu_Click();        // Z2 PLU (reports/z2_plu_report.cpp)

  // The clerk's rights as his clerk row names them.
  static constexpr std::string_view kXReportRight = "xreport_access";
  static constexpr std::string_view kZReportRight = "zreport_access";
  static constexpr std::string_view kZ2Right = "z2_access";
  static constexpr std::string_view kJournalRight = "jnl_access";
  static constexpr std::string_view kStockRight = "stock_access";
  static constexpr std::string_view kTabRight = "tab_access";
  static constexpr std::string_view kConsolidateRight = "consolidate_access";
  // True when the logged-on clerk holds one of the rights (with none named:
  // when a clerk is logged on); else the refusal is told.
  bool ClerkHoldsRight(std::initializer_list<std::string_view> any_of);

  // Steps the financial reports share (reports/x_financial_report.cpp).
  void DeclareCashOnce(ReportPage& page);
  // The report holding the declaration reached the printer (or the day's
  // close that records it committed): it is not printed again.
  void DeclarationDelivered() { unprinted_declaration_.reset(); }
  FinancialBody BodyOf(FinancialReport report) const;
  // Steps of the Z report (reports/z_financial_report.cpp).
  bool TablesOutstanding();
  // What a Z report hands its close.
  struct ZRun {
    int number = 0;  // the Z number printed, raised by the close
    DayFigures figures;
    std::vector<std::string> file_lines;  // for the Z report file
    bool reset_receipts = false;
  };
  void CloseDay(ReportPage& page, const ZRun& run);
  void RecordZWork(db::Database& databases, const ZRun& run, const std::string& document, int pos_number);

  // Steps the PLU reports share (reports/x_plu_report.cpp): the page from
  // the header to the end of the document; false when it was not printed.
  bool PrintPluReport(PluReport report, int number, std::vector<std::string>* file_lines);
  int PluReportNumber(PluReport report);
  // X PLU and X2 PLU: the number raised, then the page.
  bool PrintPluReading(PluReport report);
  // What a Z PLU report leaves for its day's file (none for Z2 PLU).
  struct PluCloseFile {
    std::string name;  // the till's form, "reports\zplu532026.txt"
    std::vector<std::string> lines;
  };
  void RecordPluClose(db::Database& databases, PluReport report, int number, const PluCloseFile& file);
  void FinishPluClose(PluReport report, const PluClosed& closed);  // reports/z_plu_report.cpp
  // A Z PLU that failed before its first commit: the clerk takes it again.
  void NothingRolled(const std::exception& error);

  // Steps the closing reports share (reports/report_menu.cpp): the open
  // document as text, ended unprinted, for the close to record; the
  // report's log line recorded inside the close's transaction.
  std::string TakeDocument(ReportPage& page);
  void RecordReportLogLine(db::Database& databases, const std::string& text);

  // Ends a report's document; a printer that refuses it is told to the
  // clerk, and false returned.
  bool EndReport(ReportPage& page);
  // A reading (X or X2) the databases refuse (a full disk at its number)
  // is refused whole: its page drops what it drew, so nothing prints
  // half-way, the number stays as stored, and the clerk is told why.
  void PrintReading(const std::function<void()>& print);

  Till* till_;
  ReportWords words_;
  // The figures counted in this visit while no report holding them has
  // been printed: a report refused by the printer, or a day's close that
  // failed, leaves them here for the report taken again.
  std::optional<CashDeclaration> unprinted_declaration_;
};

// Shows the report menu modally for the logged-on clerk (the sale state of
// `till`) and returns when EXIT has closed it. The sale screen's and the
// settings menu's REPORTS keys call this after their own checks.
void ShowReportMenu(forms::Application& app, Till& till);
