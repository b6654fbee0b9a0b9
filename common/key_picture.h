// The picture of a product's key: a file named by the product's photo
// field, found only as a plain file name inside IMAGE\ of the data directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files/data_directory.h"
#include "platform/files/folder_names.h"

// The picture file `name` names; nothing when it is no plain file name or
// no such file is there.
std::optional<std::filesystem::path> KeyPictureFile(const files::DataDirectory& data, std::string_view name);

// The pictures of one key page: IMAGE\ is found and its names read at the
// first key that names a picture, once for the page, not once a key.
class KeyPictures {
 public:
  explicit KeyPictures(const files::DataDirectory& data) : data_(data) {}
  // As KeyPictureFile.
  std::optional<std::filesystem::path> Find(std::string_view name);

 private:
  const files::DataDirectory& data_;
  std::optional<files::FolderNames> image_;
};
