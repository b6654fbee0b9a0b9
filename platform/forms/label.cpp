/*
 * Label and Frame constructors and the label's Alignment property, which is range-checked and
 * reports a Style change only when its value actually changes.
 */
#include "platform/forms/label.h"

#include "platform/forms/errors.h"
#include "platform/forms/text_utf8.h"

namespace forms {

Label::Label(Form& form, std::string name, int index)
    : CaptionedControl(form, std::move(name), index, ControlType::Label, false, vbButtonText,
                       vbButtonFace) {}

void Label::SetAlignment(int alignment) {
    // An out-of-range value raises InvalidPropertyValue before the equality check, so nothing
    // changes.
    if (alignment < vbLeftJustify || alignment > vbCenter) throw InvalidPropertyValue();
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(Property::Style);
}

std::optional<std::string> Label::PropertyText(std::string_view property) const {
    // Alignment reads back as its decimal number.
    if (EqualsIgnoringCase(property, "Alignment")) return std::to_string(alignment_);
    return CaptionedControl::PropertyText(property);
}

Frame::Frame(Form& form, std::string name, int index)
    : CaptionedControl(form, std::move(name), index, ControlType::Frame, false, vbButtonText,
                       vbButtonFace) {}

}  // namespace forms
