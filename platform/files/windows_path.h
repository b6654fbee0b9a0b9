// Windows-style relative paths resolved below a real folder, matching each
// existing part without regard to case, as Windows does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The parts of a Windows path, split at '\' and '/'. Empty parts and "." are
// dropped, so "reports\\" and "reports\\.\\" give {"reports"}. Returns nothing
// when a part is ".." (no mapped path may climb out of its folder) or holds a NUL.
std::optional<std::vector<std::string>> SplitWindowsPath(std::string_view path);

// The name of the entry of `folder` that matches `name` (one path part): the exact spelling
// when that entry exists, else the first case-insensitive match in name order,
// else nothing (also when `folder` cannot be read).
std::optional<std::string> FindEntryIgnoringCase(const std::filesystem::path& folder,
                                                 std::string_view name);

// `base` followed by each part of `relative` (a Windows path without drive),
// each part spelt as the existing entry it matches; from the first part that
// matches nothing on, the given spelling is kept, so a new file or folder is
// created under that name. Returns an empty path when SplitWindowsPath refuses `relative`.
// The devices layer uses this for other tills' shares as well.
std::filesystem::path ResolveBelow(const std::filesystem::path& base, std::string_view relative);
// The same from `base` held open (its path() the base), with no walk to it.
class OwnFolder;
std::filesystem::path ResolveBelow(const OwnFolder& base, std::string_view relative);

}  // namespace files
