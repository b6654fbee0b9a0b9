/*
 * Tests the text file helpers. AppendLine and AppendLines add CRLF-ended lines. ReadLines splits a
 * file on any line end and decodes each line. ReadAll returns the raw bytes. WriteFileAtomically
 * and WriteFileUnflushed replace a file's whole content by way of a temporary file. On failure
 * each helper returns false or nullopt, sets the error code, and leaves existing entries
 * untouched.
 */
#include "platform/files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/not_own_entry.h"
#include "temp_folder.h"

namespace {

using files_test::ReadBytes;
using files_test::TempFolder;
using files_test::WriteBytes;

using Lines = std::vector<std::string>;

TEST(AppendLine, AddsLinesEndingInCrLfToNewAndExistingFiles) {
  TempFolder temp;
  std::filesystem::path journal = temp.path() / "5032026.TXT";
  ASSERT_TRUE(files::AppendLine(journal, "\"COKE\",1,12.5"));
  // An empty line still writes its CRLF.
  ASSERT_TRUE(files::AppendLine(journal, ""));
  ASSERT_TRUE(files::AppendLine(journal, "café"));
  EXPECT_EQ(ReadBytes(journal), "\"COKE\",1,12.5\r\n\r\ncafé\r\n");

  ASSERT_TRUE(files::AppendLines(journal, Lines{"TOTAL", "CASH"}));
  // Appending an empty list succeeds and adds nothing.
  ASSERT_TRUE(files::AppendLines(journal, Lines{}));
  EXPECT_EQ(ReadBytes(journal), "\"COKE\",1,12.5\r\n\r\ncafé\r\nTOTAL\r\nCASH\r\n");
}

TEST(AppendLine, ReportsFailureAndWritesNothing) {
  TempFolder temp;
  WriteBytes(temp.path() / "JNL", "a file where a folder should be");
  std::error_code error;
  // A missing parent folder is not created; the call fails with no_such_file_or_directory, and the
  // last check below confirms nothing appeared.
  EXPECT_FALSE(files::AppendLine(temp.path() / "missing" / "x.TXT", "line", &error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // A path that runs through a regular file fails, and so does a folder given as the target; only
  // the fact of an error is checked.
  EXPECT_FALSE(files::AppendLines(temp.path() / "JNL" / "x.TXT", Lines{"line"}, &error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(files::AppendLine(temp.path(), "a folder is not a file", &error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "missing"));
}

TEST(ReadLines, AcceptsEveryLineEndAndKeepsALastLineWithoutOne) {
  struct Case {
    std::string content;
    Lines lines;
  };
  // A lone CR, a lone LF and CRLF each end a line, so "\r\r\n" makes an empty line. A final line
  // end adds no empty line, and a leading UTF-8 BOM is dropped. Each line is decoded on its own,
  // so UTF-8 and Windows-1252 lines can mix in one file.
  const std::vector<Case> cases = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"last without end", {"last without end"}},
      {"\r\n", {""}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\xEF\xBB\xBFname,1\r\n", {"name,1"}},
      {"caf\xE9\r\nCafé\r\n\x80 5\n", {"café", "Café", "€ 5"}},
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
      // Lines longer than the stretch searched for a line end at a time.
      {std::string(300, 'x') + "\r\nb", {std::string(300, 'x'), "b"}},
      {std::string(255, 'x') + "\r\nb\r", {std::string(255, 'x'), "b"}},
      {std::string(256, 'x') + "\r" + std::string(600, 'y') + "\rz",
       {std::string(256, 'x'), std::string(600, 'y'), "z"}},
  };
  TempFolder temp;
  std::filesystem::path file = temp.path() / "lines.txt";
  for (const Case& test : cases) {
    WriteBytes(file, test.content);
    std::optional<Lines> lines = files::ReadLines(file);
    ASSERT_TRUE(lines.has_value()) << testing::PrintToString(test.content);
    EXPECT_EQ(*lines, test.lines) << testing::PrintToString(test.content);
  }
}

TEST(ReadLines, ReadsBackWhatAppendLineWrote) {
  TempFolder temp;
  std::filesystem::path file = temp.path() / "SALE.NEW";
  const Lines written = {"\"COKE\",1,12.5,0,1,101,0", "crème brûlée", ""};
  for (const std::string& line : written) ASSERT_TRUE(files::AppendLine(file, line));
  // What AppendLine wrote, ReadLines returns unchanged, including the empty last line.
  EXPECT_EQ(files::ReadLines(file), written);
}

TEST(ReadLines, ReportsAFileThatCannotBeRead) {
  TempFolder temp;
  std::error_code error;
  EXPECT_EQ(files::ReadLines(temp.path() / "missing.txt", &error), std::nullopt);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // A folder cannot be read as lines; the error is set, but its exact value is not fixed.
  EXPECT_EQ(files::ReadLines(temp.path(), &error), std::nullopt);
  EXPECT_TRUE(error);
  EXPECT_EQ(files::ReadAll(temp.path() / "missing.txt"), std::nullopt);
}

TEST(ReadAll, GivesTheBytesUnchanged) {
  TempFolder temp;
  // The BOM, a Windows-1252 byte, CR LF, NUL and ESC all survive, so ReadAll neither strips nor
  // decodes.
  std::string bytes = std::string("\xEF\xBB\xBF" "caf\xE9\r\n\0\x1B", 10);
  WriteBytes(temp.path() / "raw.bin", bytes);
  EXPECT_EQ(files::ReadAll(temp.path() / "raw.bin"), bytes);
  WriteBytes(temp.path() / "empty", "");
  EXPECT_EQ(files::ReadAll(temp.path() / "empty"), "");
}

// Sorted entry names of a folder, used to prove that no temporary file was left behind.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The flushed and the unflushed replacement replace alike.
TEST(WriteFileAtomically, CreatesAndReplacesLeavingNoTemporaryFile) {
  using Writer = bool (*)(const std::filesystem::path&, std::string_view, std::error_code*);
  // Both writers must pass the same checks.
  for (const Writer write : {Writer{files::WriteFileAtomically}, Writer{files::WriteFileUnflushed}}) {
    TempFolder temp;
    std::filesystem::path file = temp.path() / "BUTTONS.INF";
    ASSERT_TRUE(write(file, "first\r\n", nullptr));
    EXPECT_EQ(ReadBytes(file), "first\r\n");

    // The mode is set to 0640 before the replacement and checked after it, so a replaced file
    // keeps its old permissions.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(write(file, "second\r\n", nullptr));
    EXPECT_EQ(ReadBytes(file), "second\r\n");
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Only the target remains; the temporary used during the write is gone.
    EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string>{"BUTTONS.INF"});

    // A shorter content must truncate the file.
    ASSERT_TRUE(write(file, "2\r\n", nullptr));  // shorter: nothing of the old end stays
    EXPECT_EQ(ReadBytes(file), "2\r\n");
    ASSERT_TRUE(write(file, "", nullptr));
    EXPECT_EQ(ReadBytes(file), "");
    std::error_code error;
    EXPECT_FALSE(write(temp.path() / "missing" / "x", "content", &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  }
}

// A link under the name is left alone, never written through nor replaced:
// the file it points to keeps its content.
TEST(WriteFileUnflushed, LeavesALinkAndWhatItPointsTo) {
  TempFolder temp;
  WriteBytes(temp.path() / "elsewhere.txt", "not the till's\r\n");
  std::filesystem::create_symlink(temp.path() / "elsewhere.txt", temp.path() / "curr_rcpt.txt");
  std::error_code error;
  // The error for a link is one that IsNotOwnEntry recognizes, so callers can tell it apart from
  // an ordinary I/O failure.
  EXPECT_FALSE(files::WriteFileUnflushed(temp.path() / "curr_rcpt.txt", "42\r\n", &error));
  EXPECT_TRUE(files::IsNotOwnEntry(error)) << error.message();
  EXPECT_EQ(ReadBytes(temp.path() / "elsewhere.txt"), "not the till's\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(temp.path() / "curr_rcpt.txt"));
}

TEST(WriteFileAtomically, ReportsFailureAndLeavesWhatWasThere) {
  TempFolder temp;
  std::filesystem::path folder = temp.path() / "TAB";
  std::filesystem::create_directories(folder);
  WriteBytes(folder / "TAB1.NEW", "open tab");
  std::error_code error;
  // A folder standing where the file should be is not replaced. It and its contents stay, and no
  // temporary is left beside it.
  EXPECT_FALSE(files::WriteFileAtomically(folder, "a folder is not replaced", &error));
  EXPECT_TRUE(error);
  EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string>{"TAB"});
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"TAB1.NEW"});

  EXPECT_FALSE(files::WriteFileAtomically(temp.path() / "missing" / "x", "content", &error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

}  // namespace
