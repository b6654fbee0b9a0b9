/*
 * Puts message boxes, input boxes, modal form waits, screen refreshes and beeps on Qt. A message
 * box is built from the forms button and icon bits, and the pressed button is mapped back to an
 * answer through kAnswerButtons; Escape works only where the box has Cancel or a single button.
 * RunModal runs a nested event loop for each modal form and records it in waits_;
 * EndFinishedModals and FormRemoved quit the loops whose forms are no longer shown modal or were
 * removed.
 */
#include "gui/qt_dialog_host.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "gui/front_end.h"
#include "platform/forms/dialog_constants.h"

namespace gui {
namespace {

struct AnswerButton {
    int answer;
    QMessageBox::StandardButton button;
};

constexpr std::array<AnswerButton, 7> kAnswerButtons = {{
    {forms::vbOK, QMessageBox::Ok},
    {forms::vbCancel, QMessageBox::Cancel},
    {forms::vbAbort, QMessageBox::Abort},
    {forms::vbRetry, QMessageBox::Retry},
    {forms::vbIgnore, QMessageBox::Ignore},
    {forms::vbYes, QMessageBox::Yes},
    {forms::vbNo, QMessageBox::No},
}};

// An unknown button set shows OK alone.
std::vector<int> AnswersInOrder(int buttons) {
    switch (forms::ButtonSet(buttons)) {
        case forms::vbOKCancel: return {forms::vbOK, forms::vbCancel};
        case forms::vbAbortRetryIgnore: return {forms::vbAbort, forms::vbRetry, forms::vbIgnore};
        case forms::vbYesNoCancel: return {forms::vbYes, forms::vbNo, forms::vbCancel};
        case forms::vbYesNo: return {forms::vbYes, forms::vbNo};
        case forms::vbRetryCancel: return {forms::vbRetry, forms::vbCancel};
        default: return {forms::vbOK};
    }
}

// An answer not in the table gives Ok.
QMessageBox::StandardButton ButtonFor(int answer) {
    for (const AnswerButton& entry : kAnswerButtons) {
        if (entry.answer == answer) return entry.button;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconFor(int buttons) {
    switch (forms::IconOf(buttons)) {
        case forms::vbCritical: return QMessageBox::Critical;
        case forms::vbQuestion: return QMessageBox::Question;
        case forms::vbExclamation: return QMessageBox::Warning;
        case forms::vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// As on Windows, Escape and the close box answer only a box that has a
// Cancel button (or only OK); a Yes/No question must be answered.
class EscapeBlocker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        (void)watched;
        // Only Escape key presses are swallowed; the filter is installed only on boxes that may
        // not be escaped.
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

QString TouchButtonStyle(const QFont& font) {
    // A font set in points falls back to 16 pixels; buttons are at least 6 by 2.5 font heights, so
    // 20 pixels gives 120 by 50.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : 16;
    return QString("QPushButton { min-width: %1px; min-height: %2px; }").arg(pixels * 6).arg(pixels * 5 / 2);
}

}  // namespace

int QtDialogHost::ShowMessageBox(const forms::MessageBoxRequest& request) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(request.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.prompt));
    box.setIcon(IconFor(request.buttons));
    const std::vector<int> answers = AnswersInOrder(request.buttons);
    for (int answer : answers) box.addButton(ButtonFor(answer));
    box.setDefaultButton(ButtonFor(forms::DefaultAnswer(request.buttons)));
    // OK alone, or any set with Cancel, may be escaped; Yes/No has two answers and no Cancel, so
    // it may not.
    const bool can_escape = answers.size() == 1 || std::count(answers.begin(), answers.end(), forms::vbCancel) > 0;
    EscapeBlocker blocker;
    if (can_escape) {
        box.setEscapeButton(ButtonFor(answers.size() == 1 ? answers.front() : forms::vbCancel));
    } else {
        box.installEventFilter(&blocker);
        // A custom hint with only the title hint leaves the window without a close box.
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    if (front_end_ != nullptr) {
        box.setFont(front_end_->DialogFont());
        box.setStyleSheet(TouchButtonStyle(box.font()));
    }
    box.exec();
    // Closing without a click leaves no clicked button, which matches none of the answers.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (int answer : answers) {
        if (ButtonFor(answer) == pressed) return answer;
    }
    // Closed unanswered: the program is ending (the event loops are told to
    // stop). Cancel where the box has it, else its default button.
    return can_escape && answers.size() > 1 ? forms::vbCancel : forms::DefaultAnswer(request.buttons);
}

std::optional<std::string> QtDialogHost::ShowInputBox(const forms::InputBoxRequest& request) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setLabelText(QString::fromStdString(request.prompt));
    dialog.setTextValue(QString::fromStdString(request.default_text));
    if (request.masked) dialog.setTextEchoMode(QLineEdit::Password);
    if (front_end_ != nullptr) {
        dialog.setFont(front_end_->DialogFont());
        dialog.setStyleSheet(TouchButtonStyle(dialog.font()));
    }
    // Cancel or closing gives no value, unlike an accepted empty text.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtDialogHost::RunModal(forms::Form& form) {
    QEventLoop loop;
    // The wait lives in this frame; its pointer is taken out of waits_ before returning.
    ModalWait wait{&form, &loop, false};
    waits_.push_back(&wait);
    // The modal form's window takes the focus, and what its load queued runs.
    if (front_end_ != nullptr) front_end_->Pump();
    // If the form stopped being modal during Pump, the quitting calls may already have run, so the
    // loop is not entered.
    if (StillModal(wait)) loop.exec();
    std::erase(waits_, &wait);
}

// gone is checked first, so a removed form is never read.
bool QtDialogHost::StillModal(const ModalWait& wait) const { return !wait.gone && wait.form->IsShownModal(); }

void QtDialogHost::EndFinishedModals() {
    for (ModalWait* wait : waits_) {
        if (!StillModal(*wait)) wait->loop->quit();
    }
}

void QtDialogHost::FormRemoved(const forms::Form& form) {
    for (ModalWait* wait : waits_) {
        if (wait->form == &form) {
            // Marked gone so StillModal no longer reads the form.
            wait->gone = true;
            wait->loop->quit();
        }
    }
}

void QtDialogHost::RefreshScreen() {
    if (front_end_ != nullptr) front_end_->RefreshScreen();
}

void QtDialogHost::Beep(int frequency, int duration_ms) {
    // The PC speaker's pitch and length are not ours to choose on Linux.
    (void)frequency;
    (void)duration_ms;
    QApplication::beep();
}

}  // namespace gui
