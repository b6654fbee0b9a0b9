// The journal viewer's files: which keys name a file, and which lines of a
// long or damaged journal are listed; and where the reprint puts an amount.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "backoffice/journal_files.h"
#include "backoffice/journal_reprint.h"
#include "platform/basic/currency.h"
#include "tests/common/temp_data_dir.h"

namespace {

basic::Currency Rand(double amount) { return basic::CCur(amount); }

// Creates the folders first and writes in binary mode, so the line ends in content reach the file
// exactly as given.
void Write(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

TEST(JournalAmountXTest, AmountsStartByTheirBandAndTheLayout) {
  struct Case {
    double amount;
    PrinterMode mode;
    int x;
  };
  // In standard_80mm each band of digits starts 100 further left: below 1 at 3700, 1 to 9 at 3600,
  // 10 to 99 at 3500, up to 100000 at 3100; a negative amount starts 50 left of its positive, so
  // -12.5 is at 3450. The narrow and generic layouts keep steps of their own.
  const Case cases[] = {
      {0.5, PrinterMode::standard_80mm, 3700},   {5, PrinterMode::standard_80mm, 3600},
      {12.5, PrinterMode::standard_80mm, 3500},  {2345.5, PrinterMode::standard_80mm, 3300},
      {100000, PrinterMode::standard_80mm, 3100}, {-0.5, PrinterMode::standard_80mm, 3650},
      {-1, PrinterMode::standard_80mm, 3550},    {-12.5, PrinterMode::standard_80mm, 3450},
      {-2345.5, PrinterMode::standard_80mm, 3250}, {0, PrinterMode::standard_80mm, 3700},
      {1, PrinterMode::standard_80mm, 3600},     {10, PrinterMode::standard_80mm, 3500},
      {99999.99, PrinterMode::standard_80mm, 3200}, {-10, PrinterMode::standard_80mm, 3450},
      {-100000, PrinterMode::standard_80mm, 3050}, {5, PrinterMode::narrow_58mm, 2400},
      {-0.5, PrinterMode::narrow_58mm, 2425},    {0.99, PrinterMode::narrow_58mm, 2470},
      {1000, PrinterMode::narrow_58mm, 2170},    {-1000, PrinterMode::narrow_58mm, 2120},
      {0.5, PrinterMode::generic_text, 5400},    {5, PrinterMode::generic_text, 5200},
      {-10000, PrinterMode::generic_text, 4550}, {-100000, PrinterMode::generic_text, 4450},
      {-0.5, PrinterMode::generic_text, 5190},   {150000, PrinterMode::generic_text, 4600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JournalAmountX(Rand(c.amount), c.mode), c.x) << c.amount << " in mode " << static_cast<int>(c.mode);
  }
}

class JournalFilesTest : public ::testing::Test {
 protected:
  common_test::TempDataDir dir;
};

TEST_F(JournalFilesTest, OnlyDigitKeysNameAFileOfTheirOwnFolder) {
  // Journal files are upper-case .TXT in JNL, receipt copies lower-case .txt in RECEIPT;
  // secret.TXT sits in the root, outside both.
  Write(dir.data().root() / "JNL" / "5032026.TXT", "");
  Write(dir.data().root() / "RECEIPT" / "42.txt", "");
  Write(dir.data().root() / "RECEIPT" / "123456789.txt", "");
  Write(dir.data().root() / "JNL" / "12345678.TXT", "");
  Write(dir.data().root() / "secret.TXT", "");
  // A folder bearing a journal file's name, so only a file counts as found.
  std::filesystem::create_directories(dir.data().root() / "JNL" / "7032026.TXT");
  struct Case {
    JournalMode mode;
    const char* key;
    bool found;
  };
  // A key is found only in its own mode's folder; keys with a path, a dot, a space, a prefix or
  // leading zeros miss even where a file of those digits exists, as 00042 beside 42.txt.
  const Case cases[] = {
      {JournalMode::journal, "5032026", true},    {JournalMode::journal, "12345678", true},
      {JournalMode::receipt, "42", true},         {JournalMode::receipt, "123456789", true},
      {JournalMode::journal, "42", false},        {JournalMode::receipt, "5032026", false},
      {JournalMode::journal, "", false},          {JournalMode::journal, "../secret", false},
      {JournalMode::journal, "5032026.", false},  {JournalMode::journal, "503/2026", false},
      {JournalMode::journal, " 5032026", false},  {JournalMode::journal, "0x1", false},
      {JournalMode::journal, "7032026", false},   {JournalMode::receipt, "1234567890", false},
      {JournalMode::receipt, "00042", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindJournalFile(dir.data(), c.mode, c.key).has_value(), c.found) << c.key;
  }
}

TEST_F(JournalFilesTest, KeepsTheLastRecordsAndMarksDamagedLines) {
  const std::filesystem::path file = dir.data().root() / "JNL" / "5032026.TXT";
  std::string content;
  for (int i = 1; i <= 5; ++i) content += "\"" + std::to_string(i) + "\",\"ITEM\",1,1,1,0,0\r\n";
  content += "\r\n\"6\",\"BROKEN\r\n\"7\",\"ITEM\",1,1,1,0,0";
  Write(file, content);

  const auto all = ReadJournalLines(file);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 7u) << "the blank line is no record";
  EXPECT_EQ(all->front().record->code, "1");
  EXPECT_FALSE((*all)[5].record.has_value());
  EXPECT_EQ((*all)[5].line_number, 7u);
  EXPECT_EQ(DamagedLineText(7), "*** DAMAGED LINE 7 ***");
  EXPECT_EQ(all->back().record->code, "7") << "a last line without its end is read";

  const auto last = ReadJournalLines(file, 3);
  ASSERT_TRUE(last);
  ASSERT_EQ(last->size(), 3u);
  EXPECT_EQ((*last)[0].record->code, "5");
  EXPECT_EQ((*last)[0].line_number, 5u);

  // A missing file gives no list at all, while an empty file gives an empty one, so the two are
  // told apart.
  EXPECT_FALSE(ReadJournalLines(dir.data().root() / "JNL" / "missing.TXT"));
  Write(file, "");
  EXPECT_TRUE(ReadJournalLines(file)->empty());
}

// A journal copied from elsewhere: a byte order mark, every line end, a line
// of blanks, Windows-1252 text; line numbers count every line.
TEST_F(JournalFilesTest, ReadsEveryLineEndAndEncodingAsAnyTextFile) {
  const std::filesystem::path file = dir.data().root() / "JNL" / "5032026.TXT";
  Write(file,
        "\xEF\xBB\xBF\"1\",\"CAF\xC9\",1,1,1,0,0\n"
        " \t\r"
        "\"2\",\"CAF\xC3\x89\",1,1,1,0,0\r\r\n"
        "\"3\",\"\x80 OFF\",1,1,1,0,0");
  const auto lines = ReadJournalLines(file);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 3u);
  // Line numbers skip the blank and empty lines, and both encodings of the first two descriptions
  // read to the same UTF-8 bytes.
  const std::pair<std::size_t, const char*> expected[] = {
      {1, "CAF\xC3\x89"}, {3, "CAF\xC3\x89"}, {5, "\xE2\x82\xAC OFF"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*lines)[i].line_number, expected[i].first) << i;
    ASSERT_TRUE((*lines)[i].record) << i;
    EXPECT_EQ((*lines)[i].record->description, expected[i].second) << i;
  }
}

}  // namespace
