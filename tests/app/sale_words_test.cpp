/*
 * Checks the till's sale words: SaleWordText and a SaleWords object give fixed words unless
 * CONFIG.INI reads FOREIGN_LANGUAGE=YES, in which case the labels of BUTTONS.INF records replace
 * them. Each test writes both files into a TempDataDir first. A SaleWords object keeps what it
 * read when built, while each SaleWordText call or new SaleWords reads the files as they stand. A
 * missing, too short or "0" label leaves the fixed word.
 */
#include "app/sale_words.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/temp_data_dir.h"

namespace {

using common_test::CrLf;
using common_test::TempDataDir;

// A BUTTONS.INF whose records 13..31 carry labels, record 14 none ("0").
std::string LabelledButtons() {
  // Fifty-five CRLF records of the form n,"K",1,"label",0, so every record the words use is
  // present and labelled "W" plus its number.
  std::string text;
  for (int n = 1; n <= 55; ++n) {
    std::string label = n == 14 ? "0" : "W" + std::to_string(n);
    text += std::to_string(n) + ",\"K\",1,\"" + label + "\",0\r\n";
  }
  return text;
}

TEST(SaleWords, FixedWordsWithoutForeignLanguage) {
  TempDataDir dir;
  dir.Write("BUTTONS.INF", LabelledButtons());
  dir.Write("CONFIG.INI", CrLf({"FOREIGN_LANGUAGE=NO"}));
  EXPECT_EQ(SaleWordText(dir.data(), SaleWord::kCash), "CASH");
  EXPECT_EQ(SaleWordText(dir.data(), SaleWord::kVatIncl), "Vat Incl");
  // A lowercase "yes" still gives the fixed word, where "YES" would give W31.
  dir.Write("CONFIG.INI", CrLf({"FOREIGN_LANGUAGE=yes"}));
  EXPECT_EQ(SaleWordText(dir.data(), SaleWord::kItemCount), "Item Count");
}

TEST(SaleWords, LabelsReplaceTheWordsWithForeignLanguage) {
  TempDataDir dir;
  dir.Write("BUTTONS.INF", LabelledButtons());
  dir.Write("CONFIG.INI", CrLf({"FOREIGN_LANGUAGE=YES"}));
  // Voucher, cash, EFT, total, change, VAT incl and item count read records 13, 15, 21, 28, 29, 30
  // and 31.
  const struct {
    SaleWord word;
    const char* text;
  } cases[] = {
      {SaleWord::kVoucher, "W13"}, {SaleWord::kCard, "CARD"},  // label "0": the word stays
      {SaleWord::kCash, "W15"},    {SaleWord::kEft, "W21"},
      {SaleWord::kTotal, "W28"},   {SaleWord::kChange, "W29"},
      {SaleWord::kVatIncl, "W30"}, {SaleWord::kItemCount, "W31"},
  };
  // Built once here; each case checks that the object and the one-off function agree.
  const SaleWords words(dir.data());
  for (const auto& c : cases) {
    EXPECT_EQ(SaleWordText(dir.data(), c.word), c.text);
    EXPECT_EQ(words.Text(c.word), c.text);
  }
}

// The words read together are the files of that moment: a later edit counts
// for the next reading, not for words already read.
TEST(SaleWords, WordsReadTogetherKeepTheirMoment) {
  TempDataDir dir;
  dir.Write("BUTTONS.INF", LabelledButtons());
  dir.Write("CONFIG.INI", CrLf({"FOREIGN_LANGUAGE=NO"}));
  const SaleWords before(dir.data());
  dir.Write("CONFIG.INI", CrLf({"FOREIGN_LANGUAGE=YES"}));
  EXPECT_EQ(before.Text(SaleWord::kCash), "CASH");
  EXPECT_EQ(SaleWords(dir.data()).Text(SaleWord::kCash), "W15");
  // One record never reaches record 15, so the fixed word comes back.
  dir.Write("BUTTONS.INF", "1,\"K\",1,\"X\",0\r\n");
  EXPECT_EQ(SaleWords(dir.data()).Text(SaleWord::kCash), "CASH");
}

// With no BUTTONS.INF at all, FOREIGN_LANGUAGE=YES still leaves the fixed words.
TEST(SaleWords, MissingOrShortButtonFileKeepsTheWords) {
  TempDataDir dir;
  dir.Write("CONFIG.INI", CrLf({"FOREIGN_LANGUAGE=YES"}));
  EXPECT_EQ(SaleWordText(dir.data(), SaleWord::kCash), "CASH");
  dir.Write("BUTTONS.INF", "1,\"K\",1,\"X\",0\r\n");
  EXPECT_EQ(SaleWordText(dir.data(), SaleWord::kTotal), "TOTAL");
}

}  // namespace
