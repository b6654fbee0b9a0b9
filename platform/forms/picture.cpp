#include "platform/forms/picture.h"

#include "platform/files/own_files.h"

namespace forms {

Picture::Picture(std::string path) : path_(std::move(path)) {
    // A picture is one of the till's own files: never read through a link.
    exists_ = !path_.empty() && files::IsOwnFile(path_);
}

}  // namespace forms
