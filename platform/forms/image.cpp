/*
 * Setters and property text for picture controls; each setter raises Changed only when the value
 * really differs, and PropertyText answers its own two names before passing any other name to
 * Control.
 */
#include "platform/forms/image.h"

#include "platform/forms/text_utf8.h"

namespace forms {

void PictureControl::SetPicture(Picture picture) {
    // An equal picture returns here, so assigning the same one again raises no Picture change.
    if (picture == picture_) return;
    picture_ = std::move(picture);
    Changed(Property::Picture);
}

void PictureControl::SetStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    Changed(Property::Style);
}

std::optional<std::string> PictureControl::PropertyText(std::string_view property) const {
    // Picture reads back as the file path of the picture.
    if (EqualsIgnoringCase(property, "Picture")) return picture_.Path();
    if (EqualsIgnoringCase(property, "Stretch")) return BoolText(stretch_);
    return Control::PropertyText(property);
}

Image::Image(Form& form, std::string name, int index)
    : PictureControl(form, std::move(name), index, ControlType::Image, false, vbButtonText,
                     vbButtonFace) {}

PictureBox::PictureBox(Form& form, std::string name, int index)
    : PictureControl(form, std::move(name), index, ControlType::PictureBox, false, vbButtonText,
                     vbButtonFace) {}

}  // namespace forms
