// Another till's hand swaps a STORAGE folder (this till's, or the storage
// till's) for a link to a folder outside between two steps of a park or a
// recall: no step writes, moves or removes anything through it, and the
// till's own files stay its own.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/devices/till_shares.h"
#include "tabs/parked_sale_files.h"
#include "tests/tabs/storage_world.h"

namespace {

using namespace storage_test;

TEST(StorageSwappedFolder, AFolderSwappedForALinkBetweenTwoStepsLeadsNowhere) {
  for (const char* folder : {"STORAGE", "tills/10.0.0.77/STORAGE"}) {
    for (const bool recall : {false, true}) {
      for (int step = 1;; ++step) {
        common_test::TempDataDir dir;
        Prepare(dir, recall);
        const fs::path outside = dir.data().root().parent_path() / "outside";
        fs::create_directories(outside);
        dir.Write("../outside/341.txt", "\"9\",\"KEPT\",1,1,1,0,0\r\n");
        const std::map<std::string, std::string> before = FilesIn(outside);
        bool swapped = false;
        (void)PressWith(dir.data(), [&](CutShortForm& form) {
          form.on_step = [&] {
            if (form.steps != step) return;
            fs::rename(dir.path(folder), dir.path(std::string(folder) + ".aside"));
            fs::create_directory_symlink(outside, dir.path(folder));
            swapped = true;
          };
        });
        const std::string what = std::string(folder) + (recall ? ", recall" : ", park") + ", after step " +
                                 std::to_string(step);
        EXPECT_EQ(FilesIn(outside), before) << what;
        if (!swapped) break;  // the press has no step more
      }
    }
  }
}

// The storage folder is found a real folder, then swapped for a link before
// it is used: staging, writing, renaming into it and delivering a copy to
// it all refuse, and nothing lands outside.
TEST(StorageSwappedFolder, AFolderCheckedThenSwappedForALinkTakesNothingIn) {
  for (const char* host : {"localhost", "10.0.0.77"}) {
    common_test::TempDataDir dir;
    Prepare(dir, false);
    const fs::path outside = dir.data().root().parent_path() / "outside";
    fs::create_directories(outside);
    dir.Write("../outside/341.txt", "\"9\",\"KEPT\",1,1,1,0,0\r\n");
    const std::map<std::string, std::string> before = FilesIn(outside);
    basic::TestClock clock = SaleClock();
    Program program(dir.data(), clock);
    const fs::path folder = ReachableStorageFolder(program.till, host);
    ASSERT_FALSE(folder.empty()) << host;
    fs::rename(folder, folder.string() + ".aside");
    fs::create_directory_symlink(outside, folder);
    const StorageFileSteps steps;
    EXPECT_FALSE(steps.Stage(kSale, folder / ".342.txt.orvex-tmp-abcdefghijklmnop")) << host;
    EXPECT_FALSE(steps.WriteWhole(folder / "343.txt", kSale)) << host;
    EXPECT_FALSE(steps.Move(dir.path("SALE.NEW"), folder / "344.txt")) << host;
    EXPECT_FALSE(steps.Remove(folder / "341.txt")) << host;
    EXPECT_NE(devices::PublishFile(kSale, devices::UniqueTemporaryName(folder / "345.txt"), folder / "345.txt").outcome,
              devices::NewFileOutcome::kDelivered)
        << host;
    EXPECT_EQ(FilesIn(outside), before) << host;
    EXPECT_EQ(dir.Read("SALE.NEW"), kSale) << host;
  }
}

}  // namespace
