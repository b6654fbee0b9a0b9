/*
 * Finds a key's picture under IMAGE of the data directory, giving a path only when the name
 * resolves there and files::IsOwnFile accepts it; KeyPictures reads IMAGE once, at its first plain
 * name, and reuses it.
 */
#include "common/key_picture.h"

#include <system_error>

#include "platform/files/own_files.h"
#include "platform/files/plain_file_name.h"

namespace {

std::optional<std::filesystem::path> RegularFile(const std::optional<std::filesystem::path>& path) {
  if (!path || !files::IsOwnFile(*path)) return std::nullopt;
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
