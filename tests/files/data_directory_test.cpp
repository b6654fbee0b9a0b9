#include "platform/files/data_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/files/directories.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "temp_folder.h"

namespace {

using files::DataDirectory;
using files_test::TempFolder;
using files_test::WriteBytes;

// A data directory "veldo" with folders spelt in several cases, and the
// folders beside it, as an installation that was copied over from Windows.
class DataDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"veldo/JNL", "veldo/reports", "veldo/Out", "veldo/RECEIPT",
                               "veldo/dup", "veldo/DUP", "backup/MONDAY", "xq/out"}) {
      std::filesystem::create_directories(temp_.path() / folder);
    }
    WriteBytes(temp_.path() / "veldo/Out/STOCK.TXT", "1\r\n");
    WriteBytes(temp_.path() / "veldo/RECEIPT/42.txt", "receipt\r\n");
    WriteBytes(temp_.path() / "veldo/RECEIPT/7.txt", "receipt\r\n");
    WriteBytes(temp_.path() / "veldo/RECEIPT/7.tXT", "receipt\r\n");
    WriteBytes(temp_.path() / "veldo/reports/caf\xC3\xA9.txt", "");
    WriteBytes(temp_.path() / "xq/out/plus.OLD", "");
  }

  std::filesystem::path Beside(const std::string& relative) const {
    return temp_.path() / relative;
  }

  TempFolder temp_;
};

struct MappingCase {
  const char* windows_path;
  const char* expected;  // relative to the folder holding the data directory
};

TEST_F(DataDirectoryTest, MapsDocumentedPathsMatchingExistingPartsWithoutCase) {
  const std::vector<MappingCase> cases = {
      {R"(C:\VELDO\JNL\5032026.TXT)", "veldo/JNL/5032026.TXT"},
      {R"(c:\veldo\jnl\5032026.txt)", "veldo/JNL/5032026.txt"},  // new file keeps its spelling
      {R"(C:\VELDO\REPORTS\PO1.TXT)", "veldo/reports/PO1.TXT"},
      {R"(c:\VELDO\reports\zplu)", "veldo/reports/zplu"},
      {R"(reports\curr_rcpt.txt)", "veldo/reports/curr_rcpt.txt"},
      {R"(REPORTS\curr_rcpt.txt)", "veldo/reports/curr_rcpt.txt"},
      {R"(C:\VELDO\OUT\stock.txt)", "veldo/Out/STOCK.TXT"},  // existing file found too
      {R"(C:\VELDO\RECEIPT\42.TXT)", "veldo/RECEIPT/42.txt"},
      {R"(C:\VELDO\RECEIPT\7.Txt)", "veldo/RECEIPT/7.tXT"},  // of two spellings, the first in name order
      {R"(C:\VELDO\RECEIPT\7.txt)", "veldo/RECEIPT/7.txt"},
      {R"(C:\VELDO\RECEIPT\8.TXT)", "veldo/RECEIPT/8.TXT"},
      {"C:\\VELDO\\REPORTS\\CAF\xC3\x89.TXT", "veldo/reports/caf\xC3\xA9.txt"},  // Latin-1 letters fold too
      {R"(C:\VELDO\NEW\POS1\PLU.TXT)", "veldo/NEW/POS1/PLU.TXT"},
      {R"(C:\VELDO)", "veldo"},
      {R"(C:\VELDO\)", "veldo"},
      {R"(C:\VELDO\.)", "veldo"},
      {R"(C:\\VELDO\\JNL\\)", "veldo/JNL"},
      {"C:/VELDO/jnl/x.TXT", "veldo/JNL/x.TXT"},
      {"reports/curr_rcpt.txt", "veldo/reports/curr_rcpt.txt"},
      {R"(\VELDO\JNL)", "veldo/JNL"},
      {R"(C:\VELDO\dup)", "veldo/dup"},  // an exact spelling wins over another case
      {R"(C:\VELDO\DUP)", "veldo/DUP"},
      {R"(C:\VELDO\Dup)", "veldo/DUP"},  // no exact one: the first in name order
      {R"(C:\BACKUP\MONDAY\)", "backup/MONDAY"},
      {R"(C:\backup\monday\veldo.mdb)", "backup/MONDAY/veldo.mdb"},
      {R"(C:\BACKUP\SUNDAY)", "backup/SUNDAY"},
      {R"(C:\BACKUP)", "backup"},
      {R"(C:\UPGRADE\)", "upgrade"},
      {R"(C:\UPGRADE\TAB\TAB1.NEW)", "upgrade/TAB/TAB1.NEW"},
      {R"(C:\xq\out\plus.old)", "xq/out/plus.OLD"},
      {R"(C:\XQ\OUT\)", "xq/out"},
  };
  DataDirectory data(temp_.path() / "veldo");
  for (const MappingCase& test : cases) {
    EXPECT_EQ(data.Resolve(test.windows_path), Beside(test.expected)) << test.windows_path;
  }
}

