#pragma once

#include "platform/forms/control.h"

namespace forms {

// The controls that show a Caption: labels, frames, check boxes, option buttons.
class CaptionedControl : public Control {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    std::optional<std::string> PropertyText(std::string_view property) const override;

protected:
    using Control::Control;
    // After the caption changed (a label raises Change).
    virtual void CaptionChanged() {}

private:
    std::string caption_;
};

}  // namespace forms
