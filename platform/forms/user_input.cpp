/*
 * Turns user actions from a scenario runner or the front end into control changes through
 * InputDispatch. Each call first checks its index or state, then moves the focus. It changes the
 * selection and raises events only if the control is still reachable afterwards. The check is
 * repeated because the focus change runs handlers such as LostFocus, and those can hide, disable
 * or unload the target.
 */
#include "platform/forms/user_input.h"

#include "platform/forms/application.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/input_dispatch.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_utf8.h"
#include "platform/forms/timer.h"

namespace forms {

bool ClickControl(Control& control) { return InputDispatch::Click(control); }

bool DblClickControl(Control& control) { return InputDispatch::DblClick(control); }

// An index out of range is refused before the focus moves. The call returns true when the focus
// moved but the list is no longer reachable: the input went in and had no effect. Reachability is
// checked again before DblClick because the events raised by SetListIndex can change it.
bool ClickListItem(ListBox& list, int index, bool double_click) {
    if (index < 0 || index >= list.ListCount()) return false;
    if (!InputDispatch::FocusForInput(list)) return false;
    if (!InputDispatch::Reachable(list)) return true;
    list.SetListIndex(index);
    if (double_click && InputDispatch::Reachable(list)) list.DblClick.Raise();
    return true;
}

// A locked combo refuses the click outright.
bool ClickComboItem(ComboBox& combo, int index) {
    if (index < 0 || index >= combo.ListCount() || combo.Locked()) return false;
    if (!InputDispatch::FocusForInput(combo)) return false;
    if (InputDispatch::Reachable(combo)) combo.SetListIndex(index);
    return true;
}

// ListView items count from 1, where ListBox entries count from 0.
bool ClickListViewItem(ListView& list, int item, bool double_click) {
    if (item < 1 || item > list.ItemCount()) return false;
    if (!InputDispatch::FocusForInput(list)) return false;
    if (!InputDispatch::Reachable(list)) return true;
    list.SetSelectedItem(item);
    list.Click.Raise();
    if (double_click && InputDispatch::Reachable(list)) list.DblClick.Raise();
    return true;
}

bool ClickGridCell(FlexGrid& grid, int row, int col) {
    if (row < 0 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) return false;
    if (!InputDispatch::FocusForInput(grid)) return false;
    if (!InputDispatch::Reachable(grid)) return true;
    grid.SetRow(row);
    grid.SetCol(col);
    grid.Click.Raise();
    return true;
}

bool PressKey(Application& app, const KeyStroke& stroke) {
    const Form* form = app.ActiveForm();
    if (form == nullptr || !app.TakesInput(*form)) return false;
    InputDispatch::DeliverKey(app, stroke);
    return true;
}

// The loop relies on NextCodePoint to move pos past each character. It stops at the first key that
// is refused, and the characters before that key stay typed.
bool TypeText(Application& app, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!PressKey(app, KeyForCharacter(NextCodePoint(text, pos)))) return false;
    }
    return true;
}

bool TypeInto(Control& control, std::string_view text) {
    if (!control.Focusable() || !InputDispatch::FocusForInput(control)) return false;
    return TypeText(control.App(), text);
}

// The result is Unload's, so it is false when QueryUnload cancels.
bool CloseForm(Form& form) {
    if (!form.IsLoaded() || !form.ControlBox() || !form.App().TakesInput(form)) return false;
    return form.Unload(vbFormControlMenu);
}

bool FireTimer(Timer& timer) {
    if (!timer.Running()) return false;
    InputDispatch::FireTimer(timer);
    return true;
}

}  // namespace forms
