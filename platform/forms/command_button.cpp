/*
 * Implements the command button: a caption, a picture and a Style of standard or graphical, each
 * reporting a change only when its value differs. Enter and Space raise Click.
 */
#include "platform/forms/command_button.h"

#include "platform/forms/errors.h"
#include "platform/forms/text_utf8.h"

namespace forms {

CommandButton::CommandButton(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlType::CommandButton, true, vbButtonText,
              vbButtonFace) {}

void CommandButton::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed(Property::Caption);
}

void CommandButton::SetPicture(Picture picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    Changed(Property::Picture);
}

void CommandButton::SetStyle(int style) {
    // Only 0 and 1 are valid.
    if (style != vbButtonStandard && style != vbButtonGraphical) throw InvalidPropertyValue();
    if (style == style_) return;
    style_ = style;
    Changed(Property::Style);
}

void CommandButton::HandleCharacter(int key_ascii) {
    // Raises Click directly; HandleClick is not involved.
    if (key_ascii == 13 || key_ascii == ' ') Click.Raise();
}

std::optional<std::string> CommandButton::PropertyText(std::string_view property) const {
    if (EqualsIgnoringCase(property, "Caption")) return caption_;
    // A picture is reported by its file path.
    if (EqualsIgnoringCase(property, "Picture")) return picture_.Path();
    if (EqualsIgnoringCase(property, "Style")) return std::to_string(style_);
    return Control::PropertyText(property);
}

}  // namespace forms
