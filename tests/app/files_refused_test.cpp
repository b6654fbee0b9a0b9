// Files of the till's that its own user may not open (another user's, or
// with every right taken away): the start names each with its owner and
// mode and how to give it back; a key refused by one names the file and
// "permission denied"; a full disk is named as a full disk. The till's user
// is played by a child that gives up root (tests/common/till_user.h).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/button_table_repair.h"
#include "app/files_the_till_may_not_open.h"
#include "platform/basic/date.h"
#include "tests/app/ring_up_fixture.h"
#include "tests/app/startup_fixture.h"
#include "tests/common/refused_call.h"
#include "tests/common/temp_data_dir.h"
#include "tests/common/till_user.h"

namespace {

namespace fs = std::filesystem;
using ring_up_test::RingUpTest;

enum class Refusal { kOtherOwner, kNoRights };

struct Case {
  const char* name;  // the till's name, as the box gives it
  const char* file;  // below the data directory
};

const Case kFiles[] = {
    {"media.mdb", "media.mdb"},           {"media.mdb-wal", "media.mdb-wal"},
    {"media.mdb-shm", "media.mdb-shm"},   {"media.mdb-journal", "media.mdb-journal"},
    {"media.mdb-mark", "media.mdb-mark"}, {"veldo.mdb", "veldo.mdb"},
    {"veldo.mdb-wal", "veldo.mdb-wal"},   {"veldo.mdb-shm", "veldo.mdb-shm"},
    {"veldo.mdb-journal", "veldo.mdb-journal"}, {"veldo.mdb-mark", "veldo.mdb-mark"},
    {"SALE.NEW", "SALE.NEW"},             {"JNL\\5032026.TXT", "JNL/5032026.TXT"},
    {"CONFIG.INI", "CONFIG.INI"},         {"BUTTONS.INF", "BUTTONS.INF"},
};

// Makes `file` refused as `refusal` says; the owner and mode the box then names.
std::string Refuse(const fs::path& file, Refusal refusal) {
  if (refusal == Refusal::kOtherOwner) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    common_test::GiveTo(file, common_test::kOtherUser);
    return "owner " + std::to_string(common_test::kOtherUser) + ", mode 0600";
  }
  fs::permissions(file, fs::perms::none);
  return "owner " + std::to_string(common_test::TillUserId()) + ", mode 0000";
}

class FilesRefusedAtTheStart : public ::testing::TestWithParam<std::tuple<Case, Refusal>> {};

TEST_P(FilesRefusedAtTheStart, EachIsNamedWithItsOwnerAndMode) {
  const auto [c, refusal] = GetParam();
  if (!common_test::CanMakeOtherUsersFiles()) GTEST_SKIP() << "the till's user and another are made by the superuser";
  common_test::TempDataDir dir;
  for (const Case& other : kFiles) dir.Write(other.file, "x");
  const std::string named = std::string(c.name) + " (" + Refuse(dir.path(c.file), refusal) + ")";
  common_test::GiveToTillUser(dir.data().root().parent_path(),
                              [&](const fs::path& at) { return refusal == Refusal::kOtherOwner && at == dir.path(c.file); });
  const int status = common_test::AsTillUser([&] {
    const std::vector<FileRefused> refused = FilesTheTillMayNotOpen(dir.data(), basic::DateSerial(2026, 3, 5));
    if (refused.size() != 1 || refused[0].name != c.name) return 1;
    const std::string box = FilesRefusedMessage(refused);
    if (box.find("\n" + named + "\n") == std::string::npos) return 2;
    if (box.find("chown " + std::to_string(common_test::kTillUser) + " <file> and chmod 600 <file>") ==
        std::string::npos) {
      return 3;
    }
    return 0;
  });
  EXPECT_EQ(status, 0) << c.name << ": 1 not found alone, 2 not named with owner and mode, 3 no way back";
}

INSTANTIATE_TEST_SUITE_P(EveryFile, FilesRefusedAtTheStart,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Values(Refusal::kOtherOwner, Refusal::kNoRights)));

