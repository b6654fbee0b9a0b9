#pragma once

#include <string_view>

#include "platform/forms/keys.h"

namespace forms {

class Application;
class ComboBox;
class Control;
class FlexGrid;
class Form;
class ListBox;
class ListView;
class Timer;

// What a user does, delivered as real input is: only to a control the user
// can reach (its form takes input, no modal form above it, the control
// visible and enabled); each returns false when the input could not go
// there. For a scenario runner and for the front end, which feeds real
// mouse and keyboard input through the same calls. None of them pumps the
// event queue: call Application::DoEvents afterwards, as the message loop
// would.

// A mouse click: the control takes the focus first (the LostFocus of the
// control that had it runs before this Click), then: a button raises Click,
// a check box toggles, an option button is selected, other controls raise
// Click.
bool ClickControl(Control& control);
// A double click: the click, then DblClick (a button gets a second Click).
bool DblClickControl(Control& control);

// A click on a list entry (Click when the selection changes), with
// `double_click` then DblClick.
bool ClickListItem(ListBox& list, int index, bool double_click = false);
bool ClickComboItem(ComboBox& combo, int index);
bool ClickListViewItem(ListView& list, int item, bool double_click = false);
// A click on a grid cell makes it the current cell, then Click.
bool ClickGridCell(FlexGrid& grid, int row, int col);

// Key strokes to the focused control of the active form.
bool PressKey(Application& app, const KeyStroke& stroke);
// Each character as the key that types it on a US keyboard.
bool TypeText(Application& app, std::string_view text);
// Focuses the control (as a click into it would), then types.
bool TypeInto(Control& control, std::string_view text);

// The window's close box or Alt+F4: refused without a ControlBox; else the
// form unloads with UnloadMode vbFormControlMenu (QueryUnload may cancel).
bool CloseForm(Form& form);

// Raises the timer's event now, as if it fell due: only when it runs
// (enabled, Interval above 0, form loaded) and is not already in its handler.
bool FireTimer(Timer& timer);

}  // namespace forms
