/*
 * Tests the parked-sale file layer of a till's STORAGE share: which names count as parked sales,
 * reading one back, staging and renaming through StorageFileSteps, listing, and the storage
 * journal's text format. Fixtures are written with Put, and the fixture class roots each test in a
 * fresh temporary data dir holding one till's STORAGE folder. One test races two threads renaming
 * the same file a hundred times to show exactly one rename wins. The journal tests cover the
 * current format, an earlier one without the recall's two last fields, and the previous build's
 * figure-based layout.
 */
#include "tabs/parked_sale_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/devices/till_shares.h"
#include "platform/files/text_file.h"
#include "tabs/storage_journal.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

// Parent folders are made first so a fixture can sit anywhere under the temp dir; the fatal
// assertion here only returns from this helper, not from the calling test.
void Put(const fs::path& file, std::string_view content) {
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(files::WriteFileAtomically(file, content)) << file;
}

TEST(ParkedSaleName, OnlyDigitsNameAParkedSale) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {{"341", true},        {"0", true},       {"123456789", true}, {"1234567890", false},
               {"", false},          {"../341", false}, {"341.txt", false},  {"34 1", false},
               {"/etc/passwd", false}, {"..", false},   {"S341", false},     {"3\\41", false}};
  // Up to nine digits pass ("123456789") and ten fail ("1234567890"); empty names, separators,
  // dots, spaces, letters and extensions all fail.
  for (const Case& c : cases) EXPECT_EQ(IsParkedSaleName(c.name), c.accepted) << c.name;
}

class ParkedSaleFilesTest : public ::testing::Test {
 protected:
  // Runs after the members are initialised, so the share path is already set and every test starts
  // with an existing, empty STORAGE folder.
  ParkedSaleFilesTest() { fs::create_directories(share); }

  // A missing file reads as "<missing>", so a failed comparison prints a clear value instead of
  // stopping on an empty optional.
  std::string Read(const fs::path& file) { return files::ReadAll(file).value_or("<missing>"); }

  static constexpr const char* kSale = "\"101\",\"BURGER\",1,45,1,0,0\r\n";
  common_test::TempDataDir dir;
  // Must stay declared after dir, since it is computed from dir during member initialisation.
  fs::path share = dir.path("tills/10.0.0.77/STORAGE");
};

TEST_F(ParkedSaleFilesTest, AParkedSaleIsReadOnlyUnderItsOwnName) {
  Put(share / "341.txt", kSale);
  // CONFIG.txt sits one level above the share, so the "../CONFIG" case would reach a real file if
  // names were not checked.
  Put(dir.path("tills/10.0.0.77/CONFIG.txt"), "x");
  EXPECT_EQ(ReadParkedSale(share, "341"), kSale);
  for (const char* name : {"../CONFIG", "341.TXT", "", "S341", "999"}) {
    EXPECT_FALSE(ReadParkedSale(share, name)) << name;
  }
  // An empty share path finds nothing even for a valid name.
  EXPECT_FALSE(ReadParkedSale({}, "341"));
}

// A staged file is invisible to the list until it takes its name, and a
// name already taken is never replaced.
TEST_F(ParkedSaleFilesTest, AStagedSaleTakesOnlyAFreeName) {
  int steps = 0;
  // The callback counts every file operation the steps perform.
  const StorageFileSteps file_steps([&steps] { ++steps; });
  const fs::path staged = devices::UniqueTemporaryName(share / "341.txt");
  ASSERT_TRUE(file_steps.Stage(kSale, staged));
  // The staged file's dotted temporary name keeps it out of the list.
  EXPECT_TRUE(ParkedSaleFileNames(share).empty());
  EXPECT_FALSE(file_steps.Stage("other", staged)) << "a staged name is never another's";
  Put(share / "341.txt", "waiting\r\n");
  // With false, an occupied target makes the rename return EEXIST and leaves the waiting file
  // untouched.
  EXPECT_EQ(file_steps.Rename(staged, share / "341.txt", false), EEXIST);
  EXPECT_EQ(Read(share / "341.txt"), "waiting\r\n");
  ASSERT_TRUE(fs::remove(share / "341.txt"));
  // Once the name is free the same rename succeeds and the staged file is gone.
  EXPECT_EQ(file_steps.Rename(staged, share / "341.txt", false), 0);
  EXPECT_EQ(Read(share / "341.txt"), kSale);
  EXPECT_FALSE(fs::exists(staged));
  EXPECT_TRUE(file_steps.Remove(share / "341.txt"));
  EXPECT_TRUE(fs::is_empty(share));
  // A lower bound: the five calls above must report at least six steps between them.
  EXPECT_GE(steps, 6) << "every file operation is a step";
}

