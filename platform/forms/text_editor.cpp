/*
 * Keeps an edit field's text with a selection held as anchor and caret character positions, and
 * turns each edit into byte positions through the text_utf8 helpers. length_ caches the character
 * count; SetText and ReplaceSelection are the only places the text changes, and each keeps length_
 * in step. Type, Backspace and DeleteForward first shape the selection, then hand the work to
 * ReplaceSelection, and they return whether the text changed.
 */
#include "platform/forms/text_editor.h"

#include <algorithm>

#include "platform/forms/text_utf8.h"

namespace forms {

std::string TextEditor::SelText() const { return CharSlice(text_, SelStart(), SelLength()); }

// The early return keeps the caret and selection as they were when the text is the same. Otherwise
// the count is taken again and both ends go to 0.
bool TextEditor::SetText(std::string text) {
    if (text == text_) return false;
    text_ = std::move(text);
    length_ = CharCount(text_);
    anchor_ = caret_ = 0;
    return true;
}

void TextEditor::SetSelStart(int start) { anchor_ = caret_ = std::clamp(start, 0, length_); }

// The anchor moves to SelStart, so the new selection always runs forward. Example: anchor 5, caret
// 2, length 8, SetSelLength(10) gives anchor 2 and caret clamp(12, 2, 8) = 8. A negative length
// clamps to the anchor, which leaves an empty selection.
void TextEditor::SetSelLength(int length) {
    anchor_ = SelStart();
    caret_ = std::clamp(anchor_ + length, anchor_, length_);
}

// length_ is adjusted by the difference instead of being counted again. Example: in "héllo",
// selecting characters 1..3 and replacing them with "a" covers bytes 1 to 4, because "é" takes two
// bytes. Length becomes 5 + 1 - 2 = 4 and the caret goes to 2.
bool TextEditor::ReplaceSelection(std::string_view text) {
    const int start = SelStart();
    const int removed = SelLength();
    if (removed == 0 && text.empty()) return false;
    const std::size_t from = ByteOffset(text_, start);
    const std::size_t to = ByteOffset(text_, start + removed);
    text_.replace(from, to - from, text);
    const int inserted = CharCount(text);
    length_ += inserted - removed;
    anchor_ = caret_ = start + inserted;
    return true;
}

// The limit counts the text left after the selection goes. Example: max 5 and length 5 with 2
// selected gives 5 - 2 + 1 = 4, which is allowed. With nothing selected the result would be 6,
// which is refused.
bool TextEditor::Type(std::string_view character, int max_length) {
    if (max_length > 0 && length_ - SelLength() + CharCount(character) > max_length) return false;
    return ReplaceSelection(character);
}

// With no selection, a one-character selection is made before the caret so ReplaceSelection
// deletes it.
bool TextEditor::Backspace() {
    if (SelLength() == 0) {
        if (caret_ == 0) return false;
        anchor_ = caret_ - 1;
    }
    return ReplaceSelection("");
}

bool TextEditor::DeleteForward() {
    if (SelLength() == 0) {
        if (caret_ == length_) return false;
        anchor_ = caret_ + 1;
    }
    return ReplaceSelection("");
}

void TextEditor::SelectAll() {
    anchor_ = 0;
    caret_ = length_;
}

// Without Shift, Left and Right over a selection collapse it to its near or far edge instead of
// moving one character.
void TextEditor::MoveCaret(Move move, bool extend) {
    int target = caret_;
    switch (move) {
        case Move::Home: target = 0; break;
        case Move::End: target = length_; break;
        case Move::Left:
            target = !extend && SelLength() > 0 ? SelStart() : std::max(caret_ - 1, 0);
            break;
        case Move::Right:
            target = !extend && SelLength() > 0 ? SelStart() + SelLength()
                                                : std::min(caret_ + 1, length_);
            break;
    }
    caret_ = target;
    if (!extend) anchor_ = target;
}

}  // namespace forms
