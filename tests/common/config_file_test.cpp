/*
 * Tests the reading of CONFIG.INI from a data directory and the appending of its default blocks.
 * ReadConfigValue opens the file afresh on each call and gives the value of the first line whose
 * key matches exactly. ReadConfigEntries gives every entry in file order, or nothing when there is
 * no file. AppendMissingConfigBlocks adds, after whatever the file already holds, each default
 * block whose marker the file lacks. Its output is checked against kAllBlocks, which is written
 * out by hand.
 */
#include "common/config_file.h"

#include <gtest/gtest.h>

#include "tests/common/temp_data_dir.h"

namespace {

using common_test::CrLf;
using common_test::TempDataDir;

// Every default block as a file without any of them ends up, written out
// independently of the code's own table.
const std::string kAllBlocks = CrLf({
    "",
    "",
    "[VOUCHER MESSAGES...SET TO NONE IF NOT NEEDED]",
    "VOUCHER_TITLE=VOUCHER",
    "VOUCHER_HEADER1=VOUCHER CAN BE USED FOR IN HOUSE PURCHASES",
    "VOUCHER_HEADER2=NO CHANGE WILL GIVEN IF PURCHASES ARE LESS THAN VOUCHER AMOUNT",
    "VOUCHER_HEADER3=NONE",
    "VOUCHER_HEADER4=NONE",
    "VOUCHER_HEADER5=NONE",
    "VOUCHER_FOOTER1=VALID FOR DATE ISSUED ONLY",
    "VOUCHER_FOOTER2=NONE",
    "VOUCHER_FOOTER3=NONE",
    "VOUCHER_FOOTER4=NONE",
    "VOUCHER_FOOTER5=NONE",
    "ALLOW_EXPIRED_VOUCHER=NO",
    "",
    "[ALLOW SALES IF STOCK LEVELS ARE LESS THAN 0...options are YES/NO]",
    "[Only works for 1 to 1 stock items...not for linked or combo items]",
    "ALLOW_ZERO_STOCK_SALE=YES",
    "",
    "[Allow receipt number to be reset to 1 after Z financial report...options are YES/NO]",
    "RESET_RECEIPT_NO_AFTER_Z=NO",
    "",
    "[PRINTING]",
    "A4_PRINTER=NO",
    "NUMBER_OF_RECEIPT_COPIES=1",
    "START_REFERENCE_FOR_SALE=NO",
    "END_REFERENCE_FOR_SALE=NO",
    "PRINT_TAB_SLIPS=YES",
    "",
    "[RESTAURANT]",
    "CONSOLIDATE_BILL=YES",
    "COMPULSORY_SERVICE_CHARGE=0",
    "",
    "PRICE_SHIFT_FOR_SINGLE_SALE=YES",
    "",
    "[EITHER ROOM OR TABLE FUNCTION CAN BE SET TO YES...BUT NOT BOTH]",
    "ROOM_FUNCTION=NO",
    "TABLE_FUNCTION=NO",
    "FOREIGN_LANGUAGE=NO",
    "",
    "[VALUES FOR LABEL OFFSET MUST BE ANY VALUE FROM 10 to 99 ... 0 TO DISABLE ]",
    "LABEL_OFFSET=0",
    "",
    "[SCANNING]",
    "ENFORCE SCANNING FOR PRICE BY WEIGHT/LENGTH=NO",
    "",
    "[PRINT SUBGROUPS....OPTIONS ARE  YES  OR   NO]",
    "PRINT_SUBGROUPS=NO",
    "",
    "[PRINT PLU NUMBER ON RECEIPT....OPTIONS ARE  YES  OR   NO]",
    "PRINT_PLU_NUMBER_ON_RECEIPT=NO",
    "",
    "[BARCODE LABEL PRINTER TEAR OFF ADJ....OPTIONS ARE  BETWEEN 320 AND 980 ]",
    "TEAR_OFF_ADJ=320",
    "",
    "[LEAVE A LINE AFTER EACH ITEM....OPTIONS ARE  YES  OR   NO]",
    "LEAVE_A_LINE_AFTER_EVERY_ITEM=NO",
});

// One file covers many cases: comment lines, duplicate keys, blanks around "=", extra "=" signs
// and a line with no "=".
TEST(ReadConfigValue, LooksUpTheFirstExactKey) {
  TempDataDir dir;
  // The ";" line and the bracketed line both carry a FOREIGN_LANGUAGE key. They must not win over
  // the first real line.
  dir.Write("CONFIG.INI", CrLf({
                              "[PRINTING]",
                              "",
                              ";FOREIGN_LANGUAGE=YES",
                              "[FOREIGN_LANGUAGE=MAYBE]",
                              "FOREIGN_LANGUAGE=YES",
                              "FOREIGN_LANGUAGE=NO",
                              "TABLE_FUNCTION =YES",
                              "ROOM_FUNCTION= YES",
                              "LOGO=THE=SHOP",
                              "a line without an equals sign",
                              "lower_case=yes",
                              "ENFORCE SCANNING FOR PRICE BY WEIGHT/LENGTH=YES",
                              "EMPTY=",
                          }));
  // A key to look up and the value it must give.
  struct Case {
    const char* key;
    const char* value;
  };
  // "TABLE_FUNCTION" finds nothing because the file's key is "TABLE_FUNCTION " with a trailing
  // blank. No trimming happens on either side of "=".
  const Case cases[] = {
      {"FOREIGN_LANGUAGE", "YES"},  // comments skipped, the first line wins
      {"TABLE_FUNCTION", ""},       // the blank belongs to the key
      {"TABLE_FUNCTION ", "YES"},
      {"ROOM_FUNCTION", " YES"},    // and to the value
      {"LOGO", "THE=SHOP"},         // everything after the first "="
      {"LOWER_CASE", ""},           // case counts
      {"lower_case", "yes"},
      {"ENFORCE SCANNING FOR PRICE BY WEIGHT/LENGTH", "YES"},
      {"EMPTY", ""},
      {"MISSING", ""},
      {"", ""},                     // empty lines have the empty key and value
  };
  // The key is streamed into the failure message, so a failing case names itself.
  for (const Case& c : cases) EXPECT_EQ(ReadConfigValue(dir.data(), c.key), c.value) << c.key;
}

// Only the exact name CONFIG.INI is read. A missing file and a lower-case name both give the empty
// string, not an error.
TEST(ReadConfigValue, MissingFileOrOtherSpellingOfItsNameReadsEmpty) {
  TempDataDir dir;
  EXPECT_EQ(ReadConfigValue(dir.data(), "FOREIGN_LANGUAGE"), "");
  // The file now exists, but under a spelling the lookup does not take.
  dir.Write("config.ini", CrLf({"FOREIGN_LANGUAGE=YES"}));
  EXPECT_EQ(ReadConfigValue(dir.data(), "FOREIGN_LANGUAGE"), "");
}

TEST(ReadConfigValue, ReadsAfreshOnEveryCallAndCopesWithLineEndsAndGarbage) {
  TempDataDir dir;
  // The line ends are mixed: a bare "\n", a "\r\n", and none at all on the last line.
  dir.Write("CONFIG.INI", "A=1\nB=2\r\nC=3");
  // "1" comes back without a stray "\r", although the next line ends differently.
  EXPECT_EQ(ReadConfigValue(dir.data(), "A"), "1");
  // The last line is read even though it has no line end.
  EXPECT_EQ(ReadConfigValue(dir.data(), "C"), "3");
  // The length of 11 keeps the leading NUL, which a plain literal would cut off. After the first
  // line of non-text bytes comes a 200000-byte line with neither "=" nor a line end.
  dir.Write("CONFIG.INI", std::string("\0\xff\xfe=\x01\r\nA=9\r\n", 11) + std::string(200000, 'x'));
  // The same name now gives the new value, so nothing is kept between calls.
  EXPECT_EQ(ReadConfigValue(dir.data(), "A"), "9");
  // B was in the first file only.
  EXPECT_EQ(ReadConfigValue(dir.data(), "B"), "");
}

// The bracketed line is a comment and gives no entry, so three entries remain. Both LOGO lines are
// kept in order, so a caller can let the last one decide.
TEST(ReadConfigEntries, KeepsEveryEntryInFileOrderSoTheLastCanDecide) {
  TempDataDir dir;
  dir.Write("CONFIG.INI", CrLf({"LOGO=FIRST", "[LOGO=COMMENT]", "POSUPDATE=10", "LOGO=SECOND"}));
  std::optional<std::vector<ConfigEntry>> entries = ReadConfigEntries(dir.data());
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].value, "FIRST");
  EXPECT_EQ((*entries)[1].key, "POSUPDATE");
  EXPECT_EQ((*entries)[2].value, "SECOND");
  // An empty directory has no CONFIG.INI, and that gives no result rather than an empty list.
  TempDataDir empty;
  EXPECT_FALSE(ReadConfigEntries(empty.data()));
}

