#pragma once

#include <string>
#include <string_view>

namespace forms {

// The text of an edit field with its selection, and the edits a user makes
// with keys. Positions count characters. The selection runs from an anchor
// to the caret, so Shift+End after Home selects the whole text.
class TextEditor {
public:
    const std::string& Text() const { return text_; }
    int Length() const { return length_; }
    int SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int SelLength() const { return anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_; }
    std::string SelText() const;

    // Replaces the whole text (the caret goes to the start); false when the
    // text was the same, which leaves everything as it was.
    bool SetText(std::string text);
    // Clamped into the text; the selection collapses to the caret.
    void SetSelStart(int start);
    // Clamped to the end of the text.
    void SetSelLength(int length);
    // Replaces the selection; the caret ends after the new text. False when
    // nothing changed.
    bool ReplaceSelection(std::string_view text);

    // A typed character replacing the selection; refused (false) when the
    // result would pass `max_length` characters (0: no limit).
    bool Type(std::string_view character, int max_length);
    bool Backspace();
    bool DeleteForward();

    // The whole text, the caret at its end, so typing replaces it.
    void SelectAll();

    enum class Move { Home, End, Left, Right };
    // With `extend` (Shift held) the anchor stays and the selection grows.
    void MoveCaret(Move move, bool extend);

private:
    std::string text_;
    int length_ = 0;
    int anchor_ = 0;
    int caret_ = 0;
};

}  // namespace forms