TEST_F(DataDirectoryTest, RefusesPathsOutsideTheMappedFolders) {
  DataDirectory data(temp_.path() / "veldo");
  for (const char* windows_path :
       {R"(D:\VELDO\JNL\x.TXT)", R"(\\10.0.0.2\C\VELDO\IN\PLU.TXT)", R"(C:\WINDOWS\system32)",
        R"(C:\)", "C:", R"(C:VELDO\JNL)", R"(C:\VELDO\..\etc\passwd)", R"(reports\..\..\x)",
        "..", R"(C:\BACKUP\..\..\x)"}) {
    EXPECT_EQ(data.Resolve(windows_path), std::filesystem::path()) << windows_path;
  }
  EXPECT_EQ(data.Resolve(std::string("JNL\0/../x", 9)), std::filesystem::path());
}

TEST_F(DataDirectoryTest, FoldersBesideFollowTheRootWhateverItsSpelling) {
  DataDirectory data(temp_.path().string() + "/veldo/");
  EXPECT_EQ(data.root(), Beside("veldo"));
  EXPECT_EQ(data.BackupRoot(), Beside("backup"));
  EXPECT_EQ(data.UpgradeRoot(), Beside("upgrade"));
  EXPECT_EQ(data.XqRoot(), Beside("xq"));
  EXPECT_EQ(data.Resolve(R"(C:\VELDO\)"), Beside("veldo"));
}

// The shop's data directory given as shop/VELDO, a link to disk2/VELDO.
class LinkedDataDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"shop", "disk2/VELDO/JNL", "disk3/VELDO", "elsewhere"}) {
      std::filesystem::create_directories(temp_.path() / folder);
    }
    std::filesystem::create_directory_symlink(temp_.path() / "disk2/VELDO", Given());
  }

  std::filesystem::path Given() const { return temp_.path() / "shop/VELDO"; }
  // The temporary folder may itself lie past a link (a /tmp elsewhere).
  std::filesystem::path Real(const std::string& relative) const {
    return std::filesystem::weakly_canonical(temp_.path() / relative);
  }

  TempFolder temp_;
};

TEST_F(LinkedDataDirectoryTest, FoldersBesideStandBesideTheNameGiven) {
  const DataDirectory data(Given());
  EXPECT_EQ(data.BackupRoot(), Real("shop") / "backup");
  EXPECT_EQ(data.UpgradeRoot(), Real("shop") / "upgrade");
  EXPECT_EQ(data.XqRoot(), Real("shop") / "xq");
  EXPECT_EQ(data.Resolve(R"(C:\BACKUP\MONDAY\)"), Real("shop") / "backup/MONDAY");
  EXPECT_EQ(data.Resolve(R"(C:\UPGRADE\TAB.CSV)"), Real("shop") / "upgrade/TAB.CSV");
  // The data directory itself is the folder the link leads to.
  EXPECT_EQ(data.Resolve(R"(C:\VELDO\JNL\5032026.TXT)"), Real("disk2/VELDO") / "JNL/5032026.TXT");
}

