// Other tills' data directories. A share \\<address>\C\VELDO\... is the
// folder <TILLS_ROOT>/<address>/... where that till's data directory is
// mounted; inside it, parts are matched without regard to case, as in our own
// data directory. Files go to another till under a temporary name and are
// renamed when complete, so its readers never see half a file: temporary
// names start with '.', and readers skip such names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/devices/status.h"

namespace devices {

class TillShares {
 public:
  explicit TillShares(std::filesystem::path tills_root) : root_(std::move(tills_root)) {}

  // The mounted data directory of the till at `address`; empty when the
  // address fails IsTillAddress.
  std::filesystem::path DataDirectoryOf(std::string_view address) const;
  // The folder or file a share path names ('/' counts as '\'; "C" and "VELDO"
  // in any case). Empty for anything else: another share or folder, a bad
  // address, ".." parts.
  std::filesystem::path Resolve(std::string_view share_path) const;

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

// As DeliverFile, but a file already under the destination's name is never
// replaced, not even by a till delivering at the same moment: the complete
// file is linked to its name, which fails when the name is taken.
enum class NewFileOutcome { kDelivered, kNameTaken, kFailed };
struct NewFileDelivery {
  NewFileOutcome outcome = NewFileOutcome::kFailed;
  std::string error;
};
NewFileDelivery DeliverNewFile(const std::filesystem::path& source, const std::filesystem::path& destination);

// A temporary name in the folder of `file` that no other caller, on this or
// another till, will pick: "." & the file's name & "." & random letters.
std::filesystem::path UniqueTemporaryName(const std::filesystem::path& file);

}  // namespace devices
