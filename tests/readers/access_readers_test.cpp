// The Access files the tests make with our own writer (the previous
// version's media.mdb of the tab totals import) read back by two readers of
// other projects: mdbtools' mdb-export and npm's mdb-reader. Both must find
// the tables and every value, Nulls, commas, accents and many pages of rows
// included. scripts/setup.sh installs both.
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/old_tabs_table.h"
#include "tools/jet-file/jet_file_writer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReadersDir = fs::path(ORVEX_READERS_DIR);
const fs::path kReadScript = fs::path(ORVEX_SOURCE_DIR) / "tests" / "readers" / "read_access.mjs";

// Single quotes keep a path with spaces as one shell word in the commands built below.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The lines a command built from our own paths writes.
std::vector<std::string> OutputLines(const std::string& command) {
  // Standard error is thrown away, so a failing command yields fewer lines instead of error text,
  // and a pipe that cannot open yields an empty list.
  std::vector<std::string> lines;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return lines;
  std::string line;
  std::array<char, 4096> buffer{};
  // fgets hands back a line longer than the buffer in several pieces, so pieces are joined until
  // the newline arrives, and a last piece with no newline is not kept.
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
    line += buffer.data();
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  pclose(pipe);
  return lines;
}

// `command -v` prints something only when the name resolves to a command, so any output line means
// the tool exists.
bool CommandExists(const std::string& name) { return !OutputLines("command -v " + name).empty(); }

// Row n holds ID n, Tab_no n+100, a Null total on every third row, an accented name with a comma
// only on row 2, and active True on odd rows; row 3 becomes 3,103,"TAB 3",Null,"",True,True, which
// mdb-export prints back as 3,103,"TAB 3",,,1,1.
jet::Table Tabs(int rows) {
  jet::Table table = common_test::OldTabsTable({});
  for (int n = 1; n <= rows; ++n) {
    table.rows.push_back({std::to_string(n), std::to_string(n + 100), "TAB " + std::to_string(n),
                          n % 3 == 0 ? std::nullopt : std::optional<std::string>("-12.75"),
                          n == 2 ? "CAF\xC3\x89, SMITH" : "", n % 2 == 1 ? "True" : "False", "True"});
  }
  return table;
}

class AccessReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT failing in SetUp ends the test before any file is written.
    ASSERT_TRUE(CommandExists("mdb-export")) << "mdbtools is missing: scripts/setup.sh installs it";
    ASSERT_TRUE(CommandExists("node")) << "node is missing: scripts/setup.sh installs it";
    std::random_device random;
    // A random suffix keeps runs that overlap from sharing a folder.
    folder_ = fs::temp_directory_path() / ("orvex-access-" + std::to_string(random()));
    fs::create_directories(folder_);
    file_ = folder_ / "media.mdb";
    // The second Group row has a Null name, which both readers must return as empty or null; the
    // tests expect Group listed before Tabs.
    jet::Table groups{"Group",
                      {{"groupid", jet::ColumnType::kByte}, {"group_name", jet::ColumnType::kText, 20}},
                      {{"1", "SALES"}, {"2", std::nullopt}}};
    jet::WriteJetFile(file_, {groups, Tabs(100)});
  }
  void TearDown() override {
    std::error_code ignored;
    // The folder is still empty when SetUp stopped early, and the error_code overload keeps
    // cleanup from throwing.
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(AccessReadersTest, MdbtoolsFindsTheTablesAndEveryValue) {
  EXPECT_EQ(OutputLines("mdb-ver " + Quoted(file_)), std::vector<std::string>{"JET4"});
  EXPECT_EQ(OutputLines("mdb-tables -1 " + Quoted(file_)), (std::vector<std::string>{"Group", "Tabs"}));
  const std::vector<std::string> rows = OutputLines("mdb-export " + Quoted(file_) + " Tabs");
  // There are 101 lines, the header and 100 rows; mdb-export prints Currency with four decimals,
  // quotes text, leaves Null empty and writes booleans as 1 or 0.
  ASSERT_EQ(rows.size(), 101u);
  EXPECT_EQ(rows[0], "ID,Tab_no,tab_name,Tab_Total,cust_name,active,bill_prnt");
  EXPECT_EQ(rows[1], "1,101,\"TAB 1\",-12.7500,,1,1");
  EXPECT_EQ(rows[2], "2,102,\"TAB 2\",-12.7500,\"CAF\xC3\x89, SMITH\",0,1");
  EXPECT_EQ(rows[3], "3,103,\"TAB 3\",,,1,1");
  EXPECT_EQ(rows[100], "100,200,\"TAB 100\",-12.7500,,0,1");
  EXPECT_EQ(OutputLines("mdb-export " + Quoted(file_) + " Group"),
            (std::vector<std::string>{"groupid,group_name", "1,\"SALES\"", "2,"}));
}

TEST_F(AccessReadersTest, MdbReaderFindsTheTablesAndEveryValue) {
  if (!fs::exists(kReadersDir / "node_modules" / "mdb-reader" / "package.json")) {
    GTEST_SKIP() << "mdb-reader could not be installed from the npm registry by scripts/setup.sh";
  }
  const std::string read = "node " + Quoted(kReadScript) + " " + Quoted(kReadersDir) + " " + Quoted(file_);
  const std::vector<std::string> rows = OutputLines(read + " Tabs");
  // The script prints one JSON array per row with no header, so 100 rows give 100 lines, and
  // Currency comes back as a string.
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows[0], "[1,101,\"TAB 1\",\"-12.7500\",\"\",true,true]");
  EXPECT_EQ(rows[1], "[2,102,\"TAB 2\",\"-12.7500\",\"CAF\xC3\x89, SMITH\",false,true]");
  EXPECT_EQ(rows[2], "[3,103,\"TAB 3\",null,\"\",true,true]");
  EXPECT_EQ(rows[99], "[100,200,\"TAB 100\",\"-12.7500\",\"\",false,true]");
  EXPECT_EQ(OutputLines(read + " Group"), (std::vector<std::string>{"[1,\"SALES\"]", "[2,null]"}));
}

// An amount beyond what an Access Currency field holds is refused, never
// written wrapped round; the two ends of the field are written as they are.
TEST(AccessFileWriter, AmountsBeyondACurrencyFieldAreRefused) {
  const fs::path file = fs::temp_directory_path() / ("orvex-amounts-" + std::to_string(std::random_device()()));
  const auto write = [&file](const std::string& amount) {
    jet::WriteJetFile(file, {common_test::OldTabsTable({{"1", "1", "TAB 1", amount, "", "True", "False"}})});
  };
  // A Currency field is a 64-bit count of ten-thousandths, so 922337203685477.5807 is the largest
  // value and 5808 one step past it; -0.00001 needs a fifth decimal.
  for (const char* amount : {"922337203685477.5808", "-922337203685477.5809", "1000000000000000",
                             "99999999999999999999999", "-0.00001"}) {
    EXPECT_THROW(write(amount), std::invalid_argument) << amount;
  }
  for (const char* amount : {"922337203685477.5807", "-922337203685477.5808", "-0", "0.0001"}) {
    EXPECT_NO_THROW(write(amount)) << amount;
  }
  // The error_code overload lets removal pass quietly even if no write left a file.
  std::error_code ignored;
  fs::remove(file, ignored);
}

}  // namespace
