#pragma once

#include "platform/forms/captioned_control.h"

namespace forms {

inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// A check box. Setting Value raises Click when the value changes, by code
// or by the user, and only then.
class CheckBox : public CaptionedControl {
public:
    CheckBox(Form& form, std::string name, int index = -1);

    int Value() const { return value_; }
    // vbUnchecked, vbChecked or vbGrayed; anything else raises error 380.
    void SetValue(int value);

    std::optional<std::string> PropertyText(std::string_view property) const override;

protected:
    void HandleClick() override;
    void HandleCharacter(int key_ascii) override;

private:
    int value_ = vbUnchecked;
};

// An option button. The option buttons of one container (a frame, or the
// form itself) make one group: selecting one clears the others. Setting
// Value to true raises Click when it was not selected before; clearing it
// raises nothing. Taking the focus selects it, as in VB.
class OptionButton : public CaptionedControl {
public:
    OptionButton(Form& form, std::string name, int index = -1);

    bool Value() const { return value_; }
    void SetValue(bool value);

    std::optional<std::string> PropertyText(std::string_view property) const override;

protected:
    void HandleClick() override { SetValue(true); }
    void HandleFocus() override { SetValue(true); }

private:
    bool value_ = false;
};

}  // namespace forms
