/*
 * Implements the base of every control: registration with its form, control-array naming,
 * container nesting, tab order and focus. Visible and Enabled are judged up the whole chain of
 * containers. Focus moves through the Application, which first activates the control's form when
 * another form is active.
 */
#include "platform/forms/control.h"

#include "platform/forms/application.h"
#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/text_utf8.h"

namespace forms {

Control::Control(Form& form, std::string name, int index, ControlType type, bool focusable,
                 Color fore_color, Color back_color)
    : Element(form.App(), std::move(name), fore_color, back_color, type != ControlType::Timer),
      form_(&form),
      index_(index),
      tab_index_(0),
      type_(type),
      focusable_(focusable),
      tab_stop_(focusable) {
    // Registration happens in the base constructor, so a control declared as a form member is
    // listed before the form's own constructor body runs.
    form.Register(*this);
}

Control::~Control() {
    form_->Forget(*this);
    AnnounceRemoval();
}

std::string Control::FullName() const {
    // -1 gives the plain name; index 3 gives "Command1(3)".
    if (index_ < 0) return Name();
    return Name() + "(" + std::to_string(index_) + ")";
}

void Control::SetContainer(Control& container) {
    if (!container.IsContainer() || &container.GetForm() != form_) throw InvalidPropertyValue();
    // A frame cannot end up inside itself.
    for (const Control* c = &container; c != nullptr; c = c->container_) {
        if (c == this) throw InvalidPropertyValue();
    }
    container_ = &container;
    Changed(Property::Geometry);
}

void Control::SetTabIndex(int tab_index) {
    if (tab_index < 0) throw InvalidPropertyValue();
    if (tab_index == tab_index_) return;
    tab_index_ = tab_index;
    Changed(Property::TabOrder);
}

void Control::SetTabStop(bool tab_stop) {
    if (tab_stop == tab_stop_) return;
    tab_stop_ = tab_stop;
    Changed(Property::TabOrder);
}

bool Control::EffectivelyVisible() const {
    for (const Control* c = this; c != nullptr; c = c->container_) {
        if (!c->Visible()) return false;
    }
    return true;
}

bool Control::EffectivelyEnabled() const {
    for (const Control* c = this; c != nullptr; c = c->container_) {
        if (!c->Enabled()) return false;
    }
    // The form's own Enabled also counts; visibility stops at the outermost container.
    return form_->Enabled();
}

bool Control::CanTakeFocus() const {
    return focusable_ && App().TakesInput(*form_) && EffectivelyVisible() && EffectivelyEnabled();
}

void Control::SetFocus() {
    if (!TrySetFocus()) throw InvalidProcedureCall();
}

bool Control::TrySetFocus() {
    if (!CanTakeFocus()) return false;
    Application& app = App();
    if (app.ActiveForm() != form_) {
        // Focus on another form's control brings that form to the front first.
        form_->active_control_ = this;
        app.ActivateForm(*form_);
    }
    app.MoveFocus(*this);
    return true;
}

bool Control::HasFocus() const { return App().ActiveControl() == this; }

void Control::HandleKey(int key_code, int shift) {
    (void)key_code;
    (void)shift;
}

void Control::HandleCharacter(int key_ascii) { (void)key_ascii; }

void Control::HandleClick() { Click.Raise(); }

std::optional<std::string> Control::PropertyText(std::string_view property) const {
    auto is = [property](std::string_view name) { return EqualsIgnoringCase(property, name); };
    if (is("Index")) return std::to_string(index_);
    if (is("TabIndex")) return std::to_string(tab_index_);
    if (is("TabStop")) return BoolText(tab_stop_);
    return Element::PropertyText(property);
}

}  // namespace forms
