/*
 * Checks the BUTTONS.INF reader and MigrateButtonTable. Records have five comma-separated values:
 * number, quoted caption, enabled, label and password flag. ParseButtonRecord accepts exactly five
 * values, with quotes keeping commas inside, and ReadButtonTable holds one optional per line, left
 * empty where a line does not parse. Migration brings old four-value files, short files, files
 * with gaps or bad numbers, and garbage to 55 records. Records are placed by their number, and
 * those found keep their label and password. The rest take DefaultButtonRecord, and a file already
 * current is left byte for byte.
 */
#include "common/button_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/button_table_migration.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::TempDataDir;

std::string CurrentLine(int number, std::string_view caption, int enabled, std::string_view label,
                        int password) {
  // For example, 3, "KEY 3", 1, "L3", 1 gives 3,"KEY 3",1,"L3",1 with no line end.
  return std::to_string(number) + ",\"" + std::string(caption) + "\"," + std::to_string(enabled) +
         ",\"" + std::string(label) + "\"," + std::to_string(password);
}

// A file of `count` current records, each with its own label and a password.
std::string CurrentFile(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    // enabled is n % 2, so odd records are 1 and even ones 0, and a kept record can be told from a
    // default one.
    text += CurrentLine(n, "KEY " + std::to_string(n), n % 2, "L" + std::to_string(n), 1) + "\r\n";
  }
  return text;
}

ButtonTable ReadAll(const TempDataDir& dir) {
  std::optional<ButtonTable> table = ReadButtonTable(dir.data());
  // EXPECT rather than ASSERT lets this return an empty table, whose size check then fails in the
  // caller.
  EXPECT_TRUE(table);
  return table ? *table : ButtonTable{};
}

// Checks that every record 1..55 is present and that the added ones from
// `first_added` on are the defaults, with `kept_label` telling whether the
// label and password of the old file's line were kept.
void ExpectAddedRecords(const ButtonTable& table, int first_added, bool kept) {
  ASSERT_EQ(table.size(), 55u);
  for (int n = first_added; n <= 55; ++n) {
    const std::optional<ButtonRecord>& record = table[static_cast<std::size_t>(n) - 1];
    ASSERT_TRUE(record) << n;
    EXPECT_EQ(record->number, std::to_string(n));
    // Added records always take the default caption, even when their label and password were kept.
    EXPECT_EQ(record->caption, DefaultButtonRecord(n).caption) << n;
    // Every added record is enabled except 55, whose default is disabled.
    EXPECT_EQ(record->enabled, n == 55 ? 0 : 1) << n;
    // When kept, the values the test files write stay: label Ln and flag 1. Otherwise the default
    // label "0" and flag 0 are used.
    EXPECT_EQ(record->label, kept ? "L" + std::to_string(n) : "0") << n;
    EXPECT_EQ(record->password_flag, kept ? 1 : 0) << n;
  }
}

TEST(ButtonRecord, ReadsFieldsTheWayTheSequentialReaderDoes) {
  struct Case {
    const char* line;
    const char* caption;
    int enabled;
    const char* label;
    int password;
  };
  const Case cases[] = {
      {R"(20,"PRICE O/R",1,0,0)", "PRICE O/R", 1, "0", 0},
      {R"(2,"VOID",0,"ANULAR",1)", "VOID", 0, "ANULAR", 1},
      {R"(1,"CORR, FIX",1,"A,B",1)", "CORR, FIX", 1, "A,B", 1},
      {R"( 3 , "REFUND" , 1 , "" , 1 )", "REFUND", 1, "", 1},
      {R"(4,"PLU",yes,"0",x)", "PLU", 0, "0", 0},
      {R"(5,"BUFFER PRINT",1.5,"0",2.5)", "BUFFER PRINT", 2, "0", 2},
  };
  for (const Case& c : cases) {
    std::optional<ButtonRecord> record = ParseButtonRecord(c.line);
    ASSERT_TRUE(record) << c.line;
    EXPECT_EQ(record->caption, c.caption) << c.line;
    EXPECT_EQ(record->enabled, c.enabled) << c.line;
    EXPECT_EQ(record->label, c.label) << c.line;
    EXPECT_EQ(record->password_flag, c.password) << c.line;
  }
  // Fewer or more than five values, an empty line and a line of stray bytes all fail to parse.
  for (const char* damaged : {"", R"(1,"CORR",1,"0")", R"(1,"CORR",1,"0",0,7)", "\x01\xff,,"}) {
    EXPECT_FALSE(ParseButtonRecord(damaged)) << damaged;
  }
}

