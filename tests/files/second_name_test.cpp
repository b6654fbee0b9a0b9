// A second name for a regular file: a hard link where the file system
// makes one, else a flushed copy made only under a name still free.
#include "platform/files/second_name.h"

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/files/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// While set, linkat runs `meanwhile` and fails with `refusal`.
int refusal = 0;
std::function<void()> meanwhile;
// While counting, the paths each flush was made on.
bool counting = false;
std::vector<std::string> flushed;

std::string PathOf(int fd) {
  char path[4096];
  const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

struct SecondNameTest : ::testing::Test {
  void SetUp() override {
    Write(folder.path() / "media.mdb", std::string(300000, 'm'));
    opened = files::OwnFolder::Open(folder.path());
    ASSERT_TRUE(opened.valid());
  }
  void TearDown() override {
    refusal = 0;
    meanwhile = nullptr;
    counting = false;
    flushed.clear();
  }
  std::error_code Add() {
    counting = true;
    const std::error_code error = files::AddSecondName(opened, "media.mdb", "media.mdb.kept");
    counting = false;
    return error;
  }
  std::vector<std::string> Flushed(const std::vector<std::string>& names) const {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(name.empty() ? folder.path().string() : (folder.path() / name).string());
    return paths;
  }

  files_test::TempFolder folder;
  files::OwnFolder opened;
};

// A link made: one name more for the same file, the folder flushed once.
TEST_F(SecondNameTest, ALinkIsTheSameFileUnderASecondName) {
  ASSERT_FALSE(Add());
  EXPECT_TRUE(fs::equivalent(folder.path() / "media.mdb", folder.path() / "media.mdb.kept"));
  EXPECT_EQ(flushed, Flushed({""}));
}

// A file system that refuses the link (CIFS, a share that forbids it) gets
// a copy: the same bytes in a file of its own, the copy flushed, then the
// folder. Any other refusal is told, and nothing is made.
TEST_F(SecondNameTest, ARefusedLinkFallsBackToAFlushedCopy) {
  for (const int refused : {EPERM, EOPNOTSUPP, ENOSYS, EMLINK}) {
    SCOPED_TRACE(refused);
    refusal = refused;
    flushed.clear();
    ASSERT_FALSE(Add());
    EXPECT_FALSE(fs::equivalent(folder.path() / "media.mdb", folder.path() / "media.mdb.kept"));
    EXPECT_EQ(Read(folder.path() / "media.mdb.kept"), std::string(300000, 'm'));
    EXPECT_EQ(flushed, Flushed({"media.mdb.kept", ""}));
    fs::remove(folder.path() / "media.mdb.kept");
  }
  refusal = EIO;
  EXPECT_EQ(Add(), std::error_code(EIO, std::generic_category()));
  EXPECT_FALSE(fs::exists(folder.path() / "media.mdb.kept"));
}

// A name taken between the refused link and the copy (another program's
// file) is never written: the copy is refused, the file there kept.
TEST_F(SecondNameTest, TheCopyNeverWritesANameTakenMeanwhile) {
  refusal = EPERM;
  meanwhile = [this] { Write(folder.path() / "media.mdb.kept", "another's"); };
  EXPECT_EQ(Add(), std::errc::file_exists);
  EXPECT_EQ(Read(folder.path() / "media.mdb.kept"), "another's");
}

}  // namespace

extern "C" int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  using Call = int (*)(int, const char*, int, const char*, int);
  static const auto real = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "linkat"));
  if (refusal == 0) return real(from_folder, from, to_folder, to, flags);
  if (meanwhile) meanwhile();
  errno = refusal;
  return -1;
}

extern "C" int fsync(int fd) {
  using Call = int (*)(int);
  static const auto real = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "fsync"));
  if (counting) flushed.push_back(PathOf(fd));
  return real(fd);
}
