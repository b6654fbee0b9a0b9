// The binding for each kind of control.
#pragma once

#include <QWidget>

#include "platform/forms/control.h"

namespace gui {

class ControlBinding;
class FormWindow;

// A new widget in `parent` mirroring `control`; null for a control without a
// widget (a timer).
ControlBinding* MakeBinding(forms::Control& control, QWidget& parent, FormWindow& window);

}  // namespace gui
