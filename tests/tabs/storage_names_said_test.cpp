// Something planted at the name of a park's or a recall's own file (a folder
// or a pipe at STORAGE.PRK or STORAGE.RCL) refuses the move, and the clerk
// is told which file and what stands at its name; the sale stays where it
// was and the planted thing is left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/tabs/storage_world.h"

namespace {

using namespace storage_test;

struct Planted {
  bool recall;
  const char* name;
  bool folder;  // else a pipe
  const char* said;
};

TEST(StorageNamesSaid, WhatStandsAtAStorageFilesNameIsNamed) {
  const Planted cases[] = {
      {false, "STORAGE.PRK", true, "The sale could not be stored (STORAGE.PRK: a folder stands at its name)....sale not stored"},
      {false, "STORAGE.PRK", false,
       "The sale could not be stored (STORAGE.PRK: a link or another entry that is no file stands at its name)"
       "....sale not stored"},
      {true, "STORAGE.RCL", true, "Storage could not be recalled (STORAGE.RCL: a folder stands at its name)....it stays stored"},
  };
  for (const Planted& planted : cases) {
    SCOPED_TRACE(planted.said);
    common_test::TempDataDir dir;
    Prepare(dir, planted.recall);
    if (planted.folder) {
      fs::create_directory(dir.path(planted.name));
    } else {
      ASSERT_EQ(::mkfifo(dir.path(planted.name).c_str(), 0600), 0);
    }
    const PressOutcome press = PressWith(dir.data(), [](CutShortForm&) {});
    EXPECT_EQ(press.messages, std::vector<std::string>{planted.said});
    EXPECT_EQ(press.open, !planted.recall);
    EXPECT_TRUE(planted.folder ? fs::is_directory(dir.path(planted.name)) : fs::is_fifo(dir.path(planted.name)));
    EXPECT_EQ(Counters(dir), kCountersBefore);
  }
}

}  // namespace
