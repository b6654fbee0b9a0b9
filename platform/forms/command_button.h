#pragma once

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace forms {

inline constexpr int vbButtonStandard = 0;
inline constexpr int vbButtonGraphical = 1;

// A key on the screen. A graphical one (Style 1) shows its BackColor and
// Picture. Enter or Space while it has the focus clicks it.
class CommandButton : public Control {
public:
    CommandButton(Form& form, std::string name, int index = -1);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const Picture& GetPicture() const { return picture_; }
    void SetPicture(Picture picture);
    int Style() const { return style_; }
    void SetStyle(int style);

    std::optional<std::string> PropertyText(std::string_view property) const override;

protected:
    void HandleCharacter(int key_ascii) override;

private:
    std::string caption_;
    Picture picture_;
    int style_ = vbButtonStandard;
};

}  // namespace forms