TEST(ButtonTable, ReadsRecordsByPositionAndLeavesDamagedLinesEmpty) {
  TempDataDir dir;
  // Without the file, neither the table nor any single record is read.
  EXPECT_FALSE(ReadButtonTable(dir.data()));
  EXPECT_FALSE(ReadButtonRecord(dir.data(), 1));
  // The blank second line still takes position 2, so REFUND stays at position 3.
  dir.Write("BUTTONS.INF", "1,\"CORR\",1,\"FIX\",0\r\n\r\n3,\"REFUND\",1,\"0\",1\r\n");
  const ButtonTable table = ReadAll(dir);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0]->label, "FIX");
  EXPECT_FALSE(table[1]);
  EXPECT_TRUE(table[2]->asks_password());
  EXPECT_TRUE(ReadButtonRecord(dir.data(), 3)->asks_password());
  EXPECT_FALSE(ReadButtonRecord(dir.data(), 2));
  EXPECT_FALSE(ReadButtonRecord(dir.data(), 4));
  // ReadButtonRecord counts from 1, and both 0 and a position past the last line give nothing.
  EXPECT_FALSE(ReadButtonRecord(dir.data(), 0));
}

TEST(ButtonTableMigration, OldFourValueLayoutBecomesFiftyFiveRecords) {
  TempDataDir dir;
  std::string old;
  // Nineteen lines of four values, with no password field. Record 4 is disabled and record 2 has a
  // label, so both show that values are kept.
  for (int n = 1; n <= 19; ++n) {
    old += std::to_string(n) + ",\"KEY " + std::to_string(n) + "\"," + (n == 4 ? "0" : "1") + ",\"" +
           (n == 2 ? "ANULAR" : "0") + "\"\r\n";
  }
  dir.Write("BUTTONS.INF", old);
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  const ButtonTable table = ReadAll(dir);
  ASSERT_EQ(table.size(), 55u);
  for (int n = 1; n <= 19; ++n) {
    const ButtonRecord& record = *table[static_cast<std::size_t>(n) - 1];
    EXPECT_EQ(record.caption, "KEY " + std::to_string(n));
    EXPECT_EQ(record.enabled, n == 4 ? 0 : 1);
    EXPECT_EQ(record.label, n == 2 ? "ANULAR" : "0");
    // The old layout had no password, so each kept record gets flag 0.
    EXPECT_EQ(record.password_flag, 0);
  }
  ExpectAddedRecords(table, 20, false);
  const std::string text = dir.Read("BUTTONS.INF");
  EXPECT_NE(text.find("\r\n20,\"PRICE O/R\",1,\"0\",0\r\n"), std::string::npos);
  // The last default record is written with an unquoted 0 label, and the file ends with CRLF.
  EXPECT_EQ(text.substr(text.size() - 22), "\r\n55,\"STORAGE\",0,0,0\r\n");
}

TEST(ButtonTableMigration, EachOlderLengthIsCompletedKeepingLabelsAndPasswords) {
  // Each length is a short current file; the lines present keep every value and the records after
  // them are defaults.
  for (int length : {20, 21, 49, 54}) {
    TempDataDir dir;
    dir.Write("BUTTONS.INF", CurrentFile(length));
    ASSERT_TRUE(MigrateButtonTable(dir.data())) << length;
    const ButtonTable table = ReadAll(dir);
    ASSERT_EQ(table.size(), 55u) << length;
    for (int n = 1; n <= length; ++n) {
      const ButtonRecord& record = *table[static_cast<std::size_t>(n) - 1];
      EXPECT_EQ(record.caption, "KEY " + std::to_string(n)) << length;
      EXPECT_EQ(record.enabled, n % 2) << length;
      EXPECT_EQ(record.label, "L" + std::to_string(n)) << length;
      EXPECT_EQ(record.password_flag, 1) << length;
    }
    ExpectAddedRecords(table, length + 1, false);
  }
}

TEST(ButtonTableMigration, CurrentFileIsLeftByteForByte) {
  TempDataDir dir;
  // Windows-1252 text and no line end after the last record.
  std::string text = CurrentFile(55);
  // The byte goes right after the label L7, and the dropped CRLF leaves the file without a final
  // line end. Migration must keep both.
  text.insert(text.find("L7") + 2, "\xe9");
  text.resize(text.size() - 2);
  dir.Write("BUTTONS.INF", text);
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  EXPECT_EQ(dir.Read("BUTTONS.INF"), text);
}

TEST(ButtonTableMigration, CommaInsideAQuotedCaptionDoesNotMakeTheFileOld) {
  TempDataDir dir;
  std::string text = CurrentFile(55);
  text.replace(text.find("KEY 1\""), 6, "CORR, LINE\"");
  dir.Write("BUTTONS.INF", text);
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  EXPECT_EQ(dir.Read("BUTTONS.INF"), text);
}

