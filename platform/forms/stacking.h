// The order in which the controls of one container are drawn, bottom first.
#pragma once

#include <vector>

namespace forms {

class Control;
class Form;

// The controls that sit directly in `container` (null: on the form itself),
// bottom first. They stack in the order they were made, with one exception:
// a frame the form shows from the start (visible when the form loaded) is a
// backdrop, drawn beneath every control beside it, so a caption or box that
// lies over it without being inside it stays in sight. A frame hidden at
// first is a pop-up: it keeps its place in the order, above the controls
// made before it, which it covers when the program shows it.
std::vector<Control*> DrawingOrder(const Form& form, const Control* container);

}  // namespace forms
