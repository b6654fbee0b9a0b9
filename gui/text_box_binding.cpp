/*
 * Binds a forms TextBox to a QLineEdit, or to a QPlainTextEdit when the box is multi-line.
 * ApplyOwn redraws the text, the selection or the alignment when the model reports that property
 * changed. Mouse events reach the model through the event filter on the editing surface, which
 * swallows buttons other than the left one. A left release sends the model a click, and may then
 * copy the widget's caret or selection into the model's SelStart and SelLength. Positions cross
 * three counts: the model's code points with "\r\n" pairs, Qt's UTF-16 units, and the shown text
 * with one "\n" per break.
 */
#include "gui/text_box_binding.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "gui/text_positions.h"
#include "platform/forms/user_input.h"

namespace gui {
namespace {

// The new editor gets `parent` as its Qt parent, which owns and deletes it.
QWidget& MakeEditor(const forms::TextBox& box, QWidget& parent) {
    if (box.MultiLine()) return *new QPlainTextEdit(&parent);
    return *new QLineEdit(&parent);
}

// The model keeps Windows line ends; the widget shows one break each.
QString Shown(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }

// A position in the model's text as a position in the shown text.
int ShownPosition(const std::string& text, int characters) {
    // Take "a\r\nb" with characters 3, the position before 'b'. The Qt position is 3, the prefix
    // "a\r\n" has size 3, and one pair is subtracted, giving 2: the index of 'b' in the shown
    // "a\nb".
    const QString before = QString::fromStdString(text).left(QtPosition(text, characters));
    return static_cast<int>(before.size() - before.count("\r\n"));
}

// The first position in the model's text that is shown at `shown` or after.
int ModelPositionOfShown(const std::string& text, int shown) {
    // Returns the smallest model position whose shown position reaches `shown`, or the text's
    // length in characters if none does. For "a\r\nb" and shown 2 it returns 2.
    const int length = ModelPosition(QString::fromStdString(text), static_cast<int>(text.size()));
    int characters = 0;
    while (characters < length && ShownPosition(text, characters) < shown) ++characters;
    return characters;
}

}  // namespace

TextBoxBinding::TextBoxBinding(forms::TextBox& box, QWidget& parent, FormWindow& window)
    : ControlBinding(box, MakeEditor(box, parent), window) {
    // MakeEditor made exactly one editor, so exactly one of these pointers is set; every later
    // method tests both.
    line_ = qobject_cast<QLineEdit*>(&widget());
    lines_ = qobject_cast<QPlainTextEdit*>(&widget());
    // Nothing may change the text behind the model's back: no menu, no
    // dropped or middle-button pasted text.
    widget().setContextMenuPolicy(Qt::NoContextMenu);
    widget().setAcceptDrops(false);
    widget().setAttribute(Qt::WA_InputMethodEnabled, false);
    if (line_ != nullptr) line_->setDragEnabled(false);
    // A QPlainTextEdit takes its mouse and drop events on its viewport, so the filter and the drop
    // block go there rather than on the editor itself.
    QWidget& surface = lines_ != nullptr ? *lines_->viewport() : widget();
    surface.setAcceptDrops(false);
    surface.installEventFilter(this);
}

void TextBoxBinding::ApplyOwn(forms::Property property) {
    switch (property) {
        case forms::Property::Text:
        // Both change what DisplayText returns; ShowText also reapplies the selection afterwards.
        case forms::Property::PasswordChar: ShowText(); break;
        case forms::Property::Selection: ShowSelection(); break;
        case forms::Property::Style: ShowAlignment(); break;
        default: break;
    }
}

void TextBoxBinding::ShowText() {
    const auto& box = model<forms::TextBox>();
    const QString text = Shown(box.DisplayText());
    // Each text is compared first, so an unchanged text is not set again; the selection is redrawn
    // right after either way.
    if (line_ != nullptr && line_->text() != text) line_->setText(text);
    if (lines_ != nullptr && lines_->toPlainText() != text) lines_->setPlainText(text);
    ShowSelection();
}

void TextBoxBinding::ShowSelection() {
    const auto& box = model<forms::TextBox>();
    const std::string& text = box.DisplayText();
    // Start and end are converted separately. A selection that spans a "\r\n" is one shorter in
    // the widget than in the model.
    const int start = ShownPosition(text, box.SelStart());
    const int end = ShownPosition(text, box.SelStart() + box.SelLength());
    if (line_ != nullptr) {
        if (end > start) {
            line_->setSelection(start, end - start);
        } else {
            line_->setCursorPosition(start);
        }
    }
    if (lines_ != nullptr) {
        // The anchor goes to start and the caret to end, giving the selection's extent; when they
        // are equal, it is a plain caret.
        QTextCursor cursor = lines_->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        lines_->setTextCursor(cursor);
    }
}

void TextBoxBinding::ShowAlignment() {
    const int alignment = model<forms::TextBox>().Alignment();
    const Qt::Alignment horizontal = alignment == forms::vbRightJustify ? Qt::AlignRight
                                     : alignment == forms::vbCenter    ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
    // Only the line edit is aligned; the multi-line editor keeps its own alignment.
    if (line_ != nullptr) line_->setAlignment(horizontal | Qt::AlignVCenter);
}

bool TextBoxBinding::eventFilter(QObject* watched, QEvent* event) {
    (void)watched;
    auto left_button = [event] { return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton; };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Returning true consumes the event, so the widget never sees a non-left press. Left
            // presses pass through, so the widget places its own caret.
            if (!left_button()) return true;  // no middle-button paste
            // Taken before the press reaches the widget, because by release the click may already
            // have given the box the focus.
            focused_before_press_ = control() != nullptr && control()->HasFocus();
            return false;
        case QEvent::MouseButtonRelease:
            if (!left_button()) return true;
            // The model gets the click first, through Input; the selection follows as a step of
            // its own.
            Input([](forms::Control& control) { forms::ClickControl(control); });
            // A click into a box that just took the focus keeps what its
            // GotFocus selected; in the focused box it places the caret.
            if (focused_before_press_) TakeMouseSelection();
            return false;
        default: return false;
    }
}

void TextBoxBinding::TakeMouseSelection() {
    int start = 0;
    int end = 0;
    if (line_ != nullptr) {
        // A line edit with nothing selected reports its caret as both ends.
        start = line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
        end = line_->hasSelectedText() ? line_->selectionEnd() : start;
    } else if (lines_ != nullptr) {
        start = lines_->textCursor().selectionStart();
        end = lines_->textCursor().selectionEnd();
    }
    // The widget positions are captured by value. Inside the step the box's focus is checked
    // again, and nothing is taken if it no longer has the focus.
    Input([start, end](forms::Control& control) {
        auto& box = static_cast<forms::TextBox&>(control);
        if (!box.HasFocus()) return;
        // Both ends go back to model positions, and the length is their difference in model
        // characters.
        const int model_start = ModelPositionOfShown(box.DisplayText(), start);
        box.SetSelStart(model_start);
        box.SetSelLength(ModelPositionOfShown(box.DisplayText(), end) - model_start);
    });
}

}  // namespace gui