TEST(ButtonTableMigration, FirstLineWithTooManyValuesIsTakenAsOldLayout) {
  TempDataDir dir;
  std::string text = CurrentFile(55);
  text.replace(text.find("\r\n"), 2, ",9\r\n");
  dir.Write("BUTTONS.INF", text);
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  const ButtonTable table = ReadAll(dir);
  ASSERT_EQ(table.size(), 55u);
  EXPECT_EQ(table[0]->label, "L1");
  EXPECT_EQ(table[18]->label, "L19");
  ExpectAddedRecords(table, 20, true);
}

TEST(ButtonTableMigration, RecordTwentyOneWithoutItsNumberRebuildsTheRestKeepingLabels) {
  TempDataDir dir;
  std::string text = CurrentFile(55);
  const std::size_t line21 = text.find("\r\n21,") + 2;
  text.replace(line21, text.find("\r\n", line21) - line21, R"(2I,"KEY TWENTY-ONE",0,"OWN",1)");
  dir.Write("BUTTONS.INF", text);
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  const ButtonTable table = ReadAll(dir);
  ASSERT_EQ(table.size(), 55u);
  EXPECT_EQ(table[19]->caption, "KEY 20");
  // Line 21 names itself record 2, which the file already holds: no record
  // 21 is left, so EFT starts afresh instead of taking that line's values.
  const ButtonRecord& eft = *table[20];
  EXPECT_EQ(eft.number, "21");
  EXPECT_EQ(eft.caption, "EFT");
  EXPECT_EQ(eft.enabled, 1);
  EXPECT_EQ(eft.label, "0");
  EXPECT_EQ(eft.password_flag, 0);
  EXPECT_EQ(table[1]->caption, "KEY 2");
  // Records 22 to 55 keep their labels and passwords under default captions, as when the file is
  // rebuilt from 20.
  ExpectAddedRecords(table, 22, true);
}

TEST(ButtonTableMigration, NumberLostByCopyingADamagedRecordIsRepairedInTheSameRun) {
  TempDataDir dir;
  std::string text = CurrentFile(49);
  // Line 21 holds "21" only in text after its closing quote, which copying drops.
  const std::size_t line21 = text.find("\r\n21,") + 2;
  text.replace(line21, text.find("\r\n", line21) - line21, R"(37,"KEY 37"21,1,"OWN",1)");
  dir.Write("BUTTONS.INF", text);
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  const std::string once = dir.Read("BUTTONS.INF");
  const ButtonTable table = ReadAll(dir);
  ASSERT_EQ(table.size(), 55u);
  // The damaged line names itself record 37, which line 37 holds: record 21
  // is missing and starts afresh, and record 37 keeps its own values.
  EXPECT_EQ(table[20]->number, "21");
  EXPECT_EQ(table[20]->label, "0");
  EXPECT_EQ(table[20]->password_flag, 0);
  EXPECT_EQ(table[36]->label, "L37");
  // A second run finds nothing left to repair and writes the same bytes.
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  EXPECT_EQ(dir.Read("BUTTONS.INF"), once);
}

// A shop's file with one record dropped: every other record keeps its own
// label and password flag on its own line, and the missing one starts afresh.
TEST(ButtonTableMigration, RecordMissingFromTheMiddleMovesNoLabelOrPasswordToAnotherKey) {
  // The gap is tried near the start, at 21 and 22, in the middle, and at the last records,
  // including the very last one.
  for (int missing : {5, 21, 22, 37, 50, 54, 55}) {
    TempDataDir dir;
    std::string text;
    for (int n = 1; n <= 55; ++n) {
      if (n == missing) continue;
      text += CurrentLine(n, "KEY " + std::to_string(n), 1, "L" + std::to_string(n), 1) + "\r\n";
    }
    dir.Write("BUTTONS.INF", text);
    ASSERT_TRUE(MigrateButtonTable(dir.data())) << missing;
    const ButtonTable table = ReadAll(dir);
    ASSERT_EQ(table.size(), 55u) << missing;
    for (int n = 1; n <= 55; ++n) {
      const std::optional<ButtonRecord>& record = table[static_cast<std::size_t>(n) - 1];
      ASSERT_TRUE(record) << missing << " " << n;
      EXPECT_EQ(record->number, std::to_string(n)) << missing;
      EXPECT_EQ(record->label, n == missing ? "0" : "L" + std::to_string(n)) << missing << " " << n;
      EXPECT_EQ(record->password_flag, n == missing ? 0 : 1) << missing << " " << n;
    }
    // The missing record takes its own default caption, and no later line moves up to fill it.
    EXPECT_EQ(table[static_cast<std::size_t>(missing) - 1]->caption, DefaultButtonRecord(missing).caption);
  }
}

