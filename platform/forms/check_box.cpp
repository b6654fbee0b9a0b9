/*
 * Implements check boxes and option buttons on top of CaptionedControl. A check box holds a
 * three-state Value that a click or the Space key flips between ticked and unticked. An option
 * button clears the other option buttons in its container when it is selected. Both raise Click
 * only when their Value actually changes.
 */
#include "platform/forms/check_box.h"

#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/text_utf8.h"

namespace forms {

CheckBox::CheckBox(Form& form, std::string name, int index)
    : CaptionedControl(form, std::move(name), index, ControlType::CheckBox, true, vbButtonText,
                       vbButtonFace) {}

void CheckBox::SetValue(int value) {
    // Values outside 0 to 2 are refused before anything changes; a repeated value returns without
    // Changed or Click.
    if (value < vbUnchecked || value > vbGrayed) throw InvalidPropertyValue();
    if (value == value_) return;
    value_ = value;
    Changed(Property::Value);
    Click.Raise();
}

// A click ticks an unticked or greyed box and unticks a ticked one.
void CheckBox::HandleClick() { SetValue(value_ == vbChecked ? vbUnchecked : vbChecked); }

void CheckBox::HandleCharacter(int key_ascii) {
    if (key_ascii == ' ') HandleClick();
}

std::optional<std::string> CheckBox::PropertyText(std::string_view property) const {
    if (EqualsIgnoringCase(property, "Value")) return std::to_string(value_);
    return CaptionedControl::PropertyText(property);
}

OptionButton::OptionButton(Form& form, std::string name, int index)
    : CaptionedControl(form, std::move(name), index, ControlType::OptionButton, true, vbButtonText,
                       vbButtonFace) {}

void OptionButton::SetValue(bool value) {
    if (value == value_) return;
    value_ = value;
    if (value) {
        for (Control* other : GetForm().Controls()) {
            if (other == this || other->Type() != ControlType::OptionButton) continue;
            if (other->Container() != Container()) continue;
            // The cast holds because the type was checked above. Writing value_ directly, not
            // through SetValue, keeps the cleared buttons from raising Click or looping back into
            // this group scan.
            auto* option = static_cast<OptionButton*>(other);
            if (option->value_) {
                option->value_ = false;
                option->Changed(Property::Value);
            }
        }
    }
    Changed(Property::Value);
    if (value) Click.Raise();
}

std::optional<std::string> OptionButton::PropertyText(std::string_view property) const {
    if (EqualsIgnoringCase(property, "Value")) return BoolText(value_);
    return CaptionedControl::PropertyText(property);
}

}  // namespace forms