TEST_F(ParkedSaleFilesTest, TheListShowsParkedSalesInOrderWithoutHalfWrittenFiles) {
  Put(share / "512.txt", kSale);
  Put(share / "341.txt", kSale);
  Put(share / ".341.txt.abc", kSale);
  fs::create_directory(share / "old");
  EXPECT_EQ(ParkedSaleFileNames(share), (std::vector<std::string>{"341.txt", "512.txt"}));
  EXPECT_TRUE(ParkedSaleFileNames(dir.path("nowhere")).empty());
}

// Two tills recalling one parked sale at the same moment: each renames it
// to a temporary name of its own; exactly one gets it, whole.
TEST_F(ParkedSaleFilesTest, TwoTillsTakingOneSaleAtOnceOnlyOneGetsIt) {
  const StorageFileSteps steps;
  for (int round = 0; round < 100; ++round) {
    Put(share / "341.txt", kSale);
    const fs::path staged_a = devices::UniqueTemporaryName(share / "341.txt");
    const fs::path staged_b = devices::UniqueTemporaryName(share / "341.txt");
    // Both threads spin on this flag so their renames start as close together as possible.
    std::atomic<bool> go{false};
    int a = -1;
    int b = -1;
    std::thread first([&] { while (!go) {} a = steps.Rename(share / "341.txt", staged_a, true); });
    std::thread second([&] { while (!go) {} b = steps.Rename(share / "341.txt", staged_b, true); });
    go = true;
    first.join();
    second.join();
    // The winner gets 0; the loser finds the source already gone and gets ENOENT.
    ASSERT_EQ((a == 0) + (b == 0), 1) << "round " << round;
    ASSERT_EQ((a == ENOENT) + (b == ENOENT), 1) << "round " << round;
    ASSERT_EQ(Read(a == 0 ? staged_a : staged_b), kSale);
    // The winner's copy is removed so each round begins with an empty share.
    fs::remove(a == 0 ? staged_a : staged_b);
    ASSERT_TRUE(fs::is_empty(share));
  }
}

TEST(StorageJournal, ReadsBackWhatWasWrittenAndNothingElse) {
  StorageJournal journal;
  journal.name = "341";
  journal.host = "10.0.0.77";
  journal.staged = "/srv/tills/10.0.0.77/STORAGE/.341.txt.orvex-tmp-abcdefghijklmnop";
  // Negative raw currency values check that signs survive the format.
  journal.change = {41, 42, -3, basic::Currency::FromRaw(-125000), 2, basic::Currency::FromRaw(-9999999)};
  journal.booked = true;
  journal.sale_file = SaleFileMark("\"101\",\"BURGER\",1,45,1,0,0\r\n");
  journal.sale_staged = "/srv/data/.SALE.NEW.orvex-tmp-abcdefghijklmnop";
  journal.parked = SaleFileMark("\"101\",\"BURGER\",1,45,3,0,0\r\n");
  const std::optional<StorageJournal> back = ParseStorageJournal(FormatStorageJournal(journal));
  ASSERT_TRUE(back);
  // Comparing formatted text checks every field through one round trip.
  EXPECT_EQ(FormatStorageJournal(*back), FormatStorageJournal(journal));
  // An earlier build's, without the recall's staged SALE.NEW and parked sale.
  std::string earlier = FormatStorageJournal(journal);
  // Cutting from SALE_STAGED= to the end gives the earlier layout, which must still parse with
  // those two fields empty.
  earlier.erase(earlier.find("SALE_STAGED="));
  const std::optional<StorageJournal> earlier_back = ParseStorageJournal(earlier);
  ASSERT_TRUE(earlier_back);
  EXPECT_TRUE(earlier_back->sale_staged.empty() && earlier_back->parked.empty());
  EXPECT_EQ(earlier_back->sale_file, journal.sale_file);
  for (const char* text : {"", "NAME=341\r\n", "garbage"}) EXPECT_FALSE(ParseStorageJournal(text)) << text;
  std::string cut = FormatStorageJournal(journal);
  // The first "42," is inside CHANGE; one letter there makes the whole journal unreadable.
  cut.replace(cut.find("42,"), 3, "x2,");
  EXPECT_FALSE(ParseStorageJournal(cut));
}

