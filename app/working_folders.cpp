#include "app/working_folders.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/files/directories.h"
#include "platform/files/text_file.h"

namespace {

// In the order a reader of the data directory meets them; other tills'
// transfer folders are NEW\POS2 to NEW\POS8, one per till the master feeds.
constexpr std::string_view kWorkingFolders[] = {
    "JNL", "TAB", "log", "OUT", "reports", "RECEIPT", "STORAGE", "IN",
    "NEW\\POS2", "NEW\\POS3", "NEW\\POS4", "NEW\\POS5", "NEW\\POS6", "NEW\\POS7", "NEW\\POS8",
};

}  // namespace

std::vector<std::string> EnsureWorkingFolders(const files::DataDirectory& data) {
  std::vector<std::string> failures;
  for (std::string_view folder : kWorkingFolders) {
    std::error_code error;
    if (!files::EnsureDirectory(data.Resolve(folder), &error)) {
      failures.push_back(std::string(folder) + "\\: " +
                         (error ? error.message() : std::string("a file of that name is in the way")));
    }
  }
  return failures;
}

bool EnsureReceiptNumberFile(const files::DataDirectory& data) {
  const std::filesystem::path file = data.Resolve("reports") / "curr_rcpt.txt";
  std::error_code error;
  if (std::filesystem::exists(file, error)) return true;
  return files::WriteFileAtomically(file, "0\r\n");
}