// A short file (a 54-record one without record 52) is completed by number:
// RAND DISCOUNT (53) keeps its own line and its guard.
TEST(ButtonTableMigration, ShortFileWithAGapIsCompletedByRecordNumber) {
  TempDataDir dir;
  std::string text;
  for (int n = 1; n <= 54; ++n) {
    // Only record 53 carries a password, so the check shows it stays with 53 and is not shifted
    // onto 52.
    if (n != 52) text += CurrentLine(n, "KEY " + std::to_string(n), 1, "L" + std::to_string(n), n == 53 ? 1 : 0) + "\r\n";
  }
  dir.Write("BUTTONS.INF", text);
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  const ButtonTable table = ReadAll(dir);
  ASSERT_EQ(table.size(), 55u);
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(table[static_cast<std::size_t>(n) - 1]->number, std::to_string(n)) << n;
  EXPECT_EQ(table[51]->caption, DefaultButtonRecord(52).caption);
  EXPECT_EQ(table[51]->password_flag, 0);
  EXPECT_EQ(table[52]->caption, "KEY 53");
  EXPECT_EQ(table[52]->password_flag, 1);
  // The guard reads back by record number from the migrated file.
  EXPECT_TRUE(ButtonRecordAsksPassword(dir.data(), 53));
  EXPECT_EQ(table[53]->label, "L54");
}

// Lines without a record number still stand for the record of their line.
TEST(ButtonTableMigration, RecordsWithoutNumbersAreKeptByTheirLine) {
  TempDataDir dir;
  std::string text;
  for (int n = 1; n <= 20; ++n) text += CurrentLine(n, "KEY " + std::to_string(n), 1, "L" + std::to_string(n), 1) + "\r\n";
  text.replace(text.find("\r\n3,") + 2, 1, "X");
  dir.Write("BUTTONS.INF", text);
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  const ButtonTable table = ReadAll(dir);
  ASSERT_EQ(table.size(), 55u);
  EXPECT_EQ(table[2]->caption, "KEY 3");
  EXPECT_EQ(table[2]->label, "L3");
  EXPECT_EQ(table[2]->password_flag, 1);
}

TEST(ButtonTableMigration, MissingFileGetsTheDefaultRecords) {
  TempDataDir dir;
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  const ButtonTable table = ReadAll(dir);
  ASSERT_EQ(table.size(), 55u);
  EXPECT_EQ(table[0]->caption, "CORR");
  EXPECT_EQ(table[14]->caption, "CASH");
  EXPECT_EQ(table[18]->caption, "SAVE TAB");
  ExpectAddedRecords(table, 20, false);
  // Defaults carry no label.
  for (const std::optional<ButtonRecord>& record : table) EXPECT_FALSE(record->has_label());
}

TEST(ButtonTableMigration, ShortFileIsCompletedWithItsLinesUnchanged) {
  TempDataDir dir;
  const std::string text = CurrentFile(10);
  dir.Write("BUTTONS.INF", text);
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  // The original ten lines come first, unchanged, and the added records follow them.
  EXPECT_EQ(dir.Read("BUTTONS.INF").substr(0, text.size()), text);
  ExpectAddedRecords(ReadAll(dir), 11, false);

  TempDataDir between;  // 30 lines: no stage applies, the rest is added
  between.Write("BUTTONS.INF", CurrentFile(30));
  ASSERT_TRUE(MigrateButtonTable(between.data()));
  const ButtonTable table = ReadAll(between);
  EXPECT_EQ(table[29]->label, "L30");
  ExpectAddedRecords(table, 31, false);
}

TEST(ButtonTableMigration, GarbageAndBlankLinesEndAsFiftyFiveRecords) {
  for (std::string_view bytes : {std::string_view("\r\n\r\n\r\n"), std::string_view("\0\xff\x01,\"", 5),
                                 std::string_view("\"unclosed,1,2,3,4\r\n,,,,\r\n")}) {
    TempDataDir dir;
    dir.Write("BUTTONS.INF", bytes);
    ASSERT_TRUE(MigrateButtonTable(dir.data()));
    const ButtonTable table = ReadAll(dir);
    ASSERT_EQ(table.size(), 55u);
    for (const std::optional<ButtonRecord>& record : table) EXPECT_TRUE(record);
    // Whatever the input, record 55 ends disabled, as its default is.
    EXPECT_EQ(table[54]->enabled, 0);
  }
}

}  // namespace
