#include "common/key_picture.h"

#include <system_error>

#include "platform/files/plain_file_name.h"

std::optional<std::filesystem::path> KeyPictureFile(const files::DataDirectory& data, std::string_view name) {
  const std::optional<std::filesystem::path> path = files::ResolvePlainFileName(data.Resolve("IMAGE"), name);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
  return path;
}
