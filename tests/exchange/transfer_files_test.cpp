/*
 * Tests the helpers that name, find, write, parse and set aside the transfer files, each test on
 * its own temporary data directory. The value count per exact file name also tells which names are
 * transfer files, 0 meaning none. Parsing turns text into numbered records and refused lines with
 * a reason, while the number readers turn single values into typed results or nothing. Refused
 * lines go to a log that never keeps a password, and a bad file is renamed rather than deleted.
 */
#include "exchange/transfer_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../common/temp_data_dir.h"
#include "exchange/transfer_reader.h"

namespace {

using common_test::CrLf;

// Names match exactly and case by case: "plu.txt", "PLU.CSV" and the empty name all give 0.
TEST(TransferFilesTest, ValueCountsByExactName) {
  const struct {
    const char* name;
    std::size_t count;
  } cases[] = {{"PLU.TXT", 65},   {"GROUP.TXT", 2}, {"GROUPB.TXT", 2}, {"PREP.TXT", 22}, {"CLERK.TXT", 44},
               {"STOCK.TXT", 2},  {"MSTOCK.TXT", 2}, {"plu.txt", 0},   {"PLU.CSV", 0},   {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(TransferValueCount(c.name), c.count) << c.name;
  // The list's order is pinned here: PLU.TXT first, CLERK.TXT at index 4.
  EXPECT_EQ(TransferFileNames()[0], "PLU.TXT");
  EXPECT_EQ(TransferFileNames()[4], "CLERK.TXT");
}

// Each entry set up here is a near miss for a transfer file: a lower-case name, a dotted temporary
// name holding half a copy, a folder under a transfer name and a symbolic link to a real file.
TEST(TransferFilesTest, PresentOnlyUnderItsExactNameAndAsAPlainFile) {
  common_test::TempDataDir dir;
  dir.Write("IN/PLU.TXT", "1\r\n");
  dir.Write("IN/group.txt", "1,A\r\n");
  dir.Write("IN/.CLERK.TXT.x1y2", "half");
  std::filesystem::create_directories(dir.path("IN/PREP.TXT"));
  // The link points at a present PLU.TXT, so it is refused by what the entry itself is, not by its
  // target.
  std::filesystem::create_symlink(dir.path("IN/PLU.TXT"), dir.path("IN/GROUPB.TXT"));
  const std::filesystem::path in = InFolder(dir.data());

  EXPECT_EQ(PresentFile(in, "PLU.TXT"), in / "PLU.TXT");
  EXPECT_FALSE(PresentFile(in, "GROUP.TXT")) << "a lower-case name is another file";
  EXPECT_FALSE(PresentFile(in, "PREP.TXT")) << "a folder is no file";
  EXPECT_FALSE(PresentFile(in, "GROUPB.TXT")) << "a link is not taken for the file";
  EXPECT_FALSE(PresentFile(in, "CLERK.TXT"));
  EXPECT_FALSE(PresentFile(in, ".CLERK.TXT.x1y2")) << "temporary names are not names";
  // A name with a path part is refused even though it leads back to a present file.
  EXPECT_FALSE(PresentFile(in, "../IN/PLU.TXT"));
  // OUT was never made; a missing folder gives no file, not an error.
  EXPECT_FALSE(PresentFile(OutFolder(dir.data()), "STOCK.TXT")) << "no folder at all";
}

// The old content is gone after the write, each new line ends in CR LF, and an empty list still
// leaves an empty file.
TEST(TransferFilesTest, WholeFileReplacedInOneStep) {
  common_test::TempDataDir dir;
  dir.Write("NEW/POS1/GROUP.TXT", "old\r\n");
  ASSERT_TRUE(WriteTransferFile(dir.path("NEW/POS1/GROUP.TXT"), {"1,SALES", "2,BAR"}));
  EXPECT_EQ(dir.Read("NEW/POS1/GROUP.TXT"), CrLf({"1,SALES", "2,BAR"}));
  ASSERT_TRUE(WriteTransferFile(dir.path("NEW/POS1/PREP.TXT"), {}));
  EXPECT_EQ(dir.Read("NEW/POS1/PREP.TXT"), "");
}

TEST(TransferReaderTest, LinesWithTheWrongNumberOfValuesAreRefusedWhole) {
  const TransferContent content = ParseTransferContent(
      "101,2\r\n"
      "102\r\n"          // too few
      "103,1,9\r\n"      // too many
      "\r\n"             // blank: skipped
      " 104 , -.5 \n"    // blanks around values, LF alone
      "\"105\",\"3\"\r"  // quoted values, CR alone
      "106,\"7\r\n"      // a quote never closed
      "107,4",           // no line end at the last line
      kStockMoveValues);
  ASSERT_EQ(content.records.size(), 4u);
  EXPECT_EQ(content.records[0].values, (std::vector<std::string>{"101", "2"}));
  EXPECT_EQ(content.records[1].values, (std::vector<std::string>{"104", "-.5"}));
  EXPECT_EQ(content.records[1].line_number, 5u);
  EXPECT_EQ(content.records[2].values, (std::vector<std::string>{"105", "3"}));
  EXPECT_EQ(content.records[3].values, (std::vector<std::string>{"107", "4"}));
  ASSERT_EQ(content.refused.size(), 3u);
  EXPECT_EQ(content.refused[0].line_number, 2u);
  EXPECT_EQ(content.refused[0].reason, "1 VALUES WHERE 2 BELONG");
  EXPECT_EQ(content.refused[1].reason, "3 VALUES WHERE 2 BELONG");
  EXPECT_EQ(content.refused[2].line_number, 7u);
  // empty_file is set only for text with no bytes; a file with lines, refused or not, is not
  // empty.
  EXPECT_FALSE(content.empty_file);
  EXPECT_TRUE(ParseTransferContent("", 2).empty_file);
}

// The lone byte C9 is not UTF-8 and is read as a Windows-1252 character; the second line is
// already UTF-8. Both come out as the same UTF-8 bytes.
TEST(TransferReaderTest, TextOfAnotherCodePageIsTakenAsWindows1252) {
  const TransferContent content = ParseTransferContent("1,CAF\xC9\r\n2,CAF\xC3\x89\r\n", kGroupTransferValues);
  ASSERT_EQ(content.records.size(), 2u);
  EXPECT_EQ(content.records[0].values[1], "CAF\xC3\x89");
  EXPECT_EQ(content.records[1].values[1], "CAF\xC3\x89");
}

// At most 14 digits: the 14-digit number passes and the 15-digit one fails, as do signs, points,
// exponents and a leading blank.
TEST(TransferReaderTest, ProductNumbersAreDigitsOnly) {
  EXPECT_EQ(TransferProductNumber("101"), 101.0);
  EXPECT_EQ(TransferProductNumber("60012345678901"), 60012345678901.0);
  for (const char* bad : {"", "1a", "101'", "1%", "1_", "*", "-5", "1.5", "1e3", "600123456789012", " 1"}) {
    EXPECT_FALSE(TransferProductNumber(bad)) << bad;
  }
}

// Bounds are inclusive, empty reads as 0 and halves round to even (2.5 gives 2, 3.5 gives 4).
// Currency holds four decimal places, so 12.5 is raw 125000.
TEST(TransferReaderTest, NumbersConvertByTheirKind) {
  EXPECT_EQ(TransferWhole("", 0, 255), 0);
  EXPECT_EQ(TransferWhole("255", 0, 255), 255);
  EXPECT_FALSE(TransferWhole("256", 0, 255));
  EXPECT_FALSE(TransferWhole("-1", 0, 255));
  EXPECT_EQ(TransferWhole("2.5", 0, 255), 2) << "halves to even";
  EXPECT_EQ(TransferWhole("3.5", 0, 255), 4);
  EXPECT_FALSE(TransferWhole("&H10", 0, 255));
  EXPECT_FALSE(TransferWhole("1 000", 0, 32767));
  EXPECT_EQ(TransferSingle("-.75"), -0.75f);
  EXPECT_EQ(TransferSingle("1E+07"), 1e7f);
  EXPECT_FALSE(TransferSingle("1e39"));
  EXPECT_FALSE(TransferSingle("."));
  EXPECT_FALSE(TransferSingle("True"));
  EXPECT_EQ(TransferDouble("+12.5"), 12.5);
  EXPECT_EQ(TransferCurrency("12.5"), basic::Currency::FromRaw(125000));
  EXPECT_EQ(TransferCurrency("7"), basic::Currency::FromInt(7));
  EXPECT_FALSE(TransferCurrency("1e300"));
}

// In REFUSED.TXT a clerk line keeps its file and line number but loses its text, which leaves the
// trailing comma. The "1234" in that text reaches neither log.
TEST(TransferReaderTest, RefusedLinesAreLoggedAndKeptWithoutPasswords) {
  common_test::TempDataDir dir;
  const basic::Date now = basic::DateTime(2026, 3, 5, 14, 32, 5);
  LogRefusedLines(dir.data(), now, "IN\\GROUP.TXT", {{3, "9", "1 VALUES WHERE 2 BELONG"}});
  LogRefusedLines(dir.data(), now, "IN\\CLERK.TXT", {{1, "1,ANN,1234", "3 VALUES WHERE 44 BELONG"}});
  EXPECT_EQ(dir.Read("log/REFUSED.TXT"), CrLf({"IN\\GROUP.TXT,3,9", "IN\\CLERK.TXT,1,"}));
  const std::string log = dir.Read("log/5032026.txt");
  EXPECT_NE(log.find("TRANSFER LINE REFUSED IN\\GROUP.TXT LINE 3 1 VALUES WHERE 2 BELONG  14:32:05"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("1234"), std::string::npos);
}

// The new name is the old one plus a stamp from the given time, and the log line gives the reason
// passed in.
TEST(TransferReaderTest, AFileSetAsideKeepsItsBytesUnderAnotherName) {
  common_test::TempDataDir dir;
  dir.Write("IN/PLU.TXT", "");
  const basic::Date now = basic::DateTime(2026, 3, 5, 14, 32, 5);
  const auto moved = SetTransferFileAside(dir.data(), now, dir.path("IN/PLU.TXT"), "IN\\PLU.TXT", "EMPTY");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->filename(), "PLU.TXT.20260305-143205");
  EXPECT_FALSE(PresentFile(InFolder(dir.data()), "PLU.TXT"));
  EXPECT_NE(dir.Read("log/5032026.txt").find("TRANSFER FILE SET ASIDE IN\\PLU.TXT EMPTY  14:32:05"), std::string::npos);
}

}  // namespace
