#include "common/config_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/config_file.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::TempDataDir;

// The file as the cache is asked after each kind of edit, with every
// version kept from the first question on (no settling time), so only what
// the file system tells of a change can make it read again.
TEST(ConfigCache, EveryKindOfEditIsSeenAtTheNextQuestion) {
  TempDataDir dir;
  ConfigCache cache{std::chrono::nanoseconds(0)};
  const auto rename_over = [&](std::string_view text) {
    dir.Write("CONFIG.NEW", text);
    std::filesystem::rename(dir.path("CONFIG.NEW"), dir.path("CONFIG.INI"));
  };
  const struct {
    const char* edit;
    std::function<void()> apply;
    const char* expected;
  } steps[] = {
      {"no file yet", [] {}, ""},
      {"file made", [&] { dir.Write("CONFIG.INI", "[X]\r\nTIP=NO\r\n"); }, "NO"},
      {"rewritten longer in place", [&] { dir.Write("CONFIG.INI", "TIP=YES\r\n"); }, "YES"},
      {"replaced by a file of the same size", [&] { rename_over("TIP=NOO\r\n"); }, "NOO"},
      {"emptied", [&] { dir.Write("CONFIG.INI", ""); }, ""},
      {"written again", [&] { dir.Write("CONFIG.INI", "TIP=NO\r\nTIP=YES\r\n"); }, "NO"},
      {"removed", [&] { std::filesystem::remove(dir.path("CONFIG.INI")); }, ""},
  };
  for (const auto& step : steps) {
    step.apply();
    EXPECT_EQ(cache.Value(dir.data(), "TIP"), step.expected) << step.edit;
    EXPECT_EQ(cache.Value(dir.data(), "TIP"), ReadConfigValue(dir.data(), "TIP")) << step.edit;
  }
}

// Two versions of one size written within one tick of the file system's
// clock leave the same stamp: a file that recent is read at every question.
TEST(ConfigCache, ARecentFileIsReadAgainEvenWhenItLooksTheSame) {
  TempDataDir dir;
  ConfigCache cache;
  std::optional<std::filesystem::file_time_type> first_written;
  for (const char* value : {"AAA", "BBB", "CCC"}) {
    dir.Write("CONFIG.INI", std::string("KEY=") + value + "\r\n");
    // Every version carries the first one's time.
    if (!first_written) first_written = std::filesystem::last_write_time(dir.path("CONFIG.INI"));
    std::filesystem::last_write_time(dir.path("CONFIG.INI"), *first_written);
    EXPECT_EQ(cache.Value(dir.data(), "KEY"), value);
  }
}

TEST(ConfigCache, LooksUpKeysAsTheFileReaderDoes) {
  TempDataDir dir;
  dir.Write("CONFIG.INI", "[BLOCK]\r\n;KEY=COMMENT\r\nKEY=FIRST\r\nkey=LOWER\r\nKEY=SECOND\r\n KEY=BLANK\r\nA=B=C\r\n");
  ConfigCache cache;
  for (const char* key : {"KEY", "key", " KEY", "A", "MISSING", ";KEY", ""}) {
    EXPECT_EQ(cache.Value(dir.data(), key), ReadConfigValue(dir.data(), key)) << key;
  }
  EXPECT_EQ(cache.Value(dir.data(), "A"), "B=C");
}

}  // namespace
