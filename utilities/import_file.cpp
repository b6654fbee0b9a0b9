/*
 * Reads an import file whole after checking its size. It returns either the bytes or a problem
 * worded to follow "was not imported:" in a refusal.
 */
#include "utilities/import_file.h"

#include <system_error>

#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

ImportFile ReadImportFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::optional<std::uintmax_t> size = files::OwnFileSize(file, &error);
  // The path it was looked for under, so the user knows where to put it.
  if (!size && files::IsNotOwnEntry(error)) return {std::nullopt, "the file " + file.string() + " " + error.message()};
  if (!size) return {std::nullopt, "the file " + file.string() + " cannot be found"};
  if (*size > kImportFileSizeLimit) {
    // Shifting by 20 turns bytes into megabytes, so the limit of 64 MiB shows as "64 MB".
    return {std::nullopt, "the file is larger than " + std::to_string(kImportFileSizeLimit >> 20) + " MB"};
  }
  std::optional<std::string> content = files::ReadAll(file, &error);
  if (!content) return {std::nullopt, "the file cannot be read (" + error.message() + ")"};
  return {std::move(content), {}};
}
