/*
 * Tests the checks applied to a file name that comes from outside. IsPlainFileName judges the text
 * alone: does it name one entry inside a single folder? ResolvePlainFileName turns such a name
 * into a path in a given folder, matching an existing entry without regard to case and refusing
 * any link. Each test builds its own tree in a TempFolder, so no case sees another's files.
 */
#include "platform/files/plain_file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using files::IsPlainFileName;
using files::ResolvePlainFileName;
using files_test::TempFolder;
using files_test::WriteBytes;

TEST(IsPlainFileName, AcceptsOnlyANameInsideOneFolder) {
  struct Case {
    std::string name;
    bool plain;
  };
  // A leading ".." is allowed as part of a name, as in "..hidden". A slash, a backslash, a drive
  // prefix such as "C:", NUL, a tab or newline, and an empty, "." or ".." name are all refused.
  // The length limit sits between 255 bytes (allowed) and 256 (refused).
  const std::vector<Case> cases = {
      {"splash.jpg", true},
      {"TABLE 12", true},
      {"5032026.TXT", true},
      {"café.jpg", true},
      {"..hidden", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"a\\b", false},
      {"/etc/x", false},
      {"\\x", false},
      {"C:x", false},
      {"C:\\VELDO\\SALE.NEW", false},
      {"..\\SALE.NEW", false},
      {"../SALE.NEW", false},
      {std::string("a\0b", 3), false},
      {"line\nbreak", false},
      {"tab\there", false},
      {std::string(255, 'a'), true},
      {std::string(256, 'a'), false},
  };
  for (const Case& test : cases) {
    // PrintToString makes names that hold NUL or line breaks readable in the failure message.
    EXPECT_EQ(IsPlainFileName(test.name), test.plain) << testing::PrintToString(test.name);
  }
}

TEST(ResolvePlainFileName, FindsTheFileWithoutCaseAndRefusesEverythingElse) {
  TempFolder temp;
  std::filesystem::path folder = temp.path() / "IMAGE";
  std::filesystem::create_directories(folder);
  WriteBytes(folder / "Splash.JPG", "picture");
  WriteBytes(temp.path() / "secret.txt", "not a picture");

  EXPECT_EQ(ResolvePlainFileName(folder, "splash.jpg"), folder / "Splash.JPG");
  // A name with no existing match is still accepted and comes back joined to the folder as
  // written, so a caller can create it.
  EXPECT_EQ(ResolvePlainFileName(folder, "new.jpg"), folder / "new.jpg");
  EXPECT_EQ(ResolvePlainFileName(folder, "../secret.txt"), std::nullopt);
  // An absolute path to a real file outside the folder is refused, just like a "../" name.
  EXPECT_EQ(ResolvePlainFileName(folder, (temp.path() / "secret.txt").string()), std::nullopt);
  EXPECT_EQ(ResolvePlainFileName(folder, ""), std::nullopt);
}

TEST(ResolvePlainFileName, RefusesEveryLink) {
  TempFolder temp;
  std::filesystem::path folder = temp.path() / "IMAGE";
  std::filesystem::create_directories(folder);
  WriteBytes(temp.path() / "secret.txt", "outside");
  WriteBytes(folder / "logo.jpg", "inside");
  std::filesystem::create_symlink(temp.path() / "secret.txt", folder / "escape.jpg");
  std::filesystem::create_symlink(folder / "logo.jpg", folder / "alias.jpg");

  EXPECT_EQ(ResolvePlainFileName(folder, "escape.jpg"), std::nullopt);
  // alias.jpg points to a file inside the folder and is still refused, so links are refused by
  // kind, not by where they lead.
  EXPECT_EQ(ResolvePlainFileName(folder, "ALIAS.JPG"), std::nullopt);
  EXPECT_EQ(ResolvePlainFileName(folder, "LOGO.JPG"), folder / "logo.jpg");
}

}  // namespace
