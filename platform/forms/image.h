#pragma once

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace forms {

// Image and PictureBox: a picture from a file. A picture box can also hold
// other controls, as a frame does.
class PictureControl : public Control {
public:
    const Picture& GetPicture() const { return picture_; }
    void SetPicture(Picture picture);
    // Whether an Image stretches its picture to its size.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    std::optional<std::string> PropertyText(std::string_view property) const override;

protected:
    using Control::Control;

private:
    Picture picture_;
    bool stretch_ = false;
};

class Image : public PictureControl {
public:
    Image(Form& form, std::string name, int index = -1);
};

class PictureBox : public PictureControl {
public:
    PictureBox(Form& form, std::string name, int index = -1);

protected:
    bool IsContainer() const override { return true; }
};

}  // namespace forms
