#include "platform/forms/picture.h"

#include <filesystem>
#include <system_error>

namespace forms {

Picture::Picture(std::string path) : path_(std::move(path)) {
    std::error_code error;
    exists_ = !path_.empty() && std::filesystem::is_regular_file(path_, error);
}

}  // namespace forms
