/*
 * Maps each forms control type to the Qt binding that mirrors it. Each case casts the control to
 * its concrete model class and hands the binding the parent widget and the window. Image and
 * PictureBox share one binding through PictureControl, and a Timer gets none.
 */
#include "gui/binding_factory.h"

#include "gui/button_binding.h"
#include "gui/caption_bindings.h"
#include "gui/grid_binding.h"
#include "gui/list_bindings.h"
#include "gui/list_view_binding.h"
#include "gui/picture_binding.h"
#include "gui/text_box_binding.h"

namespace gui {

// Each binding is a QObject child of the widget it makes (see ControlBinding's constructor), so it
// lives exactly as long as that widget.
ControlBinding* MakeBinding(forms::Control& control, QWidget& parent, FormWindow& window) {
    using forms::ControlType;
    // Every static_cast here relies on Type() reporting the control's real concrete class.
    switch (control.Type()) {
        case ControlType::CommandButton:
            return new ButtonBinding(static_cast<forms::CommandButton&>(control), parent, window);
        case ControlType::TextBox: return new TextBoxBinding(static_cast<forms::TextBox&>(control), parent, window);
        case ControlType::Label: return new LabelBinding(static_cast<forms::Label&>(control), parent, window);
        case ControlType::Frame: return new FrameBinding(static_cast<forms::Frame&>(control), parent, window);
        case ControlType::CheckBox: return new CheckBoxBinding(static_cast<forms::CheckBox&>(control), parent, window);
        case ControlType::OptionButton:
            return new OptionButtonBinding(static_cast<forms::OptionButton&>(control), parent, window);
        case ControlType::ListBox: return new ListBoxBinding(static_cast<forms::ListBox&>(control), parent, window);
        case ControlType::ComboBox: return new ComboBoxBinding(static_cast<forms::ComboBox&>(control), parent, window);
        case ControlType::Image:
        case ControlType::PictureBox:
            return new PictureBinding(static_cast<forms::PictureControl&>(control), parent, window);
        case ControlType::FlexGrid: return new GridBinding(static_cast<forms::FlexGrid&>(control), parent, window);
        case ControlType::ListView: return new ListViewBinding(static_cast<forms::ListView&>(control), parent, window);
        case ControlType::Timer: return nullptr;
    }
    // Reached only for a Type value outside the listed enumerators.
    return nullptr;
}

}  // namespace gui
