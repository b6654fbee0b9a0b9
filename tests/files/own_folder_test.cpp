// The one door: a link, a pipe or a file where a folder belongs, planted at
// any part of a path, is never followed, written, emptied or waited on, and
// what lies outside stays byte for byte; the till's real files and folders
// work as before. The same holds where the kernel has no openat2.
#include "platform/files/own_folder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/directories.h"
#include "platform/files/file_stamp.h"
#include "platform/files/folder_files.h"
#include "platform/files/folder_unflushed_write.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
#include "platform/files/second_name.h"
#include "platform/files/text_file.h"
#include "temp_folder.h"
#include "tests/common/file_system_rules.h"
#include "tests/common/refused_call.h"
#include "tests/files/rename_meanwhile.h"

namespace {

namespace fs = std::filesystem;
using files_test::ReadBytes;
using files_test::TempFolder;
using files_test::WriteBytes;

enum class Plant { kLinkToFolder, kLinkToFile, kPipe, kFile };

const char* NameOf(Plant plant) {
  switch (plant) {
    case Plant::kLinkToFolder: return "link to a folder";
    case Plant::kLinkToFile: return "link to a file";
    case Plant::kPipe: return "pipe";
    case Plant::kFile: return "file";
  }
  return "";
}

// A data directory <temp>/data with JNL/5032026.TXT in it, and outside it a
// folder and a file nothing may touch.
class Door {
 public:
  Door() {
    fs::create_directories(data() / "JNL");
    WriteBytes(data() / "JNL" / "5032026.TXT", "journal\r\n");
    fs::create_directories(outside());
    WriteBytes(outside() / "5032026.TXT", "outside\r\n");
    WriteBytes(outside() / "secret", "secret\r\n");
  }
  fs::path data() const { return temp_.path() / "data"; }
  fs::path outside() const { return temp_.path() / "outside"; }

  // Puts `plant` in place of `name` (removed first).
  void PlantAt(const fs::path& name, Plant plant) const {
    fs::remove_all(name);
    if (plant == Plant::kLinkToFolder) fs::create_directory_symlink(outside(), name);
    if (plant == Plant::kLinkToFile) fs::create_symlink(outside() / "secret", name);
    if (plant == Plant::kPipe) {
      ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    }
    if (plant == Plant::kFile) WriteBytes(name, "x");
  }

  bool OutsideUntouched() const {
    std::error_code error;
    return ReadBytes(outside() / "5032026.TXT") == "outside\r\n" && ReadBytes(outside() / "secret") == "secret\r\n" &&
           std::distance(fs::directory_iterator(outside(), error), fs::directory_iterator()) == 2;
  }

