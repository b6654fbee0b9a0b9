#pragma once

#include <optional>
#include <string>

#include "platform/forms/element.h"
#include "platform/forms/event.h"

namespace forms {

class Application;
class Form;

enum class ControlType {
    CommandButton,
    TextBox,
    Label,
    ListBox,
    ComboBox,
    CheckBox,
    OptionButton,
    Frame,
    Image,
    PictureBox,
    Timer,
    FlexGrid,
    ListView,
};

// A control on a form. It registers itself with its form on construction, so
// a form declares its controls as members with the controls' own names:
//     forms::TextBox info{*this, "info"};
// Events are public slots that the form wires to its handlers:
//     info.KeyPress = [this](int& key_ascii) { info_KeyPress(key_ascii); };
class Control : public Element {
public:
    ~Control() override;

    ControlType Type() const { return type_; }
    Form& GetForm() const { return *form_; }

    // The element number in a control array; -1 for a control of its own.
    int Index() const { return index_; }
    bool IsArrayElement() const { return index_ >= 0; }
    // "Command1(3)" or "info", as a message names the control.
    std::string FullName() const;

    // The frame (or picture box) the control sits in; null for the form.
    Control* Container() const { return container_; }
    void SetContainer(Control& container);

    // Whether the control was visible when its form loaded (before that, its
    // Visible now): what the form shows from the start, as designed.
    bool ShownAtLoad() const { return shown_at_load_.value_or(Visible()); }

    int TabIndex() const { return tab_index_; }
    void SetTabIndex(int tab_index);
    bool TabStop() const { return tab_stop_; }
    void SetTabStop(bool tab_stop);

    // Shown and working as the user sees it: its own Visible and Enabled
    // and those of every container it sits in (a frame hides its children).
    bool EffectivelyVisible() const;
    bool EffectivelyEnabled() const;

    // Whether this kind of control takes the focus at all.
    bool Focusable() const { return focusable_; }
    // Whether SetFocus would succeed now: the form is shown and takes input
    // (no other modal form above it), and the control is visible and enabled.
    bool CanTakeFocus() const;
    // VB's SetFocus: raises error 5 when the control cannot take the focus.
    void SetFocus();
    // SetFocus with the error ignored ("On Error Resume Next"): false when
    // the focus did not move.
    bool TrySetFocus();
    bool HasFocus() const;

    std::optional<std::string> PropertyText(std::string_view property) const override;

    Event<> Click;
    Event<> DblClick;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<int&, int> KeyDown;  // KeyCode, Shift
    Event<int&> KeyPress;      // KeyAscii; 0 cancels the key
    Event<int&, int> KeyUp;    // KeyCode, Shift

protected:
    Control(Form& form, std::string name, int index, ControlType type, bool focusable,
            Color fore_color, Color back_color);

    // What the control itself does with a key after the events: a text box
    // edits its text, a list moves its selection. Keys that type a character
    // come to HandleCharacter after KeyPress (unless it cancelled them).
    virtual void HandleKey(int key_code, int shift);
    virtual void HandleCharacter(int key_ascii);
    // What a mouse click does beyond the focus: a button raises Click, a
    // check box toggles.
    virtual void HandleClick();
    // After GotFocus: an option button selects itself.
    virtual void HandleFocus() {}
    virtual bool IsContainer() const { return false; }

private:
    friend class Application;
    friend class Form;
    friend class InputDispatch;

    Form* form_;
    Control* container_ = nullptr;
    int index_;
    int tab_index_;
    ControlType type_;
    bool focusable_;
    bool tab_stop_;
    std::optional<bool> shown_at_load_;
};

}  // namespace forms