// The previous build's journal gives its names and its last line, never its
// figures; anything else in that shape is no journal.
TEST(StorageJournal, ThePreviousBuildsJournalGivesItsNamesAndNothingToBook) {
  const std::string head = "NAME=341\r\nHOST=10.0.0.77\r\nSTAGED=/srv/STORAGE/.341.txt.orvex-tmp-abcdefghijklmnop\r\n";
  const std::string figures = "BEFORE=41,4,0,0,0\r\nAFTER=42,99,990000,-9,90000\r\n";
  for (const char* last : {"0", "1"}) {
    const std::optional<StorageJournal> journal =
        ParseStorageJournal(head + figures + "SALE_FILE_NOT_WRITTEN=" + last + "\r\n");
    ASSERT_TRUE(journal) << last;
    EXPECT_EQ(journal->name, "341");
    EXPECT_EQ(journal->host, "10.0.0.77");
    EXPECT_EQ(journal->staged, "/srv/STORAGE/.341.txt.orvex-tmp-abcdefghijklmnop");
    EXPECT_TRUE(journal->previous_build);
    EXPECT_EQ(journal->sale_file_not_written, std::string(last) == "1");
    // A previous-build journal comes back with zero figures and BOOKED=0, and STAGED keeps only
    // the file name within its folder.
    EXPECT_EQ(FormatStorageJournal(*journal),
              "NAME=341\r\nHOST=10.0.0.77\r\nSTAGED=.341.txt.orvex-tmp-abcdefghijklmnop\r\n"
              "CHANGE=0,0,0,0,0,0\r\nBOOKED=0\r\nSALE_FILE=\r\nSALE_STAGED=\r\nPARKED=\r\n")
        << "nothing to book, the staged file named in its folder";
  }
  // Refused shapes: a last value other than 0 or 1, a short or non-numeric figure line, AFTER
  // before BEFORE, a missing or extra last line, CHANGE in BEFORE's place, and an empty STAGED.
  const std::string refused[] = {
      head + figures + "SALE_FILE_NOT_WRITTEN=2\r\n",
      head + figures + "SALE_FILE_NOT_WRITTEN=\r\n",
      head + "BEFORE=41,4,0,0\r\nAFTER=42,99,990000,-9,90000\r\nSALE_FILE_NOT_WRITTEN=0\r\n",
      head + "BEFORE=41,4,0,0,0\r\nAFTER=42,99,x,-9,90000\r\nSALE_FILE_NOT_WRITTEN=0\r\n",
      head + "AFTER=42,99,990000,-9,90000\r\nBEFORE=41,4,0,0,0\r\nSALE_FILE_NOT_WRITTEN=0\r\n",
      head + figures,
      head + figures + "SALE_FILE_NOT_WRITTEN=0\r\nBOOKED=1\r\n",
      head + "CHANGE=0,0,0,0,0,0\r\nAFTER=42,99,990000,-9,90000\r\nSALE_FILE_NOT_WRITTEN=0\r\n",
      "NAME=341\r\nHOST=10.0.0.77\r\nSTAGED=\r\n" + figures + "SALE_FILE_NOT_WRITTEN=0\r\n",
  };
  for (const std::string& text : refused) EXPECT_FALSE(ParseStorageJournal(text)) << text;
}

// Only a delivery's marked temporary of that very sale, in that very folder.
TEST(StorageJournal, AStagedFileIsAMarkedTemporaryOfItsSaleInItsFolder) {
  const fs::path folder = "/srv/tills/10.0.0.77/STORAGE";
  // Accepted form: a dot, the sale's name, ".txt.orvex-tmp-" and sixteen letters, directly inside
  // the given folder.
  EXPECT_TRUE(IsStagedNameOf(folder / ".341.txt.orvex-tmp-abcdefghijklmnop", folder, "341"));
  const fs::path refused[] = {
      folder / ".341.txt.orvex-tmp-abcdef",             // an atomic write's, not a delivery's
      folder / ".3412.txt.orvex-tmp-abcdefghijklmnop",  // another sale's
      folder / "341.txt",
      folder / ".341.txt.abcdefghijklmnop",
      folder / "../STORAGE/.341.txt.orvex-tmp-abcdefghijklmnop",
      "/srv/tills/10.0.0.78/STORAGE/.341.txt.orvex-tmp-abcdefghijklmnop",
      folder / ".341.txt.orvex-tmp-abcdefghijklm/op",
  };
  for (const fs::path& staged : refused) EXPECT_FALSE(IsStagedNameOf(staged, folder, "341")) << staged;
  // An empty sale name or one holding "../" is refused even when the path would otherwise match.
  EXPECT_FALSE(IsStagedNameOf(folder / "..txt.orvex-tmp-abcdefghijklmnop", folder, ""));
  EXPECT_FALSE(IsStagedNameOf("/.341.txt.orvex-tmp-abcdefghijklmnop", "/", "../341"));
}

TEST(StorageJournal, ASaleFileIsTheRecallsWhenItBeginsWithWhatTheRecallWrote) {
  const std::string written = "\"101\",\"BURGER\",1,45,1,0,0\r\n";
  const std::string mark = SaleFileMark(written);
  // The mark matches the written text, and any file that starts with that text, such as one with
  // items added after it.
  EXPECT_TRUE(SaleFileBeginsAsMarked(written, mark));
  EXPECT_TRUE(SaleFileBeginsAsMarked(written + "\"102\",\"TEA\",1,9,1,0,0\r\n", mark));
  EXPECT_FALSE(SaleFileBeginsAsMarked("\"102\",\"TEA\",1,9,1,0,0\r\n", mark));
  EXPECT_FALSE(SaleFileBeginsAsMarked(written.substr(1), mark));
  // An empty mark matches nothing.
  EXPECT_FALSE(SaleFileBeginsAsMarked(written, ""));
}

}  // namespace
