#pragma once

#include <string>

namespace forms {

// A picture as the forms hold it: the file it was loaded from and whether
// that file was there. Nothing is decoded here; the front end draws it.
// The caller maps a Windows-style path to a real one first.
class Picture {
public:
    Picture() = default;  // no picture (LoadPicture(""))
    // Records the path; an empty path is no picture.
    explicit Picture(std::string path);

    const std::string& Path() const { return path_; }
    bool Exists() const { return exists_; }
    bool Empty() const { return path_.empty(); }

    friend bool operator==(const Picture&, const Picture&) = default;

private:
    std::string path_;
    bool exists_ = false;
};

}  // namespace forms
