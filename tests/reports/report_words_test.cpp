/*
 * Tests how report words come from BUTTONS.INF records when CONFIG.INI sets FOREIGN_LANGUAGE=YES,
 * and how SiteUsesTables reads record 18. Write rewrites both files before each read, so every
 * case sees only its own setup. Records with label "0", records not in the file, and the files
 * under the wrong name all leave the English defaults in place. Some labels are cut to a length
 * that depends on the printer layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/report_words.h"
#include "tests/common/temp_data_dir.h"

namespace {

// 24 characters, longer than any limit the layouts apply.
constexpr const char* kLongVoid = "ANNULATION DE LA LIGNE X";  // 24 characters

// A BUTTONS.INF of `count` records, record n labelled by `labels` (or "0").
std::string ButtonFile(int count, const std::vector<std::pair<int, std::string>>& labels) {
  std::string file;
  for (int n = 1; n <= count; ++n) {
    std::string label = "0";
    for (const auto& [number, text] : labels) {
      if (number == n) label = text;
    }
    file += std::to_string(n) + ",\"KEY\",1,\"" + label + "\",0\r\n";
  }
  return file;
}

class ReportWordsTest : public ::testing::Test {
 protected:
  void Write(bool foreign, const std::string& buttons, const char* name = "BUTTONS.INF") {
    dir.Write("CONFIG.INI", foreign ? "FOREIGN_LANGUAGE=YES\r\n" : "FOREIGN_LANGUAGE=NO\r\n");
    // The name can be overridden to show that a lowercase buttons.inf is not read.
    dir.Write(name, buttons);
  }
  common_test::TempDataDir dir;
};

TEST_F(ReportWordsTest, LabelsReplaceTheWordsOnlyWhenTheSiteUsesItsOwnLanguage) {
  const std::string buttons = ButtonFile(55, {{2, kLongVoid}, {3, "0"}, {33, "RAPPORT X"}, {49, "CAISSE"},
                                              {28, "TOTAAL"}, {50, "NEVER READ"}});
  Write(true, buttons);
  const ReportWords words = ReadReportWords(dir.data(), PrinterMode::standard_80mm);
  EXPECT_EQ(words.title_x_financial, "RAPPORT X");
  EXPECT_EQ(words.label_cash_in_draw, "CAISSE");
  EXPECT_EQ(words.label_total, "TOTAAL");
  EXPECT_EQ(words.label_refund, "REFUND");  // "0" keeps the default
  // No record gives the Z financial title here, so it keeps its default.
  EXPECT_EQ(words.title_z_financial, "Z FINANCIAL REPORT");

  // With FOREIGN_LANGUAGE=NO, the same file is ignored and every word stays English.
  Write(false, buttons);
  const ReportWords english = ReadReportWords(dir.data(), PrinterMode::standard_80mm);
  EXPECT_EQ(english.title_x_financial, "X FINANCIAL REPORT");
  EXPECT_EQ(english.label_void, "VOID");
}

TEST_F(ReportWordsTest, LongLabelsAreCutToTheirLineByPrinterLayout) {
  // Records 2, 11, 44 and 45 give void, paid outs, tab payments and rounding loss.
  Write(true, ButtonFile(55, {{2, kLongVoid}, {11, kLongVoid}, {44, kLongVoid}, {45, kLongVoid}}));
  struct Case {
    PrinterMode mode;
    std::size_t void_length;
    std::size_t tab_payments_length;
  };
  // Void and paid outs are cut to 21 characters on 80 mm and generic and to 18 on 58 mm; tab
  // payments to 24 and 22.
  for (const Case& c : {Case{PrinterMode::standard_80mm, 21, 24}, Case{PrinterMode::generic_text, 21, 24},
                        Case{PrinterMode::narrow_58mm, 18, 22}}) {
    const ReportWords words = ReadReportWords(dir.data(), c.mode);
    EXPECT_EQ(words.label_void, std::string(kLongVoid).substr(0, c.void_length));
    EXPECT_EQ(words.label_paid_outs, words.label_void);
    EXPECT_EQ(words.label_tab_payments, std::string(kLongVoid).substr(0, c.tab_payments_length));
    EXPECT_EQ(words.label_rounding_loss, kLongVoid);  // no limit
  }
}

// Five records and a line that is no record: record 2 is still used, the missing records keep
// their defaults, and with no record 18 there are no tables.
TEST_F(ReportWordsTest, ShortOrDamagedFileKeepsTheWordsItLacks) {
  std::string buttons = ButtonFile(5, {{2, "ANNUL"}});
  buttons += "this line is not a record\r\n";
  Write(true, buttons);
  const ReportWords words = ReadReportWords(dir.data(), PrinterMode::standard_80mm);
  EXPECT_EQ(words.label_void, "ANNUL");
  EXPECT_EQ(words.label_no_sale, "NO SALE");
  EXPECT_EQ(words.label_total, "TOTAL");
  EXPECT_FALSE(SiteUsesTables(dir.data()));
}

TEST_F(ReportWordsTest, TheFileCountsOnlyUnderItsExactName) {
  Write(true, ButtonFile(55, {{2, "ANNUL"}, {18, "OPEN TABLE"}}), "buttons.inf");
  EXPECT_EQ(ReadReportWords(dir.data(), PrinterMode::standard_80mm).label_void, "VOID");
  EXPECT_FALSE(SiteUsesTables(dir.data()));
}

// Record 18 must match exactly, with the same case and no trailing space, whatever the language
// setting.
TEST_F(ReportWordsTest, TablesAreUsedWhenRecord18ReadsExactlyOpenTable) {
  struct Case {
    const char* label;
    bool foreign;
    bool tables;
  };
  for (const Case& c : {Case{"OPEN TABLE", false, true}, Case{"OPEN TABLE", true, true},
                        Case{"open table", false, false}, Case{"OPEN TABLE ", false, false},
                        Case{"0", false, false}}) {
    SCOPED_TRACE(c.label);
    Write(c.foreign, ButtonFile(55, {{18, c.label}}));
    EXPECT_EQ(SiteUsesTables(dir.data()), c.tables);
  }
}

}  // namespace
