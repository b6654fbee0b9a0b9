// A journal or a receipt copy that is there but cannot be read is told as
// such, in the viewer's SEARCH and at the reprint: never listed as an empty
// day, never told as missing. The listing on the screen stays. The files
// are made unreadable by their permissions, for a clerk's process that is
// not the superuser (the check runs in a child that gives up root).
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backoffice/jnl_view.h"
#include "tests/reports/reports_fixture.h"

namespace {

constexpr uid_t kNobody = 65534;

class JournalViewUnreadableTest : public ReportsTest {
 protected:
  void Write(std::string_view name, const std::string& content) {
    const std::filesystem::path file = dir.path(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  // Unreadable for anyone but the superuser; the folders above stay open.
  void LockAway(std::string_view name) {
    std::filesystem::permissions(dir.path(name), std::filesystem::perms::none);
    for (std::filesystem::path at = dir.path(name).parent_path(); at != at.root_path(); at = at.parent_path()) {
      if (at == std::filesystem::temp_directory_path()) break;
      std::filesystem::permissions(at, std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                   std::filesystem::perm_options::add);
    }
  }

  // Runs `check` in a child that is no superuser; its exit status.
  template <typename Check>
  int AsAClerksProcess(Check check) {
    const pid_t child = fork();
    if (child == 0) {
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(90);
      _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
  }
};

TEST_F(JournalViewUnreadableTest, AFileThatCannotBeReadIsToldAndTheListingStays) {
  const std::string sale = "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"Item Count\",0,1,1,0,0\r\n";
  Write("JNL/5032026.TXT", sale);
  Write("JNL/4032026.TXT", sale);
  Write("RECEIPT/43.txt", sale);
  till.state.day_code = "5032026";
  jnl_view viewer(app, till);
  viewer.Load();
  ASSERT_EQ(viewer.Label3.Caption(), "Viewing Journal for ... 5032026");
  ASSERT_EQ(viewer.ListView1.ItemCount(), 2);
  LockAway("JNL/4032026.TXT");
  LockAway("RECEIPT/43.txt");
  LockAway("JNL/5032026.TXT");  // listed before; its reprint now fails
  const int status = AsAClerksProcess([&] {
    const auto search = [&](const char* key, const char* wanted) {
      dialogs.QueueAnswer(forms::vbOK);
      viewer.Text1.SetText(key);
      viewer.Command9.Click.Raise();
      return !dialogs.Messages().empty() && dialogs.Messages().back() == wanted &&
             viewer.Label3.Caption() == "Viewing Journal for ... 5032026" && viewer.ListView1.ItemCount() == 2;
    };
    if (!search("4032026", "Journal File Cannot Be Read....")) return 1;
    dialogs.QueueAnswer(forms::vbOK);
    viewer.Command8.Click.Raise();
    if (dialogs.Messages().back() != "Journal File Cannot Be Read....") return 2;
    viewer.Option2.SetValue(true);
    if (!search("43", "Receipt Cannot Be Read....")) return 3;
    if (!search("44", "Receipt Does Not Exist....")) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: journal search, 2: reprint, 3: receipt search, 4: missing receipt";
}

}  // namespace
