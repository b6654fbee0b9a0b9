/*
 * Keeps a text box's look and rules around a TextEditor that holds the text, caret and selection.
 * Edits that change the text go through TextEdited, which sends Property::Text and raises Change.
 * Caret and selection moves send only Property::Selection. TextBox applies MaxLength, Locked and
 * the Enter and control-character rules before passing input to the editor. The look setters
 * compare with the stored value first and notify only on a real change.
 */
#include "platform/forms/text_box.h"

#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/forms/text_utf8.h"

namespace forms {

TextBox::TextBox(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlType::TextBox, true, vbWindowText,
              vbWindowBackground) {}

void TextBox::SetText(std::string text) {
    // MaxLength counts characters, not bytes, and 0 means no limit: MaxLength 5 cuts "abcdefg" to
    // "abcde".
    if (max_length_ > 0 && CharCount(text) > max_length_) text = CharSlice(text, 0, max_length_);
    // The editor reports whether the text differs, so setting the same text raises no Change.
    if (editor_.SetText(std::move(text))) TextEdited();
}

void TextBox::TextEdited() {
    Changed(Property::Text);
    Change.Raise();
}

void TextBox::SetSelStart(int start) {
    // Only negative values are rejected here; larger ones go to the editor as given.
    if (start < 0) throw InvalidPropertyValue();
    editor_.SetSelStart(start);
    Changed(Property::Selection);
}

void TextBox::SetSelLength(int length) {
    if (length < 0) throw InvalidPropertyValue();
    editor_.SetSelLength(length);
    Changed(Property::Selection);
}

void TextBox::SetSelText(std::string_view text) {
    if (editor_.ReplaceSelection(text)) TextEdited();
}

void TextBox::SelectAll() {
    editor_.SetSelStart(0);
    editor_.SetSelLength(editor_.Length());
    Changed(Property::Selection);
}

void TextBox::SetLocked(bool locked) {
    if (locked == locked_) return;
    locked_ = locked;
    Changed(Property::Locked);
}

void TextBox::SetMaxLength(int max_length) {
    if (max_length < 0) throw InvalidPropertyValue();
    if (max_length == max_length_) return;
    max_length_ = max_length;
    Changed(Property::MaxLength);
}

void TextBox::SetPasswordChar(std::string password_char) {
    // Only the first character is kept; an empty string turns masking off.
    if (CharCount(password_char) > 1) password_char = CharSlice(password_char, 0, 1);
    if (password_char == password_char_) return;
    password_char_ = std::move(password_char);
    Changed(Property::PasswordChar);
}

void TextBox::SetMultiLine(bool multi_line) {
    if (multi_line == multi_line_) return;
    multi_line_ = multi_line;
    Changed(Property::Style);
}

void TextBox::SetAlignment(int alignment) {
    if (alignment < vbLeftJustify || alignment > vbCenter) throw InvalidPropertyValue();
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(Property::Style);
}

// Windows ignores PasswordChar on a multi-line box.
std::string TextBox::DisplayText() const {
    if (password_char_.empty() || multi_line_) return editor_.Text();
    std::string shown;
    // One PasswordChar for each unit of editor_.Length(), so the shown text reveals the length but
    // not the content.
    for (int i = 0; i < editor_.Length(); ++i) shown += password_char_;
    return shown;
}

void TextBox::HandleKey(int key_code, int shift) {
    // Shift extends the selection instead of collapsing it.
    const bool extend = (shift & vbShiftMask) != 0;
    // Select-all is checked before the switch, so it wins over the other keys.
    if (IsSelectAllKey(key_code, shift)) {
        editor_.SelectAll();
        Changed(Property::Selection);
        return;
    }
    switch (key_code) {
        case vbKeyHome: editor_.MoveCaret(TextEditor::Move::Home, extend); break;
        case vbKeyEnd: editor_.MoveCaret(TextEditor::Move::End, extend); break;
        case vbKeyLeft: editor_.MoveCaret(TextEditor::Move::Left, extend); break;
        case vbKeyRight: editor_.MoveCaret(TextEditor::Move::Right, extend); break;
        case vbKeyDelete:
            // Delete honours Locked, while caret keys still work on a locked box. It returns
            // without the Selection notice, since Property::Text also covers the selection when
            // the text changed.
            if (!locked_ && editor_.DeleteForward()) TextEdited();
            return;
        default: return;
    }
    Changed(Property::Selection);
}

void TextBox::HandleCharacter(int key_ascii) {
    if (locked_) return;
    // 8 is Backspace.
    if (key_ascii == 8) {
        if (editor_.Backspace()) TextEdited();
    } else if (key_ascii == 13 && multi_line_) {
        if (editor_.Type("\r\n", max_length_)) TextEdited();
    } else if (key_ascii >= 32 && key_ascii != 127) {
        // Type is given max_length_, so typing past MaxLength inserts nothing and raises no
        // Change; control characters and DEL are ignored.
        if (editor_.Type(EncodeUtf8(static_cast<char32_t>(key_ascii)), max_length_)) TextEdited();
    }
}

std::optional<std::string> TextBox::PropertyText(std::string_view property) const {
    auto is = [property](std::string_view name) { return EqualsIgnoringCase(property, name); };
    if (is("Text")) return editor_.Text();
    if (is("SelStart")) return std::to_string(editor_.SelStart());
    if (is("SelLength")) return std::to_string(editor_.SelLength());
    if (is("SelText")) return editor_.SelText();
    if (is("Locked")) return BoolText(locked_);
    if (is("MaxLength")) return std::to_string(max_length_);
    if (is("PasswordChar")) return password_char_;
    if (is("MultiLine")) return BoolText(multi_line_);
    return Control::PropertyText(property);
}

}  // namespace forms
