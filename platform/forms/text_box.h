#pragma once

#include "platform/forms/control.h"
#include "platform/forms/text_editor.h"

namespace forms {

// Alignment of a label's caption or a text box's text.
inline constexpr int vbLeftJustify = 0;
inline constexpr int vbRightJustify = 1;
inline constexpr int vbCenter = 2;

// A text box. Change is raised whenever the text changes, by typing or by
// code (SetText, SetSelText), and never when it stays the same.
class TextBox : public Control {
public:
    TextBox(Form& form, std::string name, int index = -1);

    const std::string& Text() const { return editor_.Text(); }
    // VB truncates a text longer than MaxLength to MaxLength characters.
    // The caret goes to the start.
    void SetText(std::string text);

    int SelStart() const { return editor_.SelStart(); }
    int SelLength() const { return editor_.SelLength(); }
    std::string SelText() const { return editor_.SelText(); }
    // Negative values raise error 380; too large ones are clamped.
    void SetSelStart(int start);
    void SetSelLength(int length);
    // Replaces the selection (Change when that changes the text).
    void SetSelText(std::string_view text);
    // SelStart 0 and SelLength the whole text: what "{HOME}+{END}" does.
    void SelectAll();

    // Locked: the user cannot edit (code still can).
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    // The most characters a user can type; 0 for no limit.
    int MaxLength() const { return max_length_; }
    void SetMaxLength(int max_length);
    // One character shown for each character of the text; "" shows the text.
    const std::string& PasswordChar() const { return password_char_; }
    void SetPasswordChar(std::string password_char);
    bool MultiLine() const { return multi_line_; }
    void SetMultiLine(bool multi_line);
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

    // What the screen shows: the text, or the password characters.
    std::string DisplayText() const;

    std::optional<std::string> PropertyText(std::string_view property) const override;

    Event<> Change;

protected:
    void HandleKey(int key_code, int shift) override;
    void HandleCharacter(int key_ascii) override;

private:
    void TextEdited();

    TextEditor editor_;
    std::string password_char_;
    int max_length_ = 0;
    int alignment_ = vbLeftJustify;
    bool locked_ = false;
    bool multi_line_ = false;
};

}  // namespace forms
