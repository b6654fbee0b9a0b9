// A receipt number the day journal holds is never given again: the next
// receipt takes the next number in turn that the journal lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/journal_receipt_numbers.h"
#include "common/sale_record.h"
#include "platform/basic/val.h"
#include "platform/files/text_file.h"
#include "tender/closing_bookings.h"
#include "tests/common/temp_data_dir.h"

namespace {

TEST(NextReceiptNumber, TakesTheNextNumberInTurnThatTheJournalLacks) {
  struct Case {
    int stored;
    std::set<int> held;
    int next;
  };
  const Case cases[] = {
      {11, {}, 12},
      {11, {12, 13, 14}, 15},
      {11, {13, 14}, 12},           // a gap is taken
      {11, {3, 4}, 12},             // numbers behind the counter are no matter
      {99998, {}, 99999},
      {99998, {99999}, 1},          // 99999 is followed by 1
      {0, {1, 2}, 3},
      {99999, {}, 1},               // a counter never left at 99999 reads as 0
  };
  for (const Case& c : cases) EXPECT_EQ(NextReceiptNumber(c.stored, c.held), c.next) << c.stored;
  std::set<int> every;
  for (int n = 1; n <= 99999; ++n) every.insert(n);
  EXPECT_EQ(NextReceiptNumber(41, every), 42) << "a journal holding every number stops no sale";
}

std::string ReceiptLine(const std::string& number) {
  return "\"-1\",\"" + std::string(35, ' ') + number + "\",0,0,1,0,0\r\n";
}

void Append(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

TEST(JournalReceiptNumbers, FollowsTheJournalAsItGrowsAndIsReplaced) {
  common_test::TempDataDir dir;
  const std::filesystem::path journal = dir.path("JNL/5032026.TXT");
  JournalReceiptNumbers numbers;
  EXPECT_TRUE(numbers.Of(journal).empty()) << "no journal yet";
  dir.Write("JNL/5032026.TXT", "\"101\",\"COKE\",1,12.3,1,0,0\r\n" + ReceiptLine("00012"));
  EXPECT_EQ(numbers.Of(journal), (std::set<int>{12}));
  // A line still being written counts once it is whole.
  const std::string line = ReceiptLine("00013");
  Append(journal, line.substr(0, 20));
  EXPECT_EQ(numbers.Of(journal), (std::set<int>{12}));
  Append(journal, line.substr(20));
  EXPECT_EQ(numbers.Of(journal), (std::set<int>{12, 13}));
  // Amounts and other lines that merely end in five digits are no receipts.
  Append(journal, "\"0\",\"" + std::string(35, ' ') + "00020\",0,0,1,0,0\r\n");
  EXPECT_EQ(numbers.Of(journal), (std::set<int>{12, 13}));
  // A journal replaced (put back from a copy) is read anew.
  const std::filesystem::path other = dir.path("JNL/other.TXT");
  dir.Write("JNL/other.TXT", ReceiptLine("00007"));
  std::filesystem::rename(other, journal);
  EXPECT_EQ(numbers.Of(journal), (std::set<int>{7}));
  std::filesystem::remove(journal);
  dir.Write("JNL/other.TXT", ReceiptLine("00007"));
  std::filesystem::create_symlink(other, journal);
  EXPECT_TRUE(numbers.Of(journal).empty()) << "a link is not the till's journal";
}

// A journal cut shorter in place (the same file, emptied and written again
// with less) is read again from its start: what it held before counts no
// more, and nothing is read past its end.
TEST(JournalReceiptNumbers, AJournalCutShorterInPlaceIsReadAgain) {
  struct Case {
    const char* name;
    std::string cut_to;
    std::set<int> held;
  };
  const Case cases[] = {
      {"emptied", "", {}},
      {"cut to its first receipt", ReceiptLine("00012"), {12}},
      {"a shorter journal in its place", ReceiptLine("00007"), {7}},
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    const std::filesystem::path journal = dir.path("JNL/5032026.TXT");
    dir.Write("JNL/5032026.TXT", ReceiptLine("00012") + ReceiptLine("00013") + ReceiptLine("00014"));
    JournalReceiptNumbers numbers;
    ASSERT_EQ(numbers.Of(journal), (std::set<int>{12, 13, 14})) << c.name;
    // Emptied and written again: the same file, shorter.
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << c.cut_to;
    EXPECT_EQ(numbers.Of(journal), c.held) << c.name;
    Append(journal, ReceiptLine("00020"));
    std::set<int> grown = c.held;
    grown.insert(20);
    EXPECT_EQ(numbers.Of(journal), grown) << c.name << ", then grown again";
  }
}

// The journal's lines are read as a sale file's: whatever way a line ends,
// a byte order mark at the start, a line of another code page before it;
// and only a receipt line is one (only those lines are parsed).
TEST(JournalReceiptNumbers, ReadsTheLinesAsASaleFileIs) {
  const std::string item = "\"101\",\"COKE\",1,12.3,1,0,0";
  const std::string receipt12 = "\"-1\",\"" + std::string(35, ' ') + "00012\",0,0,1,0,0";
  struct Case {
    const char* name;
    std::string journal;
    std::set<int> held;
  };
  const Case cases[] = {
      {"a byte order mark first", "\xEF\xBB\xBF" + receipt12 + "\r\n", {12}},
      {"lines ended by CR alone", item + "\r" + receipt12 + "\r" + ReceiptLine("00013"), {12, 13}},
      {"lines ended by LF alone", item + "\n" + receipt12 + "\n", {12}},
      {"a Windows-1252 line before", "\"102\",\"CAF\xC9\",1,2.5,1,0,0\r\n" + receipt12 + "\r\n", {12}},
      {"a receipt line of the old code page", "\"-1\",\"" + std::string(35, ' ') + "00014\xA0\",0,0,1,0,0\r\n", {}},
      {"34 blanks", "\"-1\",\"" + std::string(34, ' ') + "00015\",0,0,1,0,0\r\n", {}},
      {"a damaged line among them", "\"-1\",\"" + std::string(35, ' ') + "00016\r\n" + receipt12 + "\r\n", {12}},
      {"36 blanks", "\"-1\",\"" + std::string(36, ' ') + "00017\",0,0,1,0,0\r\n", {}},
      {"six digits", "\"-1\",\"" + std::string(35, ' ') + "000018\",0,0,1,0,0\r\n", {}},
      {"the blanks in another field", "\"-1\",\"00019\",0,0,1,0,0,\"" + std::string(35, ' ') + "\"\r\n", {}},
      {"another code", "\"101\",\"" + std::string(35, ' ') + "00020\",0,0,1,0,0\r\n", {}},
      {"a tab among the blanks", "\"-1\",\"" + std::string(34, ' ') + "\t00021\",0,0,1,0,0\r\n", {}},
      {"the last line not yet whole", receipt12 + "\r\n\"-1\",\"" + std::string(35, ' ') + "00022\",0,0", {12}},
      {"a byte order mark before a later line", receipt12 + "\r\n\xEF\xBB\xBF" + ReceiptLine("00023"), {12}},
      {"blank lines between", "\r\n\r\n" + receipt12 + "\r\n\r\n" + ReceiptLine("00024"), {12, 24}},
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    dir.Write("JNL/5032026.TXT", c.journal);
    JournalReceiptNumbers numbers;
    EXPECT_EQ(numbers.Of(dir.path("JNL/5032026.TXT")), c.held) << c.name;
    // As a parse of every whole line finds them.
    std::set<int> parsed;
    for (const SaleRecord& record : ParseSaleFile(c.journal.substr(0, files::WholeLinesLength(c.journal))).records) {
      if (IsReceiptNumberLine(record)) parsed.insert(static_cast<int>(basic::Val(record.description)));
    }
    EXPECT_EQ(parsed, c.held) << c.name;
  }
}

}  // namespace