// Files the till's user may open, or that are not there, are not named.
TEST(FilesRefusedAtTheStartNone, FilesTheTillMayOpenAreNotNamed) {
  common_test::TempDataDir dir;
  dir.Write("SALE.NEW", "x");
  dir.Write("CONFIG.INI", "x");
  common_test::GiveToTillUser(dir.data().root().parent_path());
  const int status = common_test::AsTillUser([&] {
    return FilesTheTillMayNotOpen(dir.data(), basic::DateSerial(2026, 3, 5)).empty() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

// The start says so in a box before the sale screen, and goes on.
TEST(FilesRefusedAtTheStartBox, TheStartNamesTheFileBeforeTheSaleScreen) {
  common_test::TempDataDir dir;
  dir.Write("CONFIG.INI", "LOGO=SHOP\r\n");
  const std::string named = "CONFIG.INI (" + Refuse(dir.path("CONFIG.INI"), Refusal::kNoRights) + ")";
  common_test::GiveToTillUser(dir.data().root().parent_path());
  const int status = common_test::AsTillUser([&] {
    TillRun run(dir);
    run.dialogs.QueueAnswer(forms::vbOK);
    run.program.Start();
    if (run.dialogs.Messages().empty() || run.dialogs.Messages().front().find("\n" + named + "\n") == std::string::npos) {
      return 1;
    }
    return run.till.databases_open() && run.program.sale_screen() == nullptr ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1 not named at the start, 2 the start did not go on to the agreement";
}

// The start's own work on BUTTONS.INF and CONFIG.INI, refused by their
// rights, names the file and "permission denied"; the sale screen opens.
TEST(FilesRefusedAtTheStartWork, TheButtonAndConfigFilesNameTheRefusal) {
  if (!common_test::CanMakeOtherUsersFiles()) GTEST_SKIP() << "the till's user and another are made by the superuser";
  for (const Refusal refusal : {Refusal::kOtherOwner, Refusal::kNoRights}) {
    SCOPED_TRACE(refusal == Refusal::kOtherOwner ? "another user's" : "mode 0000");
    common_test::TempDataDir dir;
    dir.Write("CONFIG.INI", "LOGO=SHOP\r\n");
    dir.Write("BUTTONS.INF", "1,\"CORR\",1,\"FIX\",0\r\n");
    (void)Refuse(dir.path("CONFIG.INI"), refusal);
    (void)Refuse(dir.path("BUTTONS.INF"), refusal);
    common_test::GiveToTillUser(dir.data().root().parent_path(), [&](const fs::path& at) {
      return refusal == Refusal::kOtherOwner && (at == dir.path("CONFIG.INI") || at == dir.path("BUTTONS.INF"));
    });
    const int status = common_test::AsTillUser([&] {
      TillRun run(dir);
      if (SetAsideDamagedButtonTable(run.till).problem != "BUTTONS.INF could not be read (BUTTONS.INF: permission denied)") {
        return 1;
      }
      run.dialogs.QueueAnswer(forms::vbOK);
      run.program.Start();
      db::Recordset logo = run.till.media().OpenRecordset("logo");
      logo.Edit();
      logo.SetField("logo1", basic::Variant(std::string("CORNER CAFE")));
      logo.Update();
      run.dialogs.QueueAnswer(forms::vbOK);
      if (!run.program.AcceptAgreement()) return 2;
      run.app.DoEvents();
      const std::vector<std::string>& boxes = run.dialogs.Messages();
      const bool named = std::any_of(boxes.begin(), boxes.end(), [](const std::string& box) {
        return box.find("\nCONFIG.INI could not be brought up to date (CONFIG.INI: permission denied)") !=
                   std::string::npos &&
               box.find("\nBUTTONS.INF could not be read (BUTTONS.INF: permission denied)") != std::string::npos;
      });
      if (!named) return 3;
      return run.program.sale_screen() != nullptr ? 0 : 4;
    });
    EXPECT_EQ(status, 0) << "1 BUTTONS.INF not named with the cause, 2 not accepted, 3 the start's box without the "
                            "causes, 4 no sale screen";
  }
}

// At a key: SALE.NEW refused by its rights names the file and "permission
// denied"; a full disk under an item's lines says the disk is full.
TEST_F(RingUpTest, ASaleFileTheTillMayNotOpenIsNamedAtTheKey) {
  AddItem(101, "COKE", "12.50");
  RingUpTyped("101");
  for (const Refusal refusal : {Refusal::kOtherOwner, Refusal::kNoRights}) {
    if (refusal == Refusal::kOtherOwner && !common_test::CanMakeOtherUsersFiles()) continue;
    common_test::GiveToTillUser(dir.path("").parent_path().parent_path());
    (void)Refuse(dir.path("SALE.NEW"), refusal);
    const int status = common_test::AsTillUser([&] {
      dialogs.QueueAnswer(forms::vbOK);
      RingUpTyped("101");
      const bool named = !dialogs.Messages().empty() &&
                         dialogs.Messages().back() ==
                             "The sale file SALE.NEW could not be written (SALE.NEW: permission denied)....Item not "
                             "rung up";
      return named && state.sale_item_count == 1 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << (refusal == Refusal::kOtherOwner ? "another user's" : "mode 0000");
    common_test::GiveTo(dir.path("SALE.NEW"), common_test::TillUserId());
    fs::permissions(dir.path("SALE.NEW"), fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST_F(RingUpTest, AnItemOnAFullDiskSaysTheDiskIsFull) {
  AddItem(101, "COKE", "12.50");
  RingUpTyped("101");
  const std::string before = SaleNew();
  EXPECT_TRUE(common_test::RunWithCallRefused(SYS_fsync, ENOSPC, [&] {
    dialogs.QueueAnswer(forms::vbOK);
    RingUpTyped("101");
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages().back(),
              "The sale file SALE.NEW could not be written (SALE.NEW: the disk is full)....Item not rung up");
    EXPECT_EQ(state.sale_item_count, 1);
  }));
  EXPECT_EQ(SaleNew(), before);
}

}  // namespace

namespace {

enum class SideObstacle { kOtherOwner, kNoRights, kLink, kFolder, kPipe };

struct SideCase {
  const char* file;  // beside a database in the data directory
  SideObstacle obstacle;
  const char* cause;  // what the box says after "<file>: "; owner and mode follow a refusal
};

const SideCase kSideCases[] = {
    {"media.mdb-wal", SideObstacle::kOtherOwner, "permission denied (owner 4343, mode 0600)"},
    {"media.mdb-wal", SideObstacle::kNoRights, "permission denied (owner 4242, mode 0000)"},
    {"media.mdb-journal", SideObstacle::kOtherOwner, "permission denied (owner 4343, mode 0600)"},
    {"veldo.mdb-wal", SideObstacle::kNoRights, "permission denied (owner 4242, mode 0000)"},
    {"veldo.mdb-journal", SideObstacle::kOtherOwner, "permission denied (owner 4343, mode 0600)"},
    {"media.mdb-wal", SideObstacle::kLink, "a link or another entry that is no file stands at its name"},
    {"veldo.mdb-journal", SideObstacle::kFolder, "a folder stands at its name"},
    {"media.mdb-journal", SideObstacle::kPipe, "a link or another entry that is no file stands at its name"},
};

void Plant(const common_test::TempDataDir& dir, const SideCase& c) {
  const fs::path file = dir.path(c.file);
  switch (c.obstacle) {
    case SideObstacle::kOtherOwner:
    case SideObstacle::kNoRights:
      dir.Write(c.file, std::string(64, 'x'));
      (void)Refuse(file, c.obstacle == SideObstacle::kOtherOwner ? Refusal::kOtherOwner : Refusal::kNoRights);
      return;
    case SideObstacle::kLink:
      fs::create_symlink(dir.path("elsewhere"), file);
      return;
    case SideObstacle::kFolder:
      fs::create_directory(file);
      return;
    case SideObstacle::kPipe:
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
      return;
  }
}

// A journal or log beside a database that the till may not open stops the
// start with its own name and cause, and how to give it back, never as the
// database that "cannot be opened" alone; given back, the till starts.
TEST(SideFilesRefusedAtTheStart, TheFileBesideTheDatabaseIsNamedWithItsCause) {
  if (!common_test::CanMakeOtherUsersFiles()) GTEST_SKIP() << "the till's user and another are made by the superuser";
  for (const SideCase& c : kSideCases) {
    SCOPED_TRACE(c.file + std::string(" ") + c.cause);
    common_test::TempDataDir dir;
    {
      TillRun first(dir);
      first.dialogs.QueueAnswer(forms::vbOK);
      first.program.Start();
      ASSERT_TRUE(first.till.databases_open());
    }
    Plant(dir, c);
    const bool refused = c.obstacle == SideObstacle::kOtherOwner;
    common_test::GiveToTillUser(dir.data().root().parent_path(),
                                [&](const fs::path& at) { return refused && at == dir.path(c.file); });
    const std::string named = std::string(c.file) + ": " + c.cause;
    const int status = common_test::AsTillUser([&] {
      TillRun run(dir);
      for (int i = 0; i < 3; ++i) run.dialogs.QueueAnswer(forms::vbOK);
      run.program.Start();
      const std::string failure = run.dialogs.Messages().empty() ? "" : run.dialogs.Messages().back();
      if (failure.find(named) == std::string::npos) return 1;
      if (c.obstacle <= SideObstacle::kNoRights &&
          failure.find("chown 4242 " + std::string(c.file) + " and chmod 600 " + c.file) == std::string::npos) {
        return 2;
      }
      if (failure.find(dir.data().root().string()) != std::string::npos) return 3;
      return 0;
    });
    EXPECT_EQ(status, 0) << "1 not named with its cause, 2 no way back, 3 an absolute path";
    // Given back as the box says, or cleared away.
    if (c.obstacle <= SideObstacle::kNoRights) {
      common_test::GiveTo(dir.path(c.file), common_test::TillUserId());
      fs::permissions(dir.path(c.file), fs::perms::owner_read | fs::perms::owner_write);
    } else {
      fs::remove(dir.path(c.file));
    }
    const int again = common_test::AsTillUser([&] {
      TillRun run(dir);
      run.dialogs.QueueAnswer(forms::vbOK);
      run.program.Start();
      return run.till.databases_open() ? 0 : 1;
    });
    EXPECT_EQ(again, 0) << "given back, the till does not start";
  }
}

}  // namespace
