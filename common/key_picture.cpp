#include "common/key_picture.h"

#include <system_error>

#include "platform/files/plain_file_name.h"

namespace {

std::optional<std::filesystem::path> RegularFile(const std::optional<std::filesystem::path>& path) {
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
  return path;
}

}  // namespace

std::optional<std::filesystem::path> KeyPictures::Find(std::string_view name) {
  if (!files::IsPlainFileName(name)) return std::nullopt;
  if (!image_) image_.emplace(data_.Resolve("IMAGE"));
  return RegularFile(files::ResolvePlainFileName(*image_, name));
}

std::optional<std::filesystem::path> KeyPictureFile(const files::DataDirectory& data, std::string_view name) {
  return RegularFile(files::ResolvePlainFileName(data.Resolve("IMAGE"), name));
}
