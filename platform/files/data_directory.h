// The data directory: the folder that stands in for C:\VELDO\, and the one
// function that maps the Windows paths the system names onto real paths.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files/own_folder.h"

namespace files {

inline constexpr std::string_view kDefaultDataDirectory = "/var/lib/veldo";

// How Resolve maps a Windows path, with the data directory <root>
// (say /var/lib/veldo) and the folder beside it <beside> (/var/lib):
//
//   C:\VELDO\JNL\5032026.TXT   ->  <root>/JNL/5032026.TXT
//   C:\VELDO, C:\VELDO\        ->  <root>
//   reports\curr_rcpt.txt      ->  <root>/reports/curr_rcpt.txt  (relative: below <root>)
//   C:\BACKUP\MONDAY\          ->  <beside>/backup/MONDAY
//   C:\UPGRADE\TAB.CSV         ->  <beside>/upgrade/TAB.CSV
//   C:\xq\out\plus.old         ->  <beside>/xq/out/plus.old      (the other program's output)
//
// The drive letter may be upper or lower case, '/' counts as '\', "." parts
// and trailing separators are dropped, and a path starting with '\' is on
// drive C. Below <root> and below the three folders beside it, every part that
// exists is matched without regard to case (REPORTS\ and reports\ are one
// folder; an exact spelling wins when several exist); parts that do not exist
// keep their given spelling, so new files get the names the system gives them.
// The folders beside have fixed lower-case names: backup, upgrade, xq.
//
// Anything else maps to an empty path, on which every file operation fails:
// other folders of C:\ or other drives, shares (\\<address>\C\VELDO\... is the
// devices layer's job), ".." parts and NUL characters.
//
// A Part that counts a file as present only under its exact name can ask
// std::filesystem::exists(Resolve(folder) / "TAB.CSV"): the folder is matched
// without regard to case, the name exactly.
class DataDirectory {
  struct Held;

 public:
  // `root` is made absolute (against the current folder), free of links
  // (those on its path now are followed, once, the one at its own name
  // too) and loses any trailing separator, so every path below it can be
  // walked without following a link. The folders beside it stand beside
  // the name given: a data directory given through a link keeps its
  // backup, upgrade and xq folders beside the link.
  explicit DataDirectory(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path BackupRoot() const;   // C:\BACKUP
  std::filesystem::path UpgradeRoot() const;  // C:\UPGRADE
  std::filesystem::path XqRoot() const;       // C:\xq

  std::filesystem::path Resolve(std::string_view windows_path) const;

  // The data directory, held open from its first use on (copies share it):
  // the door walks the paths below root() from here (OwnFolder::OpenBelow).
  // Each question looks once at what stands at root() now: a folder renamed
  // away or removed while the program runs is let go, and the folder put at
  // the name, if any, is taken, as every other path under root() would
  // find it. Invalid while root() is no real folder; the door then walks
  // from "/" and fails as there.
  std::shared_ptr<const OwnFolder> Folder() const;

  // Held while one key runs: what stands at root() is looked at once, when
  // the hold is taken, and the key's look-ups (those of its thread) walk from the folder found
  // then; each path below root() the key names is spelt once, as its first
  // look-up found it (a new file's given spelling, so the file the key makes
  // is the one its later look-ups name). A key is short, so a change made
  // by hand meanwhile counts from the next key, as one made during a single
  // look-up does. Holds nest; the last one let go ends the key.
  // The number of the key running under a hold (each key its own), 0 when
  // none is: what a key has looked at once it need not look at again.
  unsigned long long KeyRunning() const;

  class KeyHold {
   public:
    explicit KeyHold(const DataDirectory& data);
    ~KeyHold();
    KeyHold(const KeyHold&) = delete;
    KeyHold& operator=(const KeyHold&) = delete;

   private:
    std::shared_ptr<Held> held_;
    bool counted_ = false;  // a hold taken on another thread than the key's counts for nothing
  };

 private:
  struct Held {
    std::mutex mutex;
    std::shared_ptr<const OwnFolder> folder;
    unsigned long long device = 0;  // of the folder held
    unsigned long long inode = 0;
    int keys = 0;  // holds of the key running
    std::thread::id key_thread;  // the thread running it: other threads look as outside a key
    unsigned long long keys_begun = 0;
    std::map<std::string, std::filesystem::path, std::less<>> spelt;  // the key's look-ups below root()
  };

  std::shared_ptr<const OwnFolder> FolderLocked() const;
  bool InKeyLocked() const;
  std::filesystem::path ResolveBelowRoot(std::string_view relative) const;

  std::filesystem::path Beside(std::string_view name) const;

  std::filesystem::path root_;
  std::filesystem::path beside_;  // the folder holding the name given
  std::shared_ptr<Held> held_ = std::make_shared<Held>();
};

// The data directory option every program shares: `--data-dir DIR` or
// `--data-dir=DIR`. Without it the root is kDefaultDataDirectory; given twice,
// the last one counts.
struct DataDirectoryOption {
  std::filesystem::path root;
  std::vector<std::string> other_arguments;  // every other argument, in order, argv[0] left out
  std::string error;                         // non-empty when the option has no folder
};

DataDirectoryOption ParseDataDirectoryOption(int argc, const char* const* argv);

}  // namespace files
