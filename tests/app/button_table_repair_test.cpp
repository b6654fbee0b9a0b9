/*
 * Checks SetAsideDamagedButtonTable. It leaves a missing or readable BUTTONS.INF as it is;
 * otherwise it copies the file aside under a new name, logs that, and rewrites the file with each
 * damaged record replaced by its default. ShopFile builds a sound table with its own label per
 * record, and WithLine damages one line of it, so each rewrite can be compared with the exact text
 * expected. The last test drives the program's start and agreement to show that the damaged file
 * is set aside before the table upgrade.
 */
#include "app/button_table_repair.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/button_table.h"
#include "common/button_table_migration.h"
#include "tests/app/startup_fixture.h"

namespace {

// Every test that damages the file expects exactly these texts for the copy's name and for its log
// line.
constexpr const char* kCopyName = "BUTTONS.INF.20260305-143205";
constexpr const char* kLogLine = "BUTTONS.INF damaged, set aside as BUTTONS.INF.20260305-143205  14:32:05\r\n";

// 55 current records, each with a label of its own; record 2 asks for a password.
std::string ShopFile() {
  std::string text;
  for (int n = 1; n <= kButtonRecordCount; ++n) {
    // Only record 2 carries password flag 1, so a rewrite that lost labels or flags would no
    // longer match this text.
    text += std::to_string(n) + ",\"K" + std::to_string(n) + "\",1,\"L" + std::to_string(n) + "\"," +
            (n == 2 ? "1" : "0") + "\r\n";
  }
  return text;
}

std::string WithLine(std::string text, int number, const std::string& line) {
  std::size_t start = 0;
  // Moves start past number-1 CR LF pairs and replaces the text up to the next CR LF, keeping that
  // terminator. With number 2, the second record's line is swapped for line.
  for (int n = 1; n < number; ++n) start = text.find("\r\n", start) + 2;
  return text.replace(start, text.find("\r\n", start) - start, line);
}

using ButtonTableRepairTest = StartupTest;

TEST_F(ButtonTableRepairTest, ASoundOrMissingFileIsLeftAlone) {
  EXPECT_FALSE(SetAsideDamagedButtonTable(till).set_aside_as);
  EXPECT_FALSE(dir.Exists("BUTTONS.INF"));
  // Besides the full table, a file with no bytes and an older four-field record without a label
  // both count as sound.
  for (const std::string& sound : {ShopFile(), std::string(), std::string("1,\"CORR\",1,0\r\n")}) {
    dir.Write("BUTTONS.INF", sound);
    const ButtonTableRepair repair = SetAsideDamagedButtonTable(till);
    EXPECT_FALSE(repair.set_aside_as);
    EXPECT_TRUE(repair.problem.empty());
    EXPECT_EQ(dir.Read("BUTTONS.INF"), sound);
  }
  EXPECT_FALSE(dir.Exists(kCopyName));
  EXPECT_FALSE(dir.Exists("log"));
}

TEST_F(ButtonTableRepairTest, RandomBytesAreSetAsideLoggedAndReplacedByTheDefaults) {
  // The length is given so that the string keeps every byte after its zero byte.
  const std::string random("\x8f\x00\x13,\xfe\"\r\xc3\x28\n\x7f\x01,,,\x02\x9d", 17);
  dir.Write("BUTTONS.INF", random);
  const ButtonTableRepair repair = SetAsideDamagedButtonTable(till);
  ASSERT_TRUE(repair.set_aside_as);
  EXPECT_EQ(*repair.set_aside_as, dir.path(kCopyName));
  EXPECT_EQ(dir.Read(kCopyName), random);
  EXPECT_EQ(dir.Read("log/5032026.txt"), kLogLine);

  // Migration then turns the rewritten file into 55 records, each with its default caption and
  // state, no label and password flag 0.
  ASSERT_TRUE(MigrateButtonTable(dir.data()));
  const std::optional<ButtonTable> table = ReadButtonTable(dir.data());
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 55u);
  for (int n = 1; n <= kButtonRecordCount; ++n) {
    const std::optional<ButtonRecord>& record = (*table)[static_cast<std::size_t>(n) - 1];
    ASSERT_TRUE(record) << n;
    EXPECT_EQ(record->caption, DefaultButtonRecord(n).caption) << n;
    EXPECT_EQ(record->enabled, DefaultButtonRecord(n).enabled) << n;
    EXPECT_FALSE(record->has_label()) << n;
    EXPECT_EQ(record->password_flag, 0) << n;
  }
}

TEST_F(ButtonTableRepairTest, ADamagedRecordGetsItsDefaultAndTheOthersKeepTheirs) {
  const std::string damaged = WithLine(ShopFile(), 7, "7,\"K7\",\x01\x02,garbage");
  dir.Write("BUTTONS.INF", damaged);
  ASSERT_TRUE(SetAsideDamagedButtonTable(till).set_aside_as);
  EXPECT_EQ(dir.Read(kCopyName), damaged);
  EXPECT_EQ(dir.Read("BUTTONS.INF"), WithLine(ShopFile(), 7, "7,\"PRICE SHIFT\",1,0,0"));
  EXPECT_EQ(dir.Read("log/5032026.txt"), kLogLine);
}

TEST_F(ButtonTableRepairTest, JunkLinesAreDroppedAndEveryRecordKeepsItsLine) {
  // A line of junk between records 9 and 10, and one after the last record.
  std::string damaged = ShopFile();
  // Junk goes in just before record 10's line and another junk line is appended, so the rewrite
  // must drop both to match ShopFile exactly.
  damaged.insert(damaged.find("10,\"K10\""), "\x01\x7f junk\r\n");
  damaged += "\x02\x03\r\n";
  dir.Write("BUTTONS.INF", damaged);
  ASSERT_TRUE(SetAsideDamagedButtonTable(till).set_aside_as);
  EXPECT_EQ(dir.Read("BUTTONS.INF"), ShopFile());
  // A readable line with no record number stands for no record either.
  dir.Write("BUTTONS.INF", WithLine(ShopFile(), 2, "\x01") + "junk,\"X\",1,0,1\r\n");
  ASSERT_TRUE(SetAsideDamagedButtonTable(till).set_aside_as);
  EXPECT_EQ(dir.Read("BUTTONS.INF"), WithLine(ShopFile(), 2, "2,\"VOID\",1,0,0"));
}

TEST_F(ButtonTableRepairTest, AgreeingSetsTheDamagedFileAsideBeforeTheUpgrade) {
  // Only record 2's password flag is damaged, with yes in place of a number.
  const std::string damaged = WithLine(ShopFile(), 2, "2,\"VOID\",1,\"L2\",yes");
  dir.Write("BUTTONS.INF", damaged);
  program.Start();
  SetStoreName("CORNER CAFE");
  ASSERT_TRUE(program.AcceptAgreement());
  // After agreeing, the copy holds the damaged text, record 2 reads back with its default caption,
  // record 3 keeps its label, and no dialog is shown.
  app.DoEvents();
  EXPECT_EQ(dir.Read(kCopyName), damaged);
  EXPECT_NE(dir.Read("log/5032026.txt").find("BUTTONS.INF damaged, set aside as " + std::string(kCopyName)),
            std::string::npos);
  const std::optional<ButtonRecord> record_2 = ReadButtonRecord(dir.data(), 2);
  ASSERT_TRUE(record_2);
  EXPECT_EQ(record_2->caption, "VOID");
  EXPECT_EQ(ReadButtonRecord(dir.data(), 3)->label, "L3");
  EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
