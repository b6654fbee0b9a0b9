// CommandButton as a key on the screen.
#pragma once

#include "gui/control_binding.h"
#include "gui/key_button.h"
#include "platform/forms/command_button.h"

namespace gui {

class ButtonBinding : public ControlBinding {
public:
    ButtonBinding(forms::CommandButton& button, QWidget& parent, FormWindow& window);

protected:
    void ApplyOwn(forms::Property property) override;
    // Overrides the base palette so a disabled key's caption stays grey.
    void ApplyColors() override;

private:
    // The widget ControlBinding holds is the KeyButton the constructor made, so this downcast
    // holds.
    KeyButton& key() const { return static_cast<KeyButton&>(widget()); }
};

}  // namespace gui
