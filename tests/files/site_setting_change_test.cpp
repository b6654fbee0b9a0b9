// One setting of SITE.INI changed, every other line kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/site_setting_change.h"
#include "platform/files/site_settings.h"
#include "platform/files/text_file.h"
#include "tests/files/temp_folder.h"

namespace {

// One case: the file text before the change, and the exact bytes expected after it.
struct Change {
  const char* before;  // SITE.INI before; nullptr for no file
  const char* after;
};

TEST(SiteSettingChangeTest, TheKeyIsSetOnceAndEveryOtherLineKept) {
  // Every line whose key is CODE, whatever its case or surrounding spaces, is dropped, and a
  // single "CODE=new" line is appended at the end. Comment lines and keys that merely begin with
  // CODE stay, and CRLF endings are kept.
  const Change cases[] = {
      {nullptr, "CODE=new\r\n"},
      {"COM1=/dev/ttyUSB0\r\n", "COM1=/dev/ttyUSB0\r\nCODE=new\r\n"},
      {"; the codes\r\ncode = old\r\nTILLS_ROOT=/srv\r\n CODE=older\r\n",
       "; the codes\r\nTILLS_ROOT=/srv\r\nCODE=new\r\n"},
      {"; CODE=a comment stays\r\nCODES=other\r\n", "; CODE=a comment stays\r\nCODES=other\r\nCODE=new\r\n"},
  };
  for (const Change& c : cases) {
    files_test::TempFolder folder;
    const files::DataDirectory data(folder.path());
    if (c.before != nullptr) files_test::WriteBytes(folder.path() / "site.ini", c.before);
    ASSERT_TRUE(files::ChangeSiteSetting(data, "CODE", "new")) << c.before;
    // With no file present, the new file is named SITE.INI in capitals. An existing lower-case
    // site.ini is changed under its own name.
    const std::filesystem::path file = c.before != nullptr ? folder.path() / "site.ini" : folder.path() / "SITE.INI";
    EXPECT_EQ(files::ReadAll(file).value_or("?"), c.after);
    EXPECT_EQ(files::SiteSettings::Load(data).Get("code", ""), "new");
  }
}

TEST(SiteSettingChangeTest, AValueThatWouldBreakTheFileIsRefused) {
  files_test::TempFolder folder;
  const files::DataDirectory data(folder.path());
  files_test::WriteBytes(folder.path() / "SITE.INI", "CODE=old\r\n");
  // Each bad pair is refused with the error set: a value holding a line break, a key holding "=",
  // or an empty key. The file stays byte for byte as it was.
  for (auto [key, value] : {std::pair{"CODE", "a\r\nCOM1=/dev/sda"}, std::pair{"CO=DE", "x"}, std::pair{"", "x"}}) {
    std::error_code error;
    EXPECT_FALSE(files::ChangeSiteSetting(data, key, value, &error)) << key;
    EXPECT_TRUE(error) << key;
  }
  EXPECT_EQ(files::ReadAll(folder.path() / "SITE.INI").value_or("?"), "CODE=old\r\n");
}

}  // namespace
