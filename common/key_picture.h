// The picture of a product's key: a file named by the product's photo
// field, found only as a plain file name inside IMAGE\ of the data directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files/data_directory.h"

// The picture file `name` names; nothing when it is no plain file name or
// no such file is there.
std::optional<std::filesystem::path> KeyPictureFile(const files::DataDirectory& data, std::string_view name);