TEST_F(LinkedDataDirectoryTest, TheLinkAtItsNameIsFollowedOnceAtTheStart) {
  const DataDirectory data(Given());
  const std::filesystem::path journal = data.Resolve(R"(C:\VELDO\JNL\5032026.TXT)");
  ASSERT_TRUE(files::AppendLine(journal, "first"));
  ASSERT_TRUE(files::AppendLines(*data.Folder(), data.root() / "SALE.NEW", std::vector<std::string>{"1"}));
  // The owner points the link elsewhere while the till runs: the till stays
  // with the folder it started on, by path and through the folder it holds.
  std::filesystem::remove(Given());
  std::filesystem::create_directory_symlink(temp_.path() / "disk3/VELDO", Given());
  ASSERT_TRUE(files::AppendLine(journal, "second"));
  ASSERT_TRUE(files::AppendLines(*data.Folder(), data.root() / "SALE.NEW", std::vector<std::string>{"2"}));
  EXPECT_EQ(files_test::ReadBytes(temp_.path() / "disk2/VELDO/JNL/5032026.TXT"), "first\r\nsecond\r\n");
  EXPECT_EQ(files_test::ReadBytes(temp_.path() / "disk2/VELDO/SALE.NEW"), "1\r\n2\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(temp_.path() / "disk3/VELDO"));
}

TEST_F(LinkedDataDirectoryTest, ALinkBelowItIsStillRefused) {
  std::filesystem::create_directory_symlink(temp_.path() / "elsewhere", temp_.path() / "disk2/VELDO/RECEIPT");
  const DataDirectory data(Given());
  const std::filesystem::path receipt = data.root() / "RECEIPT" / "1.TXT";
  std::error_code error;
  EXPECT_FALSE(files::AppendLine(receipt, "x", &error));
  EXPECT_EQ(error, files::NotOwnEntry());
  EXPECT_FALSE(files::AppendLines(*data.Folder(), receipt, std::vector<std::string>{"x"}, &error));
  EXPECT_EQ(error, files::NotOwnEntry());
  EXPECT_FALSE(files::EnsureDirectory(data.root() / "RECEIPT" / "OLD"));
  EXPECT_TRUE(std::filesystem::is_empty(temp_.path() / "elsewhere"));
}

TEST(HeldDataDirectory, FollowsTheFolderAtItsNameWhenTheOwnerReplacesIt) {
  TempFolder temp;
  std::filesystem::create_directory(temp.path() / "veldo");
  const DataDirectory data(temp.path() / "veldo");
  const std::filesystem::path sale = data.root() / "SALE.NEW";
  ASSERT_TRUE(files::AppendLines(*data.Folder(), sale, std::vector<std::string>{"1"}));
  std::filesystem::rename(temp.path() / "veldo", temp.path() / "veldo.old");
  // Nothing at the name: refused as by path, nothing written into the old folder.
  EXPECT_FALSE(files::AppendLines(*data.Folder(), sale, std::vector<std::string>{"2"}));
  std::filesystem::create_directory(temp.path() / "veldo");
  ASSERT_TRUE(files::AppendLines(*data.Folder(), sale, std::vector<std::string>{"3"}));
  EXPECT_EQ(files_test::ReadBytes(temp.path() / "veldo.old/SALE.NEW"), "1\r\n");
  EXPECT_EQ(files_test::ReadBytes(temp.path() / "veldo/SALE.NEW"), "3\r\n");
}

// The folder renamed away while the program runs and something else put at
// its name: a link (to the folder moved away, or elsewhere), a pipe, a file.
// The door refuses as it does by path; nothing is written into either
// folder and nothing waits on the pipe.
TEST(HeldDataDirectory, RefusesWhatIsNoRealFolderPutAtItsName) {
  enum class Put { kLinkToTheOld, kLinkElsewhere, kPipe, kFile };
  for (const Put put : {Put::kLinkToTheOld, Put::kLinkElsewhere, Put::kPipe, Put::kFile}) {
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / "veldo");
    std::filesystem::create_directories(temp.path() / "elsewhere");
    const DataDirectory data(temp.path() / "veldo");
    const std::filesystem::path sale = data.root() / "SALE.NEW";
    ASSERT_TRUE(files::AppendLines(*data.Folder(), sale, std::vector<std::string>{"1"}));
    std::filesystem::rename(temp.path() / "veldo", temp.path() / "veldo.old");
    const std::filesystem::path name = temp.path() / "veldo";
    if (put == Put::kLinkToTheOld) std::filesystem::create_directory_symlink(temp.path() / "veldo.old", name);
    if (put == Put::kLinkElsewhere) std::filesystem::create_directory_symlink(temp.path() / "elsewhere", name);
    if (put == Put::kPipe) ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    if (put == Put::kFile) WriteBytes(name, "");
    const int shown = static_cast<int>(put);
    EXPECT_FALSE(data.Folder()->valid()) << shown;
    EXPECT_FALSE(files::AppendLines(*data.Folder(), sale, std::vector<std::string>{"2"})) << shown;
    EXPECT_EQ(files::OwnEntryAt(*data.Folder(), sale), files::OwnEntryAt(sale)) << shown;
    EXPECT_EQ(files_test::ReadBytes(temp.path() / "veldo.old/SALE.NEW"), "1\r\n") << shown;
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "elsewhere")) << shown;
  }
}

