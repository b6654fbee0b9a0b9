/*
 * Routes simulated keys, clicks and timer ticks into forms and controls. DeliverKey takes the
 * active form from the Application, turns Tab into a walk along the tab order and passes other
 * keys through KeyDown, KeyPress and KeyUp. Click and DblClick focus the control first, then check
 * it again before raising anything.
 */
#include "platform/forms/input_dispatch.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"

namespace forms {
namespace {

// The control that takes the keys: the focused one, if it still can.
Control* KeyTarget(Application& app, Form& form) {
    Control* focused = app.ActiveControl();
    // A focused control on another form, or one that is now hidden or disabled, takes no keys; the
    // form then gets them itself.
    if (focused == nullptr || &focused->GetForm() != &form) return nullptr;
    if (!focused->EffectivelyVisible() || !focused->EffectivelyEnabled()) return nullptr;
    return focused;
}

}  // namespace

void InputDispatch::DeliverKey(Application& app, const KeyStroke& stroke) {
    Form* form = app.ActiveForm();
    if (form == nullptr || !app.TakesInput(*form)) return;
    // Ctrl+Tab and Alt+Tab do not move the focus; they go through as ordinary keys.
    if (stroke.key_code == vbKeyTab && (stroke.shift & (vbCtrlMask | vbAltMask)) == 0) {
        MoveFocusByTab(app, (stroke.shift & vbShiftMask) != 0);
        return;
    }
    Control* target = KeyTarget(app, *form);
    const bool preview = target == nullptr || form->KeyPreview();

    if (stroke.key_code != 0) {
        // One local copy travels from the form's handler to the control's. A form that sets
        // KeyCode to 0 stops the key there, and one that changes it hands the control the new key.
        int key_code = stroke.key_code;
        if (preview) form->Form_KeyDown(key_code, stroke.shift);
        if (target != nullptr && key_code != 0) target->KeyDown.Raise(key_code, stroke.shift);
        if (target != nullptr && key_code != 0) target->HandleKey(key_code, stroke.shift);
    }

    if (stroke.ascii != 0) {
        int key_ascii = stroke.ascii;
        if (preview) form->Form_KeyPress(key_ascii);
        if (target != nullptr && key_ascii != 0) target->KeyPress.Raise(key_ascii);
        if (target != nullptr && key_ascii != 0) target->HandleCharacter(key_ascii);
    }

    if (stroke.key_code != 0) {
        // Handlers may have moved the focus or changed the active form by now, so KeyUp looks both
        // up again. It starts from the stroke's own key code, even when KeyDown cancelled it.
        Form* up_form = app.ActiveForm();
        if (up_form == nullptr || !app.TakesInput(*up_form)) return;
        Control* up_target = KeyTarget(app, *up_form);
        int key_code = stroke.key_code;
        if (up_target == nullptr || up_form->KeyPreview()) up_form->Form_KeyUp(key_code, stroke.shift);
        if (up_target != nullptr && key_code != 0) up_target->KeyUp.Raise(key_code, stroke.shift);
    }
}

void InputDispatch::MoveFocusByTab(Application& app, bool backwards) {
    Form* form = app.ActiveForm();
    if (form == nullptr) return;
    std::vector<Control*> order = form->TabOrder();
    std::erase_if(order, [](const Control* c) { return !c->TabStop() || !c->CanTakeFocus(); });
    if (order.empty()) return;
    if (backwards) std::reverse(order.begin(), order.end());
    const auto current = std::find(order.begin(), order.end(), app.ActiveControl());
    // With no focused control in the order, or focus on the last one, this wraps to the first.
    // With Shift the list is reversed first, so Shift+Tab from A in A, B, C goes to C.
    const auto next = current == order.end() || current + 1 == order.end() ? order.begin() : current + 1;
    app.MoveFocus(**next);
}

bool InputDispatch::Reachable(const Control& control) {
    return control.App().TakesInput(control.GetForm()) && control.EffectivelyVisible() &&
           control.EffectivelyEnabled();
}

bool InputDispatch::FocusForInput(Control& control) {
    if (!Reachable(control)) return false;
    if (control.Focusable()) return control.TrySetFocus();
    // A control that cannot hold the focus is clicked without it.
    return true;
}

bool InputDispatch::Click(Control& control) {
    if (!FocusForInput(control)) return false;
    // A LostFocus handler may have hidden or disabled it: then the click is lost.
    if (Reachable(control)) control.HandleClick();
    return true;
}

bool InputDispatch::DblClick(Control& control) {
    if (!Click(control)) return false;
    if (Reachable(control)) RaiseDblClick(control);
    return true;
}

// A button has no DblClick: the second press is another Click.
void InputDispatch::RaiseDblClick(Control& control) {
    if (control.Type() == ControlType::CommandButton) {
        control.HandleClick();
    } else {
        control.DblClick.Raise();
    }
}

void InputDispatch::FireTimer(Timer& timer) { timer.Fire(); }

}  // namespace forms
