// Other tills' data directories. A share \\<address>\C\VELDO\... is the
// folder <TILLS_ROOT>/<address>/... where that till's data directory is
// mounted; inside it, parts are matched without regard to case, as in our own
// data directory. Files go to another till under a temporary name and are
// renamed when complete, so its readers never see half a file: temporary
// names start with '.', and readers skip such names.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/devices/status.h"

namespace devices {

class TillShares {
 public:
  // The tills root is taken as it stands now, any link on its path followed
  // once: below it, every path is walked without following a link.
  explicit TillShares(std::filesystem::path tills_root);

  // The mounted data directory of the till at `address`; empty when the
  // address fails IsTillAddress.
  std::filesystem::path DataDirectoryOf(std::string_view address) const;
  // The folder or file a share path names ('/' counts as '\'; "C" and "VELDO"
  // in any case). Empty for anything else: another share or folder, a bad
  // address, ".." parts.
  std::filesystem::path Resolve(std::string_view share_path) const;
  // Whether something is mounted on `folder`: it lies on another device
  // than the tills root. An unmounted mount point is a folder of the root's.
  bool IsMounted(const std::filesystem::path& folder) const;

 private:
  std::filesystem::path root_;
};

// Names that a reader of delivered files ignores.
bool IsTemporaryName(std::string_view file_name);

// Copies `source` to `destination` (on another till's share, or anywhere) by
// a temporary name in the destination's folder and a rename, then reads the
// delivered file back and compares it with the source. Success means the
// whole file is there under its name; only then may the source be deleted.
Status DeliverFile(const std::filesystem::path& source, const std::filesystem::path& destination);

enum class NewFileOutcome { kDelivered, kNameTaken, kFailed };
struct NewFileDelivery {
  NewFileOutcome outcome = NewFileOutcome::kFailed;
  std::string error;
};

// The points a delivery passes, for a caller that records its progress (and
// for tests that stop the program there).
enum class PublishStep {
  kWritten,    // the temporary file holds the whole content, flushed and read back
  kPublished,  // the content is under its name
};

// How a delivery puts the content under its name.
struct PublishOptions {
  // Over a file already under the name (SEND), or never (every other delivery).
  bool replace = false;
  // The hard link call; a share that refuses it (CIFS without unix
  // extensions, sshfs) gets the content by a rename instead.
  int (*link)(const char* existing, const char* name) = nullptr;
  std::function<void(PublishStep)> after_step;
};

// Puts `content` under `destination` through `temporary` (a name in the same
// folder that no one else uses, UniqueTemporaryName): the temporary file is
// created exclusively, owner-only from the start, written, flushed and read
// back; then it takes the name. Unless `options.replace`, a file already
// under the name is never replaced, not even one arriving at the same
// moment: the complete file is linked to its name, which fails when the name
// is taken; where links are refused, the name is taken by a rename that will
// not replace (or, where the share cannot promise that either, by a rename
// right after the name is seen free: only this till writes there). Nothing
// of the temporary file is left behind, whatever the outcome.
NewFileDelivery PublishFile(std::string_view content, const std::filesystem::path& temporary,
                            const std::filesystem::path& destination, const PublishOptions& options = {});

// As DeliverFile, but a file already under the destination's name is never
// replaced (PublishFile).
NewFileDelivery DeliverNewFile(const std::filesystem::path& source, const std::filesystem::path& destination);

// Creates `temporary` (never one that is there: it may be another's),
// owner-only from the first moment, writes `content`, flushes it and reads
// it back: the first step of PublishFile, for a caller that gives the file
// its name later. A problem text, with nothing left behind, when that fails.
std::string StageFile(std::string_view content, const std::filesystem::path& temporary);

// Renames `from` to `to` without replacing a file under that name; 0, or the
// error number (EEXIST: the name is taken). Where the share cannot rename
// so, the name is looked at first: only this till delivers into that folder.
int RenameIfFree(const std::filesystem::path& from, const std::filesystem::path& to);

// A temporary name in the folder of `file` that no other caller, on this or
// another till, will pick: files::TemporaryFileName with 16 random letters
// and digits. (The till's own atomic writes use 6, so a till tells the
// names other tills left in its folders from its own.)
std::filesystem::path UniqueTemporaryName(const std::filesystem::path& file);

}  // namespace devices
