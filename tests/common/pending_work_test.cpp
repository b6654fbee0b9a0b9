#include "common/pending_work.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/database.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

using namespace std::string_view_literals;

const std::string kZeroBlockText = "A\r\n" + std::string(4096, '\0');
const std::string kTornThenZeroBlockText = "A\r\nB\r" + std::string(4096, '\0');
const std::string kZerosThenOtherText = "A\r\n" + std::string(7, '\0') + "X\r\n";
const std::string_view kZeroBlock = kZeroBlockText;
const std::string_view kTornThenZeroBlock = kTornThenZeroBlockText;
const std::string_view kZerosThenOther = kZerosThenOtherText;

// A recorded append of two lines to a file that held "A\r\n" when the
// transaction committed, whatever the file holds when the work is done:
// written at its place once, or left where other bytes stand there.
TEST(PendingAppend, LinesGoToTheirPlaceExactlyOnce) {
  struct Case {
    std::optional<std::string_view> found;  // the file when the work is done; nothing: missing
    std::string_view result;                 // nothing: as found
    bool written_since = false;
  } cases[] = {
      {"A\r\n"sv, "A\r\nB\r\nC\r\n"},                       // not written yet
      {"A\r\nB\r\nC\r\n"sv, "A\r\nB\r\nC\r\n"},             // written before a crash
      {"A\r\nB\r"sv, "A\r\nB\r\nC\r\n"},                    // cut short: written again from its place
      {"A\r\nB\r\nC\r\nX\r\n"sv, "A\r\nB\r\nC\r\nX\r\n"},   // written, others' lines after it
      // A power cut left zeros where its bytes never reached the disk.
      {"A\r\n\0\0\0\0\0\0"sv, "A\r\nB\r\nC\r\n"},
      {"A\r\n\0\0\0"sv, "A\r\nB\r\nC\r\n"},
      {"A\r\nB\r\0\0\0"sv, "A\r\nB\r\nC\r\n"},             // torn, then zeros
      // More zeros than the lines are long: the file grew by a whole block.
      {kZeroBlock, "A\r\nB\r\nC\r\n"},
      {kTornThenZeroBlock, "A\r\nB\r\nC\r\n"},
      // Written since by another hand: nothing is cut, nothing glued on.
      {"A\r\nX\r\n"sv, {}, true},                           // others' lines at its place
      {kZerosThenOther, {}, true},                          // zeros, then another's line
      {"A\r\nB\r\nX\r\n"sv, {}, true},                      // its first line, then another's
      {"A\r"sv, {}, true},                                  // cut below its place
      {""sv, {}, true},
      {std::nullopt, {}, true},                             // the file gone meanwhile
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    const std::string shown = c.found ? testing::PrintToString(std::string(*c.found)) : std::string("missing");
    if (c.found) dir.Write("OUT/STOCK.TXT", std::string(*c.found));
    const std::string wanted = c.written_since ? std::string(c.found.value_or("")) : std::string(c.result);
    const PendingWork append{1, std::string(kPendingAppend), "OUT\\STOCK.TXT", 3, "B\r\nC\r\n"};
    // Done again (its record not yet removed): the same, and nothing changes.
    for (int time = 1; time <= 2; ++time) {
      const PendingAppendOutcome outcome = DoPendingAppend(dir.data(), append);
      EXPECT_EQ(outcome.failure, std::nullopt) << shown;
      EXPECT_EQ(outcome.written_since, c.written_since) << shown;
      EXPECT_EQ(dir.Exists("OUT/STOCK.TXT"), c.found.has_value() || !c.written_since) << shown;
      EXPECT_EQ(dir.Read("OUT/STOCK.TXT"), wanted) << shown << " time " << time;
    }
  }
}

// The place recorded, not the lines before it, decides: a line like the
// one before it is a line of its own, and another writer's line that
// starts as the append's does is not taken for the append's tear.
TEST(PendingAppend, ThePlaceDecidesNotTheLinesBeforeIt) {
  struct Case {
    const char* name;
    std::string found;
    std::int64_t offset;
    std::string content;
    std::string result;
    bool written_since;
  } cases[] = {
      {"a second like sale", "\"200\",1\r\n", 9, "\"200\",1\r\n", "\"200\",1\r\n\"200\",1\r\n", false},
      {"a third like sale", "\"200\",1\r\n\"200\",1\r\n", 18, "\"200\",1\r\n",
       "\"200\",1\r\n\"200\",1\r\n\"200\",1\r\n", false},
      {"written since, starting as it does", "1011,1\r\n", 0, "101,1\r\n", "1011,1\r\n", true},
      {"its own line at its place", "A\r\n101,1\r\n", 3, "101,1\r\n", "A\r\n101,1\r\n", false},
      {"written since over a tear of it", "A\r\n10" + std::string(3, '\0') + "2,1\r\n", 3, "101,1\r\n",
       "A\r\n10" + std::string(3, '\0') + "2,1\r\n", true},
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    dir.Write("OUT/STOCK.TXT", c.found);
    const PendingWork append{1, std::string(kPendingAppend), "OUT\\STOCK.TXT", c.offset, c.content};
    const PendingAppendOutcome outcome = DoPendingAppend(dir.data(), append);
    EXPECT_EQ(outcome.failure, std::nullopt) << c.name;
    EXPECT_EQ(outcome.written_since, c.written_since) << c.name;
    EXPECT_EQ(dir.Read("OUT/STOCK.TXT"), c.result) << c.name;
  }
}

// Another writer's last line torn before its end: the lines appended after
// it stand on their own, the line ended with what it lacks (one LF after
// its CR), by the record or, for a record made without, when it is done.
TEST(PendingAppend, AnotherWritersTornLastLineIsEndedOnce) {
  for (const std::string torn : {"A\r\nX\r", "A\r\nX"}) {
    const std::string shown = testing::PrintToString(torn);
    const std::string whole = "A\r\nX\r\nB\r\nC\r\n";
    {
      common_test::TempDataDir dir;
      dir.Write("OUT/STOCK.TXT", torn);
      const PendingWork append{1, std::string(kPendingAppend), "OUT\\STOCK.TXT",
                               static_cast<std::int64_t>(torn.size()), "B\r\nC\r\n"};
      for (int time = 1; time <= 2; ++time) {
        EXPECT_FALSE(DoPendingAppend(dir.data(), append).written_since) << shown;
        EXPECT_EQ(dir.Read("OUT/STOCK.TXT"), whole) << shown;
      }
    }
    common_test::TempDataDir dir;
    dir.Write("OUT/STOCK.TXT", torn);
    common_test::CopyOfFreshDatabases(dir.data());
    db::Database media = db::Database::Open(dir.path("media.mdb"));
    {
      db::Transaction transaction(media);
      RecordPendingAppend(media, dir.data(), "OUT\\STOCK.TXT", {"B"});
      RecordPendingAppend(media, dir.data(), "OUT\\STOCK.TXT", {"C"});
      transaction.Commit();
    }
    for (int time = 1; time <= 2; ++time) {
      for (const PendingWork& append : ReadPendingWork(media)) {
        EXPECT_FALSE(DoPendingAppend(dir.data(), append).written_since) << shown;
      }
      EXPECT_EQ(dir.Read("OUT/STOCK.TXT"), whole) << shown;
    }
  }
}

}  // namespace
