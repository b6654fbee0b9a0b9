#pragma once

#include "platform/forms/keys.h"

namespace forms {

class Application;
class Control;

// Delivers keys and clicks the way Windows and VB deliver them; the one
// place that knows the order of the key events. Used by SendKeys and by
// the simulated user input of user_input.h.
class InputDispatch {
public:
    // One key stroke to the focused control of the active form:
    //   KeyDown (the form first when its KeyPreview is on; KeyCode 0 stops
    //   the key there), the control's own handling of the key (Delete, Home,
    //   arrows), KeyPress (form first with KeyPreview; KeyAscii may be changed
    //   or set to 0 to cancel), the control's handling of the character (a
    //   text box types it, raising Change), then KeyUp, which goes to the
    //   control that has the focus by then (and to its form first with
    //   KeyPreview), after the text box has already taken the character.
    // Tab and Shift+Tab move the focus along the tab order instead.
    // With no control focused, the active form gets the events itself.
    static void DeliverKey(Application& app, const KeyStroke& stroke);

    // A mouse click: the control takes the focus first (so the LostFocus of
    // the control that had it runs before this Click), then clicks.
    static bool Click(Control& control);
    static bool DblClick(Control& control);
    // Whether the user can reach the control at all now.
    static bool Reachable(const Control& control);
    static bool FocusForInput(Control& control);
    static void RaiseDblClick(Control& control);
    static void FireTimer(class Timer& timer);

private:
    static void MoveFocusByTab(Application& app, bool backwards);
};

}  // namespace forms
