#include "platform/files/data_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