// An empty file has no markers, so every block is appended. The result must match kAllBlocks byte
// for byte.
TEST(AppendMissingConfigBlocks, FileWithoutMarkersGetsAllElevenBlocksInOrder) {
  TempDataDir dir;
  dir.Write("CONFIG.INI", "");
  ASSERT_TRUE(AppendMissingConfigBlocks(dir.data()));
  EXPECT_EQ(dir.Read("CONFIG.INI"), kAllBlocks);
}

// With no file at all, the file is created with the same content an empty file would get.
TEST(AppendMissingConfigBlocks, MissingFileIsCreatedWithAllBlocks) {
  TempDataDir dir;
  ASSERT_TRUE(AppendMissingConfigBlocks(dir.data()));
  EXPECT_EQ(dir.Read("CONFIG.INI"), kAllBlocks);
}

// After the first run every marker is present, so the second run leaves the file unchanged.
TEST(AppendMissingConfigBlocks, SecondRunAppendsNothing) {
  TempDataDir dir;
  ASSERT_TRUE(AppendMissingConfigBlocks(dir.data()));
  ASSERT_TRUE(AppendMissingConfigBlocks(dir.data()));
  EXPECT_EQ(dir.Read("CONFIG.INI"), kAllBlocks);
}

// A marker counts wherever it appears: inside a bracketed comment, as a key, inside other text, or
// as a prefix of a longer key. Each one keeps its whole block out.
TEST(AppendMissingConfigBlocks, MarkerAnywhereKeepsThatBlockOutEvenInAComment) {
  TempDataDir dir;
  const std::string own = CrLf({"[my VOUCHER_FOOTER notes]", "PRICE_SHIFT_FOR_SINGLE_SALE=NO",
                                "xxENFORCE SCANNINGxx", "LEAVE_A_LINE"});
  dir.Write("CONFIG.INI", own);
  ASSERT_TRUE(AppendMissingConfigBlocks(dir.data()));
  const std::string result = dir.Read("CONFIG.INI");
  // The file's own text stays at the front unchanged. Blocks are only appended, never merged in.
  ASSERT_EQ(result.substr(0, own.size()), own);
  const std::string appended = result.substr(own.size());
  EXPECT_EQ(appended.find("VOUCHER_TITLE"), std::string::npos);
  EXPECT_EQ(appended.find("PRICE_SHIFT_FOR_SINGLE_SALE"), std::string::npos);
  EXPECT_EQ(appended.find("[SCANNING]"), std::string::npos);
  EXPECT_EQ(appended.find("LEAVE_A_LINE_AFTER_EVERY_ITEM"), std::string::npos);
  // The first appended block is block 2, after one empty line.
  EXPECT_EQ(appended.rfind("\r\n[ALLOW SALES IF STOCK", 0), 0u);
  // Blocks whose markers are absent are still added after the skipped ones.
  EXPECT_NE(appended.find("\r\n[PRINT PLU NUMBER ON RECEIPT"), std::string::npos);
  // The file's own value is the one found, because it comes first and no second PRICE_SHIFT line
  // was added.
  EXPECT_EQ(ReadConfigValue(dir.data(), "PRICE_SHIFT_FOR_SINGLE_SALE"), "NO");
}

// The file ends without a line end. The expected content is "LOGO=SHOP" followed directly by
// kAllBlocks, so the leading empty line of the blocks ends the LOGO line.
TEST(AppendMissingConfigBlocks, LastLineWithoutLineEndIsEndedByTheOpeningEmptyLine) {
  TempDataDir dir;
  dir.Write("CONFIG.INI", "LOGO=SHOP");
  ASSERT_TRUE(AppendMissingConfigBlocks(dir.data()));
  EXPECT_EQ(dir.Read("CONFIG.INI"), "LOGO=SHOP" + kAllBlocks);
  // Had the line been left unended, the appended text would have joined onto SHOP.
  EXPECT_EQ(ReadConfigValue(dir.data(), "LOGO"), "SHOP");
}

}  // namespace