 private:
  TempFolder temp_;
};

// Every door call on a path that passes a planted name fails and changes
// nothing outside.
void ExpectEveryCallRefused(const Door& door, const fs::path& file, const std::string& what, bool told_not_own = true) {
  const std::vector<std::string> line = {"\"1\",\"TEA\""};
  std::error_code error;
  EXPECT_FALSE(files::ReadAll(file)) << what;
  EXPECT_FALSE(files::AppendLines(file, line)) << what;
  EXPECT_FALSE(files::CutFileBack(file, 0)) << what;
  EXPECT_FALSE(files::WriteFileAtomically(file, "new\r\n")) << what;
  EXPECT_FALSE(files::WriteFileUnflushed(file, "new\r\n")) << what;
  EXPECT_FALSE(files::OwnFileSize(file)) << what;
  EXPECT_FALSE(files::StampOfFile(file)) << what;
  EXPECT_TRUE(files::RemoveOwnFile(file)) << what;
  EXPECT_TRUE(files::RenameOwnFile(file, door.data() / "moved", files::Replace::kAllowed)) << what;
  EXPECT_FALSE(fs::exists(door.data() / "moved")) << what;
  EXPECT_TRUE(files::CopyFileDurably(door.data() / "JNL" / "5032026.TXT", file)) << what;
  EXPECT_TRUE(files::OpenOwnFile(file, O_WRONLY | O_CREAT | O_TRUNC, &error).get() < 0) << what;
  EXPECT_TRUE(error) << what;
  if (told_not_own) {
    EXPECT_TRUE(files::IsNotOwnEntry(error)) << what << ": " << error.message();
  }
  EXPECT_TRUE(door.OutsideUntouched()) << what;
}

TEST(OwnFolder, NothingPlantedAtAPartOfThePathIsFollowedOrWaitedOn) {
  for (const Plant plant : {Plant::kLinkToFolder, Plant::kLinkToFile, Plant::kPipe, Plant::kFile}) {
    // At the folder of the file.
    {
      Door door;
      door.PlantAt(door.data() / "JNL", plant);
      const std::string what = std::string(NameOf(plant)) + " at JNL";
      // A link or a pipe is told as not the till's own; a file as no folder.
      ExpectEveryCallRefused(door, door.data() / "JNL" / "5032026.TXT", what, plant != Plant::kFile);
      EXPECT_FALSE(files::EnsureDirectory(door.data() / "JNL")) << what;
      EXPECT_FALSE(files::EnsureDirectory(door.data() / "JNL" / "NEW")) << what;
      EXPECT_FALSE(files::DeleteFilesIn(door.data() / "JNL").empty()) << what;
      EXPECT_TRUE(files::ListOwnFolder(door.data() / "JNL").empty()) << what;
      EXPECT_FALSE(files::IsOwnFolder(door.data() / "JNL")) << what;
      EXPECT_EQ(files::OwnEntryAt(door.data() / "JNL" / "5032026.TXT"), files::OwnEntry::kOther) << what;
      EXPECT_TRUE(door.OutsideUntouched()) << what;
    }
    // At the file itself: it stays as planted.
    if (plant != Plant::kFile) {
      Door door;
      door.PlantAt(door.data() / "JNL" / "5032026.TXT", plant);
      const std::string what = std::string(NameOf(plant)) + " at the file";
      ExpectEveryCallRefused(door, door.data() / "JNL" / "5032026.TXT", what);
      EXPECT_EQ(files::OwnEntryAt(door.data() / "JNL" / "5032026.TXT"), files::OwnEntry::kOther) << what;
      EXPECT_EQ(fs::symlink_status(door.data() / "JNL" / "5032026.TXT").type() == fs::file_type::symlink,
                plant != Plant::kPipe)
          << what;
    }
  }
}

TEST(OwnFolder, ALinkAboveTheFolderIsNotFollowedEither) {
  Door door;
  fs::create_directories(door.outside() / "JNL");
  WriteBytes(door.outside() / "JNL" / "5032026.TXT", "outside\r\n");
  fs::remove_all(door.data());
  fs::create_directory_symlink(door.outside(), door.data());
  const fs::path file = door.data() / "JNL" / "5032026.TXT";
  EXPECT_FALSE(files::ReadAll(file));
  EXPECT_FALSE(files::AppendLine(file, "x"));
  EXPECT_FALSE(files::EnsureDirectory(door.data() / "JNL" / "A"));
  EXPECT_EQ(ReadBytes(door.outside() / "JNL" / "5032026.TXT"), "outside\r\n");
  EXPECT_FALSE(fs::exists(door.outside() / "JNL" / "A"));
}

TEST(OwnFolder, TheTillsOwnFilesAndFoldersWork) {
  Door door;
  const fs::path jnl = door.data() / "JNL";
  std::error_code error;
  const files::OwnFolder folder = files::OwnFolder::Make(jnl / "NEW" / "POS3", &error);
  ASSERT_TRUE(folder.valid()) << error.message();
  EXPECT_TRUE(fs::is_directory(jnl / "NEW" / "POS3"));
  EXPECT_TRUE(files::AppendLine(jnl / "5032026.TXT", "more"));
  EXPECT_EQ(files::ReadAll(jnl / "5032026.TXT"), "journal\r\nmore\r\n");
  EXPECT_EQ(files::OwnFileSize(jnl / "5032026.TXT"), 15u);
  EXPECT_FALSE(files::RenameOwnFile(jnl / "5032026.TXT", jnl / "NEW" / "POS3" / "A.TXT", files::Replace::kNever));
  WriteBytes(jnl / "B.TXT", "b");
  EXPECT_EQ(files::RenameOwnFile(jnl / "B.TXT", jnl / "NEW" / "POS3" / "A.TXT", files::Replace::kNever),
            std::errc::file_exists);
  EXPECT_FALSE(files::RenameOwnFile(jnl / "B.TXT", jnl / "NEW" / "POS3" / "A.TXT", files::Replace::kAllowed));
  EXPECT_EQ(ReadBytes(jnl / "NEW" / "POS3" / "A.TXT"), "b");
  const std::vector<files::FolderEntry> entries = files::ListOwnFolder(jnl);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "NEW");
  EXPECT_EQ(entries[0].kind, files::OwnEntry::kFolder);
  EXPECT_FALSE(files::RemoveOwnFile(jnl / "NEW" / "POS3" / "A.TXT"));
  EXPECT_EQ(files::RemoveOwnFile(jnl / "NEW" / "POS3" / "A.TXT"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(files::OwnEntryAt(jnl / "NEW" / "POS3" / "A.TXT"), files::OwnEntry::kNone);
  EXPECT_EQ(files::OwnEntryAt(jnl / "MISSING" / "A.TXT"), files::OwnEntry::kNone);
  EXPECT_FALSE(folder.Sync());
  // ".." is taken by the letters, never climbed through a link on the disk.
  fs::create_directory_symlink(door.outside(), door.data() / "L");
  EXPECT_TRUE(files::OwnFolder::Open(door.data() / "L" / ".." / "JNL").valid());
}

TEST(OwnFolder, FolderTreesAreMovedAndRemovedWithoutFollowingALink) {
  Door door;
  const fs::path back = door.data() / "BACK";
  fs::create_directories(back / "MONDAY" / "IN");
  WriteBytes(back / "MONDAY" / "IN" / "A.TXT", "a");
  EXPECT_FALSE(files::RenameOwnFolder(back / "MONDAY", back / "TUESDAY/", files::Replace::kNever));
  EXPECT_TRUE(files::IsSameOwnFolder(back / "TUESDAY", door.data() / "BACK" / "." / "TUESDAY"));
  EXPECT_FALSE(files::IsSameOwnFolder(back / "TUESDAY", back));
  fs::create_directory_symlink(door.outside(), back / "TUESDAY" / "IN" / "OUT");
  fs::create_directory_symlink(door.outside(), back / "LINKED");
  EXPECT_TRUE(files::IsNotOwnEntry(files::RenameOwnFolder(back / "LINKED", back / "X", files::Replace::kNever)));
  EXPECT_TRUE(files::IsNotOwnEntry(files::RemoveOwnFolderTree(back / "LINKED")));
  // The link inside stays, and so do the folders that hold it; the rest goes.
  EXPECT_TRUE(files::IsNotOwnEntry(files::RemoveOwnFolderTree(back / "TUESDAY/")));
  EXPECT_FALSE(fs::exists(back / "TUESDAY" / "IN" / "A.TXT"));
  EXPECT_TRUE(fs::is_symlink(back / "TUESDAY" / "IN" / "OUT"));
  EXPECT_TRUE(door.OutsideUntouched());
  fs::remove(back / "TUESDAY" / "IN" / "OUT");
  EXPECT_FALSE(files::RemoveOwnFolderTree(back / "TUESDAY"));
  EXPECT_FALSE(fs::exists(back / "TUESDAY"));
  EXPECT_EQ(files::RemoveOwnFolderTree(back / "TUESDAY"), std::errc::no_such_file_or_directory);
}

// BACK with last week's copy in MONDAY and today's in NEW, each an A.TXT.
fs::path LastWeekAndToday(const Door& door) {
  const fs::path back = door.data() / "BACK";
  fs::create_directories(back / "MONDAY");
  fs::create_directories(back / "NEW");
  WriteBytes(back / "MONDAY" / "A.TXT", "last week");
  WriteBytes(back / "NEW" / "A.TXT", "today");
  return back;
}

// Two folders of one held folder swap names in one step; anything but two
// real folders swaps nothing and is left alone.
TEST(OwnFolder, TwoFoldersSwapNamesAndNothingElseDoes) {
  Door door;
  const fs::path back = LastWeekAndToday(door);
  const files::OwnFolder folder = files::OwnFolder::Open(back);
  ASSERT_FALSE(folder.ExchangeFolders("NEW", "MONDAY"));
  EXPECT_EQ(ReadBytes(back / "MONDAY" / "A.TXT"), "today");
  EXPECT_EQ(ReadBytes(back / "NEW" / "A.TXT"), "last week");
  EXPECT_EQ(folder.ExchangeFolders("NEW", "TUESDAY"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(folder.ExchangeFolders("NEW", "../BACK"), std::errc::invalid_argument);
  for (const Plant plant : {Plant::kLinkToFolder, Plant::kLinkToFile, Plant::kPipe, Plant::kFile}) {
    door.PlantAt(back / "PLANTED", plant);
    EXPECT_TRUE(folder.ExchangeFolders("NEW", "PLANTED")) << NameOf(plant);
    EXPECT_TRUE(folder.ExchangeFolders("PLANTED", "MONDAY")) << NameOf(plant);
    EXPECT_EQ(ReadBytes(back / "MONDAY" / "A.TXT"), "today") << NameOf(plant);
    EXPECT_EQ(ReadBytes(back / "NEW" / "A.TXT"), "last week") << NameOf(plant);
    EXPECT_EQ(fs::symlink_status(back / "PLANTED").type() == fs::file_type::directory, false) << NameOf(plant);
  }
  EXPECT_TRUE(door.OutsideUntouched());
}

// Runs `checks` in a child process in which openat2 fails with ENOSYS, as on
// a kernel without it; true when the child ran them all and none failed.
bool RunWithoutOpenat2(const std::function<void()>& checks) {
  return common_test::RunWithCallRefused(SYS_openat2, ENOSYS, checks);
}

TEST(OwnFolder, WithoutOpenat2TheWalkRefusesTheSame) {
  EXPECT_TRUE(RunWithoutOpenat2([] {
    Door door;
    std::error_code error;
    EXPECT_TRUE(files::OwnFolder::Make(door.data() / "A" / "B", &error).valid()) << error.message();
    EXPECT_TRUE(files::AppendLine(door.data() / "A" / "B" / "C.TXT", "c"));
    door.PlantAt(door.data() / "JNL", Plant::kLinkToFolder);
    ExpectEveryCallRefused(door, door.data() / "JNL" / "5032026.TXT", "link at JNL, no openat2");
    EXPECT_FALSE(files::EnsureDirectory(door.data() / "JNL" / "NEW"));
    EXPECT_TRUE(door.OutsideUntouched());
  }));
}

// Where the kernel or the file system cannot swap two names, the caller is
// told so, and both folders keep their names.
TEST(OwnFolder, WithoutTheSwapCallTheCallerIsToldSo) {
  EXPECT_TRUE(common_test::RunWithCallRefused(
      SYS_renameat2, EINVAL,
      [] {
        Door door;
        const fs::path back = door.data() / "BACK";
        fs::create_directories(back / "MONDAY");
        fs::create_directories(back / "NEW");
        WriteBytes(back / "NEW" / "A.TXT", "today");
        const files::OwnFolder folder = files::OwnFolder::Open(back);
        EXPECT_EQ(folder.ExchangeFolders("NEW", "MONDAY"), std::errc::operation_not_supported);
        EXPECT_EQ(ReadBytes(back / "NEW" / "A.TXT"), "today");
        EXPECT_FALSE(folder.RenameFolder("NEW", folder, "TUESDAY", files::Replace::kNever)) << "only the swap is missing";
      },
      common_test::CallArgument{4, RENAME_EXCHANGE}));
}

// Runs `checks` in a child under the rules of a file system shops run on;
// true when the child ran them all and none failed.
bool RunUnder(common_test::FileSystemRules rules, const std::function<void()>& checks) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!common_test::InstallFileSystemRules(rules)) ::_exit(2);
    checks();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// NFS: rename takes no flags. Folders and files still move to a free name,
// a taken name is still refused with both left as they were, and a swap is
// told as missing.
TEST(OwnFolder, WithoutRenameFlagsNamesMoveAndATakenNameIsStillRefused) {
  EXPECT_TRUE(RunUnder(common_test::FileSystemRules::kNfs, [] {
    Door door;
    const fs::path back = LastWeekAndToday(door);
    WriteBytes(back / "B.TXT", "b");
    WriteBytes(back / "C.TXT", "c");
    ASSERT_EQ(::renameat2(AT_FDCWD, (back / "B.TXT").c_str(), AT_FDCWD, (back / "D.TXT").c_str(), RENAME_NOREPLACE), -1);
    ASSERT_EQ(errno, EINVAL) << "the rules are in force";
    const files::OwnFolder folder = files::OwnFolder::Open(back);
    EXPECT_EQ(folder.RenameFolder("NEW", folder, "MONDAY", files::Replace::kNever), std::errc::file_exists);
    EXPECT_EQ(ReadBytes(back / "MONDAY" / "A.TXT"), "last week");
    EXPECT_FALSE(folder.RenameFolder("NEW", folder, "TUESDAY", files::Replace::kNever));
    EXPECT_EQ(ReadBytes(back / "TUESDAY" / "A.TXT"), "today");
    EXPECT_FALSE(fs::exists(back / "NEW"));
    EXPECT_EQ(folder.ExchangeFolders("TUESDAY", "MONDAY"), std::errc::operation_not_supported);
    EXPECT_EQ(ReadBytes(back / "MONDAY" / "A.TXT"), "last week");
    EXPECT_EQ(folder.RenameFile("B.TXT", folder, "C.TXT", files::Replace::kNever), std::errc::file_exists);
    EXPECT_FALSE(folder.RenameFile("B.TXT", folder, "D.TXT", files::Replace::kNever));
    EXPECT_EQ(ReadBytes(back / "D.TXT"), "b");
    EXPECT_EQ(ReadBytes(back / "C.TXT"), "c");
    EXPECT_FALSE(files::RenameOwnFolder(back / "TUESDAY", back / "WEDNESDAY", files::Replace::kAllowed));
    EXPECT_TRUE(door.OutsideUntouched());
  }));
}

// A name taken by another hand at the very moment the flag is refused is
// still not replaced: an empty folder there would be replaced by a plain
// rename, and so would a file.
TEST(OwnFolder, WithoutRenameFlagsANameTakenMeanwhileIsNotReplaced) {
  Door door;
  const fs::path back = door.data() / "BACK";
  fs::create_directories(back / "NEW");
  WriteBytes(back / "NEW" / "A.TXT", "today");
  WriteBytes(back / "B.TXT", "mine");
  const files::OwnFolder folder = files::OwnFolder::Open(back);
  files_test::RefuseRenameFlagsAfter([&] { fs::create_directory(back / "TUESDAY"); });
  EXPECT_EQ(folder.RenameFolder("NEW", folder, "TUESDAY", files::Replace::kNever), std::errc::file_exists);
  files_test::RefuseRenameFlagsAfter([&] { WriteBytes(back / "C.TXT", "theirs"); });
  EXPECT_EQ(folder.RenameFile("B.TXT", folder, "C.TXT", files::Replace::kNever), std::errc::file_exists);
  files_test::RefuseRenameFlagsAfter({});
  EXPECT_EQ(ReadBytes(back / "NEW" / "A.TXT"), "today");
  EXPECT_TRUE(fs::is_empty(back / "TUESDAY"));
  EXPECT_EQ(ReadBytes(back / "B.TXT"), "mine");
  EXPECT_EQ(ReadBytes(back / "C.TXT"), "theirs");
}

// A second name of a file given by hand at the name it moves to (SALE.NEW
// linked to SALE.OLD): a rename onto the file itself would do nothing and
// leave the old name, so a closed sale would stay open under it. The move
// ends with the file under the new name alone; a copy of the same bytes
// under that name is another file and is never taken for it.
TEST(OwnFolder, AFileMovedOntoASecondNameOfItselfLeavesTheOldNameNot) {
  for (const files::Replace replace : {files::Replace::kAllowed, files::Replace::kNever}) {
    Door door;
    const fs::path data = door.data();
    WriteBytes(data / "SALE.OLD", "receipt 42");
    fs::create_hard_link(data / "SALE.OLD", data / "SALE.NEW");
    WriteBytes(data / "A.TXT", "same");
    WriteBytes(data / "B.TXT", "same");
    const files::OwnFolder folder = files::OwnFolder::Open(data);
    EXPECT_FALSE(folder.RenameFile("SALE.NEW", folder, "SALE.OLD", replace));
    EXPECT_FALSE(fs::exists(data / "SALE.NEW"));
    EXPECT_EQ(ReadBytes(data / "SALE.OLD"), "receipt 42");
    if (replace == files::Replace::kNever) {
      EXPECT_EQ(folder.RenameFile("A.TXT", folder, "B.TXT", replace), std::errc::file_exists);
      EXPECT_EQ(ReadBytes(data / "A.TXT"), "same");
    }
    EXPECT_TRUE(door.OutsideUntouched());
  }
}

// A move onto the file's own name, as the folder or by its path: the file
// stays where it is, whole, whichever replace rule the caller gives.
TEST(OwnFolder, AFileMovedOntoItsOwnNameStays) {
  for (const files::Replace replace : {files::Replace::kAllowed, files::Replace::kNever}) {
    Door door;
    const fs::path sale = door.data() / "SALE.NEW";
    WriteBytes(sale, "receipt 42");
    const files::OwnFolder folder = files::OwnFolder::Open(door.data());
    EXPECT_FALSE(folder.RenameFile("SALE.NEW", folder, "SALE.NEW", replace));
    EXPECT_EQ(ReadBytes(sale), "receipt 42");
    const files::OwnFolder again = files::OwnFolder::Open(door.data());
    EXPECT_FALSE(folder.RenameFile("SALE.NEW", again, "SALE.NEW", replace)) << "the folder reached twice";
    EXPECT_FALSE(files::RenameOwnFile(sale, sale, replace));
    EXPECT_EQ(ReadBytes(sale), "receipt 42");
  }
}

// A share that answers a hard link with EACCES makes none: the second name
// is a copy there, as where links are not supported at all, and the file
// keeps its own name.
TEST(OwnFolder, ASecondNameRefusedWithNoRightIsACopy) {
  EXPECT_TRUE(common_test::RunWithCallRefused(SYS_linkat, EACCES, [] {
    Door door;
    WriteBytes(door.data() / "media.mdb", "pages");
    const files::OwnFolder folder = files::OwnFolder::Open(door.data());
    EXPECT_FALSE(files::AddSecondName(folder, "media.mdb", "media.mdb.damaged-1"));
    EXPECT_EQ(ReadBytes(door.data() / "media.mdb.damaged-1"), "pages");
    EXPECT_EQ(ReadBytes(door.data() / "media.mdb"), "pages");
    EXPECT_EQ(files::AddSecondName(folder, "media.mdb", "media.mdb.damaged-1"), std::errc::file_exists);
  }));
}

// A share's folder may give search but no read right (mode 0711): the
// walk goes through it and into it, as a clerk's process that is not the
// superuser; with and without openat2.
TEST(OwnFolder, AFolderWithSearchButNoReadRightIsWalked) {
  Door door;
  const fs::path share = door.data() / "SHARE";
  fs::create_directories(share / "JNL");
  WriteBytes(share / "JNL" / "5032026.TXT", "journal\r\n");
  for (fs::path at = share; at != fs::temp_directory_path(); at = at.parent_path()) {
    fs::permissions(at, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
  }
  fs::permissions(share, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const auto walks = [&] {
    std::error_code error;
    EXPECT_TRUE(files::OwnFolder::Open(share, &error).valid()) << error.message();
    EXPECT_TRUE(files::OwnFolder::Open(door.data(), &error).OpenFolder("SHARE", &error).valid()) << error.message();
    EXPECT_TRUE(files::OwnFolder::Open(share / "JNL", &error).valid()) << error.message();
    EXPECT_EQ(files::ReadAll(share / "JNL" / "5032026.TXT"), "journal\r\n");
    EXPECT_TRUE(files::IsOwnFolder(share));
  };
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(90);
    }
    if (::open(share.c_str(), O_RDONLY | O_DIRECTORY) >= 0) ::_exit(91);  // the right is really missing
    walks();
    const bool without_openat2 = RunWithoutOpenat2(walks);
    ::_exit(::testing::Test::HasFailure() || !without_openat2 ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A pipe, a socket or a device in a folder's place is not the till's: told
// so, never as "not a directory", which only a regular file there gives.
TEST(OwnFolder, AnythingButAFileInAFoldersPlaceIsToldAsNotTheTills) {
  Door door;
  const fs::path jnl = door.data() / "JNL";
  const auto told = [&](const std::string& what) {
    std::error_code error;
    EXPECT_FALSE(files::OwnFolder::Open(jnl, &error).valid()) << what;
    EXPECT_TRUE(files::IsNotOwnEntry(error)) << what << ": " << error.message();
    EXPECT_FALSE(files::OwnFolder::Open(jnl / "NEW", &error).valid()) << what;
    EXPECT_TRUE(files::IsNotOwnEntry(error)) << what << ": " << error.message();
    EXPECT_FALSE(files::OwnFolder::Open(door.data()).OpenFolder("JNL", &error).valid()) << what;
    EXPECT_TRUE(files::IsNotOwnEntry(error)) << what << ": " << error.message();
  };
  const auto both = [&](const std::string& what) {
    told(what);
    EXPECT_TRUE(RunWithoutOpenat2([&] { told(what + ", no openat2"); })) << what;
  };
  fs::remove_all(jnl);
  ASSERT_EQ(::mkfifo(jnl.c_str(), 0600), 0);
  both("pipe");
  fs::remove(jnl);
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(jnl.string().size(), sizeof address.sun_path);
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", jnl.c_str());
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  both("socket");
  ::close(listening);
  fs::remove(jnl);
  // A device needs the right to make one; the superuser has it.
  if (::mknod(jnl.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0) {
    both("device");
    fs::remove(jnl);
  }
  WriteBytes(jnl, "x");
  std::error_code error;
  EXPECT_FALSE(files::OwnFolder::Open(jnl, &error).valid());
  EXPECT_EQ(error, std::errc::not_a_directory);
  EXPECT_TRUE(door.OutsideUntouched());
}

// A new file is made only where nothing stands: a file, a link (to a file,
// to a folder, or dangling) or a pipe at the name refuses it as taken, and
// stays as it was; the file made is the owner's alone.
TEST(OwnFolder, AFileIsMadeOnlyWhereNothingStands) {
  for (const Plant plant : {Plant::kLinkToFolder, Plant::kLinkToFile, Plant::kPipe, Plant::kFile}) {
    Door door;
    door.PlantAt(door.data() / "STAGED", plant);
    const files::OwnFolder folder = files::OwnFolder::Open(door.data());
    std::error_code error;
    EXPECT_FALSE(folder.MakeFile("STAGED", &error).valid()) << NameOf(plant);
    EXPECT_EQ(error, std::errc::file_exists) << NameOf(plant);
    EXPECT_TRUE(door.OutsideUntouched()) << NameOf(plant);
    if (plant == Plant::kFile) {
      EXPECT_EQ(ReadBytes(door.data() / "STAGED"), "x");
    }
  }
  Door door;
  fs::create_symlink(door.data() / "nowhere", door.data() / "DANGLING");
  const files::OwnFolder folder = files::OwnFolder::Open(door.data());
  std::error_code error;
  EXPECT_FALSE(folder.MakeFile("DANGLING", &error).valid());
  EXPECT_EQ(error, std::errc::file_exists);
  EXPECT_FALSE(fs::exists(door.data() / "nowhere")) << "a dangling link is not followed to make its target";
  EXPECT_EQ(folder.MakeFile("JNL/NEW", &error).get(), -1);
  EXPECT_EQ(error, std::errc::invalid_argument);
  files::FileDescriptor made = folder.MakeFile("NEW.TXT", &error);
  ASSERT_TRUE(made.valid()) << error.message();
  ASSERT_EQ(::write(made.get(), "new", 3), 3);
  EXPECT_FALSE(made.Close());
  struct stat status {};
  ASSERT_EQ(::stat((door.data() / "NEW.TXT").c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0600);
  EXPECT_EQ(ReadBytes(door.data() / "NEW.TXT"), "new");
}

// Where a path lies below a folder held open, by the path's parts, whether
// or not it is written in its plain form.
TEST(OwnFolder, APathIsFoundBelowAFolderByItsParts) {
  Door door;
  const files::OwnFolder data = files::OwnFolder::Open(door.data());
  const std::string root = door.data().string();
  struct Case {
    std::string path;
    std::optional<fs::path> below;
  };
  const std::vector<Case> cases = {
      {root, fs::path()},
      {root + "/JNL", fs::path("JNL")},
      {root + "/JNL/5032026.TXT", fs::path("JNL/5032026.TXT")},
      {root + "/", fs::path()},
      {root + "//JNL", fs::path("JNL")},
      {root + "/./JNL/", fs::path("JNL")},
      {root + "/JNL/../RECEIPT", fs::path("RECEIPT")},
      {root + "/.hidden", fs::path(".hidden")},
      {root + "x/JNL", std::nullopt},
      {root + "/../data/JNL", fs::path("JNL")},
      {root + "/..", std::nullopt},
      {door.outside().string() + "/JNL", std::nullopt},
      {"JNL", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(data.PathBelow(c.path), c.below) << c.path;
  EXPECT_EQ(files::OwnFolder().PathBelow(root + "/JNL"), std::nullopt) << "no folder held";
}

// A file reached from the data directory held open meets the same door as
// by its path: whatever is planted at its folder or at its name is refused
// and left as it stands.
TEST(OwnFolder, AFileReachedFromTheFolderHeldOpenMeetsTheSameDoor) {
  for (const Plant plant : {Plant::kLinkToFolder, Plant::kLinkToFile, Plant::kPipe}) {
    for (const bool at_folder : {true, false}) {
      Door door;
      const fs::path file = door.data() / "JNL" / "5032026.TXT";
      door.PlantAt(at_folder ? door.data() / "JNL" : file, plant);
      const std::string what = std::string(NameOf(plant)) + (at_folder ? " at JNL" : " at the file");
      const files::OwnFolder data = files::OwnFolder::Open(door.data());
      std::error_code error;
      EXPECT_FALSE(files::ReadAll(data, file)) << what;
      EXPECT_NE(files::OwnEntryAt(data, file), files::OwnEntry::kFile) << what;
      EXPECT_TRUE(files::RemoveOwnFile(data, file)) << what;
      EXPECT_FALSE(files::WriteFileLeavingFolderUnflushed(data, file, "new\r\n", &error)) << what;
      EXPECT_TRUE(files::IsNotOwnEntry(error)) << what << ": " << error.message();
      EXPECT_TRUE(door.OutsideUntouched()) << what;
      EXPECT_EQ(fs::symlink_status(at_folder ? door.data() / "JNL" : file).type() == fs::file_type::symlink,
                plant != Plant::kPipe)
          << what;
    }
  }
  Door door;
  const files::OwnFolder data = files::OwnFolder::Open(door.data());
  const fs::path sale = door.data() / "SALE.OLD";
  WriteBytes(sale, "old");
  ASSERT_EQ(::chmod(sale.c_str(), 0640), 0);
  EXPECT_TRUE(files::WriteFileLeavingFolderUnflushed(data, sale, "new"));
  EXPECT_EQ(ReadBytes(sale), "new");
  struct stat status {};
  ASSERT_EQ(::stat(sale.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640) << "the replaced file's rights kept";
  EXPECT_TRUE(files::WriteFileLeavingFolderUnflushed(data, door.data() / "JNL" / "5032027.TXT", "next"));
  EXPECT_EQ(ReadBytes(door.data() / "JNL" / "5032027.TXT"), "next");
  EXPECT_FALSE(files::RemoveOwnFile(data, sale));
  EXPECT_FALSE(fs::exists(sale));
  EXPECT_EQ(files::RemoveOwnFile(data, sale), std::errc::no_such_file_or_directory);
  std::error_code error;
  EXPECT_FALSE(files::WriteFileLeavingFolderUnflushed(data, door.data() / "NONE" / "A.TXT", "x", &error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory) << "a missing folder is told as missing";
  EXPECT_TRUE(door.OutsideUntouched());
}

// A file moved onto a name where a link, a pipe or a folder stands is
// refused, whichever replace rule is given: the file keeps its name and the
// planted entry stays.
TEST(OwnFolder, AFileIsNotMovedOntoAnythingButAFile) {
  for (const Plant plant : {Plant::kLinkToFolder, Plant::kLinkToFile, Plant::kPipe}) {
    for (const files::Replace replace : {files::Replace::kAllowed, files::Replace::kNever}) {
      Door door;
      WriteBytes(door.data() / "SALE.NEW", "sale");
      door.PlantAt(door.data() / "SALE.OLD", plant);
      const files::OwnFolder folder = files::OwnFolder::Open(door.data());
      const std::error_code refused = folder.RenameFile("SALE.NEW", folder, "SALE.OLD", replace);
      EXPECT_TRUE(files::IsNotOwnEntry(refused)) << NameOf(plant) << ": " << refused.message();
      EXPECT_EQ(ReadBytes(door.data() / "SALE.NEW"), "sale") << NameOf(plant);
      EXPECT_EQ(fs::symlink_status(door.data() / "SALE.OLD").type() == fs::file_type::symlink, plant != Plant::kPipe)
          << NameOf(plant);
      EXPECT_TRUE(door.OutsideUntouched()) << NameOf(plant);
    }
  }
  Door door;
  WriteBytes(door.data() / "SALE.NEW", "sale");
  fs::create_directory(door.data() / "SALE.OLD");
  const files::OwnFolder folder = files::OwnFolder::Open(door.data());
  EXPECT_EQ(folder.RenameFile("SALE.NEW", folder, "SALE.OLD", files::Replace::kAllowed), std::errc::is_a_directory);
  EXPECT_EQ(folder.RenameFile("NONE", folder, "SALE.OLD", files::Replace::kAllowed), std::errc::no_such_file_or_directory);
  EXPECT_EQ(ReadBytes(door.data() / "SALE.NEW"), "sale");
}

}  // namespace
