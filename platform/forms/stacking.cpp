/*
 * Splits a container's controls into frames visible at load and all the rest, keeping the form's
 * order within each group. It returns the frames first, so they are drawn underneath.
 */
#include "platform/forms/stacking.h"

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace forms {

std::vector<Control*> DrawingOrder(const Form& form, const Control* container) {
    std::vector<Control*> backdrops;
    std::vector<Control*> others;
    for (Control* control : form.Controls()) {
        if (control->Container() != container) continue;
        const bool backdrop = control->Type() == ControlType::Frame && control->ShownAtLoad();
        (backdrop ? backdrops : others).push_back(control);
    }
    backdrops.insert(backdrops.end(), others.begin(), others.end());
    return backdrops;
}

}  // namespace forms