// A key looks at what stands at the data directory's name once, as it
// starts: a link put there while it runs takes nothing of its, and the next
// key refuses it; a link below the folder is refused within the key too.
TEST(HeldDataDirectory, AKeyLooksAtTheNameOnceAndTheNextKeyAgain) {
  TempFolder temp;
  std::filesystem::create_directories(temp.path() / "veldo" / "RECEIPT");
  std::filesystem::create_directories(temp.path() / "elsewhere");
  const DataDirectory data(temp.path() / "veldo");
  const std::filesystem::path sale = data.root() / "SALE.NEW";
  {
    const DataDirectory::KeyHold key(data);
    ASSERT_TRUE(files::AppendLines(*data.Folder(), sale, std::vector<std::string>{"1"}));
    std::filesystem::rename(temp.path() / "veldo", temp.path() / "veldo.old");
    std::filesystem::create_directory_symlink(temp.path() / "elsewhere", temp.path() / "veldo");
    // The key goes on in the folder it began in.
    ASSERT_TRUE(files::AppendLines(*data.Folder(), sale, std::vector<std::string>{"2"}));
    std::filesystem::create_directory_symlink(temp.path() / "elsewhere", temp.path() / "veldo.old" / "JNL");
    EXPECT_FALSE(files::AppendLines(*data.Folder(), data.Resolve("JNL\\1.TXT"), std::vector<std::string>{"x"}));
  }
  EXPECT_FALSE(data.Folder()->valid());
  EXPECT_FALSE(files::AppendLines(*data.Folder(), sale, std::vector<std::string>{"3"}));
  EXPECT_EQ(files_test::ReadBytes(temp.path() / "veldo.old/SALE.NEW"), "1\r\n2\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "elsewhere"));
}

// Within a key a name is spelt once: a new file's given spelling, so a file
// of another spelling made meanwhile elsewhere is found from the next key on.
TEST(HeldDataDirectory, AKeySpellsEachNameOnce) {
  TempFolder temp;
  std::filesystem::create_directories(temp.path() / "veldo" / "RECEIPT");
  const DataDirectory data(temp.path() / "veldo");
  const std::filesystem::path given = data.root() / "RECEIPT" / "48.txt";
  {
    const DataDirectory::KeyHold key(data);
    EXPECT_EQ(data.Resolve("RECEIPT\\48.txt"), given);
    WriteBytes(temp.path() / "veldo" / "RECEIPT" / "48.TXT", "x");
    EXPECT_EQ(data.Resolve("RECEIPT\\48.txt"), given);
    EXPECT_NE(data.KeyRunning(), 0u);
  }
  EXPECT_EQ(data.KeyRunning(), 0u);
  EXPECT_EQ(data.Resolve("RECEIPT\\48.txt"), data.root() / "RECEIPT" / "48.TXT");
  // Another thread meanwhile looks as outside the key.
  const DataDirectory::KeyHold key(data);
  std::filesystem::path seen;
  std::thread([&] { seen = data.Resolve("receipt\\48.txt"); }).join();
  EXPECT_EQ(seen, data.root() / "RECEIPT" / "48.TXT");
}

// Paths walked from the data directory held open: its own files, a folder
// below it, a link below it, and a path elsewhere, from "/".
TEST(HeldDataDirectory, WalksBelowItAsFromTheRoot) {
  TempFolder temp;
  for (const char* folder : {"veldo/JNL/2026", "backup", "elsewhere"}) {
    std::filesystem::create_directories(temp.path() / folder);
  }
  std::filesystem::create_directory_symlink(temp.path() / "elsewhere", temp.path() / "veldo/RECEIPT");
  const DataDirectory data(temp.path() / "veldo");
  const std::shared_ptr<const files::OwnFolder> held = data.Folder();
  ASSERT_TRUE(held->valid());
  struct Case {
    std::filesystem::path file;
    files::OwnEntry folder_found;  // what FolderOf gives for the file's folder
  };
  const std::vector<Case> cases = {
      {data.root() / "SALE.NEW", files::OwnEntry::kFolder},
      {data.root() / "JNL/2026/1.TXT", files::OwnEntry::kFolder},
      {data.root() / "JNL/./2026/2.TXT", files::OwnEntry::kFolder},
      {data.root() / "RECEIPT/1.TXT", files::OwnEntry::kOther},
      {data.root() / "RECEIPT/../JNL/3.TXT", files::OwnEntry::kFolder},  // lexically JNL
      {data.root() / "MISSING/1.TXT", files::OwnEntry::kNone},
      {data.BackupRoot() / "1.TXT", files::OwnEntry::kFolder},
  };
  for (const Case& test : cases) {
    files::OwnFolder opened;
    std::error_code error;
    const files::OwnFolder& folder = files::FolderOf(*held, test.file, opened, &error);
    const files::OwnEntry found = folder.valid()                                     ? files::OwnEntry::kFolder
                                  : error == std::errc::no_such_file_or_directory ? files::OwnEntry::kNone
                                                                                   : files::OwnEntry::kOther;
    EXPECT_EQ(found, test.folder_found) << test.file;
    EXPECT_EQ(folder.valid() && folder.IsSameFolder(files::OwnFolder::Open(test.file.parent_path())),
              folder.valid())
        << test.file;
  }
  // A file of the data directory itself is reached through the folder held.
  files::OwnFolder opened;
  EXPECT_EQ(&files::FolderOf(*held, data.root() / "SALE.NEW", opened), held.get());
  EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "elsewhere"));
}

