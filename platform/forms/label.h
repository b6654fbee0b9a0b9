#pragma once

#include "platform/forms/captioned_control.h"
#include "platform/forms/text_box.h"

namespace forms {

// A label. Like VB's, it raises Change when its caption changes.
class Label : public CaptionedControl {
public:
    Label(Form& form, std::string name, int index = -1);

    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

    std::optional<std::string> PropertyText(std::string_view property) const override;

    Event<> Change;

protected:
    void CaptionChanged() override { Change.Raise(); }

private:
    int alignment_ = vbLeftJustify;
};

// A frame: a captioned box other controls sit in (SetContainer). Hiding or
// disabling it hides or disables them too, while their own Visible and
// Enabled keep their values.
class Frame : public CaptionedControl {
public:
    Frame(Form& form, std::string name, int index = -1);

protected:
    bool IsContainer() const override { return true; }
};

}  // namespace forms