TEST(DataDirectory, RelativeRootIsMadeAbsolute) {
  DataDirectory data("shop/data");
  EXPECT_TRUE(data.root().is_absolute());
  EXPECT_EQ(data.root(), std::filesystem::current_path() / "shop/data");
  EXPECT_EQ(data.BackupRoot(), std::filesystem::current_path() / "shop/backup");
}

struct OptionCase {
  std::vector<const char*> arguments;  // after the program name
  const char* root;
  std::vector<std::string> others;
  bool error;
};

TEST(ParseDataDirectoryOption, ReadsTheOptionAndKeepsTheRest) {
  const std::vector<OptionCase> cases = {
      {{}, "/var/lib/veldo", {}, false},
      {{"--data-dir", "/srv/shop"}, "/srv/shop", {}, false},
      {{"--data-dir=/srv/shop"}, "/srv/shop", {}, false},
      {{"--keep", "out", "--data-dir", "/a", "run.scn"}, "/a", {"--keep", "out", "run.scn"}, false},
      {{"--data-dir", "/a", "--data-dir", "/b"}, "/b", {}, false},
      {{"--data-dir"}, "/var/lib/veldo", {}, true},
      {{"--data-dir="}, "/var/lib/veldo", {}, true},
      {{"--data-directory", "/a"}, "/var/lib/veldo", {"--data-directory", "/a"}, false},
  };
  for (const OptionCase& test : cases) {
    std::vector<const char*> argv = {"orvex"};
    argv.insert(argv.end(), test.arguments.begin(), test.arguments.end());
    files::DataDirectoryOption option =
        files::ParseDataDirectoryOption(static_cast<int>(argv.size()), argv.data());
    std::string shown = testing::PrintToString(test.arguments);
    EXPECT_EQ(option.root, std::filesystem::path(test.root)) << shown;
    EXPECT_EQ(option.other_arguments, test.others) << shown;
    EXPECT_EQ(!option.error.empty(), test.error) << shown;
  }
}

}  // namespace
